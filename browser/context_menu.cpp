// The shell's own context menu for the entry under a right click, with the menu messages
// handed to the menu's IContextMenu2 or IContextMenu3 while it is open.
#include <windows.h>
#include <shlobj.h>
#include <string.h>

#include "app/app_state.h"
#include "browser/browser_parts.h"
#include "browser/context_menu.h"
#include "tree/paths.h"

namespace {

const UINT FirstMenuCommand = 1;
const UINT LastMenuCommand = 0x7FFF;

// Where a context menu asked for from the keyboard opens: below the focused pane's
// selected row. False when no row is selected.
int selectedRowPosition(BrowserWindow *record, POINT *position) {
  ListPane *pane = focusedPane(record);
  LRESULT row = SendMessageA(pane->listBox, LB_GETCURSEL, 0, 0);
  RECT rect;
  if (row == LB_ERR || SendMessageA(pane->listBox, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
    return 0;
  position->x = rect.left + GetSystemMetrics(SM_CXSMICON);
  position->y = rect.bottom;
  ClientToScreen(pane->listBox, position);
  return 1;
}

// The click that a right click stands for, so the row under the pointer is selected first.
void clickAt(HWND target, POINT screen) {
  POINT client = screen;
  ScreenToClient(target, &client);
  LPARAM where = MAKELPARAM(client.x, client.y);
  SendMessageA(target, WM_LBUTTONDOWN, 0, where);
  SendMessageA(target, WM_LBUTTONUP, 0, where);
}

}  // namespace

void dropMenuHandlers() {
  app.contextMenu2 = nullptr;
  app.contextMenu3 = nullptr;
}

IContextMenu *upgradeMenuHandler(IContextMenu *menu) {
  dropMenuHandlers();
  void *upgraded = nullptr;
  if (menu->QueryInterface(IID_IContextMenu3, &upgraded) == S_OK) {
    app.contextMenu3 = static_cast<IContextMenu3 *>(upgraded);
  } else if (menu->QueryInterface(IID_IContextMenu2, &upgraded) == S_OK) {
    app.contextMenu2 = static_cast<IContextMenu2 *>(upgraded);
  }
  if (!app.contextMenu3 && !app.contextMenu2) return menu;
  menu->Release();
  return static_cast<IContextMenu *>(upgraded);
}

int relayMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (app.contextMenu3 && app.contextMenu3->HandleMenuMsg(message, wParam, lParam) >= 0) return 1;
  if (app.contextMenu2 && app.contextMenu2->HandleMenuMsg(message, wParam, lParam) >= 0) return 1;
  return 0;
}

LRESULT relayMenuChar(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (app.contextMenu3) app.contextMenu3->HandleMenuMsg2(WM_MENUCHAR, wParam, lParam, &result);
  return result;
}

HRESULT runContextMenu(IShellFolder *folder, HWND owner, UINT count, LPCITEMIDLIST *ids, int x, int y) {
  IContextMenu *menu = nullptr;
  HRESULT result = folder->GetUIObjectOf(owner, count, ids, IID_IContextMenu, nullptr, reinterpret_cast<void **>(&menu));
  if (result < 0) return result;
  HMENU popup = CreatePopupMenu();
  menu = upgradeMenuHandler(menu);
  int ran = 0;
  if (!popup) {
    dropMenuHandlers();
  } else {
    result = menu->QueryContextMenu(popup, 0, FirstMenuCommand, LastMenuCommand, CMF_NORMAL);
    if (result < 0) {
      dropMenuHandlers();
    } else {
      UINT chosen = UINT(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr));
      dropMenuHandlers();
      if (chosen) {
        CMINVOKECOMMANDINFO info;
        memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        info.hwnd = owner;
        info.lpVerb = MAKEINTRESOURCEA(chosen - FirstMenuCommand);
        info.nShow = SW_SHOWNORMAL;
        result = menu->InvokeCommand(&info);
        ran = 1;
      }
    }
    DestroyMenu(popup);
  }
  menu->Release();
  if (result < 0) return result;
  return ran ? 0 : 1;
}

void onContextMenu(BrowserWindow *record, HWND clicked, LPARAM lParam) {
  POINT position = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  if (position.x == -1 && position.y == -1) {
    // From the keyboard: the menu of the selection, where the selection is.
    if (!selectedRowPosition(record, &position)) return;
  } else {
    clickAt(clicked, position);
  }
  ListPane *pane = focusedPane(record);
  LRESULT row = SendMessageA(pane->listBox, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  FileNode *node = reinterpret_cast<FileNode *>(SendMessageA(pane->listBox, LB_GETITEMDATA, WPARAM(row), 0));
  LPITEMIDLIST id = node ? absoluteItemId(node, record->window) : nullptr;
  if (!id) return;
  IShellFolder *parent = nullptr;
  LPCITEMIDLIST last = nullptr;
  if (SUCCEEDED(SHBindToParent(id, IID_IShellFolder, reinterpret_cast<void **>(&parent), &last))) {
    HWND window = record->window;
    HRESULT ran = runContextMenu(parent, window, 1, &last, position.x, position.y);
    // The menu and the command run modal loops, in which the window may have been closed and
    // its record freed: only a window that is still there is rebuilt.
    if (ran == 0 && IsWindow(window) && GetWindowLongPtrA(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(record))
      rebuildBrowser(record);
    parent->Release();
  }
  app.shellAllocator->Free(id);
}
