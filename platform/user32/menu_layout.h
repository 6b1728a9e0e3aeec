// Where a menu's items go and how they look: menu bars (rows across the window) and popups
// (a column per MFT_MENUBREAK), in the classic look; owner-drawn items measure and draw
// themselves through WM_MEASUREITEM and WM_DRAWITEM to the menu's owner.
#pragma once
#include <windows.h>

#include <vector>

namespace user32 {

struct MenuLayout {
  std::vector<RECT> items;  // relative to the bar's or popup window's top left
  SIZE size{0, 0};          // the whole bar or popup window, borders included
};

// How an item is drawn.
enum class ItemLook { Normal, Selected, Open };

MenuLayout layoutBar(HMENU menu, HWND owner, int width);
MenuLayout layoutPopup(HMENU menu, HWND owner);

// Draws a menu bar into `bar` (window coordinates of `dc`) with item `selected` looking `look`.
void paintBar(HDC dc, HMENU menu, HWND owner, const RECT &bar, const MenuLayout &layout, int selected, ItemLook look);
// Draws a popup window's frame and items, `selected` highlighted.
void paintPopup(HDC dc, HMENU menu, HWND owner, const MenuLayout &layout, int selected);

}  // namespace user32
