// The lines of the folder tree: a stroke from each folder to its level's line, the line down
// to the folder's next sibling, and the lines of the ancestors that pass through the row.
#include "panes/pane_cells.h"

namespace {

bool hasFollowingFolder(const FileNode *node) {
  return node->nextSibling && (node->nextSibling->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

void line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

}  // namespace

void drawTreeLines(const ListPane *pane, const DRAWITEMSTRUCT *request, const FileNode *node, int glyphX) {
  HDC dc = request->hDC;
  const RECT &row = request->rcItem;
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  bool hadClip = GetClipRgn(dc, saved) == 1;
  IntersectClipRect(dc, row.left, row.top, row.left + pane->columnWidth[0], row.bottom);

  const int middle = row.top + 6;
  const int levelX = glyphX - 8;
  if (node->parentNode) {
    line(dc, levelX, middle, glyphX - 2, middle);
    int x = levelX;
    for (const FileNode *ancestor = node->parentNode; ancestor; ancestor = ancestor->parentNode) {
      x -= TreeIndent;
      if (hasFollowingFolder(ancestor)) line(dc, x, row.top, x, row.bottom);
    }
  }
  line(dc, levelX, row.top, levelX, hasFollowingFolder(node) ? row.bottom : middle);

  SelectClipRgn(dc, hadClip ? saved : nullptr);
  DeleteObject(saved);
}
