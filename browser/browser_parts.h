// The pieces of a browser window that its window procedure shares between its files.
#pragma once
#include "browser/browser_window.h"

// The drive part of a path (its letter and colon, or nothing) into `driveText`.
void splitDriveText(const char *pathText, char *driveText);

// Releases the window's tree below the root and the root's own shell item id.
void releaseBrowserTree(BrowserWindow *record);

// Deletes the rows after `row` that lie deeper than `node`: its shown descendants.
void deleteDeeperRows(HWND listBox, int row, const FileNode *node);

// The divider between the panes: painting, the cursor over it, and dragging it.
void paintDivider(BrowserWindow *record);
// Where the divider stands in a client area `clientWidth` pixels wide.
int placedDividerX(const BrowserWindow *record, int clientWidth);
int isInDividerBand(const BrowserWindow *record, int x);
void startDividerDrag(BrowserWindow *record);
void stepDividerDrag(BrowserWindow *record, unsigned x);
void cancelDividerDrag(BrowserWindow *record);

// WM_BROWSER_COMMAND: 1 when the window carried the command out, 0 for the frame.
LRESULT runBrowserCommand(BrowserWindow *record, int command);

// The list boxes' notifications (WM_COMMAND).
void onListNotification(BrowserWindow *record, int code);
