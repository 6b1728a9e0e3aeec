// The MDI client's menus: the list of children in the window menu, and a maximised child's
// caption, system menu and buttons merged into the frame.
#include <algorithm>
#include <string>

#include "user32/mdi_client.h"

namespace user32::mdi {
namespace {

// Keeps the menus of an MDI frame in step with its children. One half rebuilds the window list:
// old entries are found by command id and deleted, then fresh ones are appended from the client's
// child vector. The other half merges a maximised child into the menu bar and caption and later
// takes it out again; in between, Client remembers the child, the menu used and the plain frame
// title. A merge must be undone before the next, or the saved title would already carry a child's
// name.
constexpr UINT kFrameButtons[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};

std::string textOf(HWND window) {
  std::string text(size_t(std::max(GetWindowTextLengthA(window), 0)) + 1, '\0');
  text.resize(size_t(std::max(GetWindowTextA(window, text.data(), int(text.size())), 0)));
  return text;
}

// A caption as a menu text: its ampersands doubled, so none becomes a mnemonic.
std::string menuText(int number, const std::string &caption) {
  std::string out = "&" + std::to_string(number) + " ";
  for (char ch : caption) {
    out += ch;
    if (ch == '&') out += '&';
  }
  return out;
}

// The extra 1 takes in the "More Windows" id. At least kListedChildren ids count even when fewer
// children remain, so entries added before a child went away are still recognised.
bool isListEntry(const Client &c, UINT id) {
  return id >= c.firstChildId && id < c.firstChildId + std::max<UINT>(UINT(c.children.size()), kListedChildren) + 1;
}

void appendButton(HMENU menu, UINT command, HBITMAP bitmap, bool enabled) {
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_ID | MIIM_BITMAP | MIIM_FTYPE | MIIM_STATE;
  item.fType = MFT_RIGHTJUSTIFY;
  item.fState = enabled ? MFS_ENABLED : MFS_GRAYED;
  item.wID = command;
  item.hbmpItem = bitmap;
  InsertMenuItemA(menu, UINT(GetMenuItemCount(menu)), TRUE, &item);
}

// Calls the default procedure directly: a WM_SETTEXT sent to the frame could reach DefFrameProcA,
// which stores the text as the plain title while a child is merged and then calls back here.
void setFrameText(Client &c, const std::string &text) {
  DefWindowProcA(c.frame, WM_SETTEXT, 0, LPARAM(text.c_str()));
}

}  // namespace

void removeWindowList(Client &c) {
  HMENU menu = c.windowMenu;
  if (!menu || !IsMenu(menu)) return;
  bool removed = false;
  // Runs backwards so that a deletion does not shift the positions still to be visited.
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    UINT id = GetMenuItemID(menu, i);
    if (id != UINT(-1) && id != 0 && isListEntry(c, id)) {
      DeleteMenu(menu, UINT(i), MF_BYPOSITION);
      removed = true;
    }
  }
  // The separator goes only when list entries went, so an application's own separator at the end
  // of a menu without a list stays.
  int last = GetMenuItemCount(menu) - 1;
  if (removed && last >= 0 && (GetMenuState(menu, UINT(last), MF_BYPOSITION) & MF_SEPARATOR))
    DeleteMenu(menu, UINT(last), MF_BYPOSITION);
}

void refreshWindowMenu(Client &c) {
  removeWindowList(c);
  HMENU menu = c.windowMenu;
  if (!menu || !IsMenu(menu) || c.children.empty()) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  size_t listed = std::min(c.children.size(), size_t(kListedChildren));
  auto activeAt = size_t(std::find(c.children.begin(), c.children.end(), c.active) - c.children.begin());
  for (size_t i = 0; i < listed; ++i) {
    // Past nine children the active one takes the last place, so it is always listed.
    size_t index = (i == listed - 1 && activeAt >= listed && activeAt < c.children.size()) ? activeAt : i;
    HWND child = c.children[index];
    UINT flags = MF_STRING | (child == c.active ? MF_CHECKED : MF_UNCHECKED);
    // The digit is the row, the id the index in children: with 12 children and the active one at
    // index 10, the ninth row starts with "&9" and sends firstChildId + 10.
    AppendMenuA(menu, flags, c.firstChildId + index, menuText(int(i) + 1, textOf(child)).c_str());
  }
  if (c.children.size() > size_t(kListedChildren))
    AppendMenuA(menu, MF_STRING, c.firstChildId + kListedChildren, "&More Windows...");
}

void mergeIntoFrame(Client &c, HWND child) {
  if (c.merged) unmergeFromFrame(c);
  c.merged = child;
  c.frameTitle = textOf(c.frame);
  HMENU menu = GetMenu(c.frame);
  c.mergedMenu = menu;
  if (menu) {
    MENUITEMINFOA icon{};
    icon.cbSize = sizeof icon;
    icon.fMask = MIIM_SUBMENU | MIIM_BITMAP | MIIM_DATA | MIIM_ID;
    icon.hSubMenu = GetSystemMenu(child, FALSE);
    icon.hbmpItem = HBMMENU_SYSTEM;
    icon.dwItemData = ULONG_PTR(child);
    InsertMenuItemA(menu, 0, TRUE, &icon);
    DWORD style = DWORD(GetWindowLongA(child, GWL_STYLE));
    appendButton(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) ? HBMMENU_MBAR_MINIMIZE : HBMMENU_MBAR_MINIMIZE_D,
                 style & WS_MINIMIZEBOX);
    appendButton(menu, SC_RESTORE, HBMMENU_MBAR_RESTORE, true);
    appendButton(menu, SC_CLOSE, HBMMENU_MBAR_CLOSE, true);
    DrawMenuBar(c.frame);
  }
  refreshFrameTitle(c);
}

void unmergeFromFrame(Client &c) {
  if (!c.merged) return;
  HMENU menu = c.mergedMenu;
  if (menu && IsMenu(menu)) {
    // The buttons are looked for at the end, where they were appended, and by id: if something
    // else comes last, nothing is removed in that pass.
    for (size_t n = 0; n < std::size(kFrameButtons); ++n) {
      int last = GetMenuItemCount(menu) - 1;
      UINT id = last >= 0 ? GetMenuItemID(menu, last) : 0;
      if (std::find(std::begin(kFrameButtons), std::end(kFrameButtons), id) != std::end(kFrameButtons))
        RemoveMenu(menu, UINT(last), MF_BYPOSITION);
    }
    // The system menu belongs to the child: removed, never destroyed.
    if (GetMenuItemCount(menu) > 0 && GetSubMenu(menu, 0) == GetSystemMenu(c.merged, FALSE))
      RemoveMenu(menu, 0, MF_BYPOSITION);
    DrawMenuBar(c.frame);
  }
  c.merged = nullptr;
  c.mergedMenu = nullptr;
  setFrameText(c, c.frameTitle);
}

void refreshFrameTitle(Client &c) {
  if (!c.merged) return;
  std::string child = textOf(c.merged);
  // With a frame title "Editor" and a child "Notes" this gives "Editor - [Notes]".
  setFrameText(c, child.empty() ? c.frameTitle : c.frameTitle + " - [" + child + "]");
}

}  // namespace user32::mdi
