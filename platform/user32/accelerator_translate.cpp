// TranslateAccelerator: a key message that matches an entry of the table becomes the
// entry's command, sent to the window.
#include <windows.h>

#include "user32/accelerator_table.h"
#include "user32/menu.h"

namespace {

bool pressed(int key) { return GetKeyState(key) < 0; }

// Whether an entry stands for this key message with the modifiers now held.
bool matches(const ACCEL &entry, const MSG &msg) {
  bool alt = pressed(VK_MENU) || (msg.lParam & (LPARAM(1) << 29));
  if (entry.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    return entry.key == msg.wParam && bool(entry.fVirt & FSHIFT) == pressed(VK_SHIFT) &&
           bool(entry.fVirt & FCONTROL) == pressed(VK_CONTROL) && bool(entry.fVirt & FALT) == alt;
  }
  // A character entry: the character itself carries Shift and Control.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return entry.key == msg.wParam && bool(entry.fVirt & FALT) == alt;
}

// The item of `command` in a menu and whether it may be chosen (true when there is none).
bool commandEnabled(HMENU menu, UINT command) {
  if (!menu) return true;
  UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  return state == UINT(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

// Without FNOINVERT the menu is told first, as if it opened, so it can update its items.
void initMenuFor(HWND window, HMENU menu, UINT command) {
  if (!menu || GetMenuState(menu, command, MF_BYCOMMAND) == UINT(-1)) return;
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    HMENU popup = GetSubMenu(menu, i);
    if (popup && GetMenuState(popup, command, MF_BYCOMMAND) != UINT(-1))
      SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, 0));
  }
}

}  // namespace

extern "C" int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, struct tagMSG *lpMsg) {
  const std::vector<ACCEL> *entries = user32::acceleratorEntries(hAccTable);
  if (!entries) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  if (!lpMsg || !IsWindow(hWnd)) return 0;
  for (const ACCEL &entry : *entries) {
    if (!matches(entry, *lpMsg)) continue;
    HMENU menu = GetMenu(hWnd);
    HMENU system = (GetWindowLongA(hWnd, GWL_STYLE) & WS_SYSMENU) ? GetSystemMenu(hWnd, FALSE) : nullptr;
    bool inSystemMenu = system && GetMenuState(system, entry.cmd, MF_BYCOMMAND) != UINT(-1);
    if (!(entry.fVirt & FNOINVERT)) initMenuFor(hWnd, inSystemMenu ? system : menu, entry.cmd);
    // A command whose menu item is disabled is swallowed, not sent.
    if (!commandEnabled(inSystemMenu ? system : menu, entry.cmd)) return 1;
    if (inSystemMenu) SendMessageA(hWnd, WM_SYSCOMMAND, entry.cmd, 0);
    else SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
