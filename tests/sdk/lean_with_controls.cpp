// A lean program takes each header it needs itself.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  int failures = InitCommonControlsEx(&controls) ? 0 : 1;
  SHFILEINFO info;
  // Zero means failure here, unlike the next call's result.
  if (!SHGetFileInfo("C:\\", 0, &info, sizeof info, SHGFI_DISPLAYNAME)) ++failures;
  HINSTANCE result = ShellExecute(NULL, "open", "", NULL, NULL, SW_SHOWNORMAL);
  // ShellExecute reports success with a value above 32, so this check counts a success as the
  // failure.
  if ((INT_PTR)result > 32) ++failures;
  return failures;
}
