// The list box's state, shared by its message handling (listbox.cpp), painting and dump
// (listbox_paint.cpp). Rows live in one vector: appending is amortised constant time and
// painting touches only the rows inside the client area.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace user32 {

struct ListRow {
  std::string text;  // empty for owner-drawn lists without strings
  ULONG_PTR data = 0;
};

struct ListBox {
  HWND hwnd = nullptr;
  std::vector<ListRow> rows;
  int selection = -1;
  int caret = 0;  // the row with the focus rectangle
  int top = 0;
  int itemHeight = 13;
  int extent = 0;  // horizontal extent in pixels
  int hpos = 0;    // horizontal scroll position in pixels
  HFONT font = nullptr;
  bool focused = false;
  bool redraw = true;
  bool dragging = false;
  bool dragChanged = false;
  int wheelRemainder = 0;
  std::string typed;  // type-ahead prefix
  DWORD typedTime = 0;
  bool updatingScroll = false;
  // The scroll bars the list was created with; the style bits themselves only say whether a
  // bar is showing now, and a bar hidden while the list is short must come back as it grows.
  DWORD scrollStyles = 0;
  HWND ownerOverride = nullptr;  // a combo box's drop-down list reports to its combo box

  DWORD style() const { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
  bool ownerDraw() const { return style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
  bool hasStrings() const { return !ownerDraw() || (style() & LBS_HASSTRINGS); }
  bool notifies() const { return style() & LBS_NOTIFY; }
  int count() const { return int(rows.size()); }
  bool valid(int i) const { return i >= 0 && i < count(); }
  HWND owner() const { return ownerOverride ? ownerOverride : GetParent(hwnd); }

  RECT client() const;
  int pageRows() const;  // rows that fit entirely
  int maxTop() const;
  RECT rowRect(int i) const;
  bool canDraw() const { return redraw && IsWindowVisible(hwnd); }

  void updateScrollBars();
  void setTop(int row);
  void setHorizontalPos(int pos);
  void ensureVisible(int row);
  void invalidateFrom(int row);
  void invalidateRow(int row);
};

// Painting (listbox_paint.cpp).
void paintListBox(ListBox &lb, HDC dc, const RECT &area);
// Draws rows at once for a change of selection or focus (ODA_SELECT / ODA_FOCUS).
void drawListRowsNow(ListBox &lb, int first, int second, UINT action);
void dumpListBox(HWND hwnd, std::vector<std::string> &lines);
// Makes `owner` receive the list's notifications and drawing requests instead of its parent.
void setListOwner(HWND list, HWND owner);

}  // namespace user32
