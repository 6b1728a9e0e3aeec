// The entry routine: the whole program runs in applicationMain; the exit code is always 0.
#include "app/frame.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int showCommand) {
  applicationMain(instance, showCommand, commandTail);
  return 0;
}
