// The path of a disk node, composed from the names up to its root.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tree/paths.h"

namespace {

// Builds small chains of FileNode by hand and checks the text composePath makes of them. add
// stores a name and links the node to its parent; path hands the function a MAX_PATH buffer and
// returns the result. The nodes live in a deque because adding to its end leaves pointers to
// earlier nodes valid, which the parent links and the tests rely on.
class ComposePath : public testing::Test {
 protected:
  FileNode *add(FileNode *parent, const std::string &name) {
    nodes.push_back(FileNode{});
    FileNode *node = &nodes.back();
    lstrcpynA(node->find.cFileName, name.c_str(), MAX_PATH);
    node->parentNode = parent;
    return node;
  }

  std::string path(const FileNode *node) {
    char out[MAX_PATH];
    // Filling the buffer first means a result can't pass by finding zeros already there.
    memset(out, '#', sizeof out);
    composePath(node, out);
    return out;
  }

  std::deque<FileNode> nodes;
};

TEST_F(ComposePath, JoinsTheNamesBelowTheDriveOfTheRoot) {
  FileNode *root = add(nullptr, "C:\\ - NTFS");
  FileNode *windows = add(root, "WINDOWS");
  FileNode *system = add(windows, "SYSTEM");
  struct Case {
    const FileNode *node;
    const char *path;
  } cases[] = {
      {root, "C:\\"},
      {windows, "C:\\WINDOWS"},
      {system, "C:\\WINDOWS\\SYSTEM"},
      {add(windows, ".."), "C:\\WINDOWS\\.."},
      {add(windows, "."), "C:\\WINDOWS\\."},
      {add(windows, "with blank"), "C:\\WINDOWS\\with blank"},
      {add(add(windows, ""), "inner"), "C:\\WINDOWS\\inner"},  // an empty name adds nothing
      {add(windows, "a/b"), "C:\\WINDOWS\\a"},                 // a name ends at a separator
  };
  for (const Case &c : cases) EXPECT_EQ(path(c.node), c.path);
}

TEST_F(ComposePath, APathThatDoesNotFitComesBackEmpty) {
  FileNode *at = add(nullptr, "C:\\ - EXT4");
  for (int i = 0; i < 4; ++i) at = add(at, std::string(60, static_cast<char>('a' + i)));
  EXPECT_EQ(path(at).size(), 2 + 4 * 61u);  // 246 characters still fit
  FileNode *fits = add(at, std::string(12, 'z'));
  // 246 + 1 separator + 12 letters make 259, which with the terminator fills MAX_PATH exactly; one
  // letter more doesn't fit.
  EXPECT_EQ(path(fits).size(), 259u);
  EXPECT_EQ(path(add(at, std::string(13, 'z'))), "");
}

}  // namespace
