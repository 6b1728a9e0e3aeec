// The column views of a pane: names only, all details, and fitting the columns again.
#include "app/app_state.h"
#include "browser/browser_window.h"
#include "resources/resource.h"

namespace {

// Switches a pane between column sets and refits its columns. The new set is stored in
// shownColumns before the refit, and viewCommand returns 0 for commands it does not handle.
void refitPane(ListPane *pane) {
  recomputeColumns(pane, 1);
  syncHeaderToScroll(pane);
  InvalidateRect(pane->listBox, nullptr, TRUE);
}

void markView(int checkedCommand) {
  // Partial details has no case in viewCommand, but its mark must still go out when another view
  // is chosen.
  static const int viewCommands[] = {IDM_VIEW_NAME, IDM_VIEW_ALL_DETAILS, IDM_VIEW_PARTIAL_DETAILS};
  for (int command : viewCommands)
    CheckMenuItem(app.viewMenu, UINT(command), MF_BYCOMMAND | (command == checkedCommand ? MF_CHECKED : MF_UNCHECKED));
}

void showColumns(ListPane *pane, int columns, int command) {
  // Choosing the current set again recomputes nothing; IDM_REFIT_COLUMNS does that.
  if (pane->shownColumns == columns) return;
  pane->shownColumns = columns;
  refitPane(pane);
  markView(command);
}

}  // namespace

int viewCommand(ListPane *pane, int command) {
  switch (command) {
    case IDM_VIEW_NAME: showColumns(pane, 0, command); return 1;
    case IDM_VIEW_ALL_DETAILS:
      showColumns(pane, ColSize | ColDate | ColTime | ColAttributes | ColAllDetails | ColIndex | ColLinks, command);
      return 1;
    case IDM_REFIT_COLUMNS: refitPane(pane); return 1;
    default: return 0;
  }
}
