// The header above a pane: ten columns with their titles, alignments and computed widths.
#include "app/app_state.h"
#include "panes/list_pane.h"

namespace {

constexpr int HeaderAlignment[ColumnCount] = {HDF_LEFT, HDF_LEFT, HDF_RIGHT,  HDF_LEFT,   HDF_LEFT,
                                               HDF_LEFT, HDF_LEFT, HDF_CENTER, HDF_CENTER, HDF_LEFT};

}  // namespace

HWND createPaneHeader(HWND parent, ListPane *pane, int headerId) {
  HWND header = CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(headerId)), app.instance, nullptr);
  if (!header) return nullptr;
  // The header keeps the dialog font; only the lists use the list font.
  SendMessageA(header, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  for (int i = 0; i < ColumnCount; ++i) {
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = pane->columnWidth[i];
    item.pszText = app.columnTitles[i];
    item.fmt = HeaderAlignment[i] | HDF_STRING;
    SendMessageA(header, HDM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  return header;
}
