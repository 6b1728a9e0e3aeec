// Prints what the program's resources give a user of the environment's language: the
// popups of the menu bar, the caption of each dialog and each string, one line each.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "resources/resource.h"

namespace {

INT_PTR CALLBACK quietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void printMenu(HINSTANCE instance) {
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAINMENU));
  std::printf("menu");
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[1024] = "";
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    std::printf("%s%s", i ? "|" : " ", text);
  }
  std::printf("\n");
  DestroyMenu(menu);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  printMenu(instance);
  for (int id : {IDD_RUN, IDD_DESTINATION, IDD_FILTER, IDD_PROPERTIES}) {
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(id), nullptr, quietDialog, 0);
    char caption[1024] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    std::printf("dialog %d %s\n", id, caption);
    DestroyWindow(dialog);
  }
  for (UINT id : {1101u, 1103u, 1200u, 1201u, 1204u, 1205u, 1206u, 1207u, 1209u, 1210u, 1211u, 1212u, 1213u,
                  1214u, 1215u, 1216u, 1217u, 1218u, 1219u}) {
    char text[1024] = "";
    if (LoadStringA(instance, id, text, sizeof text) <= 0) text[0] = '\0';
    std::printf("string %u %s\n", id, text);
  }
  return 0;
}
