// The "ListBox" class: lists of strings or of owner-drawn items, with one selected row or
// several (listbox_multi.cpp).
#include "user32/listbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/dir_list.h"
#include "user32/drag_scroll.h"

namespace user32 {

// Implements a list box window: rows in a vector, scrolling, selection, search and notices to the
// owner. listBoxProc creates one ListBox per window in WM_NCCREATE and frees it in WM_NCDESTROY;
// in between it passes LB_ messages to listMessage and handles input itself. Keyboard input ends
// in selectByUser, which notifies the owner, while LB_ messages use select, which does not.
// Changes to rows, size or item height must be followed by clamping the scroll position, updating
// the scroll bars and repainting, because pageRows and maxTop are computed afresh from them.
RECT ListBox::client() const {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc;
}

// Counts whole rows only and is at least 1: a client height of 100 with rows of 16 gives 6.
int ListBox::pageRows() const { return std::max(1, int(client().bottom) / std::max(1, itemHeight)); }

// The highest first row that still fills the page: 10 rows with 6 visible give 4. A list that fits
// gives 0.
int ListBox::maxTop() const { return std::max(0, count() - pageRows()); }

// Rows above the first visible one get negative positions. The left edge moves out by the
// horizontal scroll while the right edge stays at the client's.
RECT ListBox::rowRect(int i) const {
  RECT rc = client();
  int y = (i - top) * itemHeight;
  return RECT{-hpos, y, rc.right, y + itemHeight};
}

// SetScrollInfo can show or hide a bar, which resizes the client area and brings WM_SIZE back
// here. The flag ends that recursion.
void ListBox::updateScrollBars() {
  if (updatingScroll) return;
  updatingScroll = true;
  DWORD s = style();
  UINT disable = (s & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  BOOL repaint = canDraw();
  // Tests the styles from creation, not the current ones, which may change as a bar is hidden or
  // shown.
  if (scrollStyles & WS_VSCROLL) {
    // The range ends at the last row and the page is taken off it by the scroll bar: 10 rows with
    // a page of 6 allow positions 0 to 4, the same limit as maxTop.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | disable, 0, std::max(0, count() - 1),
                  UINT(pageRows()), top, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, repaint);
  }
  if (scrollStyles & WS_HSCROLL) {
    RECT rc = client();
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | disable, 0, std::max(0, extent - 1),
                  UINT(std::max(LONG(0), rc.right)), hpos, 0};
    SetScrollInfo(hwnd, SB_HORZ, &si, repaint);
  }
  updatingScroll = false;
}

// Accepts any row and clamps it, so callers may overshoot. With drawing switched off only the
// position changes; WM_SETREDRAW repaints everything later.
void ListBox::setTop(int row) {
  row = std::clamp(row, 0, maxTop());
  if (row == top) return;
  // Positive when the contents move down: going from row 5 to row 3 gives 2, and the rows move
  // down by two heights.
  int shift = top - row;
  top = row;
  updateScrollBars();
  if (!redraw) return;
  // A short scroll moves the rows that stay on screen and paints only the ones it uncovers.
  if (std::abs(shift) < pageRows() && canDraw())
    ScrollWindowEx(hwnd, 0, shift * itemHeight, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
  else
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ListBox::setHorizontalPos(int pos) {
  // An extent of 300 in a client 200 wide can scroll to 100; an extent that fits stays at 0.
  pos = std::clamp(pos, 0, std::max(0, extent - int(client().right)));
  if (pos == hpos) return;
  hpos = pos;
  updateScrollBars();
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls as little as needed. With 6 visible rows, showing row 10 from above makes row 5 the
// first. An invalid row, such as -1 for no selection, is ignored.
void ListBox::ensureVisible(int row) {
  if (!valid(row)) return;
  if (row < top) setTop(row);
  else if (row >= top + pageRows()) setTop(row - pageRows() + 1);
}

// Repaints from this row to the bottom, since an insertion or deletion moves all the rows after
// it. A row above the view repaints the whole client area.
void ListBox::invalidateFrom(int row) {
  if (!redraw) return;
  RECT rc = client();
  rc.top = std::max(0, (row - top) * itemHeight);
  if (rc.top < rc.bottom) InvalidateRect(hwnd, &rc, TRUE);
}

void ListBox::invalidateRow(int row) {
  if (!redraw || !valid(row)) return;
  RECT rc = rowRect(row);
  InvalidateRect(hwnd, &rc, TRUE);
}

namespace {

ListBox *listOf(HWND hwnd) { return controlState<ListBox>(hwnd); }

UINT controlId(HWND hwnd) { return UINT(GetDlgCtrlID(hwnd)); }

void notify(ListBox &lb, WORD code) { notifyListOwner(lb, code); }

// Moves the selection and the caret to `row` (-1 clears the selection), drawing the change.
void select(ListBox &lb, int row) {
  int old = lb.selection, oldCaret = lb.caret;
  lb.selection = row;
  if (row >= 0) lb.caret = row;
  lb.ensureVisible(row);
  if (old != row) drawListRowsNow(lb, old, row, ODA_SELECT);
  // Redraws the old caret row only when it was not the old selection, which the line above has
  // already dealt with.
  if (oldCaret != lb.caret && oldCaret != old) drawListRowsNow(lb, oldCaret, -1, ODA_FOCUS);
}

// The way in for the keyboard: tells the owner, but only when the selection really changes.
void selectByUser(ListBox &lb, int row) {
  if (lb.multiple()) {
    if (selectOnlyRow(lb, row)) notify(lb, LBN_SELCHANGE);
    return;
  }
  int old = lb.selection;
  select(lb, row);
  if (old != row) notify(lb, LBN_SELCHANGE);
}

// Must run while the row still exists, because the owner gets its data to free. A plain text row
// without data needs no message.
void sendDeleteItem(ListBox &lb, int row) {
  const ListRow &r = lb.rows[size_t(row)];
  if (!lb.ownerDraw() && !r.data) return;
  DELETEITEMSTRUCT dis{ODT_LISTBOX, controlId(lb.hwnd), UINT(row), lb.hwnd, r.data};
  SendMessageA(lb.owner(), WM_DELETEITEM, controlId(lb.hwnd), LPARAM(&dis));
}

// Negative, zero or positive as in strcmp. Lists with strings compare the text without regard to
// case; others ask the owner, who sees only the item data.
int compareRows(ListBox &lb, const ListRow &a, int aIndex, const ListRow &b, int bIndex) {
  if (lb.hasStrings()) return lstrcmpiA(a.text.c_str(), b.text.c_str());
  COMPAREITEMSTRUCT cis{ODT_LISTBOX, controlId(lb.hwnd), lb.hwnd, UINT(aIndex), a.data, UINT(bIndex), b.data,
                        GetUserDefaultLCID()};
  return int(SendMessageA(lb.owner(), WM_COMPAREITEM, controlId(lb.hwnd), LPARAM(&cis)));
}

// In a list without strings lParam is the item data itself, not a pointer to text.
ListRow rowFrom(ListBox &lb, LPARAM lp) {
  ListRow row;
  if (lb.hasStrings()) row.text = lp ? reinterpret_cast<const char *>(lp) : "";
  else row.data = ULONG_PTR(lp);
  return row;
}

// An index out of range, such as -1, appends.
LRESULT insertRow(ListBox &lb, int index, ListRow row) {
  if (index < 0 || index > lb.count()) index = lb.count();
  lb.rows.insert(lb.rows.begin() + index, std::move(row));
  // Keeps the selection on the same row as the rows move down. With no selection it is -1, which
  // is below every index.
  if (lb.selection >= index) ++lb.selection;
  // The count already includes the new row, so the first row of an empty list leaves caret and
  // anchor at 0 instead of pushing them past the end.
  if (lb.caret >= index && lb.count() > 1) ++lb.caret;
  if (lb.anchor >= index && lb.count() > 1) ++lb.anchor;
  lb.updateScrollBars();
  lb.invalidateFrom(index);
  return index;
}

LRESULT addRow(ListBox &lb, LPARAM lp) {
  ListRow row = rowFrom(lb, lp);
  int index = lb.count();
  // Binary search, so it relies on the rows being in order already. Equal rows count as before the
  // new one, so it lands after them. The -1 tells the owner that the new row has no index yet.
  if (lb.style() & LBS_SORT) {
    // The first position whose row sorts after the new one.
    int lo = 0, hi = lb.count();
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (compareRows(lb, lb.rows[size_t(mid)], mid, row, -1) <= 0) lo = mid + 1;
      else hi = mid;
    }
    index = lo;
  }
  return insertRow(lb, index, std::move(row));
}

// Returns the number of rows left. The delete message goes out before the row is erased.
LRESULT deleteRow(ListBox &lb, int index) {
  if (!lb.valid(index)) return LB_ERR;
  sendDeleteItem(lb, index);
  lb.rows.erase(lb.rows.begin() + index);
  if (lb.selection == index) lb.selection = -1;
  else if (lb.selection > index) --lb.selection;
  // A caret after the row moves up with its row. One on the deleted row stays put, now on the next
  // row, unless that was the last: deleting row 4 of 5 moves the caret from 4 to 3.
  if (lb.caret > index || lb.caret >= lb.count()) lb.caret = std::max(0, lb.caret - 1);
  if (lb.anchor > index || lb.anchor >= lb.count()) lb.anchor = std::max(0, lb.anchor - 1);
  lb.top = std::clamp(lb.top, 0, lb.maxTop());
  lb.updateScrollBars();
  lb.invalidateFrom(index);
  return lb.count();
}

// Every row is reported to the owner before any is removed, so the indexes sent match the rows.
void resetContent(ListBox &lb) {
  for (int i = 0; i < lb.count(); ++i) sendDeleteItem(lb, i);
  lb.rows.clear();
  lb.selection = -1;
  lb.caret = 0;
  lb.anchor = 0;
  lb.top = 0;
  lb.updateScrollBars();
  if (lb.redraw) InvalidateRect(lb.hwnd, nullptr, TRUE);
}

// Without strings the item data itself is compared, and exact makes no difference. With strings
// the case is ignored, and a prefix longer than the row's text cannot match.
bool rowMatches(ListBox &lb, int i, LPARAM lp, bool exact) {
  const ListRow &r = lb.rows[size_t(i)];
  if (!lb.hasStrings()) return r.data == ULONG_PTR(lp);
  const char *wanted = reinterpret_cast<const char *>(lp);
  if (!wanted) return false;
  if (exact) return lstrcmpiA(r.text.c_str(), wanted) == 0;
  size_t n = strlen(wanted);
  return r.text.size() >= n && CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, r.text.c_str(), int(n),
                                              wanted, int(n)) == CSTR_EQUAL;
}

// Searches from the row after `start`, wrapping round to `start` itself.
LRESULT findRow(ListBox &lb, int start, LPARAM lp, bool exact) {
  int n = lb.count();
  // An invalid start becomes -1, so the search begins at row 0. Otherwise, with 5 rows and start
  // 2, the order is 3, 4, 0, 1, 2.
  if (!lb.valid(start)) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    if (rowMatches(lb, i, lp, exact)) return i;
  }
  return LB_ERR;
}

// The caller's buffer must hold the text and its terminator, the length LB_GETTEXTLEN gives plus
// one. Without strings, the item data is copied instead of text.
LRESULT getText(ListBox &lb, int index, LPARAM lp) {
  if (!lb.valid(index) || !lp) return LB_ERR;
  const ListRow &r = lb.rows[size_t(index)];
  if (!lb.hasStrings()) {
    memcpy(reinterpret_cast<void *>(lp), &r.data, sizeof r.data);
    return sizeof r.data;
  }
  memcpy(reinterpret_cast<char *>(lp), r.text.c_str(), r.text.size() + 1);
  return LRESULT(r.text.size());
}

LRESULT itemFromPoint(ListBox &lb, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  RECT rc = lb.client();
  bool outside = !PtInRect(&rc, pt);
  // Negative positions are handled apart because integer division rounds toward zero: -5 / 16 is
  // 0, which would name the first visible row.
  int row = lb.top + (pt.y >= 0 ? pt.y / lb.itemHeight : -1);
  if (row >= lb.count()) {
    row = lb.count() - 1;
    outside = true;
  }
  if (row < 0) {
    row = 0;
    outside = true;
  }
  // The low word is the nearest row and the high word 1 when the point lies outside the client
  // area or the rows. An empty list gives row 0, outside.
  return MAKELONG(row, outside ? 1 : 0);
}

// The row under a client point during a click or drag (clamped into the list).
int rowAt(ListBox &lb, int y) {
  if (lb.count() == 0) return -1;
  // Above the client area this is the row before the first visible one, so dragging there scrolls
  // back a row at a time.
  int row = y < 0 ? lb.top - 1 : lb.top + y / lb.itemHeight;
  return std::clamp(row, 0, lb.count() - 1);
}

void scrollByBar(ListBox &lb, int bar, WORD code) {
  bool vertical = bar == SB_VERT;
  // One row vertically, or one average character width horizontally.
  int line = vertical ? 1 : std::max(1, int(fontMetrics(lb.font).tmAveCharWidth));
  // One row less than the page, so a row seen before stays in view as a landmark.
  int page = vertical ? std::max(1, lb.pageRows() - 1) : std::max(1, int(lb.client().right));
  int pos = vertical ? lb.top : lb.hpos;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // Past the end on purpose; setTop and setHorizontalPos clamp it.
    case SB_BOTTOM: pos = vertical ? lb.count() : lb.extent; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // Asks the scroll bar for the position because the message has only 16 bits for it.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(lb.hwnd, bar, &si);
      pos = si.nTrackPos;
      break;
    }
    default: return;
  }
  if (vertical) lb.setTop(pos);
  else lb.setHorizontalPos(pos);
}

int keyTarget(ListBox &lb, WPARAM key) {
  int n = lb.count(), from = lb.selection >= 0 ? lb.selection : lb.caret;
  // Without a selected row, the first arrow selects the row with the focus.
  bool none = !lb.multiple() && lb.selection < 0;
  switch (key) {
    case VK_UP:
    case VK_LEFT: return none ? from : from - 1;
    case VK_DOWN:
    case VK_RIGHT: return none ? from : from + 1;
    case VK_PRIOR: return from - std::max(1, lb.pageRows() - 1);
    // With 6 visible rows this moves 5, like a page of the scroll bar.
    case VK_NEXT: return from + std::max(1, lb.pageRows() - 1);
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    default: return -2;
  }
}

void keyDown(ListBox &lb, WPARAM key) {
  if (lb.style() & LBS_WANTKEYBOARDINPUT) {
    LRESULT r = SendMessageA(lb.owner(), WM_VKEYTOITEM, MAKEWPARAM(key, lb.caret), LPARAM(lb.hwnd));
    // -2 means that the owner has dealt with the key itself.
    if (r == -2) return;
    if (r >= 0 && lb.valid(int(r))) lb.caret = int(r);
  }
  if (lb.count() == 0) return;
  int target = keyTarget(lb, key);
  if (lb.multiple()) {
    if ((target != -2 || key == VK_SPACE) && keyInMultipleSelection(lb, key, target)) notify(lb, LBN_SELCHANGE);
    return;
  }
  if (target == -2) return;
  // Down on the last row gives a target past the end; clamping brings it back to the same row, so
  // no LBN_SELCHANGE is sent.
  selectByUser(lb, std::clamp(target, 0, lb.count() - 1));
}

void typeAhead(ListBox &lb, char c) {
  DWORD now = GetTickCount();
  // A pause of more than a second starts a new prefix. The unsigned difference stays right when
  // the tick count wraps.
  if (now - lb.typedTime > 1000) lb.typed.clear();
  lb.typedTime = now;
  lb.typed += c;
  int start = lb.selection >= 0 ? lb.selection : -1;
  // A fresh prefix looks past the current row; a longer one may stay on it.
  if (lb.typed.size() > 1 && start >= 0) --start;
  LRESULT row = findRow(lb, start, LPARAM(lb.typed.c_str()), false);
  if (row != LB_ERR) selectByUser(lb, int(row));
}

// Only a list without strings asks the owner, where a negative answer leaves the selection alone.
// Lists with strings search, and control characters below the space are ignored.
void charInput(ListBox &lb, WPARAM ch) {
  if ((lb.style() & LBS_WANTKEYBOARDINPUT) && !lb.hasStrings()) {
    LRESULT r = SendMessageA(lb.owner(), WM_CHARTOITEM, MAKEWPARAM(ch, lb.caret), LPARAM(lb.hwnd));
    if (r >= 0 && lb.valid(int(r))) selectByUser(lb, int(r));
    return;
  }
  // The space bar marks rows in a list of several selected rows.
  if (lb.hasStrings() && ch >= ' ' && !(ch == ' ' && lb.multiple())) typeAhead(lb, char(ch));
}

// The caret row is redrawn to show or drop its focus mark; an empty list passes -1, for no row.
void setFocusState(ListBox &lb, bool focused) {
  lb.focused = focused;
  drawListRowsNow(lb, lb.count() ? lb.caret : -1, -1, ODA_FOCUS);
  notify(lb, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// A combo box's drop-down list leaves the focus with its combo box.
bool takesFocus(const ListBox &lb) { return !(lb.style() & LBS_COMBOBOX); }

void mouseDown(ListBox &lb, WPARAM keys, LPARAM lp) {
  if (takesFocus(lb) && GetFocus() != lb.hwnd) SetFocus(lb.hwnd);
  int row = rowAt(lb, GET_Y_LPARAM(lp));
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // A click on a row notifies even when the row was selected already.
  if (row >= 0 && lb.top + pt.y / lb.itemHeight < lb.count()) {
    // The owner hears of the click only when the button is released.
    lb.dragChanged = true;
    if (lb.multiple()) clickInMultipleSelection(lb, row, keys);
    else select(lb, row);
  }
  lb.dragging = true;
  // With the capture, moves and the release arrive here even when the cursor leaves the list.
  SetCapture(lb.hwnd);
}

void mouseDrag(ListBox &lb, LPARAM lp) {
  if (!lb.dragging) return;
  dragMovedTo(lb.hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  int row = rowAt(lb, GET_Y_LPARAM(lp));
  if (lb.multiple()) {
    if (dragInMultipleSelection(lb, row)) lb.dragChanged = true;
    return;
  }
  // Moving within the selected row does nothing, so the row is not redrawn on every mouse move.
  if (row < 0 || row == lb.selection) return;
  lb.dragChanged = true;
  select(lb, row);
}

void mouseUp(ListBox &lb) {
  if (!lb.dragging) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler would otherwise
  // notify the owner a second time.
  lb.dragging = false;
  endDragScroll(lb.hwnd);
  ReleaseCapture();
  if (lb.dragChanged) notify(lb, LBN_SELCHANGE);
  lb.dragChanged = false;
}

// Without LBS_NOINTEGRALHEIGHT the list shrinks to show whole rows only.
void applyIntegralHeight(ListBox &lb) {
  if (lb.style() & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) return;
  // A client height of 100 with rows of 16 leaves 4 over, so the window loses 4 pixels and shows 6
  // whole rows. A list no taller than one row is left alone.
  int extra = int(lb.client().bottom) % lb.itemHeight;
  if (extra == 0 || lb.client().bottom <= lb.itemHeight) return;
  RECT w;
  // The window's height is reduced rather than the client's, so borders and scroll bars are kept.
  GetWindowRect(lb.hwnd, &w);
  SetWindowPos(lb.hwnd, nullptr, 0, 0, w.right - w.left, w.bottom - w.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void measureAtCreation(ListBox &lb) {
  // Never 0, because the height is used as a divisor.
  lb.itemHeight = std::max(1, int(fontMetrics(lb.font).tmHeight));
  // A combo box's list is measured by the combo box, which asks its own parent.
  if (!lb.ownerDraw() || (lb.style() & LBS_COMBOBOX)) return;
  MEASUREITEMSTRUCT mis{ODT_LISTBOX, controlId(lb.hwnd), 0, UINT(lb.client().right), UINT(lb.itemHeight), 0};
  SendMessageA(lb.owner(), WM_MEASUREITEM, controlId(lb.hwnd), LPARAM(&mis));
  // The owner was offered the font's height, which stays when it answers 0.
  if (mis.itemHeight > 0) lb.itemHeight = int(mis.itemHeight);
}

LRESULT listMessage(ListBox &lb, UINT msg, WPARAM wp, LPARAM lp) {
  int index = int(wp);
  // In a list of several selected rows these messages mean something else and go to the
  // multiple-selection code; the rest are shared below.
  if (lb.multiple()) {
    switch (msg) {
      case LB_GETSEL:
      case LB_SETSEL:
      case LB_GETSELCOUNT:
      case LB_GETSELITEMS:
      case LB_SELITEMRANGE:
      case LB_SELITEMRANGEEX:
      case LB_SETANCHORINDEX:
      case LB_GETANCHORINDEX:
      case LB_GETCURSEL:
      case LB_SETCURSEL:
      case LB_SELECTSTRING: return multipleSelectionMessage(lb, msg, wp, lp);
    }
  }
  switch (msg) {
    case LB_ADDSTRING: return addRow(lb, lp);
    // Puts the row at the given place even in a sorted list; -1 appends it.
    case LB_INSERTSTRING:
      if (index < -1 || index > lb.count()) return LB_ERR;
      return insertRow(lb, index, rowFrom(lb, lp));
    case LB_DELETESTRING: return deleteRow(lb, index);
    case LB_RESETCONTENT: resetContent(lb); return 0;
    case LB_DIR: return addDirectoryNames(lb.hwnd, UINT(wp), reinterpret_cast<LPCSTR>(lp));
    case LB_GETCOUNT: return lb.count();
    case LB_GETCURSEL: return lb.selection >= 0 ? lb.selection : LB_ERR;
    // Clearing with -1 works and yet returns LB_ERR. The owner is not notified.
    case LB_SETCURSEL:
      if (index != -1 && !lb.valid(index)) return LB_ERR;
      select(lb, index);
      return index == -1 ? LB_ERR : index;
    case LB_GETSEL: return lb.valid(index) ? (lb.selection == index) : LB_ERR;
    case LB_GETITEMDATA: return lb.valid(index) ? LRESULT(lb.rows[size_t(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
      // An index of -1 sets the data of all rows.
      if (index == -1) {
        for (auto &r : lb.rows) r.data = ULONG_PTR(lp);
        return 0;
      }
      if (!lb.valid(index)) return LB_ERR;
      lb.rows[size_t(index)].data = ULONG_PTR(lp);
      return 0;
    case LB_GETTEXT: return getText(lb, index, lp);
    case LB_GETTEXTLEN:
      if (!lb.valid(index)) return LB_ERR;
      return lb.hasStrings() ? LRESULT(lb.rows[size_t(index)].text.size()) : LRESULT(sizeof(ULONG_PTR));
    case LB_FINDSTRING: return lb.count() ? findRow(lb, index, lp, false) : LB_ERR;
    case LB_FINDSTRINGEXACT: return lb.count() ? findRow(lb, index, lp, true) : LB_ERR;
    case LB_SELECTSTRING: {
      LRESULT row = lb.count() ? findRow(lb, index, lp, false) : LB_ERR;
      if (row != LB_ERR) select(lb, int(row));
      return row;
    }
    case LB_SETITEMHEIGHT: {
      int height = LOWORD(lp);
      if (height <= 0 || height > 255) return LB_ERR;
      lb.itemHeight = height;
      // The new height changes how many rows fit, so the window is refitted first and the first
      // visible row clamped after it.
      applyIntegralHeight(lb);
      lb.top = std::clamp(lb.top, 0, lb.maxTop());
      lb.updateScrollBars();
      if (lb.redraw) InvalidateRect(lb.hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_GETITEMHEIGHT: return lb.itemHeight;
    case LB_SETHORIZONTALEXTENT:
      lb.extent = std::max(0, int(wp));
      lb.hpos = std::clamp(lb.hpos, 0, std::max(0, lb.extent - int(lb.client().right)));
      lb.updateScrollBars();
      return 0;
    case LB_GETHORIZONTALEXTENT: return lb.extent;
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
      // Row 0 is accepted in an empty list, where no row is valid.
      if (!lb.valid(index) && !(index == 0 && lb.count() == 0)) return LB_ERR;
      lb.setTop(index);
      return 0;
    case LB_GETITEMRECT:
      if (!lp || (!lb.valid(index) && !(index == 0 && lb.count() == 0))) return LB_ERR;
      *reinterpret_cast<RECT *>(lp) = lb.rowRect(index);
      return 1;
    case LB_ITEMFROMPOINT: return itemFromPoint(lb, lp);
    case LB_GETCARETINDEX: return lb.caret;
    case LB_SETCARETINDEX:
      if (!lb.valid(index)) return LB_ERR;
      // Only the focus row moves here; the selection stays.
      if (index != lb.caret) {
        int old = lb.caret;
        lb.caret = index;
        lb.ensureVisible(index);
        drawListRowsNow(lb, old, index, ODA_FOCUS);
      }
      return 0;
    case LB_GETANCHORINDEX: return lb.selection >= 0 ? lb.selection : 0;
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SETSEL:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: return LB_ERR;  // for lists of several selected rows
    // Only reserves memory, so that many later insertions need not move the rows; the count is
    // unchanged.
    case LB_INITSTORAGE:
      lb.rows.reserve(lb.rows.size() + wp);
      return LRESULT(lb.rows.capacity());
  }
  return DefWindowProcA(lb.hwnd, msg, wp, lp);
}

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ListBox *lb = listOf(hwnd);
  switch (msg) {
    // The first message that needs the state, which the window owns from here until WM_NCDESTROY.
    case WM_NCCREATE: {
      auto *state = new ListBox;
      state->hwnd = hwnd;
      state->scrollStyles = reinterpret_cast<const CREATESTRUCTA *>(lp)->style & (WS_VSCROLL | WS_HSCROLL);
      setControlState(hwnd, state);
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    case WM_NCDESTROY:
      delete lb;
      setControlState(hwnd, nullptr);
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
  // Messages that come before the state exists or after it is gone get the default handling.
  if (!lb) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT) return listMessage(*lb, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      // The row height has to be known before the window is fitted to whole rows, and the final
      // size before the scroll bars are set.
      measureAtCreation(*lb);
      applyIntegralHeight(*lb);
      lb->updateScrollBars();
      return 0;
    // Sent here, not in WM_NCDESTROY, so that the owner can free each row's data while the list
    // window still exists.
    case WM_DESTROY:
      for (int i = 0; i < lb->count(); ++i) sendDeleteItem(*lb, i);
      lb->rows.clear();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paintListBox(*lb, dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT rc = lb->client();
      paintListBox(*lb, HDC(wp), rc);
      return 0;
    }
    // Reports the background as erased without filling it, which leaves the whole area to
    // painting.
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      lb->top = std::clamp(lb->top, 0, lb->maxTop());
      lb->hpos = std::clamp(lb->hpos, 0, std::max(0, lb->extent - int(lb->client().right)));
      lb->updateScrollBars();
      if (lb->redraw) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      lb->font = HFONT(wp);
      // An owner-drawn list keeps the height its owner gave.
      if (!lb->ownerDraw()) lb->itemHeight = std::max(1, int(fontMetrics(lb->font).tmHeight));
      applyIntegralHeight(*lb);
      lb->updateScrollBars();
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return LRESULT(lb->font);
    case WM_SETREDRAW:
      lb->redraw = wp != 0;
      if (lb->redraw) {
        // Catches up on what changed while drawing was off.
        lb->updateScrollBars();
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_VSCROLL:
      scrollByBar(*lb, SB_VERT, LOWORD(wp));
      return 0;
    case WM_HSCROLL:
      scrollByBar(*lb, SB_HORZ, LOWORD(wp));
      return 0;
    case WM_MOUSEWHEEL: {
      // Small steps add up until they make a full notch of 120: three moves of 50 give 150, which
      // scrolls 3 rows and keeps 30. A positive delta scrolls toward the top.
      lb->wheelRemainder += GET_WHEEL_DELTA_WPARAM(wp);
      int steps = lb->wheelRemainder / WHEEL_DELTA;
      lb->wheelRemainder -= steps * WHEEL_DELTA;
      if (steps) lb->setTop(lb->top - steps * 3);
      return 0;
    }
    case WM_LBUTTONDOWN:
      mouseDown(*lb, wp, lp);
      return 0;
    case WM_MOUSEMOVE:
      mouseDrag(*lb, lp);
      return 0;
    case WM_LBUTTONUP:
      mouseUp(*lb);
      return 0;
    case WM_MOUSEACTIVATE:
      // Keeps a click in a drop-down list from activating it.
      if (!takesFocus(*lb)) return MA_NOACTIVATE;
      break;
    // The second press arrives as this message instead of WM_LBUTTONDOWN, so no drag starts. Below
    // the last row nothing is sent.
    case WM_LBUTTONDBLCLK: {
      if (takesFocus(*lb) && GetFocus() != hwnd) SetFocus(hwnd);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      int row = lb->top + pt.y / lb->itemHeight;
      if (pt.y >= 0 && lb->valid(row)) {
        // In a list of several rows the first click has chosen them already.
        if (!lb->multiple()) selectByUser(*lb, row);
        notify(*lb, LBN_DBLCLK);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // The capture was taken away in mid-drag. The drag ends as on a release, and the owner still
      // hears of a changed selection.
      if (lb->dragging && HWND(lp) != hwnd) {
        lb->dragging = false;
        endDragScroll(hwnd);
        if (lb->dragChanged) notify(*lb, LBN_SELCHANGE);
        lb->dragChanged = false;
      }
      return 0;
    case WM_KEYDOWN:
      keyDown(*lb, wp);
      return 0;
    case WM_CHAR:
      charInput(*lb, wp);
      return 0;
    // Tells a dialog to leave the arrow keys and characters to the list instead of using them
    // itself.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      setFocusState(*lb, true);
      return 0;
    case WM_KILLFOCUS:
      setFocusState(*lb, false);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void notifyListOwner(ListBox &lb, WORD code) {
  if (lb.notifies()) SendMessageA(lb.owner(), WM_COMMAND, MAKEWPARAM(controlId(lb.hwnd), code), LPARAM(lb.hwnd));
}

// Sends the list's notices to a window of the caller's choice; a handle that is not a list is
// ignored.
void setListOwner(HWND list, HWND owner) {
  if (ListBox *lb = listOf(list)) lb->ownerOverride = owner;
}

// Both classes share one procedure. They need CS_DBLCLKS, without which a second press comes as a
// plain WM_LBUTTONDOWN and LBN_DBLCLK is not sent.
void registerListBoxClass() {
  registerControlClass("ListBox", listBoxProc, CS_DBLCLKS, IDC_ARROW, dumpListBox);
  // The drop-down list of a combo box, a top-level window of its own.
  registerControlClass("ComboLBox", listBoxProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, dumpListBox);
}

}  // namespace user32
