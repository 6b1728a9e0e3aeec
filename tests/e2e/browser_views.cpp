// The orders, column views and filters of a browser window, and a refresh after the folder
// changed outside the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "browser_scenario.h"
#include "support/live_session.h"

namespace {

using namespace browser_scenario;

// Checks the sort orders, column views and filter dialog of a browser window by driving its View
// menu with keys, then checks refreshes. The fixture fills one folder with files whose names,
// sizes and ages give a different list for each order. Check marks can be read only from a dump
// taken while the menu is open, so scripts open it again after a command and then leave it with
// two ESCAPE keys. The last two tests build their own runs: one changes the disk while the program
// is running, the other uses a shell window.
class BrowserViews : public testing::Test {
 protected:
  void SetUp() override {
    run.folder("s");
    run.folder("s/dir");
    struct Entry {
      const char *name;
      size_t size;
      int age;  // seconds before now
    };
    // By size this gives Makefile 5000, b.c 300, a.h 10, zed.c 1; by date, newest first, a.h,
    // zed.c, Makefile, b.c. The ages lie far enough apart that a slow run cannot swap them.
    for (Entry e : {Entry{"b.c", 300, 4000}, Entry{"a.h", 10, 100}, Entry{"Makefile", 5000, 3000}, Entry{"zed.c", 1, 2000}}) {
      std::string path = std::string("s/") + e.name;
      run.file(path, std::string(e.size, 'x'));
      struct timespec times[2];
      times[0].tv_sec = times[1].tv_sec = time(nullptr) - e.age;
      times[0].tv_nsec = times[1].tv_nsec = 0;
      // Has to come after the file is written, because writing sets the modification time to now.
      utimensat(AT_FDCWD, run.onDisk(path).c_str(), times, 0);
    }
    // Empty and left with its creation time, so it is last by size and first by date.
    run.file("s/.hidden");
  }

  BrowserRun run;
};

TEST_F(BrowserViews, EachSortOrderReordersTheFolderAndTakesTheCheckMark) {
  struct Case {
    const char *mnemonic;
    const char *item;
    Names order;
  };
  // These lead the list in each of the four orders; only the files behind them move.
  const Names first = {".", "..", "dir"};
  // Name is the order at the start, so it comes last here: each case then has to change the list,
  // and Name has to bring its order back.
  std::vector<Case> cases = {
      {"b", "Sort &by Type", {"Makefile", "b.c", "zed.c", "a.h", ".hidden"}},
      {"z", "Sort by Si&ze", {"Makefile", "b.c", "a.h", "zed.c", ".hidden"}},
      {"d", "Sort by &Date", {".hidden", "a.h", "zed.c", "Makefile", "b.c"}},
      {"s", "&Sort by Name", {".hidden", "a.h", "b.c", "Makefile", "zed.c"}},
  };
  std::vector<std::string> script = {"key alt+v", "dump", "key ESCAPE", "key ESCAPE"};
  // The mnemonic runs the command and closes the menu; the second alt+v opens it again, so one
  // dump holds both the new list and the new mark.
  for (const Case &c : cases)
    for (std::string line : {std::string("key alt+v"), std::string("type ") + c.mnemonic, std::string("key alt+v"),
                             std::string("dump"), std::string("key ESCAPE"), std::string("key ESCAPE")})
      script.push_back(line);
  auto dumps = run.play("C:\\s", script);
  // One dump before any command plus one for each case, hence dumps[i + 1] below.
  ASSERT_EQ(dumps.size(), cases.size() + 1);
  EXPECT_TRUE(checkedInMenu(dumps[0], "&Sort by Name"));
  EXPECT_TRUE(checkedInMenu(dumps[0], "&All File Details"));
  for (size_t i = 0; i < cases.size(); ++i) {
    const WindowDump &dump = dumps[i + 1];
    Names expected = first;
    expected.insert(expected.end(), cases[i].order.begin(), cases[i].order.end());
    EXPECT_EQ(names(dump, ContentList), expected) << cases[i].item;
    // Comparing addresses is true for the case itself alone, so exactly one of the four items may
    // be checked.
    for (const Case &other : cases) EXPECT_EQ(checkedInMenu(dump, other.item), &other == &cases[i]) << cases[i].item;
    EXPECT_EQ(caption(dump), "C:\\s") << cases[i].item;
  }
}

TEST_F(BrowserViews, NameAllDetailsAndRefitSwitchTheColumnsOfTheFocusedPane) {
  // TAB moves the focus from the folder pane to the content pane, which the View commands then act
  // on. The dumps are: at first, after Name, with the menu open, after All File Details, after the
  // refit.
  auto dumps = run.play("C:\\s", {"dump", "key TAB", "key alt+v", "type n", "dump", "key alt+v", "dump", "key ESCAPE",
                                  "key ESCAPE", "key alt+v", "type a", "dump", "key ctrl+ADD", "dump"});
  ASSERT_EQ(dumps.size(), 5u);
  // A name that is not listed gives an empty row, which fails the comparisons below.
  auto rowOf = [](const WindowDump &dump, const std::string &name) {
    for (const Names &row : rows(dump, ContentList))
      if (row[0] == name) return row;
    return Names{};
  };
  // The details at first: name, size, three times, index, links, attributes.
  std::vector<std::string> details = rowOf(dumps[0], "Makefile");
  ASSERT_GE(details.size(), 8u);
  std::string digits;
  // Drops a thousands separator, whatever the locale uses. In "5,000" the second character is the
  // comma, so commas are skipped and "5000" is left; a text of four characters has no separator
  // and is kept whole.
  for (char ch : details[1])
    if (ch != details[1][1] || details[1].size() == 4) digits += ch;
  EXPECT_EQ(digits, "5000") << details[1];
  EXPECT_GT(headerWidth(dumps[0], ContentHeader, 2), 0);
  // Name: the names alone, the detail columns 0 pixels wide, the mark on Name.
  EXPECT_EQ(rowOf(dumps[1], "Makefile"), (Names{"Makefile"}));
  // headerWidth() gives -1 for an item that is not dumped, so 0 also shows that the column is
  // still there.
  for (int column = 2; column <= 9; ++column) EXPECT_EQ(headerWidth(dumps[1], ContentHeader, column), 0) << column;
  EXPECT_TRUE(checkedInMenu(dumps[2], "&Name"));
  EXPECT_FALSE(checkedInMenu(dumps[2], "&All File Details"));
  // All File Details brings every detail back.
  EXPECT_EQ(rowOf(dumps[3], "Makefile"), details);
  EXPECT_EQ(headerWidth(dumps[3], ContentHeader, 2), headerWidth(dumps[0], ContentHeader, 2));
  // The folder pane was never touched: only names.
  for (const WindowDump &dump : dumps)
    for (const Names &row : rows(dump, FolderList)) EXPECT_EQ(row.size(), 1u) << row[0];
  EXPECT_EQ(rowOf(dumps[4], "Makefile"), details);
}

TEST_F(BrowserViews, TheFilterDialogNarrowsTheContentPaneAndCancelKeepsTheFilter) {
  // The dumps are: dialog opened, "*.c" accepted, "*" accepted with two boxes switched, dialog
  // reopened, dialog cancelled. The second visit finds "*.c" in the field, and four BACK keys are
  // enough to empty it.
  auto dumps = run.play("C:\\s", {"key alt+v", "type .", "dump", "key BACK", "type *.c", "key RETURN", "dump",
                                  "key alt+v", "type .", "key BACK", "key BACK", "key BACK", "key BACK", "type *", "key alt+d", "key alt+s", "key RETURN", "dump",
                                  "key alt+v", "type .", "dump", "key BACK", "type z*", "key alt+d", "key ESCAPE", "dump"});
  ASSERT_EQ(dumps.size(), 5u);
  // The dialog opens on the window's filter: "*" and every kind.
  const DumpedWindow *pattern = dumps[0].find("Edit", 1000);
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->text, "*");
  for (int box = 1001; box <= 1005; ++box) {
    const DumpedWindow *check = dumps[0].find("Button", box);
    ASSERT_NE(check, nullptr) << box;
    ASSERT_FALSE(check->details.empty()) << box;
    EXPECT_NE(check->details[0].find("[x]"), std::string::npos) << box;
  }
  // The pattern hides folders that do not match it as well as files.
  EXPECT_EQ(names(dumps[1], ContentList), (Names{"b.c", "zed.c"}));
  // No folders, no hidden entries.
  EXPECT_EQ(names(dumps[2], ContentList), (Names{"a.h", "b.c", "Makefile", "zed.c"}));
  // Reopened, the dialog shows the filter in force; Cancel leaves it.
  const DumpedWindow *again = dumps[3].find("Edit", 1000);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->text, "*");
  const DumpedWindow *directories = dumps[3].find("Button", 1001);
  ASSERT_NE(directories, nullptr);
  ASSERT_FALSE(directories->details.empty());
  EXPECT_NE(directories->details[0].find("[ ]"), std::string::npos);
  // Had Cancel let "z*" through, only names beginning with z could remain.
  EXPECT_EQ(names(dumps[4], ContentList), (Names{"a.h", "b.c", "Makefile", "zed.c"}));
  // The filter is for the content pane alone; the tree keeps its rows.
  EXPECT_EQ(itemCount(dumps[4], FolderList), itemCount(dumps[0], FolderList));
}

TEST(BrowserRefresh, F5ShowsWhatChangedOutsideAndKeepsTheFolder) {
  BrowserRun run;
  run.folder("w");
  run.folder("w/keep");
  run.file("w/old.txt");
  run.file("w/stays.txt");
  // play() hands over its whole script at once, so changing the disk between two dumps takes a
  // live session.
  testing_support::LiveSession live(run.session);
  ASSERT_TRUE(live.start("C:\\w"));
  WindowDump before = live.dump();
  run.file("w/new.txt");
  run.folder("w/fresh");
  ASSERT_EQ(unlink(run.onDisk("w/old.txt").c_str()), 0);
  WindowDump unrefreshed = live.dump();
  live.send("key F5");
  WindowDump after = live.dump();
  EXPECT_EQ(live.finish(), 0);
  EXPECT_EQ(names(before, ContentList), (Names{".", "..", "keep", "old.txt", "stays.txt"}));
  // Nothing changes in the window before F5, so the new listing below is the work of the refresh.
  EXPECT_EQ(names(unrefreshed, ContentList), names(before, ContentList));
  EXPECT_EQ(caption(after), "C:\\w");
  EXPECT_EQ(names(after, ContentList), (Names{".", "..", "fresh", "keep", "new.txt", "stays.txt"}));
  EXPECT_EQ(folders(after), (Names{"w", "fresh", "keep"}));
  EXPECT_EQ(selection(after, FolderList), 1);
}

TEST(BrowserShellWindow, RefreshesAndSortsLikeADiskWindow) {
  BrowserRun run(true);
  run.folder("w");
  run.folder("w/sub");
  // The larger file has the later name, so sorting by size must turn the two around.
  run.file("w/z.txt", std::string(900, 'x'));
  run.file("w/a.txt", "x");
  // A fixed screen point, not one read from a dump: it has to be changed when the drive bar or its
  // first button moves.
  const char *shellButton = "click 27 81";
  auto dumps = run.play("C:\\w", {shellButton, "dump", "key F5", "dump", "key alt+v", "type z", "dump"});
  ASSERT_EQ(dumps.size(), 3u);
  for (const WindowDump &dump : dumps) {
    // The shell window is the new, active one: the first in the dump.
    EXPECT_EQ(caption(dump), "C:\\w");
    Names tree = names(dump, FolderList);
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0], "Desktop");
    ASSERT_GE(selection(dump, FolderList), 0);
    // The row is found through the selection, which is asserted to be at least 0 first, since -1
    // would index outside the vector.
    EXPECT_EQ(tree[size_t(selection(dump, FolderList))], "w");
  }
  // A shell window lists no "." or "..".
  EXPECT_EQ(names(dumps[0], ContentList), (Names{"sub", "a.txt", "z.txt"}));
  EXPECT_EQ(names(dumps[1], ContentList), (Names{"sub", "a.txt", "z.txt"}));
  EXPECT_EQ(names(dumps[2], ContentList), (Names{"sub", "z.txt", "a.txt"}));
}

}  // namespace
