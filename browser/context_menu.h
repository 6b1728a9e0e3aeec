// The shell's context menu of a browser window's entries, and the menu messages it relays.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include "browser/browser_window.h"

// WM_CONTEXTMENU: the menu of the entry under the click (wParam the window clicked, lParam
// the screen position, or -1, -1 from the keyboard: the focused pane's selected entry).
void onContextMenu(BrowserWindow *record, HWND clicked, LPARAM lParam);

// Shows the menu of the items of `folder` at a screen position and runs the command picked:
// negative a shell error, 0 a command ran, 1 none did.
HRESULT runContextMenu(IShellFolder *folder, HWND owner, UINT count, LPCITEMIDLIST *ids, int x, int y);

// Records the menu's IContextMenu3 or IContextMenu2 for the relay; returns the interface to use.
IContextMenu *upgradeMenuHandler(IContextMenu *menu);
// 1 when the recorded menu interface handled the message, else 0.
int relayMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
// WM_MENUCHAR's result from the recorded IContextMenu3; 0 without one.
LRESULT relayMenuChar(WPARAM wParam, LPARAM lParam);
void dropMenuHandlers();
