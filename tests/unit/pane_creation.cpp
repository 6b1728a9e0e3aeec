// Creating a browser window's panes: the list boxes and their subclass, the first fill, the
// one-time measurement of the list metrics, the widths and the headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "browser/browser_window.h"
#include "panes/pane_cells.h"
#include "support/pane_host.h"

namespace {

using testing_support::addNode;
using testing_support::Folder;

// The style bits both lists must have. The test masks the window's style with them, so further
// bits do no harm.
constexpr DWORD ListStyle = 0x50301111;

// Fixture with a visible parent window and a zeroed browser record: the folder pane is a tree, the
// content pane a list with columns, a name pattern and a type mask.
class Creation : public testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in a process of its own: nothing is measured yet.
    ASSERT_EQ(app.listMetricsMeasured, 0);
    testing_support::prepareListGlyphs();
    parent = CreateWindowExA(0, "Static", "browser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                             nullptr, nullptr, nullptr);
    record.window = parent;
    record.folderPane.treeMode = 1;
    record.contentPane.shownColumns = 0x6F;
    strcpy(record.namePattern, "*.txt");
    record.typeMask = 0x1F;
  }
  void TearDown() override {
    // The window goes first and takes its child lists along; their rows point to the nodes that
    // are released next.
    DestroyWindow(parent);
    releaseChildren(&record.volume.top);
  }
  // Each row's item data is the node pointer itself, so the names are read from the nodes, which
  // must still be alive.
  static std::vector<std::string> rowNames(HWND list) {
    std::vector<std::string> names;
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
      names.push_back(reinterpret_cast<FileNode *>(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0))->find.cFileName);
    return names;
  }
  static int headerWidth(HWND header, int item) {
    HDITEMA got{};
    got.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, WPARAM(item), LPARAM(&got));
    return got.cxy;
  }

  HWND parent = nullptr;
  BrowserWindow record{};
};

TEST_F(Creation, BothPanesAreSubclassedOwnerDrawnListsFilledThroughTheirFilters) {
  FileNode *root = &record.volume.top;
  strcpy(root->find.cFileName, "C:\\");
  root->find.dwFileAttributes = Folder;
  root->isOpen = 1;
  FileNode *current = addNode(root, "docs", Folder);
  addNode(root, "top.txt");
  addNode(current, ".", Folder);
  addNode(current, "notes.txt");
  addNode(current, "tool.exe");
  addNode(current, "inner", Folder);
  // The folder pane starts at the root node and shows it as a row; the content pane starts at the
  // first child, so the folder current is not among its own rows.
  record.folderPane.topNode = root;
  record.contentPane.topNode = current->firstChild;

  createPanes(&record);
  // docs is closed, so inner does not appear in the folder pane, and top.txt is left out there as
  // a file. In the content pane the pattern *.txt leaves notes.txt alone.
  struct Expected {
    ListPane *pane;
    int listId, headerId;
    std::vector<std::string> rows;
  } panes[] = {
      {&record.folderPane, 3, 2, {"C:\\", "docs"}},
      {&record.contentPane, 6, 5, {"notes.txt"}},
  };
  for (const Expected &e : panes) {
    SCOPED_TRACE(e.listId);
    HWND list = e.pane->listBox;
    ASSERT_NE(list, nullptr);
    char cls[32];
    GetClassNameA(list, cls, sizeof cls);
    EXPECT_STREQ(cls, "ListBox");
    EXPECT_EQ(GetParent(list), parent);
    EXPECT_EQ(GetDlgCtrlID(list), e.listId);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(list, GWL_STYLE)) & ListStyle, ListStyle);
    // The list keeps a plain pointer to its pane, so the pane must stay at the same address as
    // long as the list exists.
    EXPECT_EQ(GetWindowLongPtrA(list, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(e.pane));
    EXPECT_EQ(GetWindowLongPtrA(list, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(paneListProc));
    EXPECT_EQ(HFONT(SendMessageA(list, WM_GETFONT, 0, 0)), app.listFont);
    EXPECT_EQ(rowNames(list), e.rows);
    ASSERT_NE(e.pane->header, nullptr);
    EXPECT_EQ(GetDlgCtrlID(e.pane->header), e.headerId);
    for (int i = 0; i < ColumnCount; ++i) EXPECT_EQ(headerWidth(e.pane->header, i), e.pane->columnWidth[i]) << i;
  }
  // The kept procedure is the list box class's own: a fresh list box has it.
  HWND fresh = CreateWindowExA(0, "ListBox", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(app.listBoxProc), GetWindowLongPtrA(fresh, GWLP_WNDPROC));
  // The subclassed list still behaves as a list box.
  EXPECT_EQ(SendMessageA(record.contentPane.listBox, LB_GETCOUNT, 0, 0), 1);

  const int blank = app.spaceExtent.cx;
  EXPECT_EQ(record.contentPane.columnWidth[0], 16 + 3 * blank);
  // The deepest folder row is docs at depth 1: one indent of 19 pixels and 13 more, then the three
  // blanks.
  EXPECT_EQ(record.folderPane.columnWidth[0], 19 + 13 + 3 * blank);
  for (int c = 2; c < ColumnCount; ++c) EXPECT_EQ(record.folderPane.columnWidth[c], 0) << c;
}

TEST_F(Creation, TheListMetricsAreMeasuredOnceForTheFirstPaneOfTheProcess) {
  char formatted[16];
  // Formats 1000 by the user's locale, so the test expects whatever separator that locale gives.
  // The count returned includes the terminating null.
  int count = GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1000", nullptr, formatted, sizeof formatted);
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, app.listFont);
  // Measures one blank in the list font by a separate call, before createPanes runs, so that the
  // stored extent has an independent value to match.
  SIZE blank;
  GetTextExtentPoint32A(dc, " ", 1, &blank);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);

  createPanes(&record);
  EXPECT_EQ(app.listMetricsMeasured, 1);
  EXPECT_EQ(app.spaceExtent.cx, blank.cx);
  EXPECT_EQ(app.spaceExtent.cy, blank.cy);
  EXPECT_GT(blank.cx, 0);
  EXPECT_EQ(app.thousandsSeparator, thousandsSeparatorOf(formatted, count)) << formatted;

  // Later panes, also of later windows, take no new measurement.
  app.spaceExtent.cx = 7;
  app.thousandsSeparator = '#';
  BrowserWindow second{};
  second.window = parent;
  second.folderPane.treeMode = 1;
  createPanes(&second);
  EXPECT_EQ(app.spaceExtent.cx, 7);
  EXPECT_EQ(app.thousandsSeparator, '#');
}

// A pane without a top node still gets its list and a header with every item, so that later code
// finds both windows; the items just have no width.
TEST_F(Creation, PanesWithoutATopNodeStayEmptyWithHeadersOfNoWidth) {
  createPanes(&record);
  for (ListPane *pane : {&record.folderPane, &record.contentPane}) {
    EXPECT_EQ(SendMessageA(pane->listBox, LB_GETCOUNT, 0, 0), 0);
    ASSERT_NE(pane->header, nullptr);
    EXPECT_EQ(SendMessageA(pane->header, HDM_GETITEMCOUNT, 0, 0), ColumnCount);
    for (int i = 0; i < ColumnCount; ++i) EXPECT_EQ(headerWidth(pane->header, i), 0) << i;
  }
}

TEST_F(Creation, TheMeasurementPrecedesTheFirstWidths) {
  FileNode *root = &record.volume.top;
  strcpy(root->find.cFileName, "C:\\");
  root->find.dwFileAttributes = Folder;
  record.folderPane.topNode = root;
  ListPane pane{};
  pane.treeMode = 1;
  pane.topNode = root;
  // Creates one pane directly, with 3 as the list's id and 2 as the header's, in a process where
  // no blank has been measured yet.
  createPane(parent, &pane, 3, 2, nullptr, 0x1F);
  ASSERT_GT(app.spaceExtent.cx, 0);
  // The closed root is the only row, at depth 0, so there is no indent: 13 pixels and three
  // blanks. Had the widths come before the measurement, the blank would still have been 0 and the
  // column too narrow.
  EXPECT_EQ(pane.columnWidth[0], 13 + 3 * app.spaceExtent.cx);
}

}  // namespace
