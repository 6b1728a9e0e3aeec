// The modal menu loop: a menu bar entered by mouse or keyboard, the system menu and
// TrackPopupMenu, with popups as windows of the class "#32768" on the screen.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace user32 {

struct MenuChoice {
  UINT command = 0;
  bool chosen = false;
  bool system = false;  // from the system menu: a WM_SYSCOMMAND
};

// The menu bar of `owner`: opened at item `item` (-1: the bar alone is selected, as Alt and
// F10 do), by the mouse or the keyboard.
MenuChoice trackMenuBar(HWND owner, int item, bool byMouse);
// A popup (a context menu, or the system menu when `systemMenu`), its corner at `at`
// aligned by the TPM_ flags, kept off `exclude` (screen coordinates) when one is given.
MenuChoice trackPopupMenu(HWND owner, HMENU popup, POINT at, UINT flags, bool systemMenu,
                          const RECT *exclude = nullptr);
// Ends the running menu loop as cancelled.
void cancelMenu();
bool menuLoopRunning();

// For the menu bar's painting while its loop runs: the selected item and how it looks
// (0 normal, 1 raised by the keyboard, 2 sunken with its popup open); -1 when not tracked.
int trackedBarItem(HWND owner, int &look);

// The dump line of a menu: `menu: "&File" "[x]&Edit"`.
std::string menuDumpLine(HMENU menu);

// The screen rectangle of a window's menu bar (empty when it has none).
RECT menuBarOnScreen(HWND owner);

}  // namespace user32
