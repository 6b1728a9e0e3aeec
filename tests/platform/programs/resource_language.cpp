// Prints what the resource loader picks for the user's language: strings 1, 3 and 16, the
// first popup of menu 100 and the language held by RCDATA 3, one line each.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  std::printf("ui %04x\n", unsigned(GetUserDefaultUILanguage()));
  for (UINT id : {1u, 3u, 16u}) {
    char text[64];
    LoadStringA(instance, id, text, sizeof text);
    std::printf("string %u %s\n", id, text);
  }
  char popup[64] = "";
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(100));
  GetMenuStringA(menu, 0, popup, sizeof popup, MF_BYPOSITION);
  std::printf("menu %s\n", popup);
  HRSRC data = FindResourceA(instance, MAKEINTRESOURCEA(3), RT_RCDATA);
  const BYTE *bytes = static_cast<const BYTE *>(LockResource(LoadResource(instance, data)));
  std::printf("rcdata %02x%02x\n", bytes[1], bytes[0]);
  return 0;
}
