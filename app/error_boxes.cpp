// The error boxes of the frame and the browser windows: the system's or the network
// provider's own text under the program's name.
#include <windows.h>

#include <winnetwk.h>

#include "app/frame.h"
#include "resources/resource.h"

void reportSystemError(HWND owner, DWORD code) {
  char caption[TextBufferSize];
  fetchResourceText(caption, IDS_PROGRAM_NAME);
  char *text = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0x400,
                                reinterpret_cast<char *>(&text), 0, nullptr);
  if (length && text) {
    MessageBoxA(owner, text, caption, MB_OK);
    LocalFree(text);
    return;
  }
  char fallback[TextBufferSize];
  MessageBoxA(owner, fetchResourceText(fallback, IDS_ERROR), caption, MB_OK);
}

void reportNetworkError(HWND owner) {
  DWORD code = 0;
  char text[TextBufferSize], provider[TextBufferSize];
  if (WNetGetLastErrorA(&code, text, sizeof text, provider, sizeof provider) != NO_ERROR) return;
  char caption[TextBufferSize];
  MessageBoxA(owner, text, fetchResourceText(caption, IDS_PROGRAM_NAME), MB_OK);
}
