// The one process-wide record of the program, and the string loader every part uses.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

struct BrowserWindow;
struct IContextMenu2;
struct IContextMenu3;

struct FullScreenState {
  int active;
  RECT savedRect;  // screen coordinates of the frame before full-screen mode
  int wasMaximized;
};

struct AppState {
  HINSTANCE instance;
  HACCEL accelerators;
  ATOM frameClass;
  HWND frameWindow;
  HMENU menuBar;
  HMENU viewMenu;
  HMENU optionsMenu;
  HWND mdiClient;
  HWND statusBar;
  HWND toolBar;
  HWND driveBar;
  HFONT listFont;
  char thousandsSeparator;
  SIZE spaceExtent;
  int listMetricsMeasured;
  HIMAGELIST glyphs;
  char driveStrings[1024];
  IMalloc *shellAllocator;
  IShellFolder *desktopFolder;
  UINT fileNameFormat;
  char columnTitles[10][20];
  FullScreenState fullScreen;
  BrowserWindow *pendingWindow;
  HHOOK creationHook;
  WNDPROC listBoxProc;
  int dividerDragStart;
  IContextMenu2 *contextMenu2;
  IContextMenu3 *contextMenu3;
};

extern AppState app;
