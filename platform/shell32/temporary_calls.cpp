// Temporary bodies of shell calls that are being built; each fails as documented.
#include <shlobj.h>

extern "C" {

HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd) {
  (void)hwnd, (void)lpOperation, (void)lpFile, (void)lpParameters, (void)lpDirectory, (void)nShowCmd;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
}

BOOL WINAPI ShellExecuteExA(SHELLEXECUTEINFOA *pExecInfo) {
  if (pExecInfo) pExecInfo->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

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
