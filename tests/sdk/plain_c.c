/* A C program as the SDK's C samples are written: the whole windows.h, the common controls
   and the shell, with COM objects called through their method tables. */
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

/* A window of a class registered here answers a message of its own and gives back its title, then
   the common controls start, and then the shell turns a path into an ID list and back. Failed
   checks are counted and the run goes on, so the exit code is their number. Only a failed
   CoInitialize ends the run early, with 100. */
static LRESULT CALLBACK probeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) return 42;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  int failures = 0;
  WNDCLASSA wc;
  HWND hwnd;
  IShellFolder *desktop = NULL;
  IMalloc *allocator = NULL;
  LPITEMIDLIST id = NULL;
  OLECHAR path[] = {'C', ':', '\\', 0};
  char text[MAX_PATH];
  INITCOMMONCONTROLSEX controls;
  (void)previous;
  (void)commandLine;
  (void)show;

  ZeroMemory(&wc, sizeof wc);
  wc.lpfnWndProc = probeProc;
  wc.hInstance = instance;
  wc.lpszClassName = "PlainC";
  if (!RegisterClassA(&wc)) ++failures;
  hwnd = CreateWindowA("PlainC", "plain C", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL, instance, NULL);
  if (SendMessageA(hwnd, WM_APP, 0, 0) != 42) ++failures;
  GetWindowTextA(hwnd, text, sizeof text);
  if (lstrcmpA(text, "plain C") != 0) ++failures;
  DestroyWindow(hwnd);

  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_BAR_CLASSES;
  if (!InitCommonControlsEx(&controls)) ++failures;

  /* COM has to run before the shell objects are asked for, and both are released before
     CoUninitialize ends it. */
  if (FAILED(CoInitialize(NULL))) return 100;
  if (FAILED(SHGetDesktopFolder(&desktop))) ++failures;
  if (FAILED(SHGetMalloc(&allocator))) ++failures;
  if (!IsEqualIID(&IID_IShellFolder, &IID_IShellFolder) || IsEqualIID(&IID_IShellFolder, &IID_IUnknown)) ++failures;
  /* In C the object is passed again as the first argument, because a function taken from the
     method table does not know which object it was reached through. */
  if (desktop && SUCCEEDED(desktop->lpVtbl->ParseDisplayName(desktop, NULL, NULL, path, NULL, &id, NULL))) {
    if (!SHGetPathFromIDList(id, text) || lstrcmpiA(text, "C:\\") != 0) ++failures;
    allocator->lpVtbl->Free(allocator, id);
  } else {
    ++failures;
  }
  if (allocator) allocator->lpVtbl->Release(allocator);
  if (desktop) desktop->lpVtbl->Release(desktop);
  CoUninitialize();
  return failures;
}
