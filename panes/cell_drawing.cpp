// The cells of a row: one text each, measured on a zero rectangle or drawn into the column
// with one blank's width free on either side, at the top of the row and clipped to the cell.
#include <string.h>

#include "app/app_state.h"
#include "panes/pane_cells.h"

namespace {

constexpr UINT SizeFormat = DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
// Tab stops every two average character widths (the length sits in bits 8 to 15).
constexpr UINT AttributesFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (2 << 8);

// Most rows of a folder share their attributes: within one pass over the rows, the width of
// the last attribute text measured is taken again for the same text in the same font.
struct MeasuredAttributes {
  HGDIOBJ font;
  char text[AttributeTextSize];
  RECT box;
};
MeasuredAttributes lastAttributes{};

void raiseWidth(ListPane *pane, int column, const RECT &box) {
  if (box.right > pane->columnWidth[column]) pane->columnWidth[column] = box.right;
}

void drawWith(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text, int length, UINT format) {
  RECT cell = cellRect(pane, request->rcItem, column);
  DrawTextA(request->hDC, text, length, &cell, format);
}

}  // namespace

RECT cellRect(const ListPane *pane, const RECT &row, int column) {
  return RECT{row.left + pane->columnLeft[column] + app.spaceExtent.cx, row.top,
              row.left + pane->columnLeft[column + 1] - app.spaceExtent.cx, row.bottom};
}

void measureCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text) {
  // One line without prefixes or tabs: its calculated rectangle is its extent.
  SIZE extent;
  if (GetTextExtentPoint32A(request->hDC, text, static_cast<int>(strlen(text)), &extent))
    raiseWidth(pane, column, RECT{0, 0, extent.cx, extent.cy});
}

void drawCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text, UINT alignment) {
  drawWith(pane, request, column, text, -1, DT_NOPREFIX | DT_SINGLELINE | alignment);
}

void drawSizeCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *digits) {
  char grouped[GroupedTextSize];
  groupThousands(digits, app.thousandsSeparator, grouped);
  drawWith(pane, request, column, grouped, static_cast<int>(strlen(grouped)), SizeFormat);
}

void beginMeasuringPass() { lastAttributes = MeasuredAttributes{}; }

void measureAttributesCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text) {
  HGDIOBJ font = GetCurrentObject(request->hDC, OBJ_FONT);
  if (font != lastAttributes.font || strncmp(text, lastAttributes.text, AttributeTextSize) != 0) {
    // With DT_TABSTOP the tab length shares its bits with DT_CALCRECT, so the calculation
    // takes the same length from the parameters instead.
    DRAWTEXTPARAMS tabs{};
    tabs.cbSize = sizeof tabs;
    tabs.iTabLength = 2;
    RECT box{0, 0, 0, 0};
    DrawTextExA(request->hDC, const_cast<char *>(text), -1, &box,
                DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP, &tabs);
    lastAttributes.font = font;
    lstrcpynA(lastAttributes.text, text, AttributeTextSize);
    lastAttributes.box = box;
  }
  raiseWidth(pane, column, lastAttributes.box);
}

void drawAttributesCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text) {
  drawWith(pane, request, column, text, -1, AttributesFormat);
}
