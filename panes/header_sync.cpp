// The header above a pane: resizing a column by dragging its divider, fitting it by a double
// click, and keeping the header, which does not scroll, in line with the scrolled list.
#include "panes/list_pane.h"

namespace {

void setHeaderWidth(HWND header, int column, int width) {
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

int atLeastZero(int value) { return value > 0 ? value : 0; }

// Moves what lies right of the column by the change of its width and redraws the column.
void followDrag(ListPane *pane, const NMHEADERA *notification, bool ended) {
  const int c = notification->iItem;
  const int d = notification->pitem->cxy - pane->columnWidth[c];
  RECT client;
  GetClientRect(pane->listBox, &client);
  if (pane->header)
    SendMessageA(pane->header, HDM_SETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(notification->pitem));
  pane->columnWidth[c] += d;
  for (int j = c + 1; j <= ColumnCount; ++j) pane->columnLeft[j] += d;

  const int p = GetScrollPos(pane->listBox, SB_HORZ);
  RECT scroll{atLeastZero(pane->columnLeft[c + 1] - p), 0, client.right, client.bottom};
  RECT clip{atLeastZero(pane->columnLeft[c] - p), 0, client.right, client.bottom};
  ScrollWindowEx(pane->listBox, d, 0, &scroll, &clip, nullptr, nullptr, SW_INVALIDATE);
  RECT column{atLeastZero(pane->columnLeft[c] - p), 0, pane->columnLeft[c + 1], client.bottom};
  RedrawWindow(pane->listBox, &column, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

  if (ended) {
    SendMessageA(pane->listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pane->columnLeft[ColumnCount]), 0);
    if (GetScrollPos(pane->listBox, SB_HORZ) != p) syncHeaderToScroll(pane);
  }
}

}  // namespace

LRESULT onHeaderNotify(ListPane *pane, NMHEADERA *notification) {
  const UINT code = notification->hdr.code;
  if (code != HDN_TRACKA && code != HDN_ENDTRACKA && code != HDN_DIVIDERDBLCLICKA) return 0;
  const int c = notification->iItem;
  if (c < 0 || c >= ColumnCount) return 0;
  if (code == HDN_DIVIDERDBLCLICKA) {
    fitColumn(pane, c);
    if (pane->header) setHeaderWidth(pane->header, c, pane->columnWidth[c]);
    InvalidateRect(pane->listBox, nullptr, TRUE);
  } else if (notification->pitem) {
    followDrag(pane, notification, code == HDN_ENDTRACKA);
  }
  return 0;  // the drag goes on
}

void syncHeaderToScroll(ListPane *pane) {
  if (!pane->header) return;
  const int p = GetScrollPos(pane->listBox, SB_HORZ);
  int passed = 0;
  int c = 0;
  // Columns scrolled wholly out of view get no width, the one cut by the left edge what shows.
  for (; c < ColumnCount && passed + pane->columnWidth[c] < p; ++c) {
    setHeaderWidth(pane->header, c, 0);
    passed += pane->columnWidth[c];
  }
  if (c < ColumnCount) setHeaderWidth(pane->header, c, passed + pane->columnWidth[c] - p);
  for (++c; c < ColumnCount; ++c) setHeaderWidth(pane->header, c, pane->columnWidth[c]);
}
