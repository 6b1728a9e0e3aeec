// A program of another project built on the platform as the README shows: its resources
// (a string and an icon drawn as text art) are found at run time.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  char text[64];
  if (LoadStringA(instance, 1, text, sizeof text) <= 0 || lstrcmpA(text, "Hello") != 0) return 1;
  if (!LoadIconA(instance, MAKEINTRESOURCEA(100))) return 2;
  return 0;
}
