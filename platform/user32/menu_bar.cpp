// Menu bars and system menus of windows, and the entry points of the menu loop: the
// non-client hooks (measuring, painting, SC_MOUSEMENU and SC_KEYMENU) and TrackPopupMenu.
#include <windows.h>

#include <cctype>
#include <map>

#include "user32/menu.h"
#include "user32/menu_layout.h"
#include "user32/menu_tracking.h"
#include "user32/system_menu_texts.h"
#include "user32/window_impl.h"

namespace user32 {
namespace {

// One map for the process, built on first use: window to the system menu made for it.
// GetSystemMenu is the function that fills and prunes it.
std::map<HWND, HMENU> &systemMenus() {
  static std::map<HWND, HMENU> menus;
  return menus;
}

HMENU newSystemMenu() {
  const SystemMenuTexts &t = systemMenuTexts(GetUserDefaultUILanguage());
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, SC_RESTORE, t.restore);
  AppendMenuA(menu, MF_STRING, SC_MOVE, t.move);
  AppendMenuA(menu, MF_STRING, SC_SIZE, t.size);
  AppendMenuA(menu, MF_STRING, SC_MINIMIZE, t.minimize);
  AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, t.maximize);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, SC_CLOSE, t.close);
  // Close has to be the last item appended, because back() is what receives MF_DEFAULT, the bit
  // that makes popups draw an item in bold.
  menuOf(menu)->items.back().state |= MF_DEFAULT;
  return menu;
}

// The height depends on the width, since a narrow bar wraps its items to further rows. A handle
// that is no menu counts as one standard row.
int barHeight(HWND window, HMENU menu, int width) {
  if (!menuOf(menu)) return GetSystemMetrics(SM_CYMENU);
  return layoutBar(menu, window, width).size.cy;
}

void paintMenuBar(HWND window, HMENU menu, HDC dc, const RECT &bar) {
  int look = 0;
  // Outside a menu loop on this window the answer is -1 with look 0, so the bar paints with no
  // item marked. The numbers 0, 1 and 2 follow the order of ItemLook.
  int selected = trackedBarItem(window, look);
  paintBar(dc, menu, window, bar, layoutBar(menu, window, bar.right - bar.left), selected, ItemLook(look));
}

// Posts rather than sends, so the window handles the command from its own message loop after the
// menu has closed. A cancelled menu posts nothing.
void post(HWND window, const MenuChoice &choice) {
  if (!choice.chosen) return;
  if (choice.system) PostMessageA(window, WM_SYSCOMMAND, choice.command, 0);
  else PostMessageA(window, WM_COMMAND, MAKEWPARAM(choice.command, 0), 0);
}

// The system menu opens below the caption icon.
void trackSystemMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  // The states are refreshed on each opening, because the window may have been minimized,
  // maximized or restyled since the last one.
  updateSystemMenu(window, menu);
  RECT rect;
  GetWindowRect(window, &rect);
  int frame = GetSystemMetrics(SM_CXFRAME);
  // With the window at (100, 50), a frame of 4 and a caption of 18, the menu opens at (104, 72).
  POINT at{rect.left + frame, rect.top + frame + GetSystemMetrics(SM_CYCAPTION)};
  post(window, trackPopupMenu(window, menu, at, TPM_LEFTALIGN | TPM_TOPALIGN, true));
}

int barItemAt(HWND window, POINT screen) {
  HMENU bar = GetMenu(window);
  // The layout is redone at the bar's present width so that wrapped rows match the screen. Without
  // a menu it is empty and the result is -1.
  RECT barRect = menuBarOnScreen(window);
  MenuLayout layout = layoutBar(bar, window, barRect.right - barRect.left);
  for (size_t i = 0; i < layout.items.size(); ++i) {
    RECT r = layout.items[i];
    OffsetRect(&r, barRect.left, barRect.top);
    if (PtInRect(&r, screen)) return int(i);
  }
  return -1;
}

// The character is lower-cased because mnemonicOf returns lower case. An item without a mnemonic
// gives 0, so callers deal with c == 0 before coming here.
int barItemWithMnemonic(HMENU bar, unsigned char c) {
  Menu *menu = menuOf(bar);
  if (!menu) return -1;
  for (size_t i = 0; i < menu->items.size(); ++i)
    if (mnemonicOf(menu->items[i].text) == std::tolower(c)) return int(i);
  return -1;
}

// WM_SYSCOMMAND SC_MOUSEMENU (a press on the bar or the caption icon) and SC_KEYMENU (Alt or
// F10 alone: lParam 0; Alt with a character: lParam the character, a blank for the system menu).
void trackFromWindow(HWND window, WPARAM command, LPARAM lParam) {
  HMENU bar = menuOf(GetMenu(window)) ? GetMenu(window) : nullptr;
  // The low four bits of the command carry the hit-test code: 0xF093 is SC_MOUSEMENU (0xF090) with
  // HTSYSMENU (3).
  if ((command & 0xFFF0) == SC_MOUSEMENU) {
    if ((command & 0x000F) == HTSYSMENU) {
      trackSystemMenu(window);
      return;
    }
    int item = barItemAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (bar && item >= 0) post(window, trackMenuBar(window, item, true));
    return;
  }
  unsigned char c = static_cast<unsigned char>(lParam);
  if (c == ' ') {
    trackSystemMenu(window);
    return;
  }
  if (!bar) return;
  if (c == 0) {
    // Item -1 selects the first bar item without opening its popup.
    post(window, trackMenuBar(window, -1, false));
    return;
  }
  int item = barItemWithMnemonic(bar, c);
  if (item < 0) {
    // No item has the character, so the window is asked: the high word of its answer is the
    // action, the low word an item position. Other actions open no menu.
    LRESULT answer = SendMessageA(window, WM_MENUCHAR, MAKEWPARAM(c, 0), reinterpret_cast<LPARAM>(bar));
    if (HIWORD(answer) != MNC_EXECUTE && HIWORD(answer) != MNC_SELECT) return;
    item = LOWORD(answer);
  }
  post(window, trackMenuBar(window, item, false));
}

}  // namespace

// The system menu's items follow the window's state, as Windows greys them before showing it.
void updateSystemMenu(HWND window, HMENU menu) {
  DWORD style = DWORD(GetWindowLongA(window, GWL_STYLE));
  bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
  auto enable = [&](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  // For a maximized window with a sizing frame and both boxes, Restore and Minimize stay enabled
  // while Move, Size and Maximize are grey. When it is minimized, Restore, Move and Maximize are
  // enabled.
  enable(SC_RESTORE, minimized || maximized);
  enable(SC_MOVE, !maximized);
  enable(SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized);
  enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
  enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
}

void installMenuBarHooks() {
  // The initializer of the static runs once, so later calls cost nothing; the comma expression
  // merely gives it a value.
  static const bool installed = (setMenuBarHooks(MenuBarHooks{barHeight, paintMenuBar, trackFromWindow, menuDumpLine}), true);
  (void)installed;
}
}  // namespace user32

extern "C" {

// A child window reports no menu, whatever its menu field holds.
HMENU WINAPI GetMenu(HWND hWnd) {
  user32::Window *w = user32::checkWindow(hWnd);
  return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu) {
  user32::Window *w = user32::checkWindow(hWnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  // Null takes the bar away. The menu that was set before is not destroyed, so its handle remains
  // the caller's to deal with.
  if (hMenu) {
    user32::Menu *menu = user32::menuOf(hMenu);
    if (!menu) return FALSE;
    menu->window = hWnd;
  }
  w->menu = hMenu;
  // A bar that appears, goes or changes height moves the client area, so SWP_FRAMECHANGED has the
  // frame worked out again; the other flags keep position, size, order and activation.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

// Changed items can alter the number of rows, so the whole frame is recalculated instead of just
// repainting the bar.
BOOL WINAPI DrawMenuBar(HWND hWnd) {
  user32::Window *w = user32::checkWindow(hWnd);
  if (!w) return FALSE;
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert) {
  if (!user32::checkWindow(hWnd)) return nullptr;
  auto &menus = user32::systemMenus();
  // Menus of windows that are gone are dropped here; handles are not reused while listed.
  std::erase_if(menus, [](const auto &entry) { return !IsWindow(entry.first); });
  auto found = menus.find(hWnd);
  // Reverting drops the customised menu and returns null; the next call without bRevert builds a
  // fresh one.
  if (bRevert) {
    if (found != menus.end()) {
      DestroyMenu(found->second);
      menus.erase(found);
    }
    return nullptr;
  }
  // The program may have destroyed the menu itself, so a listed handle is checked and replaced
  // when dead.
  if (found != menus.end() && IsMenu(found->second)) return found->second;
  HMENU menu = user32::newSystemMenu();
  menus[hWnd] = menu;
  return menu;
}

// The screen rectangle of an item of the window's menu bar (popups are measured only while
// they are open, and none is here).
BOOL WINAPI GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
  // The handle must be the window's own bar, and uItem is a position, not a command.
  if (!lprcItem || !user32::checkWindow(hWnd) || !hMenu || GetMenu(hWnd) != hMenu) return FALSE;
  RECT bar = user32::menuBarOnScreen(hWnd);
  user32::MenuLayout layout = user32::layoutBar(hMenu, hWnd, bar.right - bar.left);
  if (uItem >= layout.items.size()) return FALSE;
  *lprcItem = layout.items[uItem];
  OffsetRect(lprcItem, bar.left, bar.top);
  return TRUE;
}

BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm) {
  // One menu loop runs at a time, so a call made from inside one fails.
  if (!user32::menuOf(hMenu) || !user32::checkWindow(hwnd) || user32::menuLoopRunning()) return FALSE;
  // cbSize is tested before rcExclude is used, so a shorter structure counts as having no
  // exclusion.
  const RECT *exclude = lptpm && lptpm->cbSize >= sizeof(TPMPARAMS) ? &lptpm->rcExclude : nullptr;
  user32::MenuChoice choice = user32::trackPopupMenu(hwnd, hMenu, POINT{x, y}, uFlags, false, exclude);
  // With TPM_RETURNCMD the command is the return value and is not posted; 0 stands for no choice.
  if (uFlags & TPM_RETURNCMD) return choice.chosen ? BOOL(choice.command) : 0;
  if (choice.chosen && !(uFlags & TPM_NONOTIFY)) PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(choice.command, 0), 0);
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT *) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

// Just raises the tracker's flag; the loop closes its popups when it next tests its condition. The
// result is TRUE even with no menu open.
BOOL WINAPI EndMenu(void) {
  user32::cancelMenu();
  return TRUE;
}

}  // extern "C"
