// Drawing and measuring a row: glyph choice, the tree lines, the row's colours, the cells'
// texts and places, and the measure modes that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "panes/pane_cells.h"
#include "platform/canvas.h"
#include "support/pane_host.h"

namespace {

using testing_support::addNode;
using testing_support::Folder;
using testing_support::glyphColor;
using testing_support::PaneHost;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF DarkBlue = RGB(0, 0, 128);
constexpr COLORREF Blue = RGB(0, 0, 255);
// Three pixels taller than the 13-pixel glyphs, so the rows at y 13 to 15 show the background
// under a glyph; the probes at y 14 rely on that.
constexpr int RowHeight = 16;

class Rows : public testing::Test {
 protected:
  // Runs before the members are destroyed, so the nodes that addNode hung below root are released
  // while host still exists.
  void TearDown() override { releaseChildren(&root); }

  // Paints one row at the canvas's top with the list font selected, as a list box's
  // drawing request would.
  void paint(ListPane &pane, FileNode *node, UINT state, Canvas &canvas, int mode = ModeDraw) {
    // The font belongs to app, so it is selected for the one call only and the canvas gets its
    // former font back before it can go away.
    HGDIOBJ previous = SelectObject(canvas.dc(), app.listFont);
    DRAWITEMSTRUCT request{};
    request.CtlType = ODT_LISTBOX;
    request.hDC = canvas.dc();
    // The row spans the whole canvas, which lets tests probe the background as far right as x 199.
    request.rcItem = RECT{0, 0, canvas.width(), RowHeight};
    request.itemState = state;
    request.itemData = reinterpret_cast<ULONG_PTR>(node);
    paintItem(&pane, &request, node, mode);
    SelectObject(canvas.dc(), previous);
  }
  // Widths set by hand, left edges that follow from them.
  static void layout(ListPane &pane, std::vector<int> widths) {
    // Missing widths become 0: {90, 60} leaves column 2 and those after it without any room, so
    // their values cannot disturb the pixels under test.
    widths.resize(ColumnCount, 0);
    pane.columnLeft[0] = 0;
    for (int c = 0; c < ColumnCount; ++c) {
      pane.columnWidth[c] = widths[c];
      // Sets one edge more than there are columns, the last being the right end of the last
      // column. For {25, 90, 80} the edges are 0, 25, 115 and 195, and 195 repeats for the empty
      // columns behind them.
      pane.columnLeft[c + 1] = pane.columnLeft[c] + widths[c];
    }
  }

  // Depth 0. A node added below it has depth 1, and depth decides how far a row is indented in the
  // folder pane.
  FileNode root{};
  PaneHost host{0, 0x6F};  // the list metrics and the glyphs
};

TEST_F(Rows, TheGlyphFollowsTheEntrysKindNameAndFocus) {
  // Kind, name, pane and focus vary one against the other. Being selected does not open a folder,
  // and "..." or ".config" are ordinary folders because only the exact names "." and ".." have
  // glyphs of their own.
  struct Case {
    const char *name;
    DWORD attributes;
    int treeMode;
    UINT state;
    int glyph;
  } cases[] = {
      {"..", Folder, 0, 0, GlyphParent},
      {".", Folder, 0, ODS_FOCUS, GlyphCurrent},
      {"...", Folder, 0, 0, GlyphFolder},
      {".config", Folder, 0, 0, GlyphFolder},
      {"sub", Folder, 0, ODS_FOCUS, GlyphFolder},   // the content pane never opens a folder
      {"sub", Folder, 1, ODS_FOCUS, GlyphOpenFolder},
      {"sub", Folder, 1, ODS_SELECTED, GlyphFolder},
      {"..", Folder, 1, ODS_FOCUS, GlyphParent},
      {"run.exe", FILE_ATTRIBUTE_NORMAL, 0, 0, GlyphProgram},
      {"notes.txt", FILE_ATTRIBUTE_NORMAL, 0, 0, GlyphDocument},
      {"data.xyz", FILE_ATTRIBUTE_NORMAL, 0, 0, GlyphFile},
      {"..", FILE_ATTRIBUTE_NORMAL, 0, 0, GlyphFile},  // a file is never the parent entry
  };
  for (const Case &c : cases) {
    FileNode *node = addNode(&root, c.name, c.attributes);
    EXPECT_EQ(glyphFor(node, c.treeMode, c.state), c.glyph) << c.name << " tree " << c.treeMode;
  }
  // Without a node there is no glyph index to give, and -1 says so even in the state that would
  // open a folder.
  EXPECT_EQ(glyphFor(nullptr, 1, ODS_FOCUS), -1);
}

// A folder three levels down: glyph at 57, its stroke from 49 to 55, its parent's level
// line at 30 and its grandparent's at 11, each only where a folder follows at that level.
TEST_F(Rows, TreeLinesAtDepthThree) {
  struct Case {
    bool nodeHasNextFolder;
    DWORD parentNext;  // 0 none, else the attributes of the parent's next sibling
    DWORD grandparentNext;
  } cases[] = {
      {false, 0, 0},
      {true, 0, 0},
      {false, Folder, 0},
      {false, FILE_ATTRIBUTE_NORMAL, Folder},  // a file does not continue a line
      {true, Folder, Folder},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.nodeHasNextFolder << " " << c.parentNext << " " << c.grandparentNext);
    // A new tree for each case, so that no sibling added for an earlier case can continue a line
    // in this one.
    FileNode top{};
    FileNode *grandparent = addNode(&top, "g", Folder);
    // Added after "g" so that it follows it. The file case matters as much as the folder one: a
    // following sibling must be a folder to keep the line going.
    if (c.grandparentNext) addNode(&top, "g-next", c.grandparentNext);
    FileNode *parent = addNode(grandparent, "p", Folder);
    if (c.parentNext) addNode(grandparent, "p-next", c.parentNext);
    FileNode *node = addNode(parent, "node", Folder);
    if (c.nodeHasNextFolder) addNode(parent, "node-next", Folder);
    ASSERT_EQ(node->depth, 3);
    // The root has a following folder too: its line, at -8, lies left of the row.
    FileNode topNext{};
    topNext.find.dwFileAttributes = Folder;
    // Linked by hand because top has no parent to add a sibling to. Both are locals, and topNext
    // is not among the children released at the end.
    top.nextSibling = &topNext;

    ListPane pane{};
    pane.treeMode = 1;
    // Column 0 ends at 90, well right of the glyph that starts at 57, so nothing here is cut by
    // the column's edge.
    layout(pane, {90, 60});
    // A colour the row itself does not use: pixels that were filled turn white, pixels left alone
    // stay as they are.
    Canvas canvas(200, RowHeight, RGB(0, 255, 255));
    paint(pane, node, 0, canvas);

    EXPECT_EQ(canvas.at(57, 4), glyphColor(GlyphFolder));
    EXPECT_EQ(canvas.at(56, 4), White);  // the highlight starts two pixels left of the glyph
    // The stroke's end is exclusive: its last black pixel is 54, and 55 already belongs to the
    // filled part.
    EXPECT_EQ(canvas.at(55, 6), White);
    EXPECT_EQ(canvas.at(54, 8), RGB(0, 255, 255));  // left of it nothing is filled
    for (int x = 49; x < 55; ++x) EXPECT_EQ(canvas.at(x, 6), Black) << x;
    EXPECT_NE(canvas.at(48, 6), Black);
    // The upper half of the node's own line joins it to the row above and is there in all cases;
    // the stroke leaves it at y 6.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(canvas.at(49, y), Black) << y;
    // Below the stroke the line goes on only if another folder follows under the same parent.
    // Otherwise the node is the last one and the line ends in a corner.
    for (int y = 7; y < RowHeight; ++y) EXPECT_EQ(canvas.at(49, y) == Black, c.nodeHasNextFolder) << y;
    for (int y = 0; y < RowHeight; ++y) {
      // Ancestor lines have no stroke, so they run the full height of the row or are missing
      // altogether.
      EXPECT_EQ(canvas.at(30, y) == Black, c.parentNext == Folder) << y;
      EXPECT_EQ(canvas.at(11, y) == Black, c.grandparentNext == Folder) << y;
    }
    // With the next two checks this covers everything left of the node's own line except x 11 and
    // 30. A line for the root, or one shifted by a pixel, would leave black here.
    EXPECT_EQ(canvas.count(Black, RECT{0, 0, 11, RowHeight}), 0);
    EXPECT_EQ(canvas.count(Black, RECT{12, 0, 30, RowHeight}), 0);
    EXPECT_EQ(canvas.count(Black, RECT{31, 0, 49, RowHeight}), 0);
    releaseChildren(&top);
  }
}

TEST_F(Rows, TreeLinesStayInsideColumnZeroAndTheClipIsGivenBack) {
  FileNode *parent = addNode(&root, "p", Folder);
  // Gives the parent a following folder, which is what draws the level line at 11 that is checked
  // below.
  addNode(&root, "p-next", Folder);
  FileNode *node = addNode(parent, "node", Folder);  // depth 2: glyph at 38, stroke from 30
  ListPane pane{};
  pane.treeMode = 1;
  // Column 0 ends at 34, inside the stroke that would run from 30 to 35, and before the glyph at
  // 38.
  layout(pane, {34, 60});
  Canvas canvas(200, RowHeight);
  HRGN clip = CreateRectRgn(0, 0, 150, RowHeight);
  // The device context takes a copy of the region, so clip stays the test's own: it can be
  // compared afterwards and must be deleted here.
  SelectClipRgn(canvas.dc(), clip);
  paint(pane, node, 0, canvas);
  EXPECT_EQ(canvas.at(30, 2), Black);
  EXPECT_EQ(canvas.at(33, 6), Black);
  EXPECT_EQ(canvas.at(34, 6), White) << "the stroke is clipped at the column's edge";
  EXPECT_EQ(canvas.at(11, 2), Black) << "the parent's level line";
  // The clip region is the caller's again: nothing right of 150, but the row's text cells
  // beyond column 0 were drawn.
  HRGN after = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 if a clip region is set and 0 if there is none. It writes into an
  // existing region, hence the empty one created first.
  ASSERT_EQ(GetClipRgn(canvas.dc(), after), 1);
  EXPECT_TRUE(EqualRgn(after, clip));
  EXPECT_EQ(canvas.count(White, RECT{150, 0, 200, RowHeight}), 50 * RowHeight);
  // Column 1 lies outside the clip that held the tree lines to column 0. If that clip were still
  // in force here, the name would be missing and the area purely white.
  EXPECT_LT(canvas.count(White, RECT{34, 0, 94, RowHeight}), 60 * RowHeight) << "the name is drawn";
  DeleteObject(after);
  DeleteObject(clip);
  SelectClipRgn(canvas.dc(), nullptr);

  Canvas unclipped(200, RowHeight);
  paint(pane, node, 0, unclipped);
  // The variable gets a new region because the former one was deleted above. A result of 1 would
  // mean that the clip used for the tree lines was left behind.
  EXPECT_EQ(GetClipRgn(unclipped.dc(), after = CreateRectRgn(0, 0, 0, 0)), 0) << "no clip before, none after";
  DeleteObject(after);
}

TEST_F(Rows, TheFocusedFolderOfTheFolderPaneShowsTheOpenGlyphInTheHighlight) {
  FileNode *node = addNode(&root, "folder", Folder);
  ListPane pane{};
  pane.treeMode = 1;
  layout(pane, {40, 80});
  // The same row with and without focus, both selected, so any difference between the two comes
  // from the focus.
  Canvas focused(200, RowHeight), plain(200, RowHeight);
  paint(pane, node, ODS_FOCUS | ODS_SELECTED, focused);
  paint(pane, node, ODS_SELECTED, plain);
  EXPECT_EQ(focused.at(19, 5), glyphColor(GlyphOpenFolder));
  // At depth 1 the glyph stands at 19 and the highlight two pixels before it, at 17; y 14 is below
  // the glyph.
  EXPECT_EQ(focused.at(17, 14), DarkBlue);
  EXPECT_EQ(focused.at(199, 15), DarkBlue);
  EXPECT_GT(focused.count(White, RECT{40, 0, 120, RowHeight}), 0) << "white text";
  EXPECT_EQ(plain.at(19, 5), glyphColor(GlyphFolder));
  // Selection without focus gives no highlight anywhere in the row.
  EXPECT_EQ(plain.count(DarkBlue), 0);
  EXPECT_GT(plain.count(Black, RECT{40, 0, 120, RowHeight}), 0) << "black text";
}

TEST_F(Rows, ACompressedFileIsBlueOnTheWindowAndWhiteOnDarkBlueWhileFocused) {
  FileNode *packed = addNode(&root, "packed.xyz", FILE_ATTRIBUTE_COMPRESSED);
  FileNode *plainFile = addNode(&root, "plain.xyz", FILE_ATTRIBUTE_ARCHIVE);
  ListPane pane{};
  pane.shownColumns = 0x6F;
  layout(pane, {25, 100});
  const RECT name{25, 0, 125, RowHeight};
  // The absent colour is one that a wrong choice would produce: a focused compressed file still
  // drawn in blue, for instance, would be caught by its last column.
  struct Case {
    FileNode *node;
    UINT state;
    COLORREF background, text, absent;
  } cases[] = {
      {packed, 0, White, Blue, Black},
      {packed, ODS_FOCUS, DarkBlue, White, Blue},
      {plainFile, 0, White, Black, Blue},
      {plainFile, ODS_FOCUS, DarkBlue, White, Black},
  };
  for (const Case &c : cases) {
    // Starts from a colour that is neither background, so the two corner probes prove that the row
    // was filled from end to end.
    Canvas canvas(200, RowHeight, RGB(0, 255, 255));
    paint(pane, c.node, c.state, canvas);
    SCOPED_TRACE(c.node->find.cFileName);
    EXPECT_EQ(canvas.at(0, 14), c.background);
    EXPECT_EQ(canvas.at(199, 0), c.background);
    EXPECT_GT(canvas.count(c.text, name), 4);
    EXPECT_EQ(canvas.count(c.absent, name), 0);
    EXPECT_EQ(canvas.at(0, 0), glyphColor(GlyphFile));
  }
}

// A shell item's own icon replaces the glyph; the picture is never wider than column 0.
TEST_F(Rows, TheEntrysOwnIconOrTheGlyphCutToColumnZero) {
  // A shared icon of the system, which must not be destroyed by whoever loads it.
  HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  ASSERT_NE(icon, nullptr);
  // Both a null icon and the NO_SMALL_ICON marker lead to the glyph. With a column of 10 pixels
  // the 16-pixel picture is cut to 10, not scaled or moved.
  struct Case {
    HICON smallIcon;
    int column0;
    bool ownIcon;
    int pictureWidth;
  } cases[] = {
      {nullptr, 25, false, 16},
      {NO_SMALL_ICON, 25, false, 16},
      {nullptr, 10, false, 10},
      {icon, 25, true, 16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.column0);
    FileNode *node = addNode(&root, "item.xyz");
    node->smallIcon = c.smallIcon;
    ListPane pane{};
    layout(pane, {c.column0, 80});
    Canvas row(120, RowHeight);
    paint(pane, node, 0, row);
    Canvas expected(120, RowHeight);
    if (c.ownIcon)
      DrawIconEx(expected.dc(), 0, 0, icon, 16, GetSystemMetrics(SM_CYSMICON), 0, nullptr, DI_NORMAL);
    else
      ImageList_DrawEx(app.glyphs, GlyphFile, expected.dc(), 0, 0, c.pictureWidth, 13, White, CLR_DEFAULT,
                       ILD_NORMAL);
    // Compares column 0 alone, at most 16 pixels of it, because the name that starts at the
    // column's right edge is not in the expected picture.
    for (int y = 0; y < RowHeight; ++y)
      for (int x = 0; x < c.column0 && x < 16; ++x) ASSERT_EQ(row.at(x, y), expected.at(x, y)) << x << "," << y;
    // Counts over the whole row: 16 * 13 = 208 glyph pixels, or 10 * 13 = 130 in the narrow
    // column, so a glyph running on into the name would be noticed.
    EXPECT_EQ(row.count(glyphColor(GlyphFile)), c.ownIcon ? 0 : c.pictureWidth * 13);
    node->smallIcon = nullptr;  // the icon is the system's, not the node's to destroy
  }
}

TEST_F(Rows, ARequestWithoutANodePaintsOnlyTheBackground) {
  ListPane pane{};
  pane.shownColumns = 0x6F;
  layout(pane, {25, 100});
  for (UINT state : {0u, static_cast<UINT>(ODS_FOCUS)}) {
    Canvas canvas(200, RowHeight, RGB(0, 255, 255));
    paint(pane, nullptr, state, canvas);
    // All 3200 pixels must have the background colour; a single pixel of glyph or text would lower
    // the count.
    EXPECT_EQ(canvas.count(state ? DarkBlue : White), 200 * RowHeight);
  }
}

// The texts of a row against the same texts drawn by hand where the cells lie.
TEST_F(Rows, EachValueIsDrawnInItsCellWithItsAlignment) {
  FileNode *node = addNode(&root, "report.xyz", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  node->find.nFileSizeLow = 1234567;
  // File index and link count come from fileInfo and are shown only if this is set; without it
  // their columns stay empty.
  node->hasFileInfo = 1;
  // The two halves form one number, 0x1 * 2^32 + 0xABCDEF, which reads 100ABCDEF. The zeros at the
  // head of the low half have to survive.
  node->fileInfo.nFileIndexHigh = 0x1;
  node->fileInfo.nFileIndexLow = 0xABCDEF;
  node->fileInfo.nNumberOfLinks = 3;
  ListPane pane{};
  pane.shownColumns = 0x6F;
  // Columns 3 to 5 get no width, which keeps the file times out of the comparison. Column 6
  // therefore starts at 195, where column 2 ends, and column 8 runs from 325 to 485.
  layout(pane, {25, 90, 80, 0, 0, 0, 90, 40, 160});
  Canvas row(620, RowHeight);
  paint(pane, node, 0, row);

  Canvas expected(620, RowHeight);
  SelectObject(expected.dc(), app.listFont);
  // The default mode would paint a box of background colour behind each text drawn by hand.
  SetBkMode(expected.dc(), TRANSPARENT);
  ImageList_DrawEx(app.glyphs, GlyphFile, expected.dc(), 0, 0, 16, 13, White, CLR_DEFAULT, ILD_NORMAL);
  std::string grouped = std::string("1") + app.thousandsSeparator + "234" + app.thousandsSeparator + "567";
  // A zero separator would put a terminator after the "1" and cut the text there.
  if (!app.thousandsSeparator) grouped = "1234567";
  char attributes[AttributeTextSize];
  attributeText(node->find.dwFileAttributes, attributes);
  // With DT_TABSTOP the second byte of the format is the tab width in characters, so 0x200 sets a
  // stop every two characters.
  struct Cell {
    int column;
    std::string text;
    UINT format;
  } cells[] = {
      {1, "report.xyz", DT_LEFT | DT_SINGLELINE | DT_NOPREFIX},
      {2, grouped, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX},
      {6, "100ABCDEF", DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX},
      {7, "3", DT_CENTER | DT_SINGLELINE | DT_NOPREFIX},
      {8, attributes, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | 0x200},
  };
  for (const Cell &cell : cells) {
    RECT box = cellRect(&pane, RECT{0, 0, 620, RowHeight}, cell.column);
    DrawTextA(expected.dc(), cell.text.c_str(), -1, &box, cell.format);
  }
  for (int y = 0; y < RowHeight; ++y)
    for (int x = 0; x < 620; ++x) ASSERT_EQ(row.at(x, y), expected.at(x, y)) << x << "," << y;
  // Guards against both pictures agreeing merely because the attribute cell is empty in each.
  EXPECT_GT(row.count(Black, RECT{pane.columnLeft[8], 0, pane.columnLeft[9], RowHeight}), 0);
}

TEST_F(Rows, ASizeTooWideForItsCellEndsInAnEllipsis) {
  FileNode *node = addNode(&root, "big.xyz");
  // With the low half 0 the size is 9223372032559808512: 19 digits, and up to 6 separators, for a
  // cell of 40 pixels.
  node->find.nFileSizeHigh = 0x7FFFFFFF;
  ListPane pane{};
  pane.shownColumns = ColSize;
  layout(pane, {25, 60, 40});
  Canvas row(200, RowHeight);
  paint(pane, node, 0, row);
  Canvas expected(200, RowHeight);
  SelectObject(expected.dc(), app.listFont);
  SetBkMode(expected.dc(), TRANSPARENT);
  RECT box = cellRect(&pane, RECT{0, 0, 200, RowHeight}, 2);
  DrawTextA(expected.dc(), "...", -1, &box, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  RECT widthOfDots{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and sets the rectangle to the text's extent; since it starts at 0,
  // right is the width.
  DrawTextA(expected.dc(), "...", -1, &widthOfDots, DT_CALCRECT | DT_SINGLELINE);
  // The cell's right end is the ellipsis.
  for (int y = 0; y < RowHeight; ++y)
    for (int x = box.right - widthOfDots.right; x < box.right; ++x) EXPECT_EQ(row.at(x, y), expected.at(x, y));
  EXPECT_EQ(row.count(Black, RECT{box.right, 0, 200, RowHeight}), 0) << "clipped to the cell";
}

TEST_F(Rows, MeasuringRaisesTheWidthsOfTheShownColumnsAndDrawsNothing) {
  FileNode *node = addNode(&root, "a rather long name.xyz", FILE_ATTRIBUTE_NORMAL);
  node->find.nFileSizeLow = 1000;
  node->find.ftLastWriteTime = FILETIME{0x3C0A0000, 0x01D8F000};
  // The last access time is not set here. Column 4 is expected to stay at 0 even where the times
  // are shown.
  node->find.ftCreationTime = node->find.ftLastWriteTime;
  node->hasFileInfo = 1;
  node->fileInfo.nNumberOfLinks = 1;
  // Shown values take the columns from 2 on without gaps: attributes alone are in column 2, size
  // and links in 2 and 3, while under 0x6F links are in 7 and attributes in 8. A shown value that
  // has no text keeps its column but adds no width, as columns 6 and 7 do without file info.
  struct Case {
    int shownColumns;
    int hasFileInfo;
    std::vector<bool> measured;  // columns 0 to 9
  } cases[] = {
      {0, 1, {true, true, false, false, false, false, false, false, false, false}},
      {0x6F, 1, {true, true, true, true, false, true, true, true, true, false}},  // no access time
      {0x7F, 0, {true, true, true, true, false, true, false, false, true, false}},
      {ColAttributes, 1, {true, true, true, false, false, false, false, false, false, false}},
      {ColSize | ColLinks, 1, {true, true, true, true, false, false, false, false, false, false}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shownColumns);
    node->hasFileInfo = c.hasFileInfo;
    ListPane pane{};
    pane.shownColumns = c.shownColumns;
    Canvas canvas(100, RowHeight);
    paint(pane, node, 0, canvas, ModeMeasureAll);
    EXPECT_EQ(canvas.count(White), 100 * RowHeight);
    for (int column = 0; column < ColumnCount; ++column) EXPECT_EQ(pane.columnWidth[column] > 0, c.measured[column]) << column;
    // In the content pane column 0 is as wide as the picture, whatever else is shown.
    EXPECT_EQ(pane.columnWidth[0], 16);
  }

  // One column alone: the others keep what they had.
  ListPane pane{};
  pane.shownColumns = 0x6F;
  // A small width that real text exceeds, and not 0, so that both a raised and a cleared column
  // would show.
  for (int column = 0; column < ColumnCount; ++column) pane.columnWidth[column] = 3;
  Canvas canvas(100, RowHeight);
  // A mode that is a column number measures that column alone; here 1, the name.
  paint(pane, node, 0, canvas, 1);
  RECT nameBox{0, 0, 0, 0};
  HGDIOBJ previous = SelectObject(canvas.dc(), app.listFont);
  DrawTextA(canvas.dc(), node->find.cFileName, -1, &nameBox, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(canvas.dc(), previous);
  EXPECT_EQ(pane.columnWidth[1], nameBox.right);
  for (int column : {0, 2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(pane.columnWidth[column], 3) << column;
}

// The attribute text is measured with the tab stops it is drawn with.
TEST_F(Rows, TheAttributesAreMeasuredAsWideAsTheyAreDrawn) {
  FileNode *node = addNode(&root, "all.xyz", 0x7F37);
  ListPane pane{};
  pane.shownColumns = ColAttributes;
  Canvas canvas(400, RowHeight);
  paint(pane, node, 0, canvas, 2);  // the first value after the name
  // Read before layout, which overwrites the widths.
  const int measured = pane.columnWidth[2];
  const int blank = app.spaceExtent.cx;
  // Columns 0 and 1 get no width, so the attribute text is the only ink, and the spare 100 pixels
  // keep it from being cut.
  layout(pane, {0, 0, measured + 2 * blank + 100});
  paint(pane, node, 0, canvas);
  RECT ink = canvas.inkBox();
  EXPECT_GT(ink.left, 2 * blank) << "slot 0 is a blank; R stands at the first tab stop";
  // The ink ends one blank later than the measured width says, as the text is set in from the
  // cell's edge. Measuring with other tab stops than those used in drawing would miss by far more
  // than 2.
  EXPECT_NEAR(ink.right - blank, measured, 2);
  EXPECT_GT(measured, 20 * 2);
}

TEST_F(Rows, InTheFolderPaneColumnZeroHoldsTheIndentation) {
  FileNode *a = addNode(&root, "a", Folder);
  FileNode *b = addNode(a, "b", Folder);
  ListPane pane{};
  pane.treeMode = 1;
  Canvas canvas(100, RowHeight);
  paint(pane, b, 0, canvas, ModeMeasureAll);
  // Two levels of 19 pixels and the 13 of the glyph make 51 for a node at depth 2.
  EXPECT_EQ(pane.columnWidth[0], 2 * 19 + 13);
  // The node at depth 1 needs just 19 + 13 = 32, less than the 51 already there, so the width has
  // to stay.
  paint(pane, a, 0, canvas, 0);
  EXPECT_EQ(pane.columnWidth[0], 2 * 19 + 13) << "only raised";
  RECT box{0, 0, 0, 0};
  HGDIOBJ previous = SelectObject(canvas.dc(), app.listFont);
  DrawTextA(canvas.dc(), "b", 1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(canvas.dc(), previous);
  EXPECT_EQ(pane.columnWidth[1], box.right);
}

}  // namespace
