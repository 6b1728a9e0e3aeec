// The pieces a row is drawn from: value texts, glyph choice, cell rectangles, the width rule
// and the cell operations that measure and draw one text.
#pragma once
#include <windows.h>

#include "panes/list_pane.h"
#include "tree/file_node.h"

// Thirteen one-character slots and the twelve tabs between them, plus the terminator.
enum { AttributeTextSize = 26 };
// Room for any 64-bit value in decimal with its sign, or in hexadecimal.
enum { NumberTextSize = 24 };
// Room for grouped digits: the digits, a separator for each three, the terminator.
enum { GroupedTextSize = 2 * NumberTextSize };
// Each tree level indents by this many pixels.
enum { TreeIndent = 19 };

// Value texts. The number forms give the same digits on every platform, whatever the
// run-time library's printf supports.
void formatDecimal(LONGLONG value, char *out);
void formatHex(ULONGLONG value, char *out);  // upper case, no leading zeros
// Puts `separator` between groups of three digits, counted from the right; a separator of 0
// groups nothing and a leading sign is never followed by one. `out` holds GroupedTextSize.
void groupThousands(const char *digits, char separator, char *out);
void attributeText(DWORD attributes, char *out);
// The thousands separator from the text GetNumberFormatA made of "1000" (`count` is its
// result, the terminator included); 0 when the locale does not group digits.
char thousandsSeparatorOf(const char *formatted, int count);

// The glyph of a row, or -1 for a request without a node.
int glyphFor(const FileNode *node, int treeMode, UINT itemState);
// Where a column's text goes in a row: one blank's width free on either side.
RECT cellRect(const ListPane *pane, const RECT &row, int column);
// A measured width of 0 stays 0; any other gets three blanks and is at least 16 pixels.
int applyWidthRule(int measured, int blankWidth);

// The tree lines of a folder-pane row whose glyph is at `glyphX`, clipped to column 0.
void drawTreeLines(const ListPane *pane, const DRAWITEMSTRUCT *request, const FileNode *node, int glyphX);

// The cell operations. The measuring ones raise columnWidth[column] to what the text needs.
// Every pass that measures the rows of a list starts with beginMeasuringPass, which
// forgets what the previous pass kept.
void beginMeasuringPass();
void measureCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text);
void drawCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text, UINT alignment);
void drawSizeCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *digits);
void measureAttributesCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text);
void drawAttributesCell(ListPane *pane, DRAWITEMSTRUCT *request, int column, const char *text);
