// Filling a pane: row positions, the folder pane's own rule, and the content pane's filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pane_host.h"
#include "tree/file_kinds.h"

namespace {

using testing_support::addNode;
using testing_support::Folder;
using testing_support::PaneHost;

// All five bits of the type mask. The cases with 0x0F lack the bit 0x10, and lose secret.txt and
// boot.exe by it.
constexpr int Everything = 0x1F;

// A row without a node becomes "(null)", so that it shows up as a difference in the comparison
// instead of ending the test with a crash.
std::vector<std::string> names(const std::vector<FileNode *> &nodes) {
  std::vector<std::string> out;
  for (const FileNode *node : nodes) out.push_back(node ? node->find.cFileName : "(null)");
  return out;
}

class Filling : public testing::Test {
 protected:
  // Runs after the test body, when the local PaneHost and its rows are already gone.
  void TearDown() override { releaseChildren(&root); }
  FileNode root{};
};

TEST_F(Filling, TheFolderPaneTakesFoldersOnlyAndLaysOutOpenFoldersDepthFirst) {
  strcpy(root.find.cFileName, "C:\\");
  root.find.dwFileAttributes = Folder;
  root.isOpen = 1;
  addNode(&root, ".", Folder);
  addNode(&root, "..", Folder);
  FileNode *a = addNode(&root, "a", Folder);
  a->isOpen = 1;
  FileNode *a1 = addNode(a, "a1", Folder);
  addNode(a1, "deep", Folder);  // a1 is closed: its children stay out
  addNode(a, "inside.txt");
  // Hidden and system folders keep their rows in the folder pane, while "." and ".." and all files
  // are dropped.
  addNode(&root, "hidden", Folder | FILE_ATTRIBUTE_HIDDEN);
  addNode(&root, "system", Folder | FILE_ATTRIBUTE_SYSTEM);
  addNode(&root, "file.txt");
  addNode(&root, "run.exe");

  PaneHost host(1, 0);
  // The walk starts at root, which becomes the first row, and each open folder's children follow
  // it directly. With -1 as the position the rows go in one after the other, and the result is -1
  // again, not a row number.
  EXPECT_EQ(insertNodes(&host.pane, &root, nullptr, Everything, -1), -1);
  EXPECT_EQ(names(host.rows()), (std::vector<std::string>{"C:\\", "a", "a1", "hidden", "system"}));
  EXPECT_TRUE(IsWindowVisible(host.pane.listBox));
}

TEST_F(Filling, RowsGoAfterTheGivenRowAndTheResultIsTheLastRowInserted) {
  for (const char *name : {"r0", "r1", "r2", "r3", "r4", "r5"}) addNode(&root, name, Folder);
  PaneHost host(1, 0);
  insertNodes(&host.pane, root.firstChild, nullptr, Everything, -1);

  FileNode parent{};
  // The second chain hangs on a node of its own, so it can be inserted into the middle of the rows
  // that are already there.
  parent.depth = 1;
  addNode(&parent, "x", Folder);
  FileNode *y = addNode(&parent, "y", Folder);
  y->isOpen = 1;
  addNode(y, "y1", Folder);
  addNode(y, "y2", Folder);
  addNode(&parent, "skipped.txt");
  addNode(&parent, "z", Folder);
  // After row 4 come x at 5, y at 6, its children y1 and y2 at 7 and 8, and z at 9, which is the
  // result. skipped.txt uses up no position, and r5 moves from 5 to 10.
  EXPECT_EQ(insertNodes(&host.pane, parent.firstChild, nullptr, Everything, 4), 9);
  EXPECT_EQ(names(host.rows()),
            (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "x", "y", "y1", "y2", "z", "r5"}));
  // The fixture releases only what hangs on root, so this chain is released here.
  releaseChildren(&parent);
}

TEST_F(Filling, AnEmptyChainLeavesTheListAloneAndAnyOtherShowsIt) {
  PaneHost host(0, 0x6F);
  // Hidden on purpose, so that the test can see which call shows the list again.
  ShowWindow(host.pane.listBox, SW_HIDE);
  // With no chain, the given position comes back unchanged and the list stays hidden.
  EXPECT_EQ(insertNodes(&host.pane, nullptr, "*", Everything, 3), 3);
  EXPECT_FALSE(IsWindowVisible(host.pane.listBox));
  EXPECT_EQ(insertNodes(&host.pane, nullptr, "*", Everything, -1), -1);

  addNode(&root, "only.txt");
  // The mask 0 lets no node through, but the chain is not empty, and that is enough to show the
  // list.
  EXPECT_EQ(insertNodes(&host.pane, root.firstChild, "*", 0, -1), -1);  // nothing passes
  EXPECT_TRUE(IsWindowVisible(host.pane.listBox));
  EXPECT_TRUE(host.rows().empty());
  // With nothing inserted, the result is the position passed in, even where the list has no such
  // row.
  EXPECT_EQ(insertNodes(&host.pane, root.firstChild, "*", 0, 2), 2);
}

TEST_F(Filling, TheContentPaneAppliesPatternHiddenBitAndKindsInOrder) {
  addNode(&root, ".", Folder);
  addNode(&root, "..", Folder);
  addNode(&root, "sub.xyz", Folder);
  addNode(&root, "docs.txt", Folder);
  addNode(&root, "tool.exe");
  addNode(&root, "notes.txt");
  addNode(&root, "data.xyz");
  addNode(&root, "secret.txt", FILE_ATTRIBUTE_HIDDEN);
  addNode(&root, "boot.exe", FILE_ATTRIBUTE_SYSTEM);
  addNode(&root, "open.xyz", FILE_ATTRIBUTE_ARCHIVE);

  // A node must pass every test that concerns it. docs.txt needs both the folder bit and the
  // document bit, so ShowDocuments alone leaves it out; secret.txt needs the document bit and the
  // hidden bit. A null pattern lets every name through, while an empty one matches none, and D*
  // also finds lower-case names.
  struct Case {
    const char *pattern;
    int mask;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"*", Everything, {".", "..", "sub.xyz", "docs.txt", "tool.exe", "notes.txt", "data.xyz", "secret.txt",
                         "boot.exe", "open.xyz"}},
      {nullptr, Everything, {".", "..", "sub.xyz", "docs.txt", "tool.exe", "notes.txt", "data.xyz", "secret.txt",
                             "boot.exe", "open.xyz"}},
      {"*", 0x0F, {".", "..", "sub.xyz", "docs.txt", "tool.exe", "notes.txt", "data.xyz", "open.xyz"}},
      {"*", Everything & ~ShowDirectories, {"tool.exe", "notes.txt", "data.xyz", "secret.txt", "boot.exe",
                                            "open.xyz"}},
      // Folders are matched by the pattern too.
      {"*.txt", Everything, {"docs.txt", "notes.txt", "secret.txt"}},
      {"*.exe", 0x0F, {"tool.exe"}},
      {"D*", Everything, {"docs.txt", "data.xyz"}},
      // The kinds apply to folders' names as well.
      {"*", Everything & ~ShowOtherFiles, {"docs.txt", "tool.exe", "notes.txt", "secret.txt", "boot.exe"}},
      // "." and ".." have no extension of a known kind: other files.
      {"*", ShowDirectories | ShowOtherFiles, {".", "..", "sub.xyz", "data.xyz", "open.xyz"}},
      {"*", ShowPrograms | ShowHiddenSystem, {"tool.exe", "boot.exe"}},
      {"*", ShowDocuments, {"notes.txt"}},
      {"", Everything, {}},
      {"*", 0, {}},
  };
  for (const Case &c : cases) {
    // A new pane for each case, as insertNodes adds to the rows a list already has.
    PaneHost host(0, 0x6F);
    EXPECT_EQ(insertNodes(&host.pane, root.firstChild, c.pattern, c.mask, -1), -1);
    EXPECT_EQ(names(host.rows()), c.shown) << (c.pattern ? c.pattern : "(none)") << " mask " << c.mask;
  }
}

TEST_F(Filling, TheRowsHoldTheNodesThemselvesSoASearchFindsANodesRow) {
  FileNode *a = addNode(&root, "a.txt");
  FileNode *b = addNode(&root, "b.txt");
  PaneHost host(0, 0x6F);
  insertNodes(&host.pane, root.firstChild, "*", Everything, -1);
  // For an unsorted owner-drawn list that stores no strings, LB_FINDSTRING compares the item data
  // with the value passed, so a node's pointer finds its row. Starting from -1 searches from the
  // top.
  EXPECT_EQ(SendMessageA(host.pane.listBox, LB_FINDSTRING, WPARAM(-1), LPARAM(b)), 1);
  EXPECT_EQ(SendMessageA(host.pane.listBox, LB_FINDSTRING, WPARAM(-1), LPARAM(a)), 0);
}

}  // namespace
