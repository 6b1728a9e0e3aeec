// The two owner-drawn lists of a browser window: the record, filling, widths and drawing.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "tree/file_node.h"

struct BrowserWindow;

enum ColumnMask {
  ColSize = 0x01,
  ColDate = 0x02,
  ColTime = 0x04,
  ColAttributes = 0x08,
  ColAllDetails = 0x10,  // set with the others by All File Details; shows no column
  ColIndex = 0x20,
  ColLinks = 0x40,
};

enum { ColumnCount = 10 };

struct ListPane {
  HWND listBox;
  HWND header;  // null when its creation failed
  int columnWidth[ColumnCount];
  int columnLeft[ColumnCount + 1];
  int treeMode;
  int shownColumns;  // ColumnMask bits
  FileNode *topNode;
  FileNode *selectedNode;
};

// Modes of paintItem: draw the row, measure one column (0 to 9), or measure every column.
enum PaintMode { ModeDraw = -1, ModeMeasureAll = 10 };

enum Glyph {
  GlyphFile = 0,
  GlyphDocument = 1,
  GlyphProgram = 2,
  GlyphFolder = 3,
  GlyphOpenFolder = 4,
  GlyphFolderPlus = 5,
  GlyphOpenFolderPlus = 6,
  GlyphOpenFolderMinus = 7,
  GlyphParent = 8,
  GlyphCurrent = 9,
};

// Filling (rows hold FileNode pointers; the list never owns them).
int insertNodes(ListPane *pane, FileNode *first, const char *pattern, int mask, int after);

// Column widths and the header.
int recomputeColumns(ListPane *pane, int force);
void fitColumn(ListPane *pane, int column);
LRESULT onHeaderNotify(ListPane *pane, NMHEADERA *notification);
void syncHeaderToScroll(ListPane *pane);

// Drawing and measuring a row; value formatting.
void paintItem(ListPane *pane, DRAWITEMSTRUCT *request, FileNode *node, int mode);
// `out` holds 1024 characters; flags are ColDate and ColTime.
void formatFileTime(const FILETIME *time, char *out, int flags);

// Creation.
void createPanes(BrowserWindow *record);
void createPane(HWND parent, ListPane *pane, int listId, int headerId, const char *pattern, int mask);
HWND createPaneHeader(HWND parent, ListPane *pane, int headerId);
void measureListMetrics(HWND listBox);
