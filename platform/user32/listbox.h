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
  bool selected = false;  // in lists of several selected rows
};

struct ListBox {
  HWND hwnd = nullptr;
  std::vector<ListRow> rows;
  int selection = -1;
  int caret = 0;   // the row with the focus rectangle
  int anchor = 0;  // where a range of selected rows starts (LBS_EXTENDEDSEL)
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
  // LBS_MULTIPLESEL or LBS_EXTENDEDSEL: each row is selected or not, and `selection` is unused.
  bool multiple() const { return style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
  bool extended() const { return style() & LBS_EXTENDEDSEL; }
  bool rowSelected(int i) const { return valid(i) && (multiple() ? rows[size_t(i)].selected : selection == i); }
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

// WM_COMMAND with a notification to the list's owner, when the list has LBS_NOTIFY.
void notifyListOwner(ListBox &lb, WORD code);

// Lists of several selected rows (listbox_multi.cpp): the selection messages, clicks with
// Ctrl and Shift, drags, and the keyboard. A click or key that changes the selection
// returns true; the caller sends LBN_SELCHANGE.
LRESULT multipleSelectionMessage(ListBox &lb, UINT msg, WPARAM wp, LPARAM lp);
bool selectOnlyRow(ListBox &lb, int row);
bool clickInMultipleSelection(ListBox &lb, int row, WPARAM keys);
bool dragInMultipleSelection(ListBox &lb, int row);
bool keyInMultipleSelection(ListBox &lb, WPARAM key, int target);

// Painting (listbox_paint.cpp).
void paintListBox(ListBox &lb, HDC dc, const RECT &area);
// Draws rows at once for a change of selection or focus (ODA_SELECT / ODA_FOCUS).
void drawListRowsNow(ListBox &lb, int first, int second, UINT action);
void dumpListBox(HWND hwnd, std::vector<std::string> &lines);
// Makes `owner` receive the list's notifications and drawing requests instead of its parent.
void setListOwner(HWND list, HWND owner);

}  // namespace user32
