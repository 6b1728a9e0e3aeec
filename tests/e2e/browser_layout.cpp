// The layout of a browser window: the divider dragged, cancelled and split, Tab between the
// panes, and the content pane's header dragged and fitted.
#include <algorithm>
#include <map>

#include "browser_scenario.h"
#include "support/png_image.h"

namespace {

using namespace browser_scenario;

class BrowserLayout : public testing::Test {
 protected:
  void SetUp() override {
    run.folder("f");
    run.folder("f/sub");
    run.file("f/a-rather-long-file-name.txt", "12345");
    run.file("f/b.txt");
  }

  static const DumpedWindow &list(const WindowDump &dump, int id) { return window(dump, "ListBox", id); }
  static int width(const DumpedWindow &w) { return w.width(); }

  // Geometry from a first run: the screen x of the divider's middle and a y inside the lists.
  void measure() {
    auto dumps = run.play("C:\\f", {"dump"});
    ASSERT_EQ(dumps.size(), 1u);
    const DumpedWindow &folders = list(dumps[0], FolderList);
    ASSERT_GT(width(folders), 0);
    left = folders.rect.left;
    dividerX = left + 300;
    y = folders.rect.top + 200;
    browserLeft = window(dumps[0], "QRV_Tree", -1).rect.left;
    browserRight = window(dumps[0], "QRV_Tree", -1).rect.right;
  }
  std::string at(int x) const { return std::to_string(x) + " " + std::to_string(y); }

  BrowserRun run;
  int left = 0, dividerX = 0, y = 0, browserLeft = 0, browserRight = 0;
};

TEST_F(BrowserLayout, TheDividerStartsAt300AndFollowsADrag) {
  auto first = run.play("C:\\f", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(width(list(first[0], FolderList)), 298);
  EXPECT_EQ(list(first[0], ContentList).rect.left, list(first[0], FolderList).rect.left + 303);
  measure();
  auto dumps = run.play("C:\\f", {"down " + at(dividerX), "move " + at(dividerX + 60), "move " + at(dividerX + 100),
                                  "up " + at(dividerX + 100), "dump", "move " + at(dividerX + 200), "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  for (const WindowDump &dump : dumps) {
    EXPECT_EQ(width(list(dump, FolderList)), 398);
    EXPECT_EQ(list(dump, ContentList).rect.left, left + 403);
    EXPECT_EQ(window(dump, "SysHeader32", ContentHeader).rect.left, left + 403);
  }
}

TEST_F(BrowserLayout, EscapeDuringADragPutsTheDividerBack) {
  measure();
  auto dumps = run.play("C:\\f", {"down " + at(dividerX), "move " + at(dividerX - 150), "dump", "key ESCAPE", "dump",
                                  "move " + at(dividerX + 50), "up " + at(dividerX + 50), "dump"});
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(width(list(dumps[0], FolderList)), 148);
  EXPECT_EQ(width(list(dumps[1], FolderList)), 298);
  // The drag is over: later moves leave the divider alone.
  EXPECT_EQ(width(list(dumps[2], FolderList)), 298);
}

TEST_F(BrowserLayout, ADragBeyondTheRightEdgeOrLeftOfTheWindowKeepsTheLastValidPlace) {
  measure();
  auto dumps = run.play("C:\\f", {"down " + at(dividerX), "move " + at(dividerX + 40), "move " + at(browserRight + 30),
                                  "dump", "move " + at(browserLeft - 20), "up " + at(browserLeft - 20), "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(width(list(dumps[0], FolderList)), 338);
  EXPECT_EQ(width(list(dumps[1], FolderList)), 338);
}

TEST_F(BrowserLayout, SplitDragsTheDividerWithoutAClickUntilTheNextClick) {
  measure();
  auto dumps = run.play("C:\\f", {"key alt+v", "type l", "move " + at(dividerX - 100), "dump", "click " + at(dividerX - 100),
                                  "move " + at(dividerX + 100), "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(width(list(dumps[0], FolderList)), 198);
  EXPECT_EQ(width(list(dumps[1], FolderList)), 198);
}

// The client width of a window whose lists were laid out by the program: the content list ends
// one pixel past the client area's right edge.
int clientWidthOf(const WindowDump &dump) {
  return window(dump, "ListBox", ContentList).rect.right - window(dump, "ListBox", FolderList).rect.left - 1;
}

// Script lines in order, each group's lines after the previous group's.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> groups) {
  std::vector<std::string> out;
  for (const auto &group : groups) out.insert(out.end(), group.begin(), group.end());
  return out;
}

TEST_F(BrowserLayout, ARestoredFirstWindowShowsBothPanesAndKeepsAPlacedDivider) {
  measure();
  // Alt+- opens the maximised window's system menu: R restores it, X maximises it again.
  const std::vector<std::string> restore = {"key alt+SUBTRACT", "type r"}, maximise = {"key alt+SUBTRACT", "type x"};
  auto unmoved = run.play("C:\\f", joined({restore, {"dump"}, maximise, {"dump"}}));
  ASSERT_EQ(unmoved.size(), 2u);
  int client = clientWidthOf(unmoved[0]);
  ASSERT_GT(client, 200);
  ASSERT_LT(client, 600);
  // A divider the user never moved stands in the middle of a window too narrow for 300 pixels,
  // and at 300 again once the window is large.
  const DumpedWindow &folders = list(unmoved[0], FolderList);
  EXPECT_EQ(width(folders), client / 2 - 2);
  EXPECT_EQ(list(unmoved[0], ContentList).rect.left, folders.rect.left + client / 2 + 3);
  EXPECT_EQ(width(list(unmoved[1], FolderList)), 298);

  // A divider dragged beyond the restored width stays at the restored window's right edge, where
  // the mouse reaches it, and goes back to where it was once the window is large again.
  int restoredLeft = folders.rect.left, restoredY = folders.rect.top + 100;
  auto restoredAt = [&](int x) { return std::to_string(restoredLeft + x) + " " + std::to_string(restoredY); };
  auto moved = run.play(
      "C:\\f", joined({{"down " + at(dividerX), "move " + at(dividerX + 400), "up " + at(dividerX + 400)}, restore,
                        {"dump"}, maximise, {"dump"}, restore,
                        {"down " + restoredAt(client - 1), "move " + restoredAt(100), "up " + restoredAt(100), "dump"}}));
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(width(list(moved[0], FolderList)), client - 3);
  EXPECT_EQ(width(list(moved[1], FolderList)), 698);
  EXPECT_EQ(width(list(moved[2], FolderList)), 98);
}

TEST_F(BrowserLayout, TabMovesTheFocusBetweenThePanes) {
  auto dumps = run.play("C:\\f", {"dump", "key TAB", "dump", "key TAB", "dump"});
  ASSERT_EQ(dumps.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    bool inFolders = i != 1;
    EXPECT_EQ(list(dumps[i], FolderList).has("focus"), inFolders) << i;
    EXPECT_EQ(list(dumps[i], ContentList).has("focus"), !inFolders) << i;
  }
}

TEST_F(BrowserLayout, TheSelectedRowIsHighlightedOnlyWhileItsPaneHasTheFocus) {
  auto dumps = run.play("C:\\f", {"dump", "shot folders", "key TAB", "key DOWN", "shot content"});
  ASSERT_EQ(dumps.size(), 1u);
  testing_support::Image folders, content;
  ASSERT_TRUE(testing_support::readPng(run.session.shotPath("folders"), folders));
  ASSERT_TRUE(testing_support::readPng(run.session.shotPath("content"), content));
  // Row 1 of the folder pane is f, the current folder; row 0 of the content pane is ".".
  const DumpedWindow &folderList = list(dumps[0], FolderList), &contentList = list(dumps[0], ContentList);
  int folderY = folderList.rect.top + RowHeight + RowHeight / 2, contentY = contentList.rect.top + RowHeight / 2;
  const COLORREF darkBlue = RGB(0, 0, 128), white = RGB(255, 255, 255);
  // The row's background is the colour of most of a stretch of it: a single probe could
  // land on a letter, and where the letters fall depends on the widths of today's dates.
  auto background = [](const testing_support::Image &shot, int left, int right, int y) {
    std::map<COLORREF, int> counts;
    for (int x = left; x < right; ++x) ++counts[shot.at(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })->first;
  };
  int folderLeft = folderList.rect.left + 120, folderRight = folderList.rect.right - 30;
  int contentLeft = contentList.rect.left + 30, contentRight = contentList.rect.right - 30;
  EXPECT_EQ(background(folders, folderLeft, folderRight, folderY), darkBlue);
  EXPECT_EQ(background(folders, contentLeft, contentRight, contentY), white);
  EXPECT_EQ(background(content, folderLeft, folderRight, folderY), white);
  EXPECT_EQ(background(content, contentLeft, contentRight, contentY), darkBlue);
  // The focused folder row shows the open folder, the unfocused one the closed folder.
  int glyphLeft = folderList.rect.left + 19, changed = 0;
  for (int x = glyphLeft; x < glyphLeft + 16; ++x)
    for (int y = folderY - RowHeight / 2; y < folderY + RowHeight / 2; ++y)
      if (folders.at(x, y) != content.at(x, y)) ++changed;
  EXPECT_GT(changed, 10);
}

TEST_F(BrowserLayout, AHeaderDividerDraggedWidensItsColumnAndFittingTakesItBack) {
  auto first = run.play("C:\\f", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  const DumpedWindow &h = window(first[0], "SysHeader32", ContentHeader);
  int name = headerWidth(first[0], ContentHeader, 1);
  int size = headerWidth(first[0], ContentHeader, 2);
  ASSERT_GT(name, 0);
  int edge = h.rect.left + headerWidth(first[0], ContentHeader, 0) + name - 1;
  int hy = (h.rect.top + h.rect.bottom) / 2;
  auto point = [&](int x) { return std::to_string(x) + " " + std::to_string(hy); };
  std::vector<std::string> drag = {"down " + point(edge), "move " + point(edge + 10), "move " + point(edge + 30),
                                   "up " + point(edge + 30), "dump"};
  std::vector<std::string> fitByDoubleClick = drag, refitByKey = drag;
  fitByDoubleClick.insert(fitByDoubleClick.end(), {"dblclick " + point(edge + 30), "dump"});
  // Ctrl+keypad-plus fits the columns of the focused pane: the content pane after Tab.
  refitByKey.insert(refitByKey.end(), {"key TAB", "key ctrl+ADD", "dump"});
  for (const auto &script : {fitByDoubleClick, refitByKey}) {
    auto dumps = run.play("C:\\f", script);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(headerWidth(dumps[0], ContentHeader, 1), name + 30);
    EXPECT_EQ(headerWidth(dumps[0], ContentHeader, 2), size);
    EXPECT_EQ(headerWidth(dumps[1], ContentHeader, 1), name);
    EXPECT_EQ(headerWidth(dumps[1], ContentHeader, 2), size);
  }
}

}  // namespace
