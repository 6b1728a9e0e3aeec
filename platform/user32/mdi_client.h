// The MDI client's record and the operations that the frame and child procedures share.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace user32::mdi {

// Window-menu entries: nine children, then "More Windows...".
constexpr int kListedChildren = 9;

struct Client {
  HWND window = nullptr;
  HWND frame = nullptr;
  HMENU windowMenu = nullptr;
  UINT firstChildId = 0;
  std::vector<HWND> children;  // creation order; child i has id firstChildId + i
  HWND active = nullptr;
  // While the active child is maximised its caption and buttons live in the frame.
  HWND merged = nullptr;
  HMENU mergedMenu = nullptr;  // the frame menu the child's items were put into
  std::string frameTitle;      // the frame's own caption while merged
  bool arranging = false;      // inside a layout pass: skip scroll-bar updates
  bool scrolling = false;
  bool closing = false;  // the client is being destroyed: its children go without successors
};

// The record of an MDI client window, or null.
Client *clientOf(HWND window);
// The record of the client that holds MDI child `child`, or null.
Client *clientOfChild(HWND child);

void activate(Client &c, HWND child);
void activateNext(Client &c, HWND from, bool previous);
void childDestroyed(Client &c, HWND child);
bool isMaximized(HWND child);
// Where a maximised child goes: its client area on the MDI client's, its frame outside.
RECT maximizedRect(HWND child);

// Window menu and the maximised child's merge into the frame (mdi_menu.cpp).
void refreshWindowMenu(Client &c);
void removeWindowList(Client &c);
void mergeIntoFrame(Client &c, HWND child);
void unmergeFromFrame(Client &c);
void refreshFrameTitle(Client &c);
void showMoreWindows(Client &c);

// Arranging (mdi_arrange.cpp).
void cascade(Client &c, UINT flags);
void tile(Client &c, UINT flags);
void arrangeIcons(Client &c);
void updateScrollBars(Client &c);
void scrollClient(Client &c, int bar, WPARAM request);

}  // namespace user32::mdi
