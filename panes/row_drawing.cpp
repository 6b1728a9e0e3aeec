// One row of a pane: glyph, tree lines, highlight and the value of each shown column; in the
// measure modes only the widths the texts need.
#include <string.h>

#include "app/app_state.h"
#include "panes/list_pane.h"
#include "panes/pane_cells.h"
#include "tree/file_kinds.h"

namespace {

constexpr COLORREF FocusBackground = RGB(0, 0, 128);
constexpr COLORREF FocusText = RGB(255, 255, 255);
constexpr COLORREF CompressedText = RGB(0, 0, 255);
constexpr COLORREF PlainText = RGB(0, 0, 0);
constexpr int GlyphHeight = 13;

bool isFolder(const FileNode *node) { return node->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

// What one paintItem call does with each text.
struct RowPass {
  ListPane *pane;
  DRAWITEMSTRUCT *request;
  int mode;

  // A mode from 0 to 9 wants that one column; the callers below ask before formatting, so that
  // fitting column 4 does not pay for the texts of the rest.
  bool wants(int column) const { return mode == ModeDraw || mode == ModeMeasureAll || mode == column; }
  void text(int column, const char *value, UINT alignment) const {
    if (mode == ModeDraw)
      drawCell(pane, request, column, value, alignment);
    else if (wants(column))
      measureCell(pane, request, column, value);
  }
};

void drawBackground(const DRAWITEMSTRUCT *request, const FileNode *node, int glyphX, COLORREF background) {
  // The fill starts two pixels left of the glyph, where the stroke of the tree line ends, so the
  // lines already drawn further left stay visible.
  RECT fill{glyphX - 2, request->rcItem.top, request->rcItem.right, request->rcItem.bottom};
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(request->hDC, &fill, brush);
  DeleteObject(brush);
  SetBkMode(request->hDC, TRANSPARENT);
  bool focused = request->itemState & ODS_FOCUS;
  bool compressed = node && (node->find.dwFileAttributes & FILE_ATTRIBUTE_COMPRESSED);
  SetTextColor(request->hDC, focused ? FocusText : compressed ? CompressedText : PlainText);
}

void drawGlyph(const ListPane *pane, const DRAWITEMSTRUCT *request, const FileNode *node, int glyph, int glyphX,
               COLORREF background) {
  if (pane->columnWidth[0] == 0 || glyph < 0) return;
  // The glyph is 16 pixels wide at most and shrinks with a narrower column: at a column width of
  // 10 it is drawn 10 wide.
  int width = pane->columnWidth[0] < 16 ? pane->columnWidth[0] : 16;
  if (node->smallIcon && node->smallIcon != NO_SMALL_ICON)
    DrawIconEx(request->hDC, glyphX, request->rcItem.top, node->smallIcon, width, GetSystemMetrics(SM_CYSMICON), 0,
               nullptr, DI_NORMAL);
  else
    ImageList_DrawEx(app.glyphs, glyph, request->hDC, glyphX, request->rcItem.top, width, GlyphHeight, background,
                     CLR_DEFAULT, ILD_NORMAL);
}

// The three times; a time equal to one already formatted in this row reuses its text.
void timeTexts(const RowPass &pass, const FileNode *node, int firstColumn) {
  const FILETIME *times[3] = {&node->find.ftCreationTime, &node->find.ftLastAccessTime, &node->find.ftLastWriteTime};
  // `shown` may point into any of these buffers, so they must live until the last cell is done; a
  // matching time copies the pointer, not the text.
  char texts[3][TextBufferSize];
  const char *shown[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) {
    if (!pass.wants(firstColumn + i)) continue;
    // A skipped column leaves its entry null, so when a single column is fitted its time is
    // formatted afresh.
    for (int j = 0; j < i && !shown[i]; ++j)
      if (shown[j] && CompareFileTime(times[i], times[j]) == 0) shown[i] = shown[j];
    if (!shown[i]) {
      formatFileTime(times[i], texts[i], pass.pane->shownColumns);
      shown[i] = texts[i];
    }
    pass.text(firstColumn + i, shown[i], DT_LEFT);
  }
}

void valueTexts(const RowPass &pass, const FileNode *node) {
  const int shown = pass.pane->shownColumns;
  pass.text(1, node->find.cFileName, DT_LEFT);
  // Optional columns close up to the left, so the number depends on which are shown: size and
  // index alone take 2 and 3, while with the times between them the index is 6. Each block before
  // the last must advance it even when its cell is not wanted.
  int column = 2;
  char number[NumberTextSize];
  if (shown & ColSize) {
    if (pass.wants(column)) {
      // The high half is widened before the shift, which would be undefined on 32 bits: halves of
      // 1 and 1073741824 give 5368709120.
      ULONGLONG size = (static_cast<ULONGLONG>(node->find.nFileSizeHigh) << 32) | node->find.nFileSizeLow;
      formatDecimal(static_cast<LONGLONG>(size), number);
      if (pass.mode == ModeDraw) {
        drawSizeCell(pass.pane, pass.request, column, number);
      } else {
        // Measured as drawn, separators included, so that a fitted column shows every size whole.
        char grouped[GroupedTextSize];
        groupThousands(number, app.thousandsSeparator, grouped);
        measureCell(pass.pane, pass.request, column, grouped);
      }
    }
    ++column;
  }
  if (shown & (ColDate | ColTime)) {
    timeTexts(pass, node, column);
    column += 3;
  }
  // Without file information the index and link cells stay empty but keep their places.
  if (shown & ColIndex) {
    if (node->hasFileInfo && pass.wants(column)) {
      formatHex((static_cast<ULONGLONG>(node->fileInfo.nFileIndexHigh) << 32) | node->fileInfo.nFileIndexLow, number);
      pass.text(column, number, DT_RIGHT);
    }
    ++column;
  }
  if (shown & ColLinks) {
    if (node->hasFileInfo && pass.wants(column)) {
      formatDecimal(node->fileInfo.nNumberOfLinks, number);
      pass.text(column, number, DT_CENTER);
    }
    ++column;
  }
  if ((shown & ColAttributes) && pass.wants(column)) {
    char letters[AttributeTextSize];
    attributeText(node->find.dwFileAttributes, letters);
    if (pass.mode == ModeDraw)
      drawAttributesCell(pass.pane, pass.request, column, letters);
    else
      measureAttributesCell(pass.pane, pass.request, column, letters);
  }
}

}  // namespace

// The two dot entries are picked out before the general folder case, as they carry the directory
// attribute too. The open folder marks the focused row of the folder pane, not the node's isOpen
// state.
int glyphFor(const FileNode *node, int treeMode, UINT itemState) {
  if (!node) return -1;
  const char *name = node->find.cFileName;
  if (isFolder(node)) {
    if (strcmp(name, "..") == 0) return GlyphParent;
    if (strcmp(name, ".") == 0) return GlyphCurrent;
    return treeMode && (itemState & ODS_FOCUS) ? GlyphOpenFolder : GlyphFolder;
  }
  switch (fileKindOf(name)) {
    case Program: return GlyphProgram;
    case Document: return GlyphDocument;
    default: return GlyphFile;
  }
}

void paintItem(ListPane *pane, DRAWITEMSTRUCT *request, FileNode *node, int mode) {
  // At depth 2 with a left edge of 0 the glyph sits at 2 * 19 = 38. The measuring pass leaves
  // rcItem zeroed, so there the value is the indentation alone.
  const int glyphX = request->rcItem.left + (pane->treeMode && node ? TreeIndent * node->depth : 0);
  if (mode != ModeDraw) {
    if (mode == 0 || mode == ModeMeasureAll) {
      // In the folder pane the width is only ever raised, so the caller clears it first and
      // applies the width rule afterwards: depth 2 asks for 38 + 13 = 51 pixels, which a blank of
      // 4 turns into 63.
      if (!pane->treeMode)
        pane->columnWidth[0] = 16;
      else if (node && glyphX + 13 > pane->columnWidth[0])
        pane->columnWidth[0] = glyphX + 13;
    }
  } else {
    // drawTreeLines clips to column 0 and puts the former clip back, as the fill, glyph and texts
    // that follow must reach the rest of the row.
    if (pane->treeMode && node) drawTreeLines(pane, request, node, glyphX);
    COLORREF background = request->itemState & ODS_FOCUS ? FocusBackground : GetSysColor(COLOR_WINDOW);
    drawBackground(request, node, glyphX, background);
    if (node) drawGlyph(pane, request, node, glyphFor(node, pane->treeMode, request->itemState), glyphX, background);
  }
  if (!node) return;
  valueTexts(RowPass{pane, request, mode}, node);
}
