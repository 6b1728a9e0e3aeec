// One browser window: an MDI child with the folder pane, the content pane and a divider.
#pragma once
#include <windows.h>

#include "panes/list_pane.h"
#include "tree/file_kinds.h"
#include "tree/file_node.h"
#include "tree/sorting.h"

struct BrowserWindow {
  HWND window;
  ListPane folderPane;
  ListPane contentPane;
  int activePane;  // 0 folder pane, 1 content pane
  WINDOWPLACEMENT placement;
  int dividerX;
  int treeColumnsFitted;
  char currentPath[MAX_PATH];
  char namePattern[MAX_PATH];
  int typeMask;  // TypeMask bits
  VolumeRoot volume;
  SortKey sortKey;
  int dividerMoved;  // set once the user placed the divider (a drag or Split)
};

// Record and creation. The record takes over `shellRoot` (shell allocator memory).
BrowserWindow *makeBrowserRecord(const char *pathText, LPITEMIDLIST shellRoot, HWND owner);
// Releases a record whose window was never created: its tree, then the record.
void discardBrowserRecord(BrowserWindow *record);
HWND spawnBrowserWindow(BrowserWindow *record);
LRESULT CALLBACK handoffHookProc(int code, WPARAM wParam, LPARAM lParam);
void enterDirectory(BrowserWindow *record, FileNode *node, int folderRow, HWND owner);
void reloadContent(BrowserWindow *record, FileNode *node, int folderRow, HWND owner);
void refillContent(BrowserWindow *record);

// The window procedure, the pane layout and the list boxes' subclass.
LRESULT CALLBACK browserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void placePanes(BrowserWindow *record, int width, int height);
LRESULT CALLBACK paneListProc(HWND listBox, UINT message, WPARAM wParam, LPARAM lParam);
// The pane that has the keyboard focus (the content pane unless the folder list has it).
ListPane *focusedPane(BrowserWindow *record);

// Navigation, refresh and launching.
void activateItem(BrowserWindow *record, ListPane *pane, HWND owner);
int unfoldFolder(BrowserWindow *record, FileNode *node);
void foldFolder(ListPane *pane, FileNode *node);
void rebuildBrowser(BrowserWindow *record);
int launchItem(FileNode *node, HWND owner, int showCommand);
int launchPath(HWND owner, const char *pathText, int showCommand);
int viewCommand(ListPane *pane, int command);
void changeSortKey(BrowserWindow *record, SortKey key);
void markSortKey(BrowserWindow *record);
