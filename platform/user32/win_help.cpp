// The help viewer.
#include <windows.h>

extern "C" {

// Temporary: no help viewer yet.
BOOL WINAPI WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
  (void)hWndMain, (void)lpszHelp, (void)uCommand, (void)dwData;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

}
