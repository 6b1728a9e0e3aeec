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
  // Wide enough for the longest title of every language (UTF-8 bytes), so none is cut.
  char columnTitles[10][64];
  FullScreenState fullScreen;
  BrowserWindow *pendingWindow;
  HHOOK creationHook;
  WNDPROC listBoxProc;
  int dividerDragStart;
  IContextMenu2 *contextMenu2;
  IContextMenu3 *contextMenu3;
};

extern AppState app;

// Loads string `id` of the string table into `buffer` (1024 characters); empty when missing.
char *fetchResourceText(char *buffer, UINT id);

// The size of every buffer that receives a loaded string.
enum { TextBufferSize = 1024 };
