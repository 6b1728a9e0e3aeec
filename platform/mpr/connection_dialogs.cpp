// The Map Network Drive and Disconnect Network Drive dialogs.
#include <windows.h>

extern "C" {

// Temporary: the dialogs are not built yet.
DWORD WINAPI WNetConnectionDialog(HWND hwnd, DWORD dwType) {
  (void)hwnd;
  (void)dwType;
  return ERROR_CALL_NOT_IMPLEMENTED;
}

DWORD WINAPI WNetDisconnectDialog(HWND hwnd, DWORD dwType) {
  (void)hwnd;
  (void)dwType;
  return ERROR_CALL_NOT_IMPLEMENTED;
}

DWORD WINAPI WNetGetLastErrorA(LPDWORD lpError, LPSTR lpErrorBuf, DWORD nErrorBufSize, LPSTR lpNameBuf,
                               DWORD nNameBufSize) {
  (void)lpError;
  (void)lpErrorBuf;
  (void)nErrorBufSize;
  (void)lpNameBuf;
  (void)nNameBufSize;
  return ERROR_CALL_NOT_IMPLEMENTED;
}

DWORD WINAPI WNetGetConnectionA(LPCSTR lpLocalName, LPSTR lpRemoteName, LPDWORD lpnLength) {
  (void)lpLocalName;
  (void)lpRemoteName;
  (void)lpnLength;
  return ERROR_CALL_NOT_IMPLEMENTED;
}

}
