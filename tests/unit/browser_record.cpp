// A browser window's record before it has a window: the start path walked, entered and made
// the process's current directory; and activations that must leave the record alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/app_state.h"
#include "browser/browser_window.h"
#include "support/scratch_folder.h"
#include "support/tree_helpers.h"

namespace {

// Gives each test a fresh drive C: with the chain a/b/c, whose last folder holds two folders and a
// file. The tests store their record in the fixture, which discards it.
class BrowserRecord : public testing::Test {
 protected:
  void SetUp() override {
    app.instance = GetModuleHandleA(nullptr);
    for (const char *name : {"a", "a/b", "a/b/c", "a/b/c/empty", "a/b/c/full"}) drive.makeFolder(name);
    drive.makeFile("a/b/c/full/one.txt");
    drive.makeFile("a/b/c/note.txt");
  }
  // Runs before the members are destroyed, so the record goes while the fixture's folder and drive
  // map still stand, also after a failed ASSERT.
  void TearDown() override { discardBrowserRecord(record); }

  std::string workingDirectory() const {
    char text[4096];
    return getcwd(text, sizeof text) ? text : "";
  }

  testing_support::ScratchFolder drive;
  // Declared after drive because it needs its path; it is also destroyed first, so the map never
  // outlives the folder.
  testing_support::DriveMapping drives{"C=" + drive.path()};
  BrowserWindow *record = nullptr;
};

TEST_F(BrowserRecord, ADeepStartPathIsEnteredAndBecomesTheCurrentDirectory) {
  record = makeBrowserRecord("C:\\a\\b\\c", nullptr, nullptr);
  ASSERT_NE(record, nullptr);
  FileNode *c = record->folderPane.selectedNode;
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->find.cFileName, "c");
  // Both panes hold the same node: the folder pane selects c in the tree, and the content pane
  // lists c's children from the first one.
  EXPECT_EQ(record->contentPane.selectedNode, c);
  EXPECT_EQ(record->contentPane.topNode, c->firstChild);
  EXPECT_EQ(record->folderPane.topNode, &record->volume.top);
  EXPECT_STREQ(record->currentPath, "C:\\a\\b\\c");
  EXPECT_EQ(workingDirectory(), drive / "a/b/c");
  // rfind with position 0 tests the beginning only; what follows the dash is left open and printed
  // on failure.
  EXPECT_EQ(std::string(record->volume.top.find.cFileName).rfind("C:\\ - ", 0), 0u) << record->volume.top.find.cFileName;
  EXPECT_EQ(record->volume.top.find.dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_STREQ(record->namePattern, "*");
  // 0x1F sets all five type bits, so a new record filters nothing out by type.
  EXPECT_EQ(record->typeMask, 0x1F);
  EXPECT_EQ(record->dividerX, 300);
  EXPECT_EQ(record->contentPane.shownColumns, 0x6F);
  EXPECT_EQ(record->window, nullptr);
}

TEST_F(BrowserRecord, AFolderWithoutChildrenLeavesTheContentPaneNothingToList) {
  testing_support::ScratchFolder bare;
  // Replaces the fixture's drive map until the end of the test body, then puts it back.
  testing_support::DriveMapping bareDrive{"C=" + bare.path()};
  record = makeBrowserRecord("C:\\", nullptr, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->folderPane.selectedNode, &record->volume.top);
  // An empty root has no child node at all, not even "." or "..", which the last test does find in
  // c.
  EXPECT_EQ(record->volume.top.firstChild, nullptr);
  EXPECT_EQ(record->contentPane.topNode, nullptr);
  EXPECT_STREQ(record->currentPath, "C:\\");
}

// The folder a exists and only the last part is missing. Even so, no node is selected and the
// process stays where it was, while currentPath keeps the text it was given.
TEST_F(BrowserRecord, AStartPathThatDoesNotExistEntersNothing) {
  std::string before = workingDirectory();
  record = makeBrowserRecord("C:\\a\\nowhere", nullptr, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->folderPane.selectedNode, nullptr);
  EXPECT_EQ(record->contentPane.selectedNode, nullptr);
  EXPECT_EQ(record->contentPane.topNode, nullptr);
  EXPECT_STREQ(record->currentPath, "C:\\a\\nowhere");
  EXPECT_EQ(workingDirectory(), before);
}

TEST_F(BrowserRecord, ActivationsThatLeadNowhereChangeNothing) {
  record = makeBrowserRecord("C:\\a\\b\\c", nullptr, nullptr);
  ASSERT_NE(record, nullptr);
  FileNode *c = record->folderPane.selectedNode;
  ASSERT_NE(c, nullptr);
  FileNode *dot = childNamed(c, ".");
  FileNode *dotDot = childNamed(c, "..");
  ASSERT_NE(dot, nullptr);
  ASSERT_NE(dotDot, nullptr);
  // ".." of a folder that has no parent node: make the folder the current one while it
  // stands as the root of what this window knows.
  FileNode *parent = c->parentNode;
  struct Case {
    const char *what;
    FileNode *activated;
  };
  // Each round sets the selection anew and must end with c still selected, the path unchanged and
  // the parent still open.
  for (Case test : {Case{"'..' without a parent", dotDot}, Case{"nothing selected", nullptr}}) {
    record->contentPane.selectedNode = test.activated;
    dotDot->isRead = 1;  // read already: nothing to read either
    // The link is cut only for the call: the check of the next round and the discarding of the
    // record need the tree whole again.
    c->parentNode = nullptr;
    activateItem(record, &record->contentPane, nullptr);
    c->parentNode = parent;
    EXPECT_EQ(record->folderPane.selectedNode, c) << test.what;
    EXPECT_STREQ(record->currentPath, "C:\\a\\b\\c") << test.what;
    EXPECT_EQ(parent->isOpen, 1) << test.what;
  }
  // "." read once is not entered again: the current folder stays.
  record->contentPane.selectedNode = dot;
  // The first activation reads the children of "."; the second finds isRead set and must leave
  // them and the selection alone.
  activateItem(record, &record->contentPane, nullptr);
  activateItem(record, &record->contentPane, nullptr);
  EXPECT_EQ(record->folderPane.selectedNode, c);
  EXPECT_EQ(dot->isRead, 1);
  // "." names the same folder as c, so it has the same children in the same order.
  EXPECT_EQ(childNames(dot), childNames(c));
}

}  // namespace
