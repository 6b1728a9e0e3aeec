// Help and about calls with nothing but windows.h; HELP_QUIT has nothing to close.
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return WinHelp(NULL, "nothing.hlp", HELP_QUIT, 0) ? 0 : 1;
}
