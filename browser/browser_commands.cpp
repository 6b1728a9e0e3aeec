// The commands the frame hands to the active browser window (WM_BROWSER_COMMAND).
#include <string.h>

#include "app/app_state.h"
#include "app/bars.h"
#include "browser/browser_parts.h"
#include "browser/shell_file_command.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/properties_dialog.h"
#include "resources/resource.h"

namespace {

// Carries out commands for one browser window. runBrowserCommand matches the number and acts
// either on the record as a whole or on the pane that focusedPane picks, which is the content pane
// unless the folder list has the focus. The filter dialog edits a copy of the pattern and type
// mask, and a new window gets its own record starting at the current path.
void runFilterDialog(BrowserWindow *record) {
  FilterRequest request;
  memset(&request, 0, sizeof request);
  lstrcpynA(request.pattern, record->namePattern, sizeof request.pattern);
  request.typeMask = record->typeMask;
  INT_PTR result = DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_FILTER), record->window, filterDlgProc,
                                   reinterpret_cast<LPARAM>(&request));
  // The record has not been touched so far, so leaving the dialog without OK keeps the old filter
  // and the rows as they are.
  if (result != IDOK) return;
  lstrcpynA(record->namePattern, request.pattern, sizeof record->namePattern);
  record->typeMask = request.typeMask;
  refillContent(record);
}

void openNewWindow(BrowserWindow *record) {
  BrowserWindow *fresh = makeBrowserRecord(record->currentPath, nullptr, record->window);
  // A record whose window could not be spawned has no window to free it later, so it is discarded
  // here.
  if (fresh && !spawnBrowserWindow(fresh)) discardBrowserRecord(fresh);
}

}  // namespace

LRESULT runBrowserCommand(BrowserWindow *record, int command) {
  switch (command) {
    case IDM_OPEN: activateItem(record, focusedPane(record), record->window); return 1;
    case IDM_SORT_BY_NAME: changeSortKey(record, ByName); return 1;
    case IDM_SORT_BY_TYPE: changeSortKey(record, ByType); return 1;
    case IDM_SORT_BY_SIZE: changeSortKey(record, BySize); return 1;
    case IDM_SORT_BY_DATE: changeSortKey(record, ByDate); return 1;
    case IDM_FILTER: runFilterDialog(record); return 1;
    case IDM_SPLIT: startDividerDrag(record); return 1;
    case IDM_REFRESH:
      recreateDriveBar();
      rebuildBrowser(record);
      return 1;
    case IDM_NEW_WINDOW: openNewWindow(record); return 1;
    case IDM_PROPERTIES: {
      FileNode *node = focusedPane(record)->selectedNode;
      // With nothing selected there is nothing to show, yet the command still counts as carried
      // out.
      if (node) showProperties(node, record->window);
      return 1;
    }
    case IDM_MOVE:
    case IDM_COPY:
    case IDM_DELETE: shellFileCommand(record, focusedPane(record), command); return 1;
    default: return viewCommand(focusedPane(record), command);
  }
}
