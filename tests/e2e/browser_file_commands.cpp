// Move, copy and delete of the selected entry through the shell: the destination dialog,
// the shell's confirmation, the files on disk and the window read anew.
#include <sys/stat.h>

#include "browser_scenario.h"
#include "support/headless_run.h"
#include "support/live_session.h"

namespace {

using namespace browser_scenario;
using testing_support::readFile;

bool onDisk(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

class BrowserFileCommands : public testing::Test {
 protected:
  void SetUp() override {
    run.folder("work");
    run.folder("dest");
    run.file("work/a.txt", "alpha");
    run.file("work/b.txt", "beta");
    run.file("work/doomed.txt", "gone soon");
  }

  // Clicks the content row, gives the command and replaces the destination text.
  static std::vector<std::string> withDestination(const WindowDump &dump, int row, const std::string &key,
                                                  const std::string &text) {
    return {"click " + rowPoint(dump, ContentList, row), "key " + key, "dump", "key HOME", "key shift+END",
            "type " + text, "key RETURN"};
  }

  BrowserRun run;
};

TEST_F(BrowserFileCommands, CopyMoveAndDeleteTheSelectedEntry) {
  auto first = run.play("C:\\work", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(names(first[0], ContentList), (Names{".", "..", "a.txt", "b.txt", "doomed.txt"}));
  std::vector<std::string> script = withDestination(first[0], 2, "F8", "C:\\dest");
  for (const std::string &line : withDestination(first[0], 3, "F7", "renamed.txt")) script.push_back(line);
  // After the move the rows are ".", "..", a.txt, doomed.txt, renamed.txt.
  for (const std::string &line : std::vector<std::string>{"dump", "click " + rowPoint(first[0], ContentList, 3),
                                                          "key DELETE", "dump", "key RETURN", "dump"})
    script.push_back(line);
  auto dumps = run.play("C:\\work", script);
  ASSERT_EQ(dumps.size(), 5u);

  // The destination dialog starts with the entry's own path.
  const DumpedWindow *edit = dumps[0].find("Edit", 201);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text, "C:\\work\\a.txt");
  EXPECT_NE(dumps[0].find("#32770"), nullptr);
  // Copied into the folder named; moved to the name given, relative to the entry's folder.
  EXPECT_EQ(readFile(run.onDisk("dest/a.txt")), "alpha");
  EXPECT_EQ(readFile(run.onDisk("work/a.txt")), "alpha");
  EXPECT_EQ(readFile(run.onDisk("work/renamed.txt")), "beta");
  EXPECT_FALSE(onDisk(run.onDisk("work/b.txt")));
  EXPECT_EQ(names(dumps[2], ContentList), (Names{".", "..", "a.txt", "doomed.txt", "renamed.txt"}));
  // The delete is confirmed first.
  bool asked = false;
  for (const DumpedWindow &w : dumps[3].windows()) asked |= w.text == "Are you sure you want to delete 'doomed.txt'?";
  EXPECT_TRUE(asked);
  EXPECT_FALSE(onDisk(run.onDisk("work/doomed.txt")));
  EXPECT_EQ(names(dumps[4], ContentList), (Names{".", "..", "a.txt", "renamed.txt"}));
}

TEST_F(BrowserFileCommands, ARelativeFolderIsTakenFromTheCurrentDirectoryAndTheFolderPaneDeletesTheFolderEntered) {
  run.folder("work/sub");
  auto first = run.play("C:\\work", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(names(first[0], ContentList), (Names{".", "..", "sub", "a.txt", "b.txt", "doomed.txt"}));
  ASSERT_EQ(folders(first[0]), (Names{"dest", "work", "sub"}));
  std::vector<std::string> script = withDestination(first[0], 3, "F8", "sub");
  for (const std::string &line : std::vector<std::string>{"click " + rowPoint(first[0], FolderList, 1), "key DELETE",
                                                          "dump", "key RETURN", "dump"})
    script.push_back(line);
  auto dumps = run.play("C:\\work", script);
  ASSERT_EQ(dumps.size(), 3u);
  // "sub" names a folder of the current directory, so the copy goes into it.
  EXPECT_EQ(readFile(run.onDisk("work/sub/a.txt")), "alpha");
  bool asked = false;
  for (const DumpedWindow &w : dumps[1].windows())
    asked |= w.text == "Are you sure you want to remove the folder 'dest' and all its contents?";
  EXPECT_TRUE(asked);
  EXPECT_FALSE(onDisk(run.onDisk("dest")));
  EXPECT_EQ(folders(dumps[2]), (Names{"work"}));
}

TEST_F(BrowserFileCommands, AnEntryReplacedSinceItWasListedIsLeftAloneAndTheWindowReadAnew) {
  run.file("stranger.txt", "another file");
  testing_support::LiveSession live(run.session);
  ASSERT_TRUE(live.start("C:\\work"));
  WindowDump listed = live.dump();
  ASSERT_EQ(names(listed, ContentList), (Names{".", "..", "a.txt", "b.txt", "doomed.txt"}));
  live.send("click " + rowPoint(listed, ContentList, 4));
  live.dump();
  // Another file takes the listed entry's name before the command.
  ASSERT_EQ(rename(run.onDisk("stranger.txt").c_str(), run.onDisk("work/doomed.txt").c_str()), 0);
  live.send("key DELETE");
  WindowDump after = live.dump();
  EXPECT_EQ(live.finish(), 0);
  EXPECT_EQ(readFile(run.onDisk("work/doomed.txt")), "another file");
  for (const DumpedWindow &w : after.windows()) EXPECT_NE(w.className, "#32770") << w.text;
  EXPECT_EQ(names(after, ContentList), (Names{".", "..", "a.txt", "b.txt", "doomed.txt"}));
}

}  // namespace
