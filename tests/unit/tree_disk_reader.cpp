// Reading one disk level: what becomes a child, and which children get handle information.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/scratch_folder.h"
#include "support/tree_helpers.h"
#include "support/unprivileged.h"
#include "tree/readers.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Runs readDiskLevel on real folders and checks the list of children it hangs under a node. The
// fixture maps drive C to a scratch folder, so tests create entries with host paths and read them
// back through drive paths. Its node starts zeroed for each test, children are looked up by name,
// and TearDown releases the list at the end. Tests that read twice into one node release its
// children in between.
class DiskReader : public testing::Test {
 protected:
  void TearDown() override { releaseChildren(&node); }

  ScratchFolder folder;
  // Has to stay below folder: members are initialised in the order of declaration, and this one
  // needs folder's path.
  DriveMapping drives{"C=" + folder.path()};
  FileNode node{};
};

TEST_F(DiskReader, EveryEntryBecomesADiskChildWithHandleInformation) {
  folder.makeFolder("sub");
  folder.makeFile("sub/plain.txt", "12345");
  folder.makeFile("sub/with blanks.txt");
  folder.makeFile("sub/\xC3\xA9t\xC3\xA9.txt");
  folder.makeFile("sub/bad\xFFname");
  folder.makeFolder("sub/folder");
  // A depth other than zero shows that children get the parent's depth plus one, here 4.
  node.depth = 3;
  readDiskLevel(&node, "C:\\sub");
  EXPECT_EQ(node.isRead, 1);
  for (const char *name : {".", "..", "plain.txt", "with blanks.txt", "\xC3\xA9t\xC3\xA9.txt", "bad\xFFname", "folder"}) {
    FileNode *child = childNamed(&node, name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_EQ(child->parentNode, &node);
    EXPECT_EQ(child->depth, 4);
    EXPECT_EQ(child->source, NodeSource::Disk);
    EXPECT_EQ(child->hasFileInfo, 1) << name;
    EXPECT_EQ(child->itemId, nullptr);
    EXPECT_EQ(child->shellFolder, nullptr);
    EXPECT_EQ(child->smallIcon, nullptr);
    EXPECT_EQ(child->firstChild, nullptr);
    EXPECT_EQ(child->isRead, 0);
  }
  // Five created entries plus the two dot entries.
  EXPECT_EQ(childNames(&node).size(), 7u);
  FileNode *plain = childNamed(&node, "plain.txt");
  EXPECT_EQ(plain->find.nFileSizeLow, 5u);
  struct stat st;
  ASSERT_EQ(stat((folder.path() + "/sub/plain.txt").c_str(), &st), 0);
  // The index is the host's inode number cut to its low 32 bits, so the handle information must
  // come from this very file.
  EXPECT_EQ(plain->fileInfo.nFileIndexLow, static_cast<DWORD>(st.st_ino));
  EXPECT_EQ(plain->fileInfo.nNumberOfLinks, 1u);
  EXPECT_TRUE(childNamed(&node, "folder")->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(DiskReader, TheRootHasNoDotEntriesAndATrailingSeparatorIsHarmless) {
  folder.makeFile("a.txt");
  readDiskLevel(&node, "C:\\");  // the search text gets two separators in a row
  EXPECT_EQ(childNames(&node), std::vector<std::string>{"a.txt"});
}

TEST_F(DiskReader, SpecialEntriesAreListedWithoutBlockingOrLooping) {
  folder.makeFolder("odd");
  // Opening a pipe for reading waits for a writer, so a reader that did so would hang here.
  ASSERT_EQ(mkfifo((folder / "odd/fifo").c_str(), 0644), 0);
  folder.makeLink("odd/dangling", "missing-target");
  folder.makeLink("odd/loop", "loop");
  readDiskLevel(&node, "C:\\odd\\");
  FileNode *fifo = childNamed(&node, "fifo");
  ASSERT_NE(fifo, nullptr);
  EXPECT_EQ(fifo->hasFileInfo, 1);  // inspected, never opened for reading
  for (const char *name : {"dangling", "loop"}) {
    FileNode *link = childNamed(&node, name);
    ASSERT_NE(link, nullptr) << name;
    EXPECT_TRUE(link->find.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) << name;
    EXPECT_EQ(link->hasFileInfo, 0) << name;  // the open follows the link, which leads nowhere
  }
}

TEST_F(DiskReader, AMissingFolderReadsAsEmptyButRead) {
  node.firstChild = nullptr;
  readDiskLevel(&node, "C:\\no such folder");
  EXPECT_EQ(node.isRead, 1);
  EXPECT_EQ(node.firstChild, nullptr);
}

TEST_F(DiskReader, TextsTooLongForTheirBuffersWriteNothingBeyondThem) {
  // A level text of 200 characters: the search text fits, an entry's path of 260 does not.
  std::string relative;
  for (std::string part : {std::string(49, 'a'), std::string(49, 'b'), std::string(49, 'c'), std::string(47, 'd')}) {
    // Grows the path one folder at a time, as each needs its parent: 3 characters for the drive,
    // 194 for the names and 3 separators make 200.
    relative += (relative.empty() ? "" : "/") + part;
    folder.makeFolder(relative);
  }
  std::string level = "C:\\" + relative;
  std::replace(level.begin(), level.end(), '/', '\\');
  ASSERT_EQ(level.size(), 200u);
  folder.makeFile(relative + "/short");
  // 200 + 1 + 60 is 261 characters, too long for a path buffer of 260, while the entry named short
  // comes to 206.
  folder.makeFile(relative + "/" + std::string(60, 'n'));
  readDiskLevel(&node, level.c_str());
  ASSERT_NE(childNamed(&node, "short"), nullptr);
  EXPECT_EQ(childNamed(&node, "short")->hasFileInfo, 1);
  FileNode *longName = childNamed(&node, std::string(60, 'n'));
  ASSERT_NE(longName, nullptr);
  EXPECT_EQ(longName->hasFileInfo, 0);
  // The node is used again, so its children are released before the next read.
  releaseChildren(&node);

  // A level text whose search text cannot be formed lists nothing.
  std::string tooLong = "C:\\" + std::string(257, 'x');
  // 3 + 257 is already 260 characters, before any search pattern is added.
  readDiskLevel(&node, tooLong.c_str());
  EXPECT_EQ(node.isRead, 1);
  EXPECT_EQ(node.firstChild, nullptr);
}

// Permissions hold for an unprivileged user only: these run in a child process as one.
TEST_F(DiskReader, UnreadableFolderAndLockedEntries) {
  folder.makeFolder("closed");
  folder.makeFile("closed/secret.txt");
  chmod((folder / "closed").c_str(), 0);
  folder.makeFolder("locked");
  folder.makeFile("locked/inside.txt");
  chmod((folder / "locked").c_str(), 0444);  // listable, but no entry in it can be opened
  // A failed expectation in a child process wouldn't reach this one, so the lambda collects
  // messages and the text it returns is checked here. It captures nothing and uses a node of its
  // own.
  std::string failures = testing_support::runUnprivileged([] {
    std::string failed;
    FileNode node{};
    readDiskLevel(&node, "C:\\closed");
    if (node.isRead != 1 || node.firstChild) failed += "an unreadable folder has children; ";
    releaseChildren(&node);
    readDiskLevel(&node, "C:\\locked");
    FileNode *entry = childNamed(&node, "inside.txt");
    if (!entry) failed += "a locked entry is not listed; ";
    if (entry && entry->hasFileInfo) failed += "a locked entry has handle information; ";
    releaseChildren(&node);
    return failed;
  });
  EXPECT_EQ(failures, "");
}

}  // namespace
