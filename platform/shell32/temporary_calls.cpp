// Temporary bodies of shell calls that are being built; each fails as documented.
#include <shlobj.h>

extern "C" {

INT WINAPI ShellAboutA(HWND hWnd, LPCSTR szApp, LPCSTR szOtherStuff, HICON hIcon) {
  (void)hWnd, (void)szApp, (void)szOtherStuff, (void)hIcon;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

DWORD WINAPI SHFormatDrive(HWND hwnd, UINT drive, UINT fmtID, UINT options) {
  (void)hwnd, (void)drive, (void)fmtID, (void)options;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return SHFMT_ERROR;
}

}
