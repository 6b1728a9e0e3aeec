// Temporary bodies of shell calls that are being built; each fails as documented.
#include <shlobj.h>

extern "C" {

DWORD WINAPI SHFormatDrive(HWND hwnd, UINT drive, UINT fmtID, UINT options) {
  (void)hwnd, (void)drive, (void)fmtID, (void)options;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return SHFMT_ERROR;
}

}
