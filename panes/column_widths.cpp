// Column widths: every column as wide as its widest text over all rows, plus the margins;
// the left edges that follow from them and the list's horizontal extent.
#include <string.h>

#include "app/app_state.h"
#include "panes/list_pane.h"
#include "panes/pane_cells.h"

namespace {

// Measures every row of the list in `mode` (one column, or all of them).
void measureRows(ListPane *pane, int mode) {
  HWND list = pane->listBox;
  LRESULT rows = SendMessageA(list, LB_GETCOUNT, 0, 0);
  HDC dc = GetDC(list);
  HGDIOBJ previousFont = SelectObject(dc, app.listFont);
  DRAWITEMSTRUCT request{};
  request.hwndItem = list;
  request.hDC = dc;
  beginMeasuringPass();
  for (LRESULT row = 0; row < rows; ++row) {
    auto *node = reinterpret_cast<FileNode *>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    paintItem(pane, &request, node, mode);
  }
  SelectObject(dc, previousFont);
  ReleaseDC(list, dc);
}

void setExtent(const ListPane *pane) {
  SendMessageA(pane->listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pane->columnLeft[ColumnCount]), 0);
}

}  // namespace

int applyWidthRule(int measured, int blankWidth) {
  if (measured == 0) return 0;
  int width = measured + 3 * blankWidth;
  return width < 16 ? 16 : width;
}

int recomputeColumns(ListPane *pane, int force) {
  int keptWidth[ColumnCount];
  int keptLeft[ColumnCount + 1];
  memcpy(keptWidth, pane->columnWidth, sizeof keptWidth);
  memcpy(keptLeft, pane->columnLeft, sizeof keptLeft);

  memset(pane->columnWidth, 0, sizeof pane->columnWidth);
  measureRows(pane, ModeMeasureAll);
  int left = 0;
  for (int c = 0; c < ColumnCount; ++c) {
    pane->columnLeft[c] = left;
    pane->columnWidth[c] = applyWidthRule(pane->columnWidth[c], app.spaceExtent.cx);
    left += pane->columnWidth[c];
  }
  pane->columnLeft[ColumnCount] = left;
  setExtent(pane);

  if (!force) {
    if (memcmp(keptWidth, pane->columnWidth, sizeof keptWidth) == 0) return 0;
    // A narrower tree column alone (a subtree closed that held the deepest folder) keeps
    // the layout as it was, and the extent with it, so the row's end stays in reach.
    if (pane->columnWidth[0] < keptWidth[0] &&
        memcmp(keptWidth + 1, pane->columnWidth + 1, sizeof(int) * (ColumnCount - 1)) == 0) {
      pane->columnWidth[0] = keptWidth[0];
      memcpy(pane->columnLeft, keptLeft, sizeof keptLeft);
      setExtent(pane);
      return 0;
    }
  }
  InvalidateRect(pane->listBox, nullptr, TRUE);
  return 1;
}

void fitColumn(ListPane *pane, int column) {
  if (column < 0 || column >= ColumnCount) return;
  pane->columnWidth[column] = 0;
  measureRows(pane, column);
  pane->columnWidth[column] = applyWidthRule(pane->columnWidth[column], app.spaceExtent.cx);
  for (int j = column; j < ColumnCount; ++j) pane->columnLeft[j + 1] = pane->columnLeft[j] + pane->columnWidth[j];
  setExtent(pane);
}
