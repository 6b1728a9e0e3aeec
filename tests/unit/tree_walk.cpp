// Opening a disk root and walking down a path: every level read, sorted and opened.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"
#include "support/tree_helpers.h"
#include "tree/readers.h"

namespace {

// Runs walkDiskPath, findChildBySegment and openVolumeRoot against a small real folder tree mapped
// as drive C. Each test gets its own tree and a zeroed volume, so no nodes pass from one test to
// the next. A walk fills volume.top with children and returns the node of the last path segment,
// or null; the tests then compare flags, links and child names. TearDown frees the nodes while the
// volume holding them still exists.
class DiskWalk : public testing::Test {
 protected:
  void SetUp() override {
    for (const char *name : {"Windows", "Windows/System", "Foo", "foobar", "empty"}) folder.makeFolder(name);
    for (const char *name : {"Windows/System/kernel.dll", "Windows/win.ini", "Foo/inside.txt"}) folder.makeFile(name);
  }
  void TearDown() override { releaseChildren(&volume.top); }

  testing_support::ScratchFolder folder;
  // Must stay below folder: members are built in declaration order, and this initializer calls
  // folder.path().
  testing_support::DriveMapping drives{"C=" + folder.path()};
  VolumeRoot volume{};
};

TEST_F(DiskWalk, ReadsEveryLevelOfTheTypedPath) {
  FileNode *system = walkDiskPath(&volume.top, "c:/Windows//System", ByName, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_STREQ(system->find.cFileName, "System");
  FileNode *windows = system->parentNode;
  ASSERT_EQ(windows->parentNode, &volume.top);
  for (FileNode *level : {&volume.top, windows, system}) {
    EXPECT_EQ(level->isRead, 1);
    EXPECT_EQ(level->isOpen, 1);
  }
  EXPECT_EQ(childNames(windows), (std::vector<std::string>{".", "..", "System", "win.ini"}));
  EXPECT_EQ(childNames(system), (std::vector<std::string>{".", "..", "kernel.dll"}));
  // The order ignores case: by byte value, Foo and Windows would come before empty. The root has
  // no dot entries, unlike the folders below it.
  EXPECT_EQ(childNames(&volume.top), (std::vector<std::string>{"empty", "Foo", "foobar", "Windows"}));
  EXPECT_EQ(volume.top.source, NodeSource::Disk);
}

TEST_F(DiskWalk, WalkingAgainReplacesTheLevelsReadBefore) {
  ASSERT_NE(walkDiskPath(&volume.top, "C:\\Windows", ByName, nullptr), nullptr);
  folder.makeFile("Windows/new.txt");
  FileNode *windows = walkDiskPath(&volume.top, "C:\\Windows", ByName, nullptr);
  ASSERT_NE(windows, nullptr);
  // Still four: a second read that added to the first would give eight.
  EXPECT_EQ(childNames(&volume.top).size(), 4u);
  // new.txt follows System although n sorts before s, because ByName puts folders ahead of files.
  EXPECT_EQ(childNames(windows), (std::vector<std::string>{".", "..", "System", "new.txt", "win.ini"}));
}

TEST_F(DiskWalk, TheWaitCursorGivesWayToThePreviousOne) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  walkDiskPath(&volume.top, "C:\\Windows", ByName, nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(DiskWalk, DriveOnlyPathsReturnTheReadRoot) {
  for (const char *path : {"C:", "C:\\", "c:/"}) {
    FileNode *root = walkDiskPath(&volume.top, path, ByName, nullptr);
    EXPECT_EQ(root, &volume.top) << path;
    EXPECT_EQ(volume.top.isRead, 1);
    EXPECT_EQ(childNames(&volume.top).size(), 4u) << path;
    // Empties the root between spellings, so the four children counted next come from that walk
    // alone.
    releaseChildren(&volume.top);
  }
}

TEST_F(DiskWalk, AMissingSegmentEndsTheWalkWithNull) {
  EXPECT_EQ(walkDiskPath(&volume.top, "C:\\nothing\\deeper", ByName, nullptr), nullptr);
  // The root is read before its children are searched, so a null result still leaves it filled.
  EXPECT_EQ(volume.top.isRead, 1);
  EXPECT_EQ(volume.top.isOpen, 1);
  releaseChildren(&volume.top);
  volume.top.isOpen = 0;
  FileNode *empty = walkDiskPath(&volume.top, "C:\\empty", ByName, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->isRead, 1);
  EXPECT_EQ(empty->isOpen, 1);  // "." and ".." are children too
}

TEST_F(DiskWalk, SegmentsMatchWholeNamesWithoutRegardToAsciiCase) {
  walkDiskPath(&volume.top, "C:", ByName, nullptr);
  FileNode *foo = childNamed(&volume.top, "Foo");
  EXPECT_EQ(findChildBySegment(&volume.top, "FOO"), foo);
  EXPECT_EQ(findChildBySegment(&volume.top, "foo\\inside.txt"), foo);
  EXPECT_EQ(findChildBySegment(&volume.top, "fo"), nullptr);
  // Foo is a prefix of foobar, yet the match must not stop there.
  EXPECT_EQ(findChildBySegment(&volume.top, "foobar/x"), childNamed(&volume.top, "foobar"));
  // A short name finds its entry too.
  lstrcpynA(foo->find.cAlternateFileName, "FOO~1", sizeof foo->find.cAlternateFileName);
  EXPECT_EQ(findChildBySegment(&volume.top, "foo~1"), foo);
}

TEST_F(DiskWalk, APathTooLongForTheLevelTextFindsNothing) {
  // 10 characters plus 300 make 310, beyond the 260 of MAX_PATH.
  std::string path = "C:\\foobar\\" + std::string(300, 'x');
  EXPECT_EQ(walkDiskPath(&volume.top, path.c_str(), ByName, nullptr), nullptr);
  EXPECT_EQ(volume.top.isRead, 1);
}

TEST_F(DiskWalk, OpenVolumeRootNamesTheDrive) {
  // Goes in as the bare drive and comes back with a backslash added.
  char driveText[MAX_PATH] = "C:";
  FileNode *system = openVolumeRoot(&volume, "C:\\Windows\\System", nullptr, driveText, ByName, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_STREQ(system->find.cFileName, "System");
  EXPECT_STREQ(driveText, "C:\\");
  EXPECT_STREQ(volume.rootPath, "C:\\");
  EXPECT_NE(volume.fileSystemName[0], 0);  // the temporary folder's file system, in capitals
}

}  // namespace
