// The POSIX entry point of a Win32 program: the command-line tail is the arguments
// after the program's name joined by single blanks, the show command SW_SHOWNORMAL.
#include <windows.h>

#include <string>

int main(int argc, char **argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, tail.data(), SW_SHOWNORMAL);
}
