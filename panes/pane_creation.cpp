// Creating a browser window's two panes: each an owner-drawn list of nodes, subclassed by the
// browser window, filled, measured, and then given its header.
#include "app/app_state.h"
#include "browser/browser_window.h"
#include "panes/list_pane.h"
#include "tree/file_kinds.h"

namespace {

constexpr DWORD ListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL |
                            LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
constexpr int EveryType = ShowDirectories | ShowPrograms | ShowDocuments | ShowOtherFiles | ShowHiddenSystem;

}  // namespace

void createPanes(BrowserWindow *record) {
  createPane(record->window, &record->folderPane, 3, 2, nullptr, EveryType);
  createPane(record->window, &record->contentPane, 6, 5, record->namePattern, record->typeMask);
}

void createPane(HWND parent, ListPane *pane, int listId, int headerId, const char *pattern, int mask) {
  pane->listBox = CreateWindowExA(0, "ListBox", "", ListStyle, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(listId)), app.instance, nullptr);
  SetWindowLongPtrA(pane->listBox, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pane));
  // Every list box has the same class procedure, so one kept copy serves all panes.
  app.listBoxProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(pane->listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(paneListProc)));
  SendMessageA(pane->listBox, WM_SETFONT, reinterpret_cast<WPARAM>(app.listFont), FALSE);
  if (pane->topNode) insertNodes(pane, pane->topNode, pattern, mask, -1);
  if (!app.listMetricsMeasured) {
    app.listMetricsMeasured = 1;
    measureListMetrics(pane->listBox);
  }
  recomputeColumns(pane, 1);
  pane->header = createPaneHeader(parent, pane, headerId);
}
