// The file engine at the edges: permissions, a full disk, deep and wide trees, the trash.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/file_engine_helpers.h"
#include "shell32/file_engine.h"
#include "shell32/trash.h"
#include "support/shell_environment.h"
#include "support/unprivileged.h"

using namespace shell32::fileops;
using namespace testing_support;

namespace {

// These tests call runOperation directly, as some of the runs happen in an unprivileged child with
// a ScriptedUser of its own. What such a child finds comes back as text, while the files it left
// are checked from here.
class FileEngineLimits : public ::testing::Test {
 protected:
  std::string at(const std::string &relative) const { return disk / relative; }
  ScratchFolder disk;
  ScriptedUser user;
};

// What an unprivileged run saw, as text for the parent to compare.
std::string summary(const Outcome &outcome, const ScriptedUser &user) {
  // One failure gives a text such as "result=5 failed:/some/path=5", and further failures are
  // added in the order they were recorded.
  std::string text = "result=" + std::to_string(outcome.result);
  for (const auto &failure : user.failures) text += " failed:" + failure.path + "=" + std::to_string(failure.error);
  return text;
}

TEST_F(FileEngineLimits, ATargetInAReadOnlyFolderIsNotReplacedAndTheSourceStays) {
  disk.makeFile("a", "new");
  disk.makeFolder("locked");
  // The file is writable by all but its folder will not be. Overwriting in place would therefore
  // be permitted, while putting a new file under the name is not, and the engine must refuse
  // rather than fall back to the unsafe way.
  disk.makeFile("locked/a", "old", 0666);
  // The folder is locked only after the file has been made in it.
  chmod(at("locked").c_str(), 0555);
  // Root passes over permission bits, so the copy has to run without privileges for the lock to
  // count.
  std::string seen = runUnprivileged([&] {
    ScriptedUser child;
    return summary(runOperation(Verb::Copy, {{at("a"), at("locked/a")}}, child), child);
  });
  // Code 5 is the Windows error for access denied. The failure is recorded under the source path,
  // not the target.
  EXPECT_EQ(seen, "result=5 failed:" + at("a") + "=5");
  EXPECT_EQ(fileBytes(at("locked/a")), "old");
  EXPECT_EQ(fileBytes(at("a")), "new");
  EXPECT_EQ(folderNames(at("locked")), std::vector<std::string>{"a"});
}

TEST_F(FileEngineLimits, UnreadableFilesAndFoldersFailAloneAndTheRestGoesOn) {
  disk.makeFolder("d");
  disk.makeFolder("d/deep");
  disk.makeFolder("d/deep/er");
  disk.makeFile("d/deep/er/secret", "s", 0000);
  disk.makeFile("d/deep/er/open", "o");
  disk.makeFolder("d/locked", 0000);
  disk.makeFile("d/after", "a");
  // The unprivileged run has to create its copy here, so the folder is open to everyone.
  disk.makeFolder("out", 0777);
  std::string seen = runUnprivileged([&] {
    ScriptedUser child;
    return summary(runOperation(Verb::Copy, {{at("d"), at("out/d")}}, child), child);
  });
  // Both failures are named, in the order met, and the run is no success.
  EXPECT_NE(seen.find("failed:" + at("d/deep/er/secret") + "=5"), std::string::npos) << seen;
  EXPECT_NE(seen.find("failed:" + at("d/locked") + "=5"), std::string::npos) << seen;
  // rfind with position 0 looks only at the start of the text, so this checks the overall result
  // and not some later number.
  EXPECT_EQ(seen.rfind("result=5", 0), 0u) << seen;
  EXPECT_EQ(fileBytes(at("out/d/deep/er/open")), "o");
  EXPECT_EQ(fileBytes(at("out/d/after")), "a");
  EXPECT_FALSE(exists(at("out/d/deep/er/secret")));
  // The unreadable file must leave neither an empty file nor a temporary one behind.
  EXPECT_EQ(folderNames(at("out/d/deep/er")), std::vector<std::string>{"open"});
}

// Folders of 200-byte names nested until the path is longer than the system's own limit.
TEST_F(FileEngineLimits, TreesDeeperThanAnyPathLimitAreWalkedThroughDescriptors) {
  auto other = scratchOnOtherDevice(disk);
  const std::string name(200, 'n');
  // 24 names of 200 bytes, each with a slash, make 24 * 201 = 4824 bytes, more than the 4096 that
  // Linux allows for a path.
  const int depth = 24;  // about 4800 bytes
  auto makeDeepTree = [&](const std::string &root) {
    mkdir(root.c_str(), 0755);
    int dir = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
      // Each level is made relative to the open folder above it, because the full path would be
      // refused as too long. The parent is closed once the child is open, so the depth uses up no
      // descriptors.
      mkdirat(dir, name.c_str(), 0755);
      int next = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY);
      close(dir);
      dir = next;
    }
    int file = openat(dir, "leaf", O_WRONLY | O_CREAT, 0644);
    EXPECT_EQ(write(file, "deep", 4), 4);
    close(file);
    close(dir);
  };
  auto leafBytes = [&](const std::string &root) -> std::string {
    int dir = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    // The loop ends early when a level is missing, and the text returned in place of the bytes
    // then shows which way the check failed.
    for (int i = 0; i < depth && dir >= 0; ++i) {
      int next = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY);
      close(dir);
      dir = next;
    }
    if (dir < 0) return "(missing)";
    char bytes[8] = {};
    int file = openat(dir, "leaf", O_RDONLY);
    ssize_t got = file >= 0 ? read(file, bytes, sizeof bytes) : -1;
    close(file);
    close(dir);
    return got > 0 ? std::string(bytes, size_t(got)) : "(unreadable)";
  };
  makeDeepTree(at("deep"));
  // With a second device the move has to copy and delete the deep tree; without one it stays on
  // the same disk.
  std::string away = other ? *other / "deep" : at("moved");
  EXPECT_EQ(runOperation(Verb::Copy, {{at("deep"), at("copy")}}, user).result, 0u);
  EXPECT_EQ(leafBytes(at("copy")), "deep");
  EXPECT_EQ(runOperation(Verb::Move, {{at("copy"), away}}, user).result, 0u);
  EXPECT_EQ(leafBytes(away), "deep");
  EXPECT_FALSE(exists(at("copy")));
  EXPECT_EQ(runOperation(Verb::Delete, {{away, ""}, {at("deep"), ""}}, user).result, 0u);
  EXPECT_FALSE(exists(away));
  EXPECT_FALSE(exists(at("deep")));
  EXPECT_TRUE(user.failures.empty());
}

// ASSERT_GE returns from the function when it fails, which Google Test permits only in functions
// that return void.
void writeFile(const std::string &path, const std::string &bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  close(fd);
}

// Entries are counted without keeping their names, so the check itself adds little to the peak
// memory measured around it.
size_t entryCount(const std::string &path) {
  size_t count = 0;
  if (DIR *dir = opendir(path.c_str())) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count - 2;  // "." and ".."
}

// ru_maxrss is a high-water mark, in KiB on Linux. It does not fall when memory is freed, so the
// difference between two readings shows only growth beyond the earlier peak.
long peakMemoryKib() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(FileEngineLimits, AFolderOfAHundredThousandEntriesTakesBoundedMemory) {
  auto other = scratchOnOtherDevice(disk);
  // Source and copy both lie in the same place, whichever of the two scratch folders is used.
  ScratchFolder &place = other ? *other : disk;
  mkdir((place / "wide").c_str(), 0755);
  int dir = open((place / "wide").c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < 100000; ++i) {
    int fd = openat(dir, ("entry-" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  close(dir);
  // Recording a path for each entry would make the test's own memory grow with the folder and hide
  // what the engine uses.
  user.recordProgress = false;
  // The readings go unused when the sanitizer build leaves out the comparisons below, hence the
  // attribute.
  [[maybe_unused]] long before = peakMemoryKib();
  EXPECT_EQ(runOperation(Verb::Copy, {{place / "wide", place / "copy"}}, user).result, 0u);
  [[maybe_unused]] long afterCopy = peakMemoryKib();
  EXPECT_EQ(entryCount(place / "copy"), 100000u);
  EXPECT_EQ(runOperation(Verb::Delete, {{place / "copy", ""}, {place / "wide", ""}}, user).result, 0u);
  EXPECT_FALSE(exists(place / "copy"));
  [[maybe_unused]] long afterDelete = peakMemoryKib();
  // Names are read and acted on one at a time. The address sanitizer keeps freed memory
  // in quarantine, so only a plain build can tell.
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LT(afterCopy - before, 4 * 1024);
  // The limit is 4 MiB, about 42 bytes for each of the 100000 entries. The delete is measured from
  // the peak after the copy, so only what it needs beyond that counts.
  EXPECT_LT(afterDelete - afterCopy, 4 * 1024);
#endif
}

TEST_F(FileEngineLimits, AFullDiskKeepsTheSourceAndTheOldTarget) {
  disk.makeFolder("small");
  SmallMount small(at("small"), "1m");
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  // 3 MiB cannot fit on a file system of 1 MiB, so the error comes from the kernel and not from an
  // injected fault.
  disk.makeFile("big", patternBytes(3 << 20, 9));
  disk.makeFile("small/big", "old target");
  EXPECT_EQ(runOperation(Verb::Copy, {{at("big"), at("small/big")}}, user).result, DWORD(ERROR_DISK_FULL));
  // The mount is another device, so the move has to copy first, and the source may go only after a
  // complete copy.
  EXPECT_EQ(runOperation(Verb::Move, {{at("big"), at("small/new")}}, user).result, DWORD(ERROR_DISK_FULL));
  EXPECT_EQ(fileBytes(at("small/big")), "old target");
  // The list shows that no partial "new" and no temporary file still takes up space on the full
  // disk.
  EXPECT_EQ(folderNames(at("small")), std::vector<std::string>{"big"});
  EXPECT_EQ(fileBytes(at("big")), patternBytes(3 << 20, 9));
}

// Entries are trashed for real, with the home trash of the test's shell environment passed in
// through options(). Tests can then tell that trash from one that the engine picks on a mounted
// file system.
class TrashTest : public ::testing::Test {
 protected:
  ShellEnvironment shell;
  ScriptedUser user;
  Options options() const {
    Options o;
    o.trashDirectory = shell.trash();
    return o;
  }
};

TEST_F(TrashTest, ATrashedEntryIsKeptWithWhereItCameFrom) {
  shell.makeFolders("c/work");
  // Trash info files store the path percent-encoded. A name with a blank and a percent sign comes
  // back right only if writing and reading agree on the encoding.
  shell.makeFile("c/work/a b%.txt", "first");
  std::string path = shell.scratch / "c/work/a b%.txt";
  EXPECT_EQ(runOperation(Verb::Trash, {{path, ""}}, user, options()).result, 0u);
  shell.makeFile("c/work/a b%.txt", "second");
  EXPECT_EQ(runOperation(Verb::Trash, {{path, ""}}, user, options()).result, 0u);
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(fileBytes(shell.trash() + "/files/a b%.txt"), "first");
  // The second entry of the same name gets a suffix instead of replacing the first, and its info
  // file below carries the same suffix, which ties the two together.
  EXPECT_EQ(fileBytes(shell.trash() + "/files/a b%.txt.2"), "second");
  auto info = fileBytes(shell.trash() + "/info/a b%.txt.2.trashinfo");
  ASSERT_TRUE(info);
  EXPECT_EQ(shell32::trashInfoPath(*info), path);
  std::vector<std::string> listed;
  for (const auto &item : shell32::listTrash()) listed.push_back(item.originalPath);
  // Both entries come from one path, so the list must show it twice and not merge them.
  EXPECT_EQ(listed, (std::vector<std::string>{path, path}));
}

// A file system of its own in the scratch folder, mounted for the test; what stands at its
// top decides which trash there takes its entries, and trashing is a rename on that device.
TEST_F(TrashTest, AnEntryOnAnotherFileSystemGoesToTheTrashOfThatFileSystem) {
  const std::string uid = std::to_string(getuid());
  struct Case {
    const char *what;
    std::function<void(const std::string &top)> prepare;
    std::string trash;  // relative to the top
  };
  // A shared .Trash is used only if it is a real folder with the sticky bit, and the entry then
  // goes below it into a folder named by the user id. In the other rows the engine makes .Trash-
  // with the user id, so for user 1000 that is .Trash/1000 or .Trash-1000.
  const Case cases[] = {
      {"nothing there yet", [](const std::string &) {}, ".Trash-" + uid},
      {"a sticky .Trash", [](const std::string &top) { mkdir((top + "/.Trash").c_str(), 0777), chmod((top + "/.Trash").c_str(), 01777); },
       ".Trash/" + uid},
      {"a .Trash without the sticky bit", [](const std::string &top) { mkdir((top + "/.Trash").c_str(), 0777); }, ".Trash-" + uid},
      {"a .Trash that links to a sticky folder",
       [](const std::string &top) {
         // mkdir is subject to the umask, so chmod sets the exact mode including the sticky bit.
         // The link made next leads to a folder that would pass, and so the row fails if the check
         // follows links.
         mkdir((top + "/shared").c_str(), 0777), chmod((top + "/shared").c_str(), 01777);
         symlink("shared", (top + "/.Trash").c_str());
       },
       ".Trash-" + uid},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string top = shell.scratch / ("volume" + std::to_string(n++));
    mkdir(top.c_str(), 0755);
    // The mount lives in the loop body, so each row gets a file system of its own with nothing
    // left from the row before.
    SmallMount volume(top, "1m");
    if (!volume.mounted()) GTEST_SKIP() << "cannot mount a file system here";
    c.prepare(top);
    mkdir((top + "/sub dir").c_str(), 0755);
    mkdir((top + "/sub dir/d").c_str(), 0755);
    writeFile(top + "/sub dir/f%", "file");
    writeFile(top + "/sub dir/d/inner", "inner");
    // The inode numbers are read before the run, as the old paths are gone afterwards.
    struct stat file = *entryStatus(top + "/sub dir/f%"), folder = *entryStatus(top + "/sub dir/d");
    EXPECT_EQ(runOperation(Verb::Trash, {{top + "/sub dir/f%", ""}, {top + "/sub dir/d", ""}}, user, options()).result, 0u);
    const std::string trash = top + "/" + c.trash;
    // The trash folder is private to its user, since it may stand on a file system that others use
    // too.
    EXPECT_EQ(entryStatus(trash)->st_mode & 07777, 0700u);
    EXPECT_EQ(folderNames(top + "/sub dir"), std::vector<std::string>{});
    // Renamed, not copied: the same inodes, now under files/.
    EXPECT_EQ(entryStatus(trash + "/files/f%")->st_ino, file.st_ino);
    EXPECT_EQ(entryStatus(trash + "/files/d")->st_ino, folder.st_ino);
    EXPECT_EQ(fileBytes(trash + "/files/d/inner"), "inner");
    // The original places, relative to the top of the file system.
    EXPECT_EQ(shell32::trashInfoPath(fileBytes(trash + "/info/f%.trashinfo").value_or("")), "sub dir/f%");
    EXPECT_EQ(shell32::trashInfoPath(fileBytes(trash + "/info/d.trashinfo").value_or("")), "sub dir/d");
    // The home trash was on offer in the options but must stay empty, in its files as well as its
    // info folder.
    EXPECT_EQ(folderNames(shell.trash() + "/files"), std::vector<std::string>{});
    EXPECT_EQ(folderNames(shell.trash() + "/info"), std::vector<std::string>{});
    EXPECT_TRUE(user.failures.empty());
  }
}

// Where the file system's own trash cannot be had (a file holds its name), the entry is
// copied whole into the home trash and then removed, as nothing else keeps it.
TEST_F(TrashTest, WithoutATrashOnItsFileSystemAnEntryIsCopiedWholeIntoTheHomeTrash) {
  const std::string top = shell.scratch / "volume";
  mkdir(top.c_str(), 0755);
  SmallMount volume(top, "1m");
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a file system here";
  // The plain file takes the name that the engine would need for its folder, and there is no
  // .Trash to use instead.
  writeFile(top + "/.Trash-" + std::to_string(getuid()), "not a folder");
  mkdir((top + "/d").c_str(), 0755);
  writeFile(top + "/d/f", "bytes");
  EXPECT_EQ(runOperation(Verb::Trash, {{top + "/d", ""}}, user, options()).result, 0u);
  EXPECT_FALSE(exists(top + "/d"));
  EXPECT_EQ(fileBytes(shell.trash() + "/files/d/f"), "bytes");
  // In the home trash the full path is stored, unlike the paths relative to the top that a trash
  // on the file system itself keeps.
  EXPECT_EQ(shell32::trashInfoPath(fileBytes(shell.trash() + "/info/d.trashinfo").value_or("")), top + "/d");
  // The file in the way must be left as it was, not replaced to make room for a trash folder.
  EXPECT_EQ(fileBytes(top + "/.Trash-" + std::to_string(getuid())), "not a folder");
}

}  // namespace
