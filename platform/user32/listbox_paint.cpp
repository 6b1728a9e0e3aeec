// Painting of list box rows (owner-drawn through WM_DRAWITEM, or strings) and the list's dump.
#include <algorithm>

#include "gdi32/text_capture.h"
#include "user32/control_util.h"
#include "user32/listbox.h"

namespace user32 {
namespace {

// Row -1 stands for the empty list's focus row: it is never selected, yet it gets ODS_FOCUS when
// the list has focus and no rows, because the comparison then uses -1 instead of the caret.
UINT rowState(const ListBox &lb, int row) {
  UINT state = 0;
  if (lb.rowSelected(row)) state |= ODS_SELECTED;
  if (lb.focused && row == (lb.count() ? lb.caret : -1)) state |= ODS_FOCUS;
  if (!IsWindowEnabled(lb.hwnd)) state |= ODS_DISABLED;
  return state;
}

// Also accepts row -1, which reaches the owner as itemID UINT(-1) with itemData 0. SendMessageA
// returns only once the owner has handled the message, so passing the address of the local struct
// works.
void sendDrawItem(const ListBox &lb, HDC dc, int row, UINT action, UINT state, RECT rc) {
  UINT id = UINT(GetDlgCtrlID(lb.hwnd));
  ULONG_PTR data = lb.valid(row) ? lb.rows[size_t(row)].data : 0;
  DRAWITEMSTRUCT dis{ODT_LISTBOX, id, UINT(row), action, state, lb.hwnd, dc, rc, data};
  SendMessageA(lb.owner(), WM_DRAWITEM, id, LPARAM(&dis));
}

// Leaves the DC's text colour and background mode as it found them, so a selected or disabled row
// doesn't affect the next one drawn.
void drawStringRow(const ListBox &lb, HDC dc, int row, UINT state, RECT rc, HBRUSH background) {
  bool selected = state & ODS_SELECTED;
  FillRect(dc, &rc, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
  if (lb.valid(row)) {
    const std::string &text = lb.rows[size_t(row)].text;
    COLORREF oldColor = GetTextColor(dc);
    if (selected) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    else if (state & ODS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT textRect{rc.left + 2, rc.top, rc.right, rc.bottom};
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    if (lb.style() & LBS_USETABSTOPS) format |= DT_EXPANDTABS;
    DrawTextA(dc, text.c_str(), int(text.size()), &textRect, format);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
  }
  // DrawFocusRect XORs its frame, so it comes after the fill and the text; a fill after it would
  // wipe the frame out.
  if (state & ODS_FOCUS) DrawFocusRect(dc, &rc);
}

void drawRow(const ListBox &lb, HDC dc, int row, UINT action, HBRUSH background) {
  UINT state = rowState(lb, row);
  // An invalid row such as -1 borrows the rectangle of the top row, which puts an empty list's
  // focus frame where its first row would be.
  RECT rc = lb.rowRect(lb.valid(row) ? row : lb.top);
  if (lb.ownerDraw()) sendDrawItem(lb, dc, row, action, state, rc);
  else drawStringRow(lb, dc, row, state, rc, background);
}

// A row cut off by the bottom edge still counts: with top 0, height 13 and a client bottom of 30,
// row 2 starts at 26 and is drawn, while row 3 starts at 39 and is not.
bool rowOnScreen(const ListBox &lb, int row) {
  return lb.valid(row) && row >= lb.top && (row - lb.top) * lb.itemHeight < lb.client().bottom;
}

}  // namespace

void paintListBox(ListBox &lb, HDC dc, const RECT &area) {
  HBRUSH background = controlColor(lb.hwnd, dc, WM_CTLCOLORLISTBOX);
  HGDIOBJ oldFont = SelectObject(dc, lb.font ? lb.font : defaultGuiFont());
  RECT rc = lb.client();
  int h = lb.itemHeight;
  int first = lb.top + std::max(LONG(0), area.top) / h;
  // The bottom edge is exclusive, hence the -1. With top 5 and height 13, an area from 20 to 39
  // gives first = 5 + 20/13 = 6 and last = 5 + 38/13 = 7; without the -1, row 8 would be drawn
  // too.
  int last = std::min(lb.count() - 1, int(lb.top + (std::min(area.bottom, rc.bottom) - 1) / h));
  for (int i = first; i <= last; ++i) {
    RECT row = lb.rowRect(i);
    // An owner may paint only part of its row, so the background goes down first.
    FillRect(dc, &row, background);
    drawRow(lb, dc, i, ODA_DRAWENTIRE, background);
  }
  RECT below = rc;
  below.top = std::max(0, (lb.count() - lb.top) * h);
  RECT rest;
  if (IntersectRect(&rest, &below, &area)) FillRect(dc, &rest, background);
  // Has to follow the fill of the space below the rows, which covers the whole area when the list
  // is empty.
  if (lb.count() == 0 && lb.focused) drawRow(lb, dc, -1, ODA_FOCUS, background);
  SelectObject(dc, oldFont);
}

// Draws straight to the window without waiting for WM_PAINT. Either row may be invalid or scrolled
// out of view; it is then skipped.
void drawListRowsNow(ListBox &lb, int first, int second, UINT action) {
  if (!lb.canDraw()) return;
  HDC dc = GetDC(lb.hwnd);
  HBRUSH background = controlColor(lb.hwnd, dc, WM_CTLCOLORLISTBOX);
  HGDIOBJ oldFont = SelectObject(dc, lb.font ? lb.font : defaultGuiFont());
  if (lb.count() == 0 && action == ODA_FOCUS) {
    drawRow(lb, dc, -1, ODA_FOCUS, background);
  } else {
    for (int row : {first, second})
      if (rowOnScreen(lb, row)) drawRow(lb, dc, row, action, background);
  }
  SelectObject(dc, oldFont);
  ReleaseDC(lb.hwnd, dc);
}

namespace {

struct TextRun {
  int x;
  std::string text;
};

// Copies exactly `length` characters, so the run need not end in a null. `context` is the vector
// that ownerDrawnText registers.
void collectRun(void *context, int x, int, const char *text, int length) {
  static_cast<std::vector<TextRun> *>(context)->push_back({x, std::string(text, size_t(length))});
}

// What an owner-drawn row writes when it draws itself into a memory DC.
std::string ownerDrawnText(const ListBox &lb, HDC memory, int row, int width) {
  std::vector<TextRun> runs;
  gdi::setTextCapture(memory, collectRun, &runs);
  sendDrawItem(lb, memory, row, ODA_DRAWENTIRE, rowState(lb, row), RECT{-lb.hpos, 0, width, lb.itemHeight});
  // The capture holds a pointer to the local `runs`, so it must be removed before this function
  // returns.
  gdi::setTextCapture(memory, nullptr, nullptr);
  // Puts the runs in reading order whatever order the owner drew them in: "b" at x 40, then "a" at
  // x 2, gives "a | b". Runs at the same x keep their drawing order.
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun &a, const TextRun &b) { return a.x < b.x; });
  std::string joined;
  for (const TextRun &run : runs) {
    if (!joined.empty()) joined += " | ";
    joined += run.text;
  }
  return joined;
}

}  // namespace

// Appends a summary line, then one line for each row at least partly in view; a window without
// list state adds nothing.
void dumpListBox(HWND hwnd, std::vector<std::string> &lines) {
  ListBox *lb = controlState<ListBox>(hwnd);
  if (!lb) return;
  // A list of several selected rows shows the row with the focus as sel, then the rows chosen.
  std::string line = "items=" + std::to_string(lb->count()) + " sel=" + std::to_string(lb->multiple() ? lb->caret : lb->selection) +
                     " top=" + std::to_string(lb->top);
  if (lb->multiple()) {
    line += " selected=";
    for (int i = 0, written = 0; i < lb->count(); ++i)
      if (lb->rows[size_t(i)].selected) line += (written++ ? "," : "") + std::to_string(i);
  }
  lines.push_back(line);
  RECT rc = lb->client();
  int width = std::max(LONG(1), rc.right);
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr, oldFont = nullptr;
  // From here on a non-null `memory` also marks the list as owner-drawn. One bitmap, a single row
  // high, serves every row, since only the captured text is kept.
  if (lb->ownerDraw()) {
    HDC screen = GetDC(nullptr);
    memory = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, lb->itemHeight);
    ReleaseDC(nullptr, screen);
    oldBitmap = SelectObject(memory, bitmap);
    oldFont = SelectObject(memory, lb->font ? lb->font : defaultGuiFont());
  }
  for (int i = lb->top; i < lb->count() && (i - lb->top) * lb->itemHeight < rc.bottom; ++i) {
    std::string text = memory ? ownerDrawnText(*lb, memory, i, width) : lb->rows[size_t(i)].text;
    lines.push_back("row " + std::to_string(i) + ": " + text);
  }
  if (memory) {
    // The old objects go back in first, because a bitmap can't be deleted while it is selected
    // into a DC. The list's font is only deselected, not deleted.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
}

}  // namespace user32
