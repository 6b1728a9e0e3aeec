// The browser window's procedure: its messages, the pane layout and the list boxes' subclass.
#include <stdlib.h>

#include "app/app_state.h"
#include "app/bars.h"
#include "app/frame.h"
#include "browser/browser_parts.h"
#include "browser/context_menu.h"
#include "resources/resource.h"

namespace {

// Routes the messages of a browser window and of its two list boxes. The window's user data holds
// its BrowserWindow record and each list box's user data holds its ListPane; browserProc and
// paneListProc fetch these first and fall back to the default handling when they are missing. The
// list boxes record which pane last had the focus, and the window uses that to hand the keyboard
// back. Selecting a folder row enters that directory, while selecting a content row just remembers
// the node.
BrowserWindow *recordOf(HWND window) {
  return reinterpret_cast<BrowserWindow *>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void onSetFocus(BrowserWindow *record) {
  // The free space text is refreshed only when the change to this window's directory succeeded.
  if (SetCurrentDirectoryA(record->currentPath)) refreshFreeSpaceText();
  // activePane was set by paneListProc when a list last gained the focus, so the window returns to
  // the pane the user left.
  SetFocus(record->activePane == 1 ? record->contentPane.listBox : record->folderPane.listBox);
}

LRESULT onSetCursor(BrowserWindow *record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) == HTCLIENT) {
    // WM_SETCURSOR carries a hit-test code but no position, so the cursor is asked for and
    // converted to client coordinates. Returning 1 keeps the chosen cursor from being replaced.
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    if (isInDividerBand(record, cursor.x)) {
      SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
      return 1;
    }
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}

LRESULT onDrawItem(BrowserWindow *record, WPARAM wParam, DRAWITEMSTRUCT *request) {
  ListPane *pane = request->CtlID == IDC_FOLDER_LIST    ? &record->folderPane
                   : request->CtlID == IDC_CONTENT_LIST ? &record->contentPane
                                                        : nullptr;
  // Anything else is a menu item of a context menu, drawn by the shell's menu.
  if (!pane) return wParam == 0 ? relayMenuMessage(WM_DRAWITEM, wParam, reinterpret_cast<LPARAM>(request)) : 0;
  paintItem(pane, request, reinterpret_cast<FileNode *>(request->itemData), ModeDraw);
  return 1;
}

LRESULT onNotify(BrowserWindow *record, NMHDR *notification) {
  ListPane *pane = notification->idFrom == IDC_FOLDER_HEADER ? &record->folderPane : &record->contentPane;
  return onHeaderNotify(pane, reinterpret_cast<NMHEADERA *>(notification));
}

// The tree is released first because that needs the record. Clearing the user data makes a later
// message take the default route instead of reaching freed memory.
void onDestroyed(BrowserWindow *record, HWND window) {
  releaseBrowserTree(record);
  free(record);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

LRESULT onGetMinMaxInfo(HWND window, WPARAM wParam, LPARAM lParam) {
  // The default handling fills in the limits first; run after the doubling, it could overwrite it.
  // A maximum track width of 1000 becomes 2000, so the window can be dragged larger than the usual
  // limit.
  DefMDIChildProcA(window, WM_GETMINMAXINFO, wParam, lParam);
  MINMAXINFO *info = reinterpret_cast<MINMAXINFO *>(lParam);
  info->ptMaxTrackSize.x *= 2;
  info->ptMaxTrackSize.y *= 2;
  return 0;
}

}  // namespace

// Falls back to the content pane whenever the folder list does not have the focus, even if the
// focus is in another window.
ListPane *focusedPane(BrowserWindow *record) {
  return GetFocus() == record->folderPane.listBox ? &record->folderPane : &record->contentPane;
}

LRESULT CALLBACK browserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  BrowserWindow *record = recordOf(window);
  // Messages can arrive before the record is attached and after it is freed. It must be attached
  // by WM_CREATE, or the panes would not be created.
  if (!record) return DefMDIChildProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: createPanes(record); return 0;
    case WM_SIZE:
      // A minimized window has no useful client size, so the panes keep their places. The default
      // procedure still has to see WM_SIZE, as it manages maximized MDI children.
      if (wParam != SIZE_MINIMIZED) placePanes(record, LOWORD(lParam), HIWORD(lParam));
      return DefMDIChildProcA(window, message, wParam, lParam);
    case WM_SETFOCUS: onSetFocus(record); return 0;
    case WM_PAINT: paintDivider(record); return 0;
    case WM_SETCURSOR: return onSetCursor(record, window, message, wParam, lParam);
    case WM_GETMINMAXINFO: return onGetMinMaxInfo(window, wParam, lParam);
    case WM_DRAWITEM: return onDrawItem(record, wParam, reinterpret_cast<DRAWITEMSTRUCT *>(lParam));
    // The rows' height is set once the window exists; menu items are the context menu's.
    case WM_MEASUREITEM: return wParam == 0 ? relayMenuMessage(message, wParam, lParam) : 0;
    case WM_NOTIFY: return onNotify(record, reinterpret_cast<NMHDR *>(lParam));
    case WM_CONTEXTMENU: onContextMenu(record, reinterpret_cast<HWND>(wParam), lParam); return 0;
    // By now the child windows are destroyed, so no list box still refers to the nodes being
    // released. The default handling comes first, while the record still exists.
    case WM_NCDESTROY:
      DefMDIChildProcA(window, message, wParam, lParam);
      onDestroyed(record, window);
      return 0;
    case WM_KEYDOWN:
      // Holding the mouse capture is the sign that a divider drag is running.
      if (wParam == VK_ESCAPE && GetCapture() == window) cancelDividerDrag(record);
      return 0;
    // Just the notification code is passed on; the pane is worked out from the focus, not from the
    // control's id.
    case WM_COMMAND: onListNotification(record, HIWORD(wParam)); return 0;
    case WM_INITMENUPOPUP:
      if (!relayMenuMessage(message, wParam, lParam)) markSortKey(record);
      return 0;
    case WM_MENUCHAR: return relayMenuChar(wParam, lParam);
    case WM_MOUSEMOVE:
      if (GetCapture() == window) stepDividerDrag(record, LOWORD(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      // The cast keeps the sign of the coordinate: 0xFFFF is read as -1, not 65535.
      if (isInDividerBand(record, static_cast<short>(LOWORD(lParam)))) startDividerDrag(record);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_BROWSER_COMMAND: return runBrowserCommand(record, LOWORD(wParam));
    default: return DefMDIChildProcA(window, message, wParam, lParam);
  }
}

void onListNotification(BrowserWindow *record, int code) {
  ListPane *pane = focusedPane(record);
  if (code == LBN_DBLCLK) {
    activateItem(record, pane, record->window);
    return;
  }
  if (code != LBN_SELCHANGE) return;
  LRESULT row = SendMessageA(pane->listBox, LB_GETCURSEL, 0, 0);
  // LB_ERR means that no row is selected, so there is no node to fetch.
  if (row == LB_ERR) return;
  FileNode *node = reinterpret_cast<FileNode *>(SendMessageA(pane->listBox, LB_GETITEMDATA, WPARAM(row), 0));
  if (pane == &record->folderPane)
    enterDirectory(record, node, int(row), record->window);
  else
    record->contentPane.selectedNode = node;
}

void placePanes(BrowserWindow *record, int width, int height) {
  // The four windows move together in one batch. DeferWindowPos returns null on failure, and then
  // the remaining steps are skipped and the batch is not ended.
  HDWP batch = BeginDeferWindowPos(4);
  RECT rc = {0, 0, width, height};
  WINDOWPOS wp = {};
  // HDM_LAYOUT writes the header's own position into wp and moves the top of rc below it. In a
  // client area 600 high, a header of 20 leaves 580 for the lists.
  HDLAYOUT layout = {&rc, &wp};
  int x = placedDividerX(record, width);
  HWND folderHeader = record->folderPane.header;
  HWND contentHeader = record->contentPane.header;
  // Both headers share the folder header's layout; a pane without a header starts at the top.
  if (folderHeader) SendMessageA(folderHeader, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  if (folderHeader && batch)
    batch = DeferWindowPos(batch, folderHeader, wp.hwndInsertAfter, wp.x - 1, wp.y, x - 1, wp.cy, wp.flags);
  if (contentHeader && batch)
    batch = DeferWindowPos(batch, contentHeader, wp.hwndInsertAfter, rc.left + x + 3, wp.y, wp.cx - x, wp.cy, wp.flags);
  UINT listFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  // With x = 200 and a width of 800, the folder list spans 0 to 198 and the content list starts at
  // 203, leaving a gap of five pixels for the divider.
  if (batch)
    batch = DeferWindowPos(batch, record->folderPane.listBox, nullptr, rc.left, rc.top, x - rc.left - 2,
                           rc.bottom - rc.top, listFlags);
  if (batch)
    batch = DeferWindowPos(batch, record->contentPane.listBox, nullptr, rc.left + x + 3, rc.top, rc.right - x - 2,
                           rc.bottom - rc.top, listFlags);
  if (batch) EndDeferWindowPos(batch);
}

// Stands in front of the list box's own procedure: it notes focus changes and handles a few keys,
// then passes the message on, so normal list behaviour remains.
LRESULT CALLBACK paneListProc(HWND listBox, UINT message, WPARAM wParam, LPARAM lParam) {
  BrowserWindow *record = recordOf(GetParent(listBox));
  ListPane *pane = reinterpret_cast<ListPane *>(GetWindowLongPtrA(listBox, GWLP_USERDATA));
  if (record && pane) {
    if (message == WM_SETFOCUS) record->activePane = pane == &record->contentPane ? 1 : 0;
    // The other list receives WM_SETFOCUS during this call and updates activePane itself, so the
    // next Tab goes back.
    if (message == WM_KEYDOWN && wParam == VK_TAB)
      SetFocus(record->activePane ? record->folderPane.listBox : record->contentPane.listBox);
    // The keyboard stays with the list while the divider is dragged: Escape cancels from here.
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE && GetCapture() == record->window) cancelDividerDrag(record);
    if (message == WM_HSCROLL) syncHeaderToScroll(pane);
  }
  return CallWindowProcA(app.listBoxProc, listBox, message, wParam, lParam);
}
