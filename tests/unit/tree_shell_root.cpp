// Opening a volume root on the shell namespace, and the paths of shell nodes.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "support/shell_environment.h"
#include "support/tree_helpers.h"
#include "tree/paths.h"
#include "tree/readers.h"

namespace {

// Opens a volume root on the shell namespace, walks to a folder and reads it, checking the nodes
// and paths met on the way. SetUp makes the files first, then starts COM and puts the allocator
// and desktop folder into the global app, through which the tree code reaches them. TearDown runs
// the other way: nodes and the root's id go while the allocator is still held, and COM is closed
// last.
class ShellRoot : public testing::Test {
 protected:
  void SetUp() override {
    world.makeFile("c/Windows/win.ini", "abc");
    world.makeFolders("c/Windows/System");
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &app.shellAllocator), S_OK);
    ASSERT_EQ(SHGetDesktopFolder(&app.desktopFolder), S_OK);
    app.instance = GetModuleHandleA(nullptr);
  }
  void TearDown() override {
    releaseChildren(&volume.top);
    app.shellAllocator->Free(volume.top.itemId);  // the id the root was opened with is the caller's
    app.desktopFolder->Release();
    app.shellAllocator->Release();
    // Clears the pointers just released, so the next test does not inherit them.
    app = AppState{};
    CoUninitialize();
  }

  std::string path(const FileNode *node) {
    // Left uninitialized, so the helper relies on composePath writing a terminator even for a node
    // without a path.
    char out[MAX_PATH];
    composePath(node, out);
    return out;
  }

  testing_support::ShellEnvironment world;
  VolumeRoot volume{};
};

TEST_F(ShellRoot, OpensOnTheDesktopAndWalksToTheTarget) {
  LPITEMIDLIST target = pathToItemId("C:\\Windows", nullptr);
  ASSERT_NE(target, nullptr);
  char driveText[MAX_PATH] = "";
  FileNode *windows = openVolumeRoot(&volume, nullptr, target, driveText, ByName, nullptr);
  ASSERT_NE(windows, nullptr);
  // A shell root belongs to no drive, so both the root path and the drive text are empty.
  EXPECT_STREQ(volume.rootPath, "");
  EXPECT_STREQ(volume.fileSystemName, "Shell");
  EXPECT_STREQ(driveText, "");
  EXPECT_EQ(volume.top.source, NodeSource::Shell);
  EXPECT_EQ(volume.top.shellFolder, app.desktopFolder);
  EXPECT_EQ(windows->source, NodeSource::Shell);
  EXPECT_EQ(path(windows), "C:\\Windows");
  FileNode *drive = windows->parentNode, *computer = drive->parentNode;
  ASSERT_EQ(computer->parentNode, &volume.top);
  EXPECT_EQ(path(drive), "C:\\");
  EXPECT_EQ(path(computer), "");  // a virtual folder has no path

  readLevel(windows, nullptr, ByName, nullptr);
  EXPECT_EQ(childNames(windows), (std::vector<std::string>{"System", "win.ini"}));
  EXPECT_EQ(path(childNamed(windows, "win.ini")), "C:\\Windows\\win.ini");
  EXPECT_EQ(childNamed(windows, "win.ini")->hasFileInfo, 0);
}

}  // namespace
