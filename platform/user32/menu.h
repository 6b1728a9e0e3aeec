// Menus behind HMENU: their items, and the lookups the menu functions share.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace user32 {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_* bits
  UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
  UINT id = 0;
  HMENU subMenu = nullptr;
  std::string text;
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;  // MFT_BITMAP items, and hbmpItem
  HBITMAP checkedMark = nullptr, uncheckedMark = nullptr;

  bool separator() const { return type & MFT_SEPARATOR; }
  bool disabled() const { return state & (MF_GRAYED | MF_DISABLED); }
};

struct Menu {
  std::vector<MenuItem> items;
  bool popup = false;    // made by CreatePopupMenu (or as a template's popup)
  HWND window = nullptr;  // the window whose bar or system menu this is
};

// The menu behind a handle, or null (with ERROR_INVALID_MENU_HANDLE) when it is not one.
Menu *menuOf(HMENU handle);
HMENU newMenu(bool popup);

// An item found by position or by command. By command, submenus are searched depth
// first and the item may lie in one of them: `owner` is the menu that holds it.
struct ItemPlace {
  HMENU owner;
  size_t index;
  MenuItem &item() const;
};
std::optional<ItemPlace> findItem(HMENU menu, UINT item, bool byPosition);

// The item flags of AppendMenu and ModifyMenu as an item (lpNewItem: text, bitmap or data).
MenuItem itemFromFlags(UINT flags, UINT_PTR idNewItem, LPCSTR newItem);

// Lets the non-client area measure, paint and track menu bars (done with the first menu).
void installMenuBarHooks();
// Enables and greys a window's system menu items (Restore, Move, Size, Minimize, Maximize)
// by the window's state, before the menu shows.
void updateSystemMenu(HWND window, HMENU menu);

// The text of a mnemonic: the character after a single '&', lower-cased; 0 if none.
unsigned char mnemonicOf(const std::string &text);

}  // namespace user32
