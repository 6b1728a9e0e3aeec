// What every common control shares: its state in the window's extra bytes, class
// registration, parent notifications and the GUI font.
#pragma once
#include <commctrl.h>

#include <string>
#include <vector>

namespace comctl32 {

// Extra dump lines of a control (one per entry, without indentation).
using DumpLines = void (*)(HWND window, std::vector<std::string> &lines);

// Registers a global class whose windows keep a pointer to their state at extra offset 0.
void registerControlClass(LPCSTR name, WNDPROC proc, HCURSOR cursor, DumpLines dump);

// Registers every class of this library once.
void registerAllClasses();
void registerHeaderClass();
void registerToolbarClass();
void registerStatusBarClass();
void registerProgressClass();
void registerUpDownClass();

template <typename State>
State *stateOf(HWND window) {
  return reinterpret_cast<State *>(GetWindowLongPtrA(window, 0));
}

// Creates the state on WM_NCCREATE and deletes it on WM_NCDESTROY; returns the state for
// every other message (null before creation and after destruction).
template <typename State>
State *trackState(HWND window, UINT message) {
  if (message == WM_NCCREATE) {
    auto *state = new State;
    SetWindowLongPtrA(window, 0, LONG_PTR(state));
    return state;
  }
  State *state = stateOf<State>(window);
  if (message == WM_NCDESTROY && state) {
    SetWindowLongPtrA(window, 0, 0);
    delete state;
    return nullptr;
  }
  return state;
}

// Sends WM_NOTIFY to the parent with the header filled in from `window`.
LRESULT notifyParent(HWND window, UINT code, NMHDR *header);

// The font a control draws with: the one given by WM_SETFONT, else the GUI font.
HFONT controlFont(HFONT chosen);

// Width and height of a single line of text in `font`.
SIZE measureText(HFONT font, const std::string &text);

// A string of a dump line: quoted, with \t, \n, \" and \\ escaped.
std::string quoted(const std::string &text);

}  // namespace comctl32
