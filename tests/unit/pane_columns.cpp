// Column widths and the header: the width rule, left edges and extent over a real list,
// when a recomputation reports a change, fitting one column, dragging a divider, and the
// header following the list's horizontal scrolling.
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
using testing_support::PaneHost;

// DT_CALCRECT draws nothing and stretches box to fit the text; as the left edge is 0, the right
// edge is the width. The list font has to be selected first, since a new screen DC has the system
// font and would give other numbers. DT_NOPREFIX measures an ampersand as an ordinary character.
int textWidth(const char *text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, app.listFont);
  RECT box{0, 0, 0, 0};
  DrawTextA(dc, text, -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return box.right;
}

// columnLeft has one entry more than columnWidth: the last one is the right end of the row. Widths
// of 20, 100 and 60 followed by zeros give the edges 0, 20, 120, 180, 180 and so on, and the
// list's horizontal extent must be the same 180.
void expectEdgesFollowWidths(const ListPane &pane) {
  EXPECT_EQ(pane.columnLeft[0], 0);
  for (int c = 0; c < ColumnCount; ++c) EXPECT_EQ(pane.columnLeft[c + 1], pane.columnLeft[c] + pane.columnWidth[c]) << c;
  EXPECT_EQ(SendMessageA(pane.listBox, LB_GETHORIZONTALEXTENT, 0, 0), pane.columnLeft[ColumnCount]);
}

// Passing FALSE asks for no background erase, and the query leaves the update region as it was, so
// a test can ask again without changing the answer.
bool needsPainting(HWND window) { return GetUpdateRect(window, nullptr, FALSE); }

// The mask limits the query to the width. The record starts zeroed, so a query that fills nothing
// in reads as width 0.
int headerWidth(HWND header, int item) {
  HDITEMA got{};
  got.mask = HDI_WIDTH;
  SendMessageA(header, HDM_GETITEMA, WPARAM(item), LPARAM(&got));
  return got.cxy;
}

// Fixture whose root owns the nodes a test adds. The rows hold pointers to these nodes, so they
// have to outlive the list: a PaneHost local to the test body is gone before TearDown releases
// them.
class Columns : public testing::Test {
 protected:
  void TearDown() override { releaseChildren(&root); }
  // Starts at the first child, so root itself gets no row; with no pattern and the mask 0x1F, the
  // children are not filtered by name or kind.
  void fill(ListPane &pane) { insertNodes(&pane, root.firstChild, nullptr, 0x1F, -1); }
  // Carries out pending painting, so that a later needsPainting tells about the steps after this
  // call and not about the setup.
  void settle(HWND window) { UpdateWindow(window); }

  FileNode root{};
};

// The width is the measured text plus three blanks, raised to 16 if less, while a measured 0 stays
// 0 so that an empty column vanishes. With a blank of 3, 5 gives 14 and so 16, 7 gives exactly 16,
// and 8 gives 17.
TEST_F(Columns, TheWidthRuleAddsThreeBlanksAndKeepsSixteenPixels) {
  struct Case {
    int measured, blank, width;
  } cases[] = {{0, 3, 0}, {5, 3, 16}, {7, 3, 16}, {8, 3, 17}, {20, 3, 29}, {1, 0, 16}, {100, 5, 115}};
  for (const Case &c : cases) EXPECT_EQ(applyWidthRule(c.measured, c.blank), c.width) << c.measured;
}

TEST_F(Columns, EveryColumnIsAsWideAsItsWidestTextAndTheEdgesFollow) {
  FileNode *longer = addNode(&root, "a much longer name.xyz", FILE_ATTRIBUTE_ARCHIVE);
  longer->find.nFileSizeLow = 5;
  FileNode *big = addNode(&root, "b.xyz");
  // The high half counts units of 2^32, so 2 stands for 8589934592, a size that the low half alone
  // could not hold.
  big->find.nFileSizeHigh = 2;  // 8589934592
  // Marks the file information as present; the index and link count set below are what columns 6
  // and 7 are expected to show.
  big->hasFileInfo = 1;
  big->fileInfo.nNumberOfLinks = 12;
  big->fileInfo.nFileIndexLow = 0xBEEF;
  PaneHost host(0, 0x6F);
  fill(host.pane);
  EXPECT_EQ(recomputeColumns(&host.pane, 1), 1);
  const int blank = app.spaceExtent.cx;
  ASSERT_GT(blank, 0);
  const ListPane &pane = host.pane;
  // In a pane that is not a tree, column 0 has a fixed 16 pixels of content, whatever the rows
  // are, plus the three blanks.
  EXPECT_EQ(pane.columnWidth[0], 16 + 3 * blank);
  EXPECT_EQ(pane.columnWidth[1], textWidth("a much longer name.xyz") + 3 * blank);
  // Measured with the separators it is drawn with, so that the widest size shows whole.
  const std::string grouped = std::string("8") + app.thousandsSeparator + "589" + app.thousandsSeparator + "934" +
                              app.thousandsSeparator + "592";
  // The expected text is built from the same setting as the pane's own, so a wrong separator would
  // pass unnoticed without this check.
  ASSERT_EQ(app.thousandsSeparator, ',');
  EXPECT_EQ(pane.columnWidth[2], textWidth(grouped.c_str()) + 3 * blank);
  EXPECT_EQ(pane.columnWidth[3], 0) << "no creation time in any row";
  // Short texts can fall below the 16-pixel floor, so the expected width goes through the rule
  // instead of adding the blanks directly.
  EXPECT_EQ(pane.columnWidth[6], applyWidthRule(textWidth("BEEF"), blank));
  EXPECT_EQ(pane.columnWidth[7], applyWidthRule(textWidth("12"), blank));
  EXPECT_GT(pane.columnWidth[8], 16);
  EXPECT_EQ(pane.columnWidth[9], 0);
  expectEdgesFollowWidths(pane);
}

// Widths must depend on the font in use at the moment of the call: they grow with a larger font
// and come back exactly with the old one.
TEST_F(Columns, ANewListFontIsMeasuredAfreshInEveryColumn) {
  for (const char *name : {"one.xyz", "two.xyz", "three.xyz"}) {
    FileNode *node = addNode(&root, name, FILE_ATTRIBUTE_ARCHIVE);
    node->find.nFileSizeLow = 123456;
  }
  PaneHost host(0, 0x6F);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  // The copy includes the width array itself, so it keeps the old numbers while the pane is
  // measured again.
  const ListPane small = host.pane;
  HFONT normal = app.listFont;
  // A negative height asks for a character height of 30 pixels rather than a cell height.
  app.listFont = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  // No force is given, so the result 1 comes from the changed widths alone.
  EXPECT_EQ(recomputeColumns(&host.pane, 0), 1);
  for (int c : {1, 2, 8}) EXPECT_GT(host.pane.columnWidth[c], small.columnWidth[c] + 10) << c;
  DeleteObject(app.listFont);
  app.listFont = normal;
  // Going back to the first font has to shrink the columns again; a width that could only grow
  // would fail the comparison below.
  recomputeColumns(&host.pane, 0);
  EXPECT_EQ(memcmp(host.pane.columnWidth, small.columnWidth, sizeof small.columnWidth), 0);
}

TEST_F(Columns, AnEmptyListHasNoWidthsAndReportsNoChange) {
  PaneHost host(0, 0x6F);
  // The force argument alone makes the result 1, even though every width is 0 before and after;
  // the unforced call at the end reports 0 for the same state.
  EXPECT_EQ(recomputeColumns(&host.pane, 1), 1);
  for (int c = 0; c < ColumnCount; ++c) EXPECT_EQ(host.pane.columnWidth[c], 0);
  expectEdgesFollowWidths(host.pane);
  EXPECT_EQ(recomputeColumns(&host.pane, 0), 0);
}

TEST_F(Columns, WithoutForceOnlyAChangeOfWidthsRedrawsTheList) {
  addNode(&root, "one.xyz");
  FileNode *wide = addNode(&root, "the widest name of all.xyz");
  PaneHost host(0, 0x6F);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  // The forced recomputation may leave the list waiting to be painted. That must be cleared first,
  // or the check after the unforced call could not tell which of the two calls asked for it.
  settle(host.window);
  ASSERT_FALSE(needsPainting(host.pane.listBox));
  EXPECT_EQ(recomputeColumns(&host.pane, 0), 0);
  EXPECT_FALSE(needsPainting(host.pane.listBox));

  const int before = host.pane.columnWidth[1];
  // Row 1 is the wide name, as rows keep the order of insertion. Only the row goes; the node stays
  // with root until TearDown.
  SendMessageA(host.pane.listBox, LB_DELETESTRING, 1, 0);
  // Deleting a row can itself ask for painting, so this is settled before the recomputation is
  // judged.
  settle(host.window);
  EXPECT_EQ(recomputeColumns(&host.pane, 0), 1);
  EXPECT_LT(host.pane.columnWidth[1], before);
  EXPECT_TRUE(needsPainting(host.pane.listBox));
  expectEdgesFollowWidths(host.pane);
  (void)wide;
}

// A tree pane's first column is not narrowed when the deepest row goes, so closing a folder does
// not shift the names beside it.
TEST_F(Columns, ClosingTheDeepestSubtreeKeepsTheTreeColumnAndTheLayout) {
  strcpy(root.find.cFileName, "C:\\ a long root name");
  root.find.dwFileAttributes = Folder;
  // A folder's children get rows only while it is open, so root, a and b are opened to bring c
  // into the list.
  root.isOpen = 1;
  FileNode *a = addNode(&root, "a", Folder);
  a->isOpen = 1;
  FileNode *b = addNode(a, "b", Folder);
  b->isOpen = 1;
  addNode(b, "c", Folder);
  PaneHost host(1, 0);
  insertNodes(&host.pane, &root, nullptr, 0x1F, -1);
  ASSERT_EQ(host.rows().size(), 4u);
  recomputeColumns(&host.pane, 1);
  const int blank = app.spaceExtent.cx;
  // The deepest row, c, is at depth 3: three indents of 19 pixels and 13 more make 70, plus the
  // three blanks.
  EXPECT_EQ(host.pane.columnWidth[0], 3 * 19 + 13 + 3 * blank);
  int keptLeft[ColumnCount + 1];
  memcpy(keptLeft, host.pane.columnLeft, sizeof keptLeft);

  b->isOpen = 0;
  SendMessageA(host.pane.listBox, LB_DELETESTRING, 3, 0);  // the caller removes c's row
  settle(host.window);
  // The deepest row left is b at depth 2, which needs just 2 * 19 + 13 = 51 pixels before the
  // blanks. The column still keeps its 70, so the call reports no change and nothing is redrawn.
  EXPECT_EQ(recomputeColumns(&host.pane, 0), 0);
  EXPECT_EQ(host.pane.columnWidth[0], 3 * 19 + 13 + 3 * blank);
  EXPECT_EQ(memcmp(keptLeft, host.pane.columnLeft, sizeof keptLeft), 0);
  EXPECT_FALSE(needsPainting(host.pane.listBox));
  expectEdgesFollowWidths(host.pane);  // the extent still reaches the end of the rows
}

TEST_F(Columns, FittingOneColumnMovesTheLaterEdgesOnly) {
  FileNode *node = addNode(&root, "name.xyz");
  node->find.nFileSizeLow = 123456;
  PaneHost host(0, 0x6F);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  ListPane fitted = host.pane;
  // Imitates a drag that made column 1 wider by 40: the width and the edges after it have to move
  // together, or the layout would not be consistent before the fit.
  host.pane.columnWidth[1] += 40;
  for (int c = 2; c <= ColumnCount; ++c) host.pane.columnLeft[c] += 40;
  // This width no longer agrees with columnLeft[1]. If the fit rebuilt the edges from column 0,
  // columnLeft[1] would become 5; the checks below want it where it was.
  host.pane.columnWidth[0] = 5;  // a dragged width before the fitted column stays
  fitColumn(&host.pane, 1);
  EXPECT_EQ(host.pane.columnWidth[1], fitted.columnWidth[1]);
  EXPECT_EQ(host.pane.columnWidth[0], 5);
  EXPECT_EQ(host.pane.columnLeft[1], fitted.columnLeft[1]) << "edges up to the column stay";
  EXPECT_EQ(host.pane.columnLeft[ColumnCount], fitted.columnLeft[ColumnCount]);
  EXPECT_EQ(SendMessageA(host.pane.listBox, LB_GETHORIZONTALEXTENT, 0, 0), fitted.columnLeft[ColumnCount]);

  // Column 9 has no text in any row, so its fitted width is 0 and the end of the row stays in
  // place.
  fitColumn(&host.pane, 9);
  EXPECT_EQ(host.pane.columnWidth[9], 0);
  // Valid columns are 0 to 9, so 10 and -1 are the nearest values outside on either side.
  fitColumn(&host.pane, 10);  // out of range: nothing
  fitColumn(&host.pane, -1);
  EXPECT_EQ(host.pane.columnLeft[ColumnCount], fitted.columnLeft[ColumnCount]);
}

class Header : public Columns {
 protected:
  void SetUp() override {
    // Gives each item a title of its own, T1 to T9, and column 0 an empty one, so that a title on
    // the wrong item shows.
    for (int i = 0; i < ColumnCount; ++i) snprintf(app.columnTitles[i], sizeof app.columnTitles[i], i ? "T%d" : "", i);
  }
  // Writes widths and edges straight into the pane, with 0 for columns not given, which makes the
  // numbers independent of the font. It touches neither the list's extent nor the header, so a
  // test that needs these in step has to set them itself.
  static void layout(ListPane &pane, const std::vector<int> &widths) {
    for (int c = 0; c < ColumnCount; ++c) {
      pane.columnWidth[c] = c < int(widths.size()) ? widths[c] : 0;
      pane.columnLeft[c + 1] = pane.columnLeft[c] + pane.columnWidth[c];
    }
  }
};

TEST_F(Header, TheTenItemsStartWithTheComputedWidthsTitlesAndAlignments) {
  FileNode *node = addNode(&root, "a.xyz");
  node->find.nFileSizeLow = 1;
  PaneHost host(0, 0x6F);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  HWND header = createPaneHeader(host.window, &host.pane, 5);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(GetDlgCtrlID(header), 5);
  // The header uses the stock GUI font, not the list font its widths were measured with.
  EXPECT_EQ(HFONT(SendMessageA(header, WM_GETFONT, 0, 0)), HFONT(GetStockObject(DEFAULT_GUI_FONT)));
  ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), ColumnCount);
  const int align[ColumnCount] = {HDF_LEFT, HDF_LEFT, HDF_RIGHT,  HDF_LEFT,   HDF_LEFT,
                                  HDF_LEFT, HDF_LEFT, HDF_CENTER, HDF_CENTER, HDF_LEFT};
  for (int i = 0; i < ColumnCount; ++i) {
    // The header copies the title into the caller's buffer, so the record must carry both the
    // buffer and its size.
    char text[64] = "";
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMA, WPARAM(i), LPARAM(&item)));
    EXPECT_EQ(item.cxy, host.pane.columnWidth[i]) << i;
    EXPECT_STREQ(text, app.columnTitles[i]);
    // The format word holds other flags beside the alignment, so it is masked before the
    // comparison.
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, align[i]) << i;
  }

  // A pane without rows has widths of 0, and its header items must start at 0 as well instead of
  // at some default width.
  PaneHost empty(0, 0x6F);
  recomputeColumns(&empty.pane, 1);
  HWND emptyHeader = createPaneHeader(empty.window, &empty.pane, 5);
  for (int i = 0; i < ColumnCount; ++i) EXPECT_EQ(headerWidth(emptyHeader, i), 0) << i;
}

TEST_F(Header, ItemsFollowTheListsHorizontalScrolling) {
  PaneHost host(0, 0x6F, 200, 200);
  for (int i = 0; i < 3; ++i) addNode(&root, "row.xyz");
  fill(host.pane);
  host.pane.header = createPaneHeader(host.window, &host.pane, 5);
  // The extent is set by hand, far beyond the 200-pixel window, so that the list can scroll
  // whatever the widths are.
  SendMessageA(host.pane.listBox, LB_SETHORIZONTALEXTENT, 1000, 0);
  for (int i = 0; i < 12; ++i) SendMessageA(host.pane.listBox, WM_HSCROLL, SB_LINEDOWN, 0);
  // How far one line scrolls is the list box's own choice, so the position is read back and the
  // cases are built around it.
  const int p = GetScrollPos(host.pane.listBox, SB_HORZ);
  ASSERT_GT(p, 20);
  // An item gets the part of its column that lies right of the scroll position. In the fourth case
  // columns 0 to 2 end at 10 + 10 + (p - 30) = p - 10, so they are hidden; column 3 reaches from
  // there to p + 5 and keeps 5 of its 15 pixels.
  struct Case {
    std::vector<int> columns;
    std::vector<int> header;
  } cases[] = {
      // Column 0 ends 10 pixels left of the view: hidden, and column 1 loses 10 pixels.
      {{p - 10, 100, 60, 80, 0, 50}, {0, 90, 60, 80, 0, 50, 0, 0, 0, 0}},
      {{p, 100, 60}, {0, 100, 60, 0, 0, 0, 0, 0, 0, 0}},  // a right edge at the position
      {{p + 1, 100, 60}, {1, 100, 60, 0, 0, 0, 0, 0, 0, 0}},
      {{10, 10, p - 30, 15, 0, 40}, {0, 0, 0, 5, 0, 40, 0, 0, 0, 0}},
      {{5, 5, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // every column left of the view
  };
  for (const Case &c : cases) {
    layout(host.pane, c.columns);
    syncHeaderToScroll(&host.pane);
    std::vector<int> widths;
    for (int i = 0; i < ColumnCount; ++i) widths.push_back(headerWidth(host.pane.header, i));
    EXPECT_EQ(widths, c.header) << c.columns[0];
  }

  // Back at position 0 the items take their full widths again, though the last case had left them
  // all at 0.
  SendMessageA(host.pane.listBox, WM_HSCROLL, SB_TOP, 0);
  ASSERT_EQ(GetScrollPos(host.pane.listBox, SB_HORZ), 0);
  layout(host.pane, {40, 100, 60, 80, 0, 50});
  syncHeaderToScroll(&host.pane);
  for (int i = 0; i < ColumnCount; ++i) EXPECT_EQ(headerWidth(host.pane.header, i), host.pane.columnWidth[i]) << i;
}

// What the list shows of the row at the top, as screen pixels.
void grab(HWND list, Canvas &canvas) {
  // Pending painting has to reach the screen first, or the copy below would take the pixels from
  // before the change.
  UpdateWindow(list);
  HDC dc = GetDC(list);
  BitBlt(canvas.dc(), 0, 0, canvas.width(), canvas.height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(list, dc);
}

// Builds the notification a header would send while a divider is used. The record is pointed to,
// not copied, so it has to live until the handler returns.
NMHEADERA trackNotification(HWND header, UINT code, int item, HDITEMA *record) {
  NMHEADERA n{};
  n.hdr.hwndFrom = header;
  n.hdr.idFrom = 5;
  n.hdr.code = code;
  n.iItem = item;
  n.pitem = record;
  return n;
}

TEST_F(Header, DraggingADividerMovesTheLaterColumnsAtOnceAndTheExtentAtTheEnd) {
  FileNode *node = addNode(&root, "name.xyz");
  node->find.nFileSizeLow = 42;
  node->hasFileInfo = 1;
  node->fileInfo.nNumberOfLinks = 7;
  PaneHost host(0, 0x6F, 600, 200);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  host.pane.header = createPaneHeader(host.window, &host.pane, 5);
  const ListPane before = host.pane;
  Canvas was(560, 16), now(560, 16);
  grab(host.pane.listBox, was);

  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = before.columnWidth[2] + 20;
  NMHEADERA track = trackNotification(host.pane.header, HDN_TRACKA, 2, &item);
  // A header takes a zero result to HDN_TRACK as leave to go on with the drag.
  EXPECT_EQ(onHeaderNotify(&host.pane, &track), 0);
  EXPECT_EQ(host.pane.columnWidth[2], before.columnWidth[2] + 20);
  for (int c = 0; c <= 2; ++c) EXPECT_EQ(host.pane.columnLeft[c], before.columnLeft[c]);
  for (int c = 3; c <= ColumnCount; ++c) EXPECT_EQ(host.pane.columnLeft[c], before.columnLeft[c] + 20) << c;
  // The notification is made by hand, so no real drag has resized the item: the handler must have
  // set this width itself.
  EXPECT_EQ(headerWidth(host.pane.header, 2), before.columnWidth[2] + 20);
  // During the drag the extent keeps its old value; it catches up when the drag ends, as the last
  // check shows.
  EXPECT_EQ(SendMessageA(host.pane.listBox, LB_GETHORIZONTALEXTENT, 0, 0), before.columnLeft[ColumnCount]);

  // On the screen the columns right of it moved by 20 pixels; those left of it stayed.
  grab(host.pane.listBox, now);
  const int from = before.columnLeft[3];
  const int to = before.columnLeft[ColumnCount];
  // Makes sure there is text to follow, since blank pixels would match at any offset.
  ASSERT_GT(was.count(RGB(0, 0, 0), RECT{from, 0, to, 16}), 0);
  // Pixels right of the old column 3 edge must be found 20 further right, as far as the canvas
  // reaches, and those left of column 2 must be unchanged. Column 2 itself is not compared.
  for (int y = 0; y < 16; ++y) {
    for (int x = from; x < to && x + 20 < 560; ++x) ASSERT_EQ(now.at(x + 20, y), was.at(x, y)) << x << "," << y;
    for (int x = 0; x < before.columnLeft[2]; ++x) ASSERT_EQ(now.at(x, y), was.at(x, y)) << x << "," << y;
  }

  // The final width equals the one already tracked, yet the handler cannot stop there: the extent
  // still has to be brought up to date.
  NMHEADERA end = trackNotification(host.pane.header, HDN_ENDTRACKA, 2, &item);
  EXPECT_EQ(onHeaderNotify(&host.pane, &end), 0);
  EXPECT_EQ(host.pane.columnWidth[2], before.columnWidth[2] + 20) << "the same width again changes nothing";
  EXPECT_EQ(SendMessageA(host.pane.listBox, LB_GETHORIZONTALEXTENT, 0, 0), before.columnLeft[ColumnCount] + 20);
}

// Sum of the item widths, which for a header in step with the list is the row's full width less
// the scroll position.
int headerTotal(HWND header) {
  int total = 0;
  for (int i = 0; i < ColumnCount; ++i) total += headerWidth(header, i);
  return total;
}

// Scrolled to the far right, a narrower column shortens the extent, the list scrolls back,
// and the header follows it when the drag ends.
TEST_F(Header, ADragThatMovesTheScrollPositionBringsTheHeaderInLine) {
  for (const char *name : {"a fairly long file name number one.xyz", "another long name.xyz"}) {
    FileNode *node = addNode(&root, name, FILE_ATTRIBUTE_ARCHIVE);
    node->find.nFileSizeLow = 987654321;
  }
  PaneHost host(0, 0x6F, 300, 200);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  host.pane.header = createPaneHeader(host.window, &host.pane, 5);
  SendMessageA(host.pane.listBox, WM_HSCROLL, SB_BOTTOM, 0);
  const int p = GetScrollPos(host.pane.listBox, SB_HORZ);
  ASSERT_GT(p, 100);
  // Cuts the items to the scrolled view before the drag, which gives the state that the later
  // total is compared with.
  syncHeaderToScroll(&host.pane);
  const int total = host.pane.columnLeft[ColumnCount];
  EXPECT_EQ(headerTotal(host.pane.header), total - p);

  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = host.pane.columnWidth[1] - 40;
  NMHEADERA end = trackNotification(host.pane.header, HDN_ENDTRACKA, 1, &item);
  onHeaderNotify(&host.pane, &end);
  const int q = GetScrollPos(host.pane.listBox, SB_HORZ);
  // At the far right the position is the extent less the view's width, so 40 pixels less extent
  // move it back by 40. The visible total is then (total - 40) - (p - 40) = total - p, the same as
  // before the drag.
  EXPECT_EQ(q, p - 40);
  EXPECT_EQ(headerTotal(host.pane.header), total - 40 - q);
  EXPECT_EQ(headerWidth(host.pane.header, 0), 0);
}

// With the list scrolled, the columns right of the dragged one still move on the screen.
TEST_F(Header, DraggingWhileScrolledMovesWhatIsRightOfTheColumn) {
  FileNode *node = addNode(&root, "name.xyz", FILE_ATTRIBUTE_ARCHIVE);
  node->find.nFileSizeLow = 42;
  // Gives the row dates, so that there is something to see right of the dragged column 2.
  node->find.ftCreationTime = FILETIME{0x3C0A0000, 0x01D8F000};
  node->find.ftLastWriteTime = node->find.ftCreationTime;
  PaneHost host(0, 0x6F, 300, 200);
  fill(host.pane);
  layout(host.pane, {20, 200, 60, 160, 0, 160, 0, 0, 120});
  // layout changed only the pane's numbers, so the extent is set here and the whole list is marked
  // for repainting with the new columns.
  SendMessageA(host.pane.listBox, LB_SETHORIZONTALEXTENT, WPARAM(host.pane.columnLeft[ColumnCount]), 0);
  InvalidateRect(host.pane.listBox, nullptr, TRUE);
  for (int i = 0; i < 30; ++i) SendMessageA(host.pane.listBox, WM_HSCROLL, SB_LINEDOWN, 0);
  const int p = GetScrollPos(host.pane.listBox, SB_HORZ);
  ASSERT_GT(p, 100);
  // Column 2 starts at 20 + 200 = 220; the position must be less, so that its left edge and some
  // of column 1 stay in view.
  ASSERT_LT(p, host.pane.columnLeft[2]);
  Canvas was(260, 16), now(260, 16);
  grab(host.pane.listBox, was);

  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = 60 + 15;
  NMHEADERA track = trackNotification(nullptr, HDN_TRACKA, 2, &item);
  onHeaderNotify(&host.pane, &track);
  grab(host.pane.listBox, now);
  // The edge has already moved from 280 to 295, so the 15 is taken off again, and the scroll
  // position turns it into a place on the screen: at p = 150 that is 130.
  const int from = host.pane.columnLeft[3] - 15 - p;  // where column 3 was on the screen
  ASSERT_GT(was.count(RGB(0, 0, 0), RECT{from, 0, 260, 16}), 0) << "the dates are in view";
  for (int y = 0; y < 16; ++y) {
    for (int x = from; x + 15 < 260; ++x) ASSERT_EQ(now.at(x + 15, y), was.at(x, y)) << x << "," << y;
    for (int x = 0; x < host.pane.columnLeft[2] - p; ++x) ASSERT_EQ(now.at(x, y), was.at(x, y)) << x << "," << y;
  }
}

TEST_F(Header, ADoubleClickOnADividerFitsItsColumn) {
  FileNode *node = addNode(&root, "name.xyz");
  node->find.nFileSizeLow = 42;
  PaneHost host(0, 0x6F);
  fill(host.pane);
  recomputeColumns(&host.pane, 1);
  host.pane.header = createPaneHeader(host.window, &host.pane, 5);
  const int fitted = host.pane.columnWidth[1];
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = 200;
  NMHEADERA track = trackNotification(host.pane.header, HDN_ENDTRACKA, 1, &item);
  onHeaderNotify(&host.pane, &track);
  ASSERT_EQ(host.pane.columnWidth[1], 200);
  // Clears the painting that the drag asked for, so that the later check sees what the double
  // clicks caused.
  UpdateWindow(host.window);

  // A double click carries no item record, so the handler has to work from the item's index.
  // Column 1 has text to fit, column 9 has none and stays at 0.
  for (int column : {1, 9}) {
    NMHEADERA click = trackNotification(host.pane.header, HDN_DIVIDERDBLCLICKA, column, nullptr);
    EXPECT_EQ(onHeaderNotify(&host.pane, &click), 0);
  }
  EXPECT_EQ(host.pane.columnWidth[1], fitted);
  EXPECT_EQ(headerWidth(host.pane.header, 1), fitted);
  EXPECT_EQ(host.pane.columnWidth[9], 0);
  EXPECT_EQ(headerWidth(host.pane.header, 9), 0);
  EXPECT_TRUE(needsPainting(host.pane.listBox));
  expectEdgesFollowWidths(host.pane);

  // Other notifications and items out of range change nothing.
  const ListPane kept = host.pane;
  // The record still holds the width 200, so a handler that took this click for a drag would
  // change column 1. Item 10 is one past the last column.
  NMHEADERA other = trackNotification(host.pane.header, HDN_ITEMCLICKA, 1, &item);
  NMHEADERA outside = trackNotification(host.pane.header, HDN_TRACKA, 10, &item);
  EXPECT_EQ(onHeaderNotify(&host.pane, &other), 0);
  EXPECT_EQ(onHeaderNotify(&host.pane, &outside), 0);
  EXPECT_EQ(memcmp(kept.columnWidth, host.pane.columnWidth, sizeof kept.columnWidth), 0);
}

}  // namespace
