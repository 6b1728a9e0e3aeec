// The POSIX entry point of a Win32 program: the command-line tail is the arguments
// after the program's name joined by single blanks. The show command is SW_SHOWNORMAL,
// or the one that the starting program asked for through ShellExecute
// (VIRURIRAR_SHOW_COMMAND), as Windows hands it on in the start-up information.
#include <windows.h>

#include <stdlib.h>

#include <string>

#include "screen/termination.h"

namespace {

int startingShowCommand() {
  const char *value = getenv("VIRURIRAR_SHOW_COMMAND");
  int show = SW_SHOWNORMAL;
  if (value && value[0] >= '0' && value[0] <= '9' && (value[1] == '\0' || (value[1] >= '0' && value[1] <= '9' && value[2] == '\0'))) {
    int asked = atoi(value);
    if (asked <= SW_MAX) show = asked;
  }
  // Programs this one starts get their own.
  unsetenv("VIRURIRAR_SHOW_COMMAND");
  return show;
}

}  // namespace

int main(int argc, char **argv) {
  screen::catchTerminationSignals();  // a signal during the start ends the program as later
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, tail.data(), startingShowCommand());
}
