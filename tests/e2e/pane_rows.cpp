// The rows of a browser window's panes as the program draws them: the values of the content
// pane's cells, and the focused row's colours and glyph in the folder pane.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <regex>

#include "browser_scenario.h"
#include "support/png_image.h"

namespace {

using namespace browser_scenario;
using testing_support::Image;

constexpr COLORREF DarkBlue = RGB(0, 0, 128);
constexpr COLORREF White = RGB(255, 255, 255);

class PaneRows : public testing::Test {
 protected:
  BrowserRun run;
};

TEST_F(PaneRows, TheContentPaneShowsEveryValueInItsColumn) {
  run.folder("s");
  run.folder("s/dir");
  run.file("s/notes.txt", "hello");
  run.file("s/.hidden");
  run.file("s/big.bin");
  ASSERT_EQ(truncate(run.onDisk("s/big.bin").c_str(), 1234567), 0);  // no blocks: a sparse file
  ASSERT_EQ(link(run.onDisk("s/notes.txt").c_str(), run.onDisk("s/second name.txt").c_str()), 0);

  auto dumps = run.play("C:\\s", {"dump"});
  ASSERT_EQ(dumps.size(), 1u);
  std::map<std::string, Names> byName;
  for (const Names &row : rows(dumps[0], ContentList)) byName[row[0]] = row;
  ASSERT_EQ(byName.size(), 7u);

  // name | size | three times | index | links | thirteen attribute slots
  const std::regex time(R"(\d{1,2}/\d{1,2}/\d{4}  \d{1,2}:\d\d:\d\d [AP]M)");
  struct Expected {
    const char *name;
    const char *size;
    const char *links;
    std::map<int, std::string> letters;  // slot: letter; every other slot is blank
  } expected[] = {
      {"big.bin", "1,234,567", "1", {{9, "P"}}},
      {"notes.txt", "5", "2", {{0, "N"}}},
      {".hidden", "0", "1", {{2, "H"}}},
      {"dir", "0", "2", {{6, "D"}}},
  };
  for (const Expected &e : expected) {
    SCOPED_TRACE(e.name);
    const Names &row = byName[e.name];
    ASSERT_EQ(row.size(), 7u + 13u);
    EXPECT_EQ(row[1], e.size);
    for (int t = 2; t <= 4; ++t) EXPECT_TRUE(std::regex_match(row[t], time)) << row[t];
    struct stat st;
    ASSERT_EQ(stat(run.onDisk(std::string("s/") + e.name).c_str(), &st), 0);
    char index[24];
    std::snprintf(index, sizeof index, "%llX", static_cast<unsigned long long>(st.st_ino));
    EXPECT_EQ(row[5], index);
    EXPECT_EQ(row[6], e.links);
    for (int slot = 0; slot < 13; ++slot) {
      auto letter = e.letters.find(slot);
      EXPECT_EQ(row[7 + slot], letter == e.letters.end() ? " " : letter->second) << "slot " << slot;
    }
  }
  // The folder pane shows names only.
  for (const Names &row : rows(dumps[0], FolderList)) EXPECT_EQ(row.size(), 1u) << row[0];
}

// The thousands separator is the user's locale's, taken once when the first pane is made.
TEST(PaneSizes, TheSizesAreGroupedAsTheUsersLocaleGroupsThem) {
  struct Case {
    const char *locale;
    const char *size;
  } cases[] = {
      {"C.UTF-8", "1,234,567"},
      {"de_DE.UTF-8", "1.234.567"},
      {"fr_FR.UTF-8", "1 234 567"},  // a no-break space in the locale, a blank here
  };
  for (const Case &c : cases) {
    BrowserRun run;
    run.folder("s");
    run.file("s/big.bin");
    ASSERT_EQ(truncate(run.onDisk("s/big.bin").c_str(), 1234567), 0);
    run.session.environment.push_back(std::string("LC_ALL=") + c.locale);
    auto dumps = run.play("C:\\s", {"dump"});
    ASSERT_EQ(dumps.size(), 1u);
    Names sizes;
    for (const Names &row : rows(dumps[0], ContentList))
      if (row[0] == "big.bin") sizes.push_back(row[1]);
    EXPECT_EQ(sizes, Names{c.size}) << c.locale;
  }
}

// The focused row of the folder pane is white on dark blue with the open folder; when the
// pane loses the focus the row shows the closed folder on the window colour.
TEST_F(PaneRows, TheFocusedFolderRowShowsTheOpenFolderInTheHighlight) {
  run.folder("shelf");
  run.file("shelf/a.txt");
  auto dumps = run.play("C:\\shelf", {"dump", "shot focused", "key TAB", "dump", "shot left"});
  ASSERT_EQ(dumps.size(), 2u);
  ASSERT_EQ(selection(dumps[0], FolderList), 1);
  ASSERT_TRUE(window(dumps[0], "ListBox", FolderList).has("focus"));
  ASSERT_TRUE(window(dumps[1], "ListBox", ContentList).has("focus"));
  Image focused, left;
  ASSERT_TRUE(testing_support::readPng(run.session.shotPath("focused"), focused));
  ASSERT_TRUE(testing_support::readPng(run.session.shotPath("left"), left));

  const RECT list = window(dumps[0], "ListBox", FolderList).rect;
  const int top = list.top + RowHeight;  // row 1: the folder shelf, one level deep
  const int glyph = list.left + 19;
  const int right = list.right - 17;  // left of the scroll bar
  int differing = 0;
  for (int y = top; y < top + RowHeight; ++y) {
    for (int x : {glyph - 2, glyph - 1, right})
      EXPECT_EQ(focused.at(x, y), DarkBlue) << x << "," << y;
    EXPECT_EQ(left.at(right, y), White) << y;
    for (int x = glyph; x < glyph + 16; ++x) differing += focused.at(x, y) != left.at(x, y);
  }
  EXPECT_GT(differing, 20) << "the open folder becomes the closed one";
  int whiteText = 0, blackText = 0;
  for (int y = top; y < top + RowHeight; ++y)
    for (int x = glyph + 20; x < right; ++x) {
      whiteText += focused.at(x, y) == White;
      blackText += left.at(x, y) == RGB(0, 0, 0);
    }
  EXPECT_GT(whiteText, 5);
  EXPECT_GT(blackText, 5);
  EXPECT_NE(focused.at(glyph - 3, top + 2), DarkBlue) << "left of the highlight lie the tree lines";
}

}  // namespace
