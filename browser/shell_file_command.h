// Move, copy and delete of the selected entry, handed to the shell's file operation.
#pragma once
#include <windows.h>

#include "browser/browser_window.h"

// Commands IDM_MOVE, IDM_COPY and IDM_DELETE on the focused pane's selected node.
void shellFileCommand(BrowserWindow *record, ListPane *pane, int command);

// Asks for the destination in dialog 104; 1 with both texts built (buffers of 1024), 0 when cancelled.
int askDestination(ListPane *pane, char *source, char *target);
INT_PTR CALLBACK destinationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the path names an existing directory.
int isDirectoryPath(const char *path);
