// List boxes of several selected rows: LBS_MULTIPLESEL, where a click or the space bar turns
// a row on or off, and LBS_EXTENDEDSEL, where a click selects one row, Ctrl adds or removes
// one, Shift selects the range from the anchor, and a drag selects the rows it passes.
#include <algorithm>

#include "user32/listbox.h"

namespace user32 {
namespace {

// Sets one row's selection, redrawing it when it changes; true when it changed.
bool setRow(ListBox &lb, int row, bool selected) {
  if (!lb.valid(row) || lb.rows[size_t(row)].selected == selected) return false;
  lb.rows[size_t(row)].selected = selected;
  lb.invalidateRow(row);
  return true;
}

bool setRange(ListBox &lb, int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, lb.count() - 1);
  bool changed = false;
  for (int row = first; row <= last; ++row) changed = setRow(lb, row, selected) || changed;
  return changed;
}

// Exactly the rows from the anchor to `row` selected.
bool selectOnlyRange(ListBox &lb, int row) {
  int first = std::min(lb.anchor, row), last = std::max(lb.anchor, row);
  bool changed = false;
  for (int i = 0; i < lb.count(); ++i) changed = setRow(lb, i, i >= first && i <= last) || changed;
  return changed;
}

void moveCaret(ListBox &lb, int row) {
  if (!lb.valid(row) || row == lb.caret) {
    lb.ensureVisible(row);
    return;
  }
  int old = lb.caret;
  lb.caret = row;
  lb.ensureVisible(row);
  lb.invalidateRow(old);
  lb.invalidateRow(row);
}

LRESULT selectedRows(const ListBox &lb, WPARAM room, LPARAM buffer) {
  if (!buffer) return LB_ERR;
  int *out = reinterpret_cast<int *>(buffer);
  LRESULT written = 0;
  for (int row = 0; row < lb.count() && written < LRESULT(room); ++row)
    if (lb.rows[size_t(row)].selected) out[written++] = row;
  return written;
}

}  // namespace

bool selectOnlyRow(ListBox &lb, int row) {
  bool changed = false;
  for (int i = 0; i < lb.count(); ++i) changed = setRow(lb, i, i == row) || changed;
  if (lb.valid(row)) lb.anchor = row;
  moveCaret(lb, row);
  return changed;
}

LRESULT multipleSelectionMessage(ListBox &lb, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case LB_GETSEL: return lb.valid(int(wp)) ? LRESULT(lb.rows[size_t(wp)].selected) : LB_ERR;
    case LB_SETSEL: {
      int row = int(lp);
      if (row == -1) return setRange(lb, 0, lb.count() - 1, wp != 0), 0;
      if (!lb.valid(row)) return LB_ERR;
      setRow(lb, row, wp != 0);
      if (wp) lb.anchor = row;
      moveCaret(lb, row);
      return 0;
    }
    case LB_GETSELCOUNT:
      return std::count_if(lb.rows.begin(), lb.rows.end(), [](const ListRow &row) { return row.selected; });
    case LB_GETSELITEMS: return selectedRows(lb, wp, lp);
    case LB_SELITEMRANGE:
      if (!lb.valid(LOWORD(lp)) && !lb.valid(HIWORD(lp))) return LB_ERR;
      setRange(lb, LOWORD(lp), HIWORD(lp), wp != 0);
      return 0;
    case LB_SELITEMRANGEEX:
      // A range given backwards is taken off.
      if (int(lp) >= int(wp)) setRange(lb, int(wp), int(lp), true);
      else setRange(lb, int(lp), int(wp), false);
      return 0;
    case LB_SETANCHORINDEX:
      if (!lb.valid(int(wp))) return LB_ERR;
      lb.anchor = int(wp);
      return 0;
    case LB_GETANCHORINDEX: return lb.anchor;
    case LB_GETCURSEL: return lb.caret;
  }
  return LB_ERR;  // LB_SETCURSEL and LB_SELECTSTRING are for single-selection lists
}

bool clickInMultipleSelection(ListBox &lb, int row, WPARAM keys) {
  if (!lb.valid(row)) return false;
  bool changed;
  if (!lb.extended()) {
    changed = setRow(lb, row, !lb.rows[size_t(row)].selected);
    lb.anchor = row;
  } else if (keys & MK_SHIFT) {
    changed = (keys & MK_CONTROL) ? setRange(lb, lb.anchor, row, true) : selectOnlyRange(lb, row);
  } else if (keys & MK_CONTROL) {
    changed = setRow(lb, row, !lb.rows[size_t(row)].selected);
    lb.anchor = row;
  } else {
    return selectOnlyRow(lb, row);
  }
  moveCaret(lb, row);
  return changed;
}

bool dragInMultipleSelection(ListBox &lb, int row) {
  if (!lb.valid(row) || row == lb.caret) return false;
  moveCaret(lb, row);
  return lb.extended() && selectOnlyRange(lb, row);
}

bool keyInMultipleSelection(ListBox &lb, WPARAM key, int target) {
  bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  if (key == VK_SPACE) {
    if (!lb.valid(lb.caret)) return false;
    if (lb.extended() && shift) return selectOnlyRange(lb, lb.caret);
    if (lb.extended() && !control) return selectOnlyRow(lb, lb.caret);
    lb.anchor = lb.caret;
    return setRow(lb, lb.caret, !lb.rows[size_t(lb.caret)].selected);
  }
  if (target < 0) return false;
  target = std::clamp(target, 0, lb.count() - 1);
  // A plain list of several rows, or Ctrl in an extended one, moves only the focus.
  if (!lb.extended() || (control && !shift)) {
    moveCaret(lb, target);
    return false;
  }
  if (!shift) return selectOnlyRow(lb, target);
  moveCaret(lb, target);
  return selectOnlyRange(lb, target);
}

}  // namespace user32
