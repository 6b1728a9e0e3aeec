// Menus and their items: creation, changes and queries.
#include "user32/menu.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "kernel32/utf8_cut.h"

namespace user32 {
namespace {

// Holds the live menus in one map, which owns them by handle, and implements the Win32 menu calls
// on top of it. Item calls resolve their target through findItem to an ItemPlace, an owning menu
// plus an index, since a search by command id may end in a nested submenu. Items store submenus as
// plain handles, so destroying a menu walks down its items, while removing an item can leave the
// submenu alive. New items are built by itemFromFlags for the older calls and by applyInfo for the
// MENUITEMINFO ones.
std::unordered_map<HMENU, std::unique_ptr<Menu>> &liveMenus() {
  static std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
  return menus;
}

// State and type bits do not overlap, which lets GetMenuState return both in one value. The masks
// drop whatever else a caller passes in.
constexpr UINT stateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT typeFlags = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                           MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;

void destroyMenu(HMENU handle) {
  auto found = liveMenus().find(handle);
  if (found == liveMenus().end()) return;
  // The menu leaves the map before its submenus are visited, so a menu that contains itself is not
  // found a second time and the recursion ends. A null submenu handle ends it at the lookup above.
  std::unique_ptr<Menu> menu = std::move(found->second);
  liveMenus().erase(found);
  for (const MenuItem &item : menu->items) destroyMenu(item.subMenu);
}

std::optional<ItemPlace> findByCommand(HMENU handle, UINT id, int depth) {
  Menu *menu = menuOf(handle);
  // The depth limit stops the search when menus contain each other in a circle.
  if (!menu || depth > 32) return std::nullopt;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem &item = menu->items[i];
    if (!item.subMenu && item.id == id) return ItemPlace{handle, i};
    if (item.subMenu) {
      // An item that opens a submenu matches by its own id after the contents were searched, and
      // not at all for id 0.
      if (auto inner = findByCommand(item.subMenu, id, depth + 1)) return inner;
      if (item.id == id && id != 0) return ItemPlace{handle, i};
    }
  }
  return std::nullopt;
}

bool insertItem(HMENU handle, UINT position, bool byPosition, MenuItem item) {
  Menu *menu = menuOf(handle);
  if (!menu) return false;
  // Position -1 appends even by command, and a position past the end appends too: in a menu of 3
  // items, 7 inserts at index 3.
  if (byPosition || position == UINT(-1)) {
    size_t at = position >= menu->items.size() ? menu->items.size() : position;
    menu->items.insert(menu->items.begin() + at, std::move(item));
    return true;
  }
  auto place = findItem(handle, position, false);
  if (!place) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
  }
  // The item with this id may sit in a submenu; the new one goes in front of it there, not into
  // the menu named by the handle.
  Menu *owner = menuOf(place->owner);
  owner->items.insert(owner->items.begin() + place->index, std::move(item));
  return true;
}

// Takes an item out of its menu; DeleteMenu also destroys its submenu.
bool takeItem(HMENU handle, UINT position, UINT flags, bool destroySubMenu) {
  auto place = findItem(handle, position, flags & MF_BYPOSITION);
  if (!place) return false;
  Menu *owner = menuOf(place->owner);
  HMENU sub = owner->items[place->index].subMenu;
  owner->items.erase(owner->items.begin() + place->index);
  if (destroySubMenu) destroyMenu(sub);
  return true;
}

bool validInfo(LPCMENUITEMINFOA info) {
  // The size before hbmpItem was added is accepted too.
  if (info && (info->cbSize == sizeof(MENUITEMINFOA) || info->cbSize == offsetof(MENUITEMINFOA, hbmpItem))) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

void applyInfo(MenuItem &item, const MENUITEMINFOA &info) {
  UINT mask = info.fMask;
  // A caller with the shorter structure has no hbmpItem, so the field must not be read for it.
  bool modern = info.cbSize == sizeof(MENUITEMINFOA);
  if (mask & MIIM_TYPE) {  // the older form: type and its data together
    // For a bitmap item dwTypeData is a handle and not text, so the type has to be settled before
    // the data is read.
    item.type = info.fType & typeFlags;
    if (item.type & MFT_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
    else if (!(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW))) item.text = info.dwTypeData ? info.dwTypeData : "";
  }
  if (mask & MIIM_FTYPE) item.type = info.fType & typeFlags;
  if (mask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : "";
  if (mask & MIIM_STATE) item.state = info.fState & stateFlags;
  if (mask & MIIM_ID) item.id = info.wID;
  if (mask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
  if (mask & MIIM_CHECKMARKS) item.checkedMark = info.hbmpChecked, item.uncheckedMark = info.hbmpUnchecked;
  if (mask & MIIM_DATA) item.data = info.dwItemData;
  if (modern && (mask & MIIM_BITMAP)) item.bitmap = info.hbmpItem;
}

// Copies text into a caller's buffer of `size` bytes; returns the bytes copied.
UINT copyText(const std::string &text, LPSTR buffer, UINT size) {
  if (!buffer || size == 0) return 0;
  // One byte is kept back for the terminator: a buffer of 8 takes at most 7 bytes of text.
  UINT length = UINT(kernel32::cutBetweenCharacters(text, size - 1));
  text.copy(buffer, length);
  buffer[length] = '\0';
  return length;
}

}  // namespace

// Looks the menu up again without a check: the place holds until the menu is destroyed or items
// before it come or go.
MenuItem &ItemPlace::item() const { return menuOf(owner)->items[index]; }

// The handle serves as a map key and is not dereferenced, so a null or unknown one gives null and
// sets the last error. The pointer stays good while other menus come and go, because the map holds
// menus by pointer.
Menu *menuOf(HMENU handle) {
  auto found = liveMenus().find(handle);
  if (found != liveMenus().end()) return found->second.get();
  SetLastError(ERROR_INVALID_MENU_HANDLE);
  return nullptr;
}

HMENU newMenu(bool popup) {
  installMenuBarHooks();
  auto menu = std::make_unique<Menu>();
  menu->popup = popup;
  // The address doubles as the handle, so no two live menus share one. It is read before the move
  // empties the pointer.
  HMENU handle = reinterpret_cast<HMENU>(menu.get());
  liveMenus().emplace(handle, std::move(menu));
  return handle;
}

std::optional<ItemPlace> findItem(HMENU handle, UINT item, bool byPosition) {
  Menu *menu = menuOf(handle);
  if (!menu) return std::nullopt;
  if (byPosition) {
    // A negative position arrives as a huge UINT and fails this test.
    if (item < menu->items.size()) return ItemPlace{handle, item};
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return std::nullopt;
  }
  auto found = findByCommand(handle, item, 0);
  if (!found) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return found;
}

MenuItem itemFromFlags(UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  MenuItem item;
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE);
  item.type = flags & (MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RIGHTJUSTIFY);
  if (flags & MF_POPUP) item.subMenu = reinterpret_cast<HMENU>(idNewItem);
  else item.id = UINT(idNewItem);
  // The first kind that matches wins. The last argument is read as text only when none of the
  // three flags is set; for a bitmap it is a handle, for an owner-drawn item a value of the
  // caller's.
  if (flags & MF_SEPARATOR) item.type |= MFT_SEPARATOR;
  else if (flags & MF_BITMAP) item.type |= MFT_BITMAP, item.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPSTR>(newItem));
  else if (flags & MF_OWNERDRAW) item.type |= MFT_OWNERDRAW, item.data = reinterpret_cast<ULONG_PTR>(newItem);
  else if (newItem) item.text = newItem;
  else item.type |= MFT_SEPARATOR;  // a string item without text is a separator
  return item;
}

// Returns the lower-case character after the first single ampersand, or 0 without one. In "Cut &&
// &Paste" the doubled pair is skipped as a literal ampersand and the result is 'p'; an ampersand
// at the very end is ignored.
unsigned char mnemonicOf(const std::string &text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

}  // namespace user32

using user32::findItem;
using user32::menuOf;

extern "C" {

HMENU WINAPI CreateMenu(void) { return user32::newMenu(false); }

HMENU WINAPI CreatePopupMenu(void) { return user32::newMenu(true); }

BOOL WINAPI DestroyMenu(HMENU hMenu) {
  if (!menuOf(hMenu)) return FALSE;
  user32::destroyMenu(hMenu);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu) { return menuOf(hMenu) != nullptr; }

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  return user32::insertItem(hMenu, UINT(-1), true, user32::itemFromFlags(uFlags, uIDNewItem, lpNewItem));
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  return user32::insertItem(hMenu, uPosition, uFlags & MF_BYPOSITION, user32::itemFromFlags(uFlags, uIDNewItem, lpNewItem));
}

BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi) {
  if (!user32::validInfo(lpmi)) return FALSE;
  user32::MenuItem created;
  user32::applyInfo(created, *lpmi);
  return user32::insertItem(hmenu, item, fByPosition, std::move(created));
}

BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  auto place = findItem(hMnu, uPosition, uFlags & MF_BYPOSITION);
  if (!place) return FALSE;
  user32::MenuItem &item = place->item();
  user32::MenuItem changed = user32::itemFromFlags(uFlags, uIDNewItem, lpNewItem);
  // The old submenu dies with the old item unless the caller passes the same handle again. The
  // item is replaced whole, so check mark bitmaps set earlier go back to their defaults.
  if (item.subMenu && item.subMenu != changed.subMenu) user32::destroyMenu(item.subMenu);
  item = std::move(changed);
  return TRUE;
}

// The submenu survives, and its handle with it: unmerging an MDI child depends on this for the
// child's system menu.
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return user32::takeItem(hMenu, uPosition, uFlags, false); }

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return user32::takeItem(hMenu, uPosition, uFlags, true); }

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos) {
  auto place = findItem(hMenu, UINT(nPos), true);
  return place ? place->item().subMenu : nullptr;
}

int WINAPI GetMenuItemCount(HMENU hMenu) {
  user32::Menu *menu = menuOf(hMenu);
  return menu ? int(menu->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos) {
  auto place = findItem(hMenu, UINT(nPos), true);
  if (!place || place->item().subMenu) return UINT(-1);
  return place->item().id;
}

BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii) {
  if (!user32::validInfo(lpmii)) return FALSE;
  auto place = findItem(hmenu, item, fByPosition);
  if (!place) return FALSE;
  const user32::MenuItem &found = place->item();
  UINT mask = lpmii->fMask;
  bool modern = lpmii->cbSize == sizeof(MENUITEMINFOA);
  bool textItem = !(found.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW));
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) lpmii->fType = found.type;
  if (mask & (MIIM_TYPE | MIIM_STRING)) {
    if ((mask & MIIM_TYPE) && (found.type & MFT_BITMAP)) {
      lpmii->dwTypeData = reinterpret_cast<LPSTR>(found.bitmap);
    } else if (textItem || (mask & MIIM_STRING)) {
      // On input cch is the buffer size, on return the length without the terminator. A null
      // buffer or a zero cch asks for the length: "Open" gives 4, so the caller needs 5 bytes.
      if (lpmii->dwTypeData && lpmii->cch) lpmii->cch = user32::copyText(found.text, lpmii->dwTypeData, lpmii->cch);
      else lpmii->cch = UINT(found.text.size());
    }
  }
  if (mask & MIIM_STATE) lpmii->fState = found.state;
  if (mask & MIIM_ID) lpmii->wID = found.id;
  if (mask & MIIM_SUBMENU) lpmii->hSubMenu = found.subMenu;
  if (mask & MIIM_CHECKMARKS) lpmii->hbmpChecked = found.checkedMark, lpmii->hbmpUnchecked = found.uncheckedMark;
  if (mask & MIIM_DATA) lpmii->dwItemData = found.data;
  if (modern && (mask & MIIM_BITMAP)) lpmii->hbmpItem = found.bitmap;
  return TRUE;
}

BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii) {
  if (!user32::validInfo(lpmii)) return FALSE;
  auto place = findItem(hmenu, item, fByPositon);
  if (!place) return FALSE;
  user32::applyInfo(place->item(), *lpmii);
  return TRUE;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  auto place = findItem(hMenu, uId, uFlags & MF_BYPOSITION);
  if (!place) return UINT(-1);
  const user32::MenuItem &item = place->item();
  UINT flags = item.state | item.type;
  if (!item.subMenu) return flags;
  return MAKELONG(flags | MF_POPUP, GetMenuItemCount(item.subMenu));
}

int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  auto place = findItem(hMenu, uIDItem, flags & MF_BYPOSITION);
  if (!place) return 0;
  const std::string &text = place->item().text;
  if (!lpString || cchMax <= 0) return int(text.size());
  return int(user32::copyText(text, lpString, UINT(cchMax)));
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  auto place = findItem(hMenu, uIDCheckItem, uCheck & MF_BYPOSITION);
  if (!place) return DWORD(-1);
  user32::MenuItem &item = place->item();
  DWORD previous = item.state & MF_CHECKED;
  // MF_UNCHECKED is 0, so the mark is cleared whenever uCheck lacks MF_CHECKED.
  item.state = (item.state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return previous;
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  auto place = findItem(hMenu, uIDEnableItem, uEnable & MF_BYPOSITION);
  if (!place) return -1;
  user32::MenuItem &item = place->item();
  BOOL previous = BOOL(item.state & (MF_GRAYED | MF_DISABLED));
  item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  bool byPosition = flags & MF_BYPOSITION;
  auto chosen = findItem(hmenu, check, byPosition);
  auto from = findItem(hmenu, first, byPosition), to = findItem(hmenu, last, byPosition);
  // By command the three items could sit in different submenus; a radio group has to lie within
  // one menu.
  if (!chosen || !from || !to || from->owner != to->owner || chosen->owner != from->owner) return FALSE;
  user32::Menu *menu = menuOf(from->owner);
  size_t low = std::min(from->index, to->index), high = std::max(from->index, to->index);
  if (chosen->index < low || chosen->index > high) return FALSE;
  // With first 1, last 3 and check 2 by position, item 2 gets the radio mark, 1 and 3 lose their
  // check, and 0 and 4 stay as they are. Submenu items in the range are passed over.
  for (size_t i = low; i <= high; ++i) {
    user32::MenuItem &item = menu->items[i];
    if (item.subMenu) continue;
    if (i == chosen->index) item.state |= MF_CHECKED, item.type |= MFT_RADIOCHECK;
    else item.state &= ~MF_CHECKED;
  }
  return TRUE;
}

}  // extern "C"
