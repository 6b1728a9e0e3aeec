// Browsing with mouse and keyboard: a window on a deep path, folders unfolded, folded and
// entered from both panes, "." and "..".
#include "browser_scenario.h"

namespace {

using namespace browser_scenario;

// Plays short scripts of clicks and keys against a small folder tree and checks the caption, the
// folder rows, the selected row and the content rows in each dump. Every play() is a run of its
// own that begins at its start path. A test that needs to click first makes a run that only dumps,
// turns row numbers into screen points with rowPoint(), and then plays the real script. Those
// points hold only while both runs lay the window out alike, so the start path is the same in
// both.
class BrowserNavigation : public testing::Test {
 protected:
  void SetUp() override {
    // Parents come before their children, so each folder is made inside one that exists. The shape
    // lets a fold be told by its depth: folding c hides only d and e, folding b hides c, d, e and
    // sib.
    for (const char *folder : {"a", "a/b", "a/b/c", "a/b/c/d", "a/b/c/e", "a/b/sib", "a/other"}) run.folder(folder);
    run.file("top.txt");
    run.file("a/b/c/file.txt", "twelve bytes");
    run.file("a/b/c/d/inner.txt");
  }

  BrowserRun run;
};

TEST_F(BrowserNavigation, ANewWindowOnADeepPathShowsThePathUnfoldedAndEntered) {
  auto dumps = run.play("C:\\a\\b\\c", {"dump"});
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(dumps.size(), 1u);
  const WindowDump &dump = dumps[0];
  EXPECT_EQ(caption(dump), "C:\\a\\b\\c");
  Names tree = names(dump, FolderList);
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree[0].rfind("C:\\ - ", 0), 0u) << tree[0];
  EXPECT_EQ(folders(dump), (Names{"a", "b", "c", "d", "e", "sib", "other"}));
  // Selection counts the root's own row, which folders() drops: root 0, a 1, b 2, c 3.
  EXPECT_EQ(selection(dump, FolderList), 3);
  EXPECT_EQ(names(dump, ContentList), (Names{".", "..", "d", "e", "file.txt"}));
}

TEST_F(BrowserNavigation, AStartPathWithoutADriveIsAFolderOfTheCurrentDrive) {
  // Both slash styles must end in the same caption, with the drive added and backslashes between
  // the folders.
  for (const char *path : {"/a/b/c", "\\a\\b\\c"}) {
    auto dumps = run.play(path, {"dump"});
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(caption(dumps[0]), "C:\\a\\b\\c") << path;
    EXPECT_EQ(names(dumps[0], ContentList), (Names{".", "..", "d", "e", "file.txt"})) << path;
  }
}

TEST_F(BrowserNavigation, DoubleClicksInTheFolderPaneFoldAndUnfoldWithoutLeavingTheFolder) {
  auto first = run.play("C:\\a\\b\\c", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  // Row 2 is b, after the root and a. Rows above a folded folder do not move, so the same point
  // serves both double clicks.
  std::string bRow = rowPoint(first[0], FolderList, 2);
  auto dumps = run.play("C:\\a\\b\\c", {"dblclick " + bRow, "dump", "dblclick " + bRow, "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  // The first click enters b; the double click folds it, b's subtree leaves the tree.
  EXPECT_EQ(caption(dumps[0]), "C:\\a\\b");
  EXPECT_EQ(folders(dumps[0]), (Names{"a", "b", "other"}));
  EXPECT_EQ(selection(dumps[0], FolderList), 2);
  EXPECT_EQ(names(dumps[0], ContentList), (Names{".", "..", "c", "sib"}));
  // Unfolded again, c comes back as it was, open with its own folders.
  EXPECT_EQ(caption(dumps[1]), "C:\\a\\b");
  EXPECT_EQ(folders(dumps[1]), (Names{"a", "b", "c", "d", "e", "sib", "other"}));
  // Only rows below b come and go, so its row number stays 2.
  EXPECT_EQ(selection(dumps[1], FolderList), 2);
}

TEST_F(BrowserNavigation, ADoubleClickOnAFolderInTheContentPaneEntersIt) {
  auto first = run.play("C:\\a\\b\\c", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  std::string cRow = rowPoint(first[0], FolderList, 3);
  // Rows 0 and 1 are "." and "..", so d is row 2. Folding c in the tree leaves c the current
  // folder, which keeps this point good for the second double click.
  std::string dEntry = rowPoint(first[0], ContentList, 2);
  // c folded first, so entering d must unfold c again to show d's row.
  auto dumps = run.play("C:\\a\\b\\c", {"dblclick " + cRow, "dump", "dblclick " + dEntry, "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(folders(dumps[0]), (Names{"a", "b", "c", "sib", "other"}));
  EXPECT_EQ(caption(dumps[1]), "C:\\a\\b\\c\\d");
  EXPECT_EQ(folders(dumps[1]), (Names{"a", "b", "c", "d", "e", "sib", "other"}));
  EXPECT_EQ(selection(dumps[1], FolderList), 4);
  EXPECT_EQ(names(dumps[1], ContentList), (Names{".", "..", "inner.txt"}));
}

TEST_F(BrowserNavigation, AFolderOpenInTheTreeIsEnteredFromTheContentPaneLikeAClosedOne) {
  auto first = run.play("C:\\a\\b", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  // c is open in the tree (its folders show) while b is the current folder.
  std::string bRow = rowPoint(first[0], FolderList, 2);
  std::string cRow = rowPoint(first[0], FolderList, 3);
  // Unfolding c adds rows below it only, so the point of b's row still hits b afterwards.
  auto dumps = run.play("C:\\a\\b", {"dblclick " + cRow, "click " + bRow, "dump"});
  ASSERT_EQ(dumps.size(), 1u);
  // An assertion, because the next run repeats these steps and relies on c being open while b is
  // current.
  ASSERT_EQ(folders(dumps[0]), (Names{"a", "b", "c", "d", "e", "sib", "other"}));
  std::string cEntry = rowPoint(dumps[0], ContentList, 2);
  auto entered = run.play("C:\\a\\b", {"dblclick " + cRow, "click " + bRow, "dblclick " + cEntry, "dump"});
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(caption(entered[0]), "C:\\a\\b\\c");
  EXPECT_EQ(folders(entered[0]), (Names{"a", "b", "c", "d", "e", "sib", "other"}));
  EXPECT_EQ(selection(entered[0], FolderList), 3);
  EXPECT_EQ(names(entered[0], ContentList), (Names{".", "..", "d", "e", "file.txt"}));
}

TEST_F(BrowserNavigation, DotDotLeavesForTheParentAndFoldsItWhileDotStaysPut) {
  auto first = run.play("C:\\a\\b\\c", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  // The second RETURN comes without a new click, so "." must leave the window ready to take the
  // key again. The point of ".." comes from the first dump and stays right because the listing has
  // not changed.
  auto dumps = run.play("C:\\a\\b\\c", {"click " + rowPoint(first[0], ContentList, 0), "key RETURN", "dump", "key RETURN",
                                        "dump", "click " + rowPoint(first[0], ContentList, 1), "key RETURN", "dump"});
  ASSERT_EQ(dumps.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(caption(dumps[i]), "C:\\a\\b\\c") << i;
    EXPECT_EQ(folders(dumps[i]), (Names{"a", "b", "c", "d", "e", "sib", "other"})) << i;
    EXPECT_EQ(names(dumps[i], ContentList), (Names{".", "..", "d", "e", "file.txt"})) << i;
  }
  EXPECT_EQ(caption(dumps[2]), "C:\\a\\b");
  // Leaving by ".." folds b as well, so c, d, e and sib are gone from the tree.
  EXPECT_EQ(folders(dumps[2]), (Names{"a", "b", "other"}));
  EXPECT_EQ(selection(dumps[2], FolderList), 2);
  EXPECT_EQ(names(dumps[2], ContentList), (Names{".", "..", "c", "sib"}));
}

TEST_F(BrowserNavigation, SelectingAFolderRowWithTheKeyboardEntersIt) {
  // No click comes first: the keys reach the folder pane of a new window. UP goes from c in row 3
  // to b in row 2, HOME to the root in row 0.
  auto dumps = run.play("C:\\a\\b\\c", {"key UP", "dump", "key HOME", "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(caption(dumps[0]), "C:\\a\\b");
  EXPECT_EQ(names(dumps[0], ContentList), (Names{".", "..", "c", "sib"}));
  // The root: its listing has no "." or "..".
  EXPECT_EQ(caption(dumps[1]), "C:\\");
  EXPECT_EQ(names(dumps[1], ContentList), (Names{"a", "top.txt"}));
}

TEST_F(BrowserNavigation, AStartPathThatDoesNotExistShowsTheRootAndAnEmptyContentPane) {
  auto dumps = run.play("C:\\a\\missing\\deeper", {"dump", "key F5", "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(caption(dumps[0]), "C:\\a\\missing\\deeper");
  // The tree is unfolded as far as the path exists: a is open, and no row stands for the missing
  // folders.
  EXPECT_EQ(folders(dumps[0]), (Names{"a", "b", "other"}));
  EXPECT_EQ(selection(dumps[0], FolderList), -1);
  // Not even "." and ".." are listed.
  EXPECT_EQ(itemCount(dumps[0], ContentList), 0);
  // A refresh starts again from the root, which becomes the current folder.
  EXPECT_EQ(caption(dumps[1]), "C:\\");
  EXPECT_EQ(selection(dumps[1], FolderList), 0);
  EXPECT_EQ(names(dumps[1], ContentList), (Names{"a", "top.txt"}));
}

TEST_F(BrowserNavigation, AnEmptyDriveRootListsNothingOnEveryFill) {
  // A run of its own, since the fixture's drive already has entries. Without the home folder,
  // which the constructor removes by default, the root has nothing to list.
  BrowserRun empty;
  // Made, then rebuilt by a refresh.
  auto dumps = empty.play("C:\\", {"dump", "key F5", "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  for (const WindowDump &dump : dumps) {
    EXPECT_EQ(caption(dump), "C:\\");
    EXPECT_EQ(itemCount(dump, ContentList), 0);
    // The one row is the root itself.
    EXPECT_EQ(itemCount(dump, FolderList), 1);
  }
}

}  // namespace
