// TranslateAccelerator: a key message that matches an entry of the table becomes the
// entry's command, sent to the window. When the command is an item of the window's menu
// (or of its system menu), the menu is initialised first as if it opened, and a greyed or
// disabled item swallows the key.
#include <windows.h>

#include <vector>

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

// A popup on the way from a menu to an item, with its position in the menu above it.
struct OpenedPopup {
  HMENU menu;
  int position;
};

// Whether `command` is an item of `menu` or of one of its popups; `path` gets the popups
// that open, outermost first, to reach it.
bool findCommand(HMENU menu, UINT command, std::vector<OpenedPopup> &path) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU popup = GetSubMenu(menu, i)) {
      path.push_back({popup, i});
      if (findCommand(popup, command, path)) return true;
      path.pop_back();
    } else if (!(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) && GetMenuItemID(menu, i) == command) {
      return true;
    }
  }
  return false;
}

bool itemEnabled(HMENU menu, UINT command) {
  UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  return state != UINT(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

// The command of an entry that matched, carried out for `window`.
void carryOut(HWND window, UINT command) {
  HMENU system = (GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU) ? GetSystemMenu(window, FALSE) : nullptr;
  std::vector<OpenedPopup> path;
  bool inSystemMenu = system && findCommand(system, command, path);
  HMENU menu = inSystemMenu ? system : GetMenu(window);
  if (!inSystemMenu && !(IsMenu(menu) && findCommand(menu, command, path))) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return;
  }
  // A minimised window's menu cannot be reached: its items are not chosen by their keys.
  if (IsIconic(window) && !inSystemMenu) return;
  if (inSystemMenu) user32::updateSystemMenu(window, system);
  // Programs check and grey items when the menu opens; not while the window is disabled or
  // the mouse is captured, when no menu could open.
  if (IsWindowEnabled(window) && !GetCapture()) {
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    if (inSystemMenu) SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, TRUE));
    for (const OpenedPopup &popup : path)
      SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.menu), MAKELPARAM(popup.position, FALSE));
    if (!IsWindow(window)) return;
  }
  if (!itemEnabled(menu, command)) return;
  if (inSystemMenu) SendMessageA(window, WM_SYSCOMMAND, command, 0);
  else SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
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
    carryOut(hWnd, entry.cmd);
    return 1;
  }
  return 0;
}
