// A shell program as the SDK's samples begin: windows.h and shlobj.h, COM started.
#include <windows.h>
#include <shlobj.h>

// Round-trips a drive root through the desktop folder, from path to item id and back, and returns
// the number of failed steps.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (FAILED(CoInitialize(NULL))) return 1;
  IShellFolder *desktop = NULL;
  LPMALLOC malloc = NULL;
  int failures = 0;
  if (FAILED(SHGetDesktopFolder(&desktop))) ++failures;
  if (FAILED(SHGetMalloc(&malloc))) ++failures;
  LPITEMIDLIST id = NULL;
  // A writable array, because ParseDisplayName takes a non-const wide string.
  OLECHAR path[] = OLESTR("C:\\");
  if (desktop && SUCCEEDED(desktop->ParseDisplayName(NULL, NULL, path, NULL, &id, NULL))) {
    char text[MAX_PATH];
    if (!SHGetPathFromIDList(id, text) || lstrcmpiA(text, "C:\\") != 0) ++failures;
    malloc->Free(id);
  } else {
    ++failures;
  }
  // Both interfaces are released before CoUninitialize, since COM pointers must not be used after
  // it.
  if (malloc) malloc->Release();
  if (desktop) desktop->Release();
  CoUninitialize();
  return failures;
}
