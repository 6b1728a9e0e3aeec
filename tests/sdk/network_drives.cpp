// A program that reports the last network error, with windows.h and winnetwk.h.
#include <windows.h>
#include <winnetwk.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  DWORD code = 0;
  char text[256], provider[256];
  int failures = 0;
  if (WNetGetLastError(&code, text, sizeof text, provider, sizeof provider) != NO_ERROR) ++failures;
  NETRESOURCE resource;
  ZeroMemory(&resource, sizeof resource);
  resource.dwType = RESOURCETYPE_DISK;
  char remote[MAX_PATH];
  DWORD length = sizeof remote;
  if (WNetGetConnection("Q:", remote, &length) != ERROR_NOT_CONNECTED) ++failures;
  return failures;
}
