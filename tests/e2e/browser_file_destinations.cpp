// Where a move or copy goes: the destination text taken absolute or relative, an existing
// folder as the place to go into, a drive root and the volume root as the entry's folder,
// and the folder pane's folder as the entry; afterwards both panes show the disk anew.
#include <sys/stat.h>

#include <algorithm>

#include "browser_scenario.h"
#include "support/headless_run.h"

namespace {

using namespace browser_scenario;
using testing_support::readFile;

bool onDisk(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The row of the list that shows `name`; -1 when none does.
int rowOf(const WindowDump &dump, int listId, const std::string &name) {
  Names all = names(dump, listId);
  auto found = std::find(all.begin(), all.end(), name);
  return found == all.end() ? -1 : int(found - all.begin());
}

// The destination dialog's text replaced by `text` and confirmed.
std::vector<std::string> destination(const std::string &text) {
  return {"key HOME", "key shift+END", "type " + text, "key RETURN"};
}

// The line of the dumped window whose text is `text`, or null.
const DumpedWindow *withText(const WindowDump &dump, const std::string &text) {
  for (const DumpedWindow &w : dump.windows())
    if (w.text == text) return &w;
  return nullptr;
}

std::string clickOn(const DumpedWindow &w) {
  return "click " + std::to_string((w.rect.left + w.rect.right) / 2) + " " + std::to_string((w.rect.top + w.rect.bottom) / 2);
}

class FileDestinations : public testing::Test {
 protected:
  void SetUp() override {
    run.folder("work");
    run.folder("work/sub");
    run.folder("dest");
    run.file("work/a.txt", "alpha");
    run.file("work/sub/inner.txt", "inner");
    run.file("top.txt", "top");
    run.session.scratch.makeFolder("d/x");
  }
  std::string onD(const std::string &path) const { return run.session.scratch / ("d/" + path); }

  BrowserRun run;
};

TEST_F(FileDestinations, TheContentPaneTakesTheTextAbsoluteOrBesideTheEntryAndGoesIntoAnExistingFolder) {
  struct Case {
    std::string start, entry, key, text;
    std::string made;  // on disk afterwards, "c/..." or "d/..."
    std::string content;
  };
  const std::vector<Case> cases = {
      {"C:\\work", "a.txt", "F8", "D:\\x", "d/x/a.txt", "alpha"},     // an existing folder: into it
      {"C:\\work", "a.txt", "F8", "D:\\y.txt", "d/y.txt", "alpha"},   // no folder: the new name
      {"C:\\work", "a.txt", "F8", "copy.txt", "c/work/copy.txt", "alpha"},  // beside the entry
      {"C:\\", "top.txt", "F8", "top2.txt", "c/top2.txt", "top"},    // beside it at the drive root
      {"C:\\", "top.txt", "F7", "dest", "c/dest/top.txt", "top"},    // a folder of the current directory
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.start + " " + c.entry + " " + c.key + " " + c.text);
    auto listed = run.play(c.start, {"dump"});
    ASSERT_EQ(listed.size(), 1u);
    int row = rowOf(listed[0], ContentList, c.entry);
    ASSERT_GE(row, 0) << testing::PrintToString(names(listed[0], ContentList));
    std::vector<std::string> script = {"click " + rowPoint(listed[0], ContentList, row), "key " + c.key, "dump"};
    for (const std::string &line : destination(c.text)) script.push_back(line);
    script.push_back("dump");
    auto dumps = run.play(c.start, script);
    ASSERT_EQ(dumps.size(), 2u);
    // The dialog starts with the entry's own path.
    const DumpedWindow *edit = dumps[0].find("Edit", 201);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text, (c.start.back() == '\\' ? c.start : c.start + "\\") + c.entry);
    EXPECT_EQ(readFile(run.session.scratch / c.made), c.content);
    EXPECT_EQ(onDisk(run.onDisk((c.start == "C:\\" ? "" : "work/") + c.entry)), c.key == "F8");
    // The window was read anew: the moved entry is gone from its list.
    EXPECT_EQ(rowOf(dumps[1], ContentList, c.entry) >= 0, c.key == "F8");
  }
}

TEST_F(FileDestinations, TheFolderPaneCopiesAndMovesTheFolderItShowsAndBothPanesShowTheResult) {
  auto listed = run.play("C:\\work", {"dump"});
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_EQ(folders(listed[0]), (Names{"dest", "work", "sub"}));
  int sub = rowOf(listed[0], FolderList, "sub"), dest = rowOf(listed[0], FolderList, "dest");
  std::vector<std::string> script = {"click " + rowPoint(listed[0], FolderList, sub), "key F8", "dump"};
  for (const std::string &line : destination("C:\\dest")) script.push_back(line);
  script.push_back("dump");
  // sub is the current folder again after the copy; moved to a name beside it.
  script.push_back("key F7");
  for (const std::string &line : destination("moved")) script.push_back(line);
  script.push_back("dump");
  script.push_back("click " + rowPoint(listed[0], FolderList, dest));
  script.push_back("dump");
  auto dumps = run.play("C:\\work", script);
  ASSERT_EQ(dumps.size(), 4u);

  const DumpedWindow *edit = dumps[0].find("Edit", 201);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text, "C:\\work\\sub");
  // Copied into the existing folder with its contents; the window still shows sub.
  EXPECT_EQ(readFile(run.onDisk("dest/sub/inner.txt")), "inner");
  EXPECT_EQ(names(dumps[1], ContentList), (Names{".", "..", "inner.txt"}));
  // Moved: the folder pane shows the new name where sub was; the current folder has gone,
  // so the window stands at the root.
  EXPECT_FALSE(onDisk(run.onDisk("work/sub")));
  EXPECT_EQ(readFile(run.onDisk("work/moved/inner.txt")), "inner");
  EXPECT_EQ(folders(dumps[2]), (Names{"dest", "work", "moved"}));
  EXPECT_EQ(names(dumps[2], ContentList), (Names{"dest", "work", "top.txt"}));
  // The copy is there in the tree when its folder is entered.
  EXPECT_EQ(names(dumps[3], ContentList), (Names{".", "..", "sub"}));
}

TEST_F(FileDestinations, TheVolumeRootTakesARelativeTextFromItselfAndTheShellRefusesTheCopyIntoItself) {
  auto listed = run.play("C:\\", {"dump"});
  ASSERT_EQ(listed.size(), 1u);
  std::vector<std::string> script = {"click " + rowPoint(listed[0], FolderList, 0), "key F8", "dump"};
  for (const std::string &line : destination("inside")) script.push_back(line);
  script.push_back("dump");
  auto dumps = run.play("C:\\", script);
  ASSERT_EQ(dumps.size(), 2u);
  const DumpedWindow *edit = dumps[0].find("Edit", 201);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text, "C:\\");
  EXPECT_NE(withText(dumps[1], "Error Copying File or Folder"), nullptr);
  EXPECT_NE(withText(dumps[1], "Cannot copy 'C:\\': The destination folder is inside the source folder."), nullptr);
  EXPECT_FALSE(onDisk(run.onDisk("inside")));
}

TEST_F(FileDestinations, AnExistingFileIsReplacedOnlyAfterTheUserSaidYes) {
  run.file("dest/a.txt", "older");
  auto listed = run.play("C:\\work", {"dump"});
  ASSERT_EQ(listed.size(), 1u);
  std::vector<std::string> copy = {"click " + rowPoint(listed[0], ContentList, rowOf(listed[0], ContentList, "a.txt")),
                                   "key F8"};
  for (const std::string &line : destination("C:\\dest")) copy.push_back(line);
  std::vector<std::string> script = copy;
  script.push_back("dump");
  script.push_back("shot replace");
  auto asked = run.play("C:\\work", script);
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_NE(withText(asked[0], "Confirm File Replace"), nullptr);
  EXPECT_NE(withText(asked[0], "This folder already contains a file named 'a.txt'."), nullptr);
  // One item: no "to all" answers.
  EXPECT_EQ(withText(asked[0], "Yes to &All"), nullptr);
  EXPECT_EQ(readFile(run.onDisk("dest/a.txt")), "older");
  for (const char *answer : {"&No", "&Yes"}) {
    script = copy;
    script.push_back(clickOn(*withText(asked[0], answer)));
    script.push_back("dump");
    auto after = run.play("C:\\work", script);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(withText(after[0], "Confirm File Replace"), nullptr);
    EXPECT_EQ(readFile(run.onDisk("dest/a.txt")), std::string(answer) == "&Yes" ? "alpha" : "older");
  }
}

TEST_F(FileDestinations, BrowseTellsItIsNotThereAndLeavesTheDialogAsItWas) {
  auto listed = run.play("C:\\work", {"dump"});
  ASSERT_EQ(listed.size(), 1u);
  std::string entry = "click " + rowPoint(listed[0], ContentList, rowOf(listed[0], ContentList, "a.txt"));
  auto opened = run.play("C:\\work", {entry, "key F8", "dump"});
  ASSERT_EQ(opened.size(), 1u);
  const DumpedWindow *browse = opened[0].find("Button", 254);
  ASSERT_NE(browse, nullptr);
  auto dumps = run.play("C:\\work", {entry, "key F8", "key END", "type .bak", clickOn(*browse), "dump", "key RETURN", "dump",
                                     "key ESCAPE"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(withText(dumps[0], "Not yet implemented"), nullptr);
  EXPECT_EQ(withText(dumps[1], "Not yet implemented"), nullptr);
  const DumpedWindow *edit = dumps[1].find("Edit", 201);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text, "C:\\work\\a.txt.bak");
  EXPECT_FALSE(onDisk(run.onDisk("work/a.txt.bak")));
}

}  // namespace
