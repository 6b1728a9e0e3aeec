// The file engine on real folders: the cases where a file manager must lose nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "platform/file_engine_helpers.h"
#include "shell32/file_engine.h"
#include "shell32/file_faults.h"

using namespace shell32::fileops;
using namespace testing_support;

namespace {

// Each test builds a small tree in a scratch folder, runs the engine through run() and then checks
// both the returned outcome and the disk, since a lost or half-written file shows only there.
// Answers to the engine's questions are set on user beforehand, and what the engine asked or
// reported gathers in user as well. Google Test makes a new fixture for each test, so that record
// lasts through all the runs of one test, and loops that look at failures again clear them first.
class FileEngine : public ::testing::Test {
 protected:
  // All the items go into one operation with one outcome, which lets a test see what a failed item
  // does to those after it.
  Outcome run(Verb verb, std::vector<Item> items, Options options = {}) { return runOperation(verb, items, user, options); }
  Outcome copy(const std::string &from, const std::string &to) { return run(Verb::Copy, {{from, to}}); }
  Outcome move(const std::string &from, const std::string &to) { return run(Verb::Move, {{from, to}}); }
  // A delete has no target, so the second half of the item stays empty.
  Outcome remove(const std::string &path) { return run(Verb::Delete, {{path, ""}}); }
  std::string at(const std::string &relative) const { return disk / relative; }
  bool failedWith(DWORD error) const {
    for (const auto &failure : user.failures)
      if (failure.error == error) return true;
    return false;
  }

  ScratchFolder disk;
  ScriptedUser user;
};

TEST_F(FileEngine, CopiesAFileAndAFolderWithItsContents) {
  disk.makeFile("a.txt", "alpha", 0640);
  disk.makeFolder("d");
  disk.makeFolder("d/sub");
  disk.makeFile("d/sub/b", "beta");
  disk.makeFolder("out");
  EXPECT_EQ(copy(at("a.txt"), at("out/a.txt")).result, 0u);
  EXPECT_EQ(copy(at("d"), at("out/d")).result, 0u);
  EXPECT_EQ(fileBytes(at("out/a.txt")), "alpha");
  // The mask keeps the permission bits with setuid, setgid and sticky and drops the file type:
  // 0100640 becomes 0640.
  EXPECT_EQ(entryStatus(at("out/a.txt"))->st_mode & 07777, 0640u);
  EXPECT_EQ(entryStatus(at("out/a.txt"))->st_mtim.tv_sec, entryStatus(at("a.txt"))->st_mtim.tv_sec);
  EXPECT_EQ(fileBytes(at("out/d/sub/b")), "beta");
  EXPECT_EQ(fileBytes(at("a.txt")), "alpha");
  // The whole list is compared, so a temporary file left in the folder would fail here too.
  EXPECT_EQ(folderNames(at("out")), (std::vector<std::string>{"a.txt", "d"}));
  EXPECT_TRUE(user.failures.empty());
}

// Copies are made with their source's permissions where the umask allows and set after
// where it does not: every mode arrives whole, alone, inside a new folder or replacing a file.
TEST_F(FileEngine, CopiesKeepTheirModesWhateverTheUmask) {
  // With 027 a file created as 0666 comes out as 0640 and one created as 0777 as 0750, so those
  // modes are right only if they are set again after creation.
  mode_t saved = umask(027);
  disk.makeFolder("tree");
  disk.makeFolder("out");
  // A plain open of a file with mode 0000 is refused even to its owner, so that row needs a run
  // that may override permissions.
  const mode_t modes[] = {0640, 0666, 0777, 0444, 0000, 04755, 02711};
  for (mode_t mode : modes) {
    // The name holds the mode in decimal: 0640 gives "m416".
    std::string name = "m" + std::to_string(mode);
    disk.makeFile("tree/" + name, "bytes");
    disk.makeFile("out/" + name, "old");
    // chmod ignores the umask, so the source really has the mode in the table, setuid bit
    // included.
    ASSERT_EQ(chmod(at("tree/" + name).c_str(), mode), 0);
  }
  user.replaceReply = Reply::YesToAll;
  EXPECT_EQ(copy(at("tree"), at("copy")).result, 0u);
  for (mode_t mode : modes) {
    std::string name = "m" + std::to_string(mode);
    EXPECT_EQ(copy(at("tree/" + name), at("alone-" + name)).result, 0u);
    EXPECT_EQ(copy(at("tree/" + name), at("out/" + name)).result, 0u);
    for (const std::string &copied : {"copy/" + name, "alone-" + name, "out/" + name}) {
      EXPECT_EQ(entryStatus(at(copied))->st_mode & 07777, mode) << copied;
      EXPECT_EQ(fileBytes(at(copied)), "bytes") << copied;
    }
  }
  // The umask belongs to the whole process and would otherwise change the files made by later
  // tests.
  umask(saved);
  EXPECT_TRUE(user.failures.empty());
}

TEST_F(FileEngine, RefusesToCopyOrMoveAFileOntoItself) {
  disk.makeFile("a", "bytes");
  for (Verb verb : {Verb::Copy, Verb::Move}) {
    user.failures.clear();
    EXPECT_EQ(run(verb, {{at("a"), at("a")}}).result, DE_SAMEFILE);
    EXPECT_EQ(fileBytes(at("a")), "bytes");
    // Neither a temporary file nor a second, renamed copy may appear beside the source.
    EXPECT_EQ(folderNames(disk.path()), std::vector<std::string>{"a"});
  }
}

TEST_F(FileEngine, RefusesToCopyOntoAHardOrSymbolicLinkOfTheSource) {
  disk.makeFile("a", "bytes");
  // The hard link is a second name of the same inode, while the symbolic link made next is an
  // inode of its own that leads there. The engine has to recognise both as the source.
  ASSERT_EQ(link(at("a").c_str(), at("hard").c_str()), 0);
  disk.makeLink("soft", at("a"));
  for (const char *target : {"hard", "soft"}) {
    SCOPED_TRACE(target);
    user.failures.clear();
    EXPECT_EQ(copy(at("a"), at(target)).result, DE_SAMEFILE);
    // The refusal comes before the replace question, so no answer from the user can let the source
    // be overwritten with itself.
    EXPECT_TRUE(user.replaceQuestions.empty());
    EXPECT_EQ(fileBytes(at("a")), "bytes");
  }
  EXPECT_TRUE(S_ISLNK(entryStatus(at("soft"))->st_mode));
  // Two links mean that neither "a" nor "hard" was replaced by a new file on the way.
  EXPECT_EQ(entryStatus(at("a"))->st_nlink, 2u);
}

TEST_F(FileEngine, AMoveOntoTheSameInodeNeverUnlinksTheSource) {
  disk.makeFile("a", "bytes");
  ASSERT_EQ(link(at("a").c_str(), at("b").c_str()), 0);
  // POSIX rename does nothing and reports success when both names are links to the same file. A
  // move that relied on it would claim to be done with both names still there, and one that
  // removed the source afterwards would take away a name.
  EXPECT_EQ(move(at("a"), at("b")).result, DE_SAMEFILE);
  EXPECT_EQ(fileBytes(at("a")), "bytes");
  EXPECT_EQ(fileBytes(at("b")), "bytes");
}

TEST_F(FileEngine, ASourceNamedTwiceIsDoneOnce) {
  disk.makeFile("a", "bytes");
  disk.makeFolder("out");
  // Once the first item is done the target exists, so treating the second as new work would raise
  // a replace question.
  EXPECT_EQ(run(Verb::Copy, {{at("a"), at("out/a")}, {at("a"), at("out/a")}}).result, 0u);
  EXPECT_TRUE(user.replaceQuestions.empty());
  // Here the second item names a file that the first has already removed, and that must not count
  // as a failure.
  EXPECT_EQ(run(Verb::Delete, {{at("a"), ""}, {at("a"), ""}}).result, 0u);
  EXPECT_TRUE(user.failures.empty());
  EXPECT_FALSE(exists(at("a")));
}

TEST_F(FileEngine, RefusesToCopyAFolderIntoItselfBeforeAnyWalk) {
  disk.makeFolder("d");
  disk.makeFolder("d/sub");
  disk.makeFile("d/sub/f", "x");
  // One target lies directly in the source and one a level deeper, so comparing only the target's
  // parent with the source would not be enough.
  for (const char *target : {"d/d", "d/sub/d"}) {
    SCOPED_TRACE(target);
    user.progressPaths.clear();
    EXPECT_EQ(copy(at("d"), at(target)).result, DE_DESTSUBTREE);
    EXPECT_FALSE(exists(at(target)));
    // Progress may name the folder itself but nothing below it. The slash at the end of the
    // searched text makes that difference.
    for (const std::string &path : user.progressPaths) EXPECT_EQ(path.find(at("d/")), std::string::npos) << path;
  }
}

TEST_F(FileEngine, AMoveIntoItsOwnSubfolderIsRefusedAndTheOthersGoOn) {
  disk.makeFolder("d");
  disk.makeFolder("d/sub");
  disk.makeFile("e", "other");
  Outcome outcome = run(Verb::Move, {{at("d"), at("d/sub/d")}, {at("e"), at("d/sub/e")}});
  // The second item succeeds, yet the outcome still carries the error of the first.
  EXPECT_EQ(outcome.result, DE_DESTSUBTREE);
  ASSERT_EQ(user.failures.size(), 1u);
  EXPECT_EQ(user.failures[0].path, at("d"));
  EXPECT_TRUE(exists(at("d/sub")));
  EXPECT_FALSE(exists(at("d/sub/d")));
  // The refused folder was left in place, so it can still receive the other item of the same run.
  EXPECT_EQ(fileBytes(at("d/sub/e")), "other");
  EXPECT_FALSE(exists(at("e")));
}

TEST_F(FileEngine, ALinkToTheSourceOnAnotherDeviceIsTheSameFile) {
  auto other = scratchOnOtherDevice(disk);
  if (!other) GTEST_SKIP() << "no second file system";
  disk.makeFile("a", "bytes");
  // The link has its own inode on its own device, so comparing the two directory entries would
  // call them different files. Only following the link shows that it leads back to the source.
  other->makeLink("a", at("a"));
  for (Verb verb : {Verb::Copy, Verb::Move}) {
    EXPECT_EQ(run(verb, {{at("a"), *other / "a"}}).result, DE_SAMEFILE);
    EXPECT_EQ(fileBytes(at("a")), "bytes");
    // The link is still a link, so no copy took its place before the refusal.
    EXPECT_TRUE(S_ISLNK(entryStatus(*other / "a")->st_mode));
  }
}

// Five files in a folder, moved to another device; the third write fails.
TEST_F(FileEngine, ACrossDeviceMoveStoppedMidwayMovesOnlyWhatWasCopiedWhole) {
  auto other = scratchOnOtherDevice(disk);
  if (!other) GTEST_SKIP() << "no second file system";
  for (ErrorReply reply : {ErrorReply::Skip, ErrorReply::Cancel}) {
    SCOPED_TRACE(reply == ErrorReply::Skip ? "skip" : "cancel");
    disk.makeFolder("tree");
    // The second argument differs for each file, and the same call builds the expected bytes again
    // further down.
    for (int i = 0; i < 5; ++i) disk.makeFile("tree/f" + std::to_string(i), patternBytes(1000, unsigned(i)));
    user.errorReply = reply;
    user.failures.clear();
    // The count is of write calls, not of files: when the third call fails and the user cancels,
    // only one file has arrived.
    injectFault(FaultPoint::Write, 3, ENOSPC);
    Outcome outcome = move(at("tree"), *other / "tree");
    // The fault is cleared before the checks, so that none is left for the delete that ends the
    // round.
    clearFaults();
    EXPECT_EQ(outcome.aborted, reply == ErrorReply::Cancel);
    EXPECT_NE(outcome.result, 0u);
    ASSERT_EQ(user.failures.size(), 1u);
    EXPECT_EQ(user.failures[0].error, DWORD(ERROR_DISK_FULL));
    int moved = 0, kept = 0;
    for (int i = 0; i < 5; ++i) {
      std::string name = "tree/f" + std::to_string(i);
      bool inSource = exists(at(name)), inTarget = exists(*other / name);
      // Exactly one of the two must hold the file: in neither place it would be lost, in both the
      // move would be half done.
      EXPECT_NE(inSource, inTarget) << name;
      EXPECT_EQ(fileBytes(inTarget ? *other / name : at(name)), patternBytes(1000, unsigned(i))) << name;
      (inTarget ? moved : kept) += 1;
    }
    // Skip gives up one file and moves the other four, so 4 + 1. Cancel stops at the failure, so 1
    // + 4. Which files these are depends on the order of the listing and is not checked.
    EXPECT_EQ(moved, reply == ErrorReply::Skip ? 4 : 1);
    EXPECT_EQ(kept + moved, 5);
    EXPECT_EQ(int(folderNames(*other / "tree").size()), moved);  // no partial copy left
    // The source folder has to outlive the move as long as a file remains in it.
    EXPECT_TRUE(exists(at("tree")));
    // Both trees go, so that the next reply starts from the same state. This is an ASSERT because
    // leftovers would spoil the counts of the next round.
    ASSERT_EQ(run(Verb::Delete, {{at("tree"), ""}, {*other / "tree", ""}}).result, 0u);
  }
}

TEST_F(FileEngine, AFailureMidwayLeavesFinishedItemsDoneAndTheRestUntouched) {
  disk.makeFolder("out");
  // The first letter of the name selects the pattern, so the expected bytes for "a" can be rebuilt
  // with 'a'.
  for (const char *name : {"a", "b", "c"}) disk.makeFile(name, patternBytes(5000, unsigned(name[0])));
  for (ErrorReply reply : {ErrorReply::Cancel, ErrorReply::Stop}) {
    user.errorReply = reply;
    // a takes one write (the kernel stops short of what was asked at its end); b's fails.
    injectFault(FaultPoint::Write, 2, EIO);
    Outcome outcome = run(Verb::Copy, {{at("a"), at("out/a")}, {at("b"), at("out/b")}, {at("c"), at("out/c")}});
    clearFaults();
    EXPECT_EQ(outcome.aborted, reply == ErrorReply::Cancel);
    // Both replies leave "c" undone, but they report differently: Cancel marks the run as aborted
    // with its own code, while Stop returns the error that ended it.
    EXPECT_EQ(outcome.result, reply == ErrorReply::Cancel ? DE_OPCANCELLED : DWORD(ERROR_IO_DEVICE));
    EXPECT_EQ(folderNames(at("out")), std::vector<std::string>{"a"});
    EXPECT_EQ(fileBytes(at("out/a")), patternBytes(5000, 'a'));
    EXPECT_EQ(fileBytes(at("b")), patternBytes(5000, 'b'));
    // Without this the second round would find "out/a" in place and meet a collision instead of a
    // plain copy.
    ASSERT_EQ(unlink(at("out/a").c_str()), 0);
  }
}

TEST_F(FileEngine, AFailedReplacementKeepsTheOldTarget) {
  disk.makeFile("a", "new bytes");
  disk.makeFile("old", "old bytes");
  // Three points with three errors each make nine failed copies onto the same target. They cover
  // writing the new bytes, the rename that gives them the final name, and an open in between.
  for (FaultPoint point : {FaultPoint::Write, FaultPoint::Rename, FaultPoint::Open}) {
    for (int error : {ENOSPC, EIO, EACCES}) {
      injectFault(point, point == FaultPoint::Open ? 2 : 1, error);  // the temporary file opens first
      EXPECT_NE(copy(at("a"), at("old")).result, 0u);
      clearFaults();
      EXPECT_EQ(fileBytes(at("old")), "old bytes");
      EXPECT_EQ(fileBytes(at("a")), "new bytes");
      // The list must hold just the two files: the temporary file has to go on each of the failure
      // paths.
      EXPECT_EQ(folderNames(disk.path()), (std::vector<std::string>{"a", "old"}));
    }
  }
  // The same copy without a fault succeeds, which shows that the failures above came from the
  // faults and not from the setup.
  EXPECT_EQ(copy(at("a"), at("old")).result, 0u);
  EXPECT_EQ(fileBytes(at("old")), "new bytes");
}

TEST_F(FileEngine, AFolderOntoAFolderOfTheSameNameIsMergedOnlyWhenChosen) {
  disk.makeFolder("d");
  disk.makeFile("d/new", "n");
  disk.makeFile("d/both", "from source");
  disk.makeFolder("out");
  disk.makeFolder("out/d");
  disk.makeFile("out/d/old", "o");
  disk.makeFile("out/d/both", "from target");
  user.mergeReply = Reply::No;
  // Declining the merge is a choice and not an error, so the result is 0 though nothing was
  // copied.
  EXPECT_EQ(copy(at("d"), at("out/d")).result, 0u);
  EXPECT_EQ(folderNames(at("out/d")), (std::vector<std::string>{"both", "old"}));
  user.mergeReply = Reply::Yes;
  user.replaceReply = Reply::No;
  EXPECT_EQ(copy(at("d"), at("out/d")).result, 0u);
  // The same folder is listed twice, once for each copy so far: a plain No or Yes holds for one
  // run only.
  EXPECT_EQ(user.mergeQuestions, (std::vector<std::string>{at("out/d"), at("out/d")}));
  // Only the second copy got as far as the files, and "new" had no counterpart there, so a single
  // question was asked.
  EXPECT_EQ(user.replaceQuestions, std::vector<std::string>{at("out/d/both")});
  EXPECT_EQ(folderNames(at("out/d")), (std::vector<std::string>{"both", "new", "old"}));
  EXPECT_EQ(fileBytes(at("out/d/both")), "from target");
  user.replaceReply = Reply::YesToAll;
  // The target now holds "both" and also "new" from the copy before, so the move meets two
  // collisions and YesToAll covers them. With nothing left inside, the source folder goes as well.
  EXPECT_EQ(move(at("d"), at("out/d")).result, 0u);
  EXPECT_EQ(fileBytes(at("out/d/both")), "from source");
  EXPECT_FALSE(exists(at("d")));
}

TEST_F(FileEngine, HardLinksInsideACopiedTreeStayLinks) {
  disk.makeFolder("d");
  disk.makeFile("d/x", "shared");
  ASSERT_EQ(link(at("d/x").c_str(), at("d/y").c_str()), 0);
  EXPECT_EQ(copy(at("d"), at("copy")).result, 0u);
  auto x = entryStatus(at("copy/x")), y = entryStatus(at("copy/y"));
  ASSERT_TRUE(x && y);
  // Two independent copies would have the same bytes but different inodes.
  EXPECT_EQ(x->st_ino, y->st_ino);
  // The copied pair must not be linked to the source, or a later edit of the copy would change the
  // original.
  EXPECT_NE(x->st_ino, entryStatus(at("d/x"))->st_ino);
  EXPECT_EQ(fileBytes(at("copy/y")), "shared");
}

TEST_F(FileEngine, ADanglingLinkAsTheTargetIsNeverWrittenThrough) {
  disk.makeFile("a", "bytes");
  disk.makeLink("t", at("missing"));
  EXPECT_EQ(copy(at("a"), at("t")).result, 0u);
  // A link that leads nowhere still occupies the name, so it raises the question like any other
  // target. A check that followed the link would find nothing there and skip the question.
  EXPECT_EQ(user.replaceQuestions, std::vector<std::string>{at("t")});
  // Opening the target for writing through the link would have created this file.
  EXPECT_FALSE(exists(at("missing")));
  EXPECT_TRUE(S_ISREG(entryStatus(at("t"))->st_mode));
  EXPECT_EQ(fileBytes(at("t")), "bytes");
}

TEST_F(FileEngine, ARecursiveCopyCopiesALinkAsALink) {
  disk.makeFolder("outside");
  disk.makeFile("outside/big", "not to be copied");
  disk.makeFolder("d");
  // The link text is relative, and it has to arrive as written rather than resolved to a full
  // path.
  disk.makeLink("d/link", "../outside");
  EXPECT_EQ(copy(at("d"), at("copy")).result, 0u);
  ASSERT_TRUE(S_ISLNK(entryStatus(at("copy/link"))->st_mode));
  char target[64] = {};
  // readlink writes no terminator, so the buffer is zeroed and its last byte is held back to end
  // the string.
  ASSERT_GT(readlink(at("copy/link").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "../outside");
}

TEST_F(FileEngine, ARecursiveDeleteRemovesALinkToAFolderNotWhatItLeadsTo) {
  disk.makeFolder("keep");
  disk.makeFile("keep/canary", "alive");
  disk.makeFolder("d");
  // A walk that followed either link, the absolute or the relative one, would go into "keep" and
  // delete the canary.
  disk.makeLink("d/link", at("keep"));
  disk.makeLink("d/relative", "../keep");
  EXPECT_EQ(remove(at("d")).result, 0u);
  EXPECT_FALSE(exists(at("d")));
  EXPECT_EQ(fileBytes(at("keep/canary")), "alive");
}

TEST_F(FileEngine, RefusesToDeleteTheRootOrDotNames) {
  disk.makeFolder("d");
  disk.makeFile("d/f", "x");
  // The last path passes through a plain file and cannot be resolved at all. It gets the same code
  // as the others, so the refusal rests on how the name is spelled and not on a lookup.
  for (std::string path : {std::string("/"), at("d/."), at("d/.."), at("d/f/..")}) {
    SCOPED_TRACE(path);
    user.failures.clear();
    EXPECT_EQ(remove(path).result, DE_ROOTDIR);
    EXPECT_TRUE(exists(at("d/f")));
  }
}

TEST_F(FileEngine, RefusesToDeleteTheRootOfAMountedFileSystem) {
  disk.makeFolder("drive");
  SmallMount drive(at("drive"), "1m");
  if (!drive.mounted()) GTEST_SKIP() << "cannot mount here";
  // The file is made after the mount, so it lies on the mounted file system and not in the folder
  // beneath it.
  disk.makeFile("drive/f", "x");
  for (Verb verb : {Verb::Delete, Verb::Trash}) {
    Options options;
    // A trash folder is supplied, so the refusal cannot come from having nowhere to put the entry.
    options.trashDirectory = at("trash");
    EXPECT_EQ(run(verb, {{at("drive"), ""}}, options).result, DE_ROOTDIR);
    EXPECT_TRUE(exists(at("drive/f")));
  }
}

TEST_F(FileEngine, ATreeThatCrossesAMountPointIsNotDescendedSilently) {
  disk.makeFolder("d");
  disk.makeFile("d/here", "h");
  disk.makeFolder("d/mnt");
  SmallMount mounted(at("d/mnt"), "1m");
  if (!mounted.mounted()) GTEST_SKIP() << "cannot mount here";
  disk.makeFile("d/mnt/there", "t");
  // The crossing is reported as an error even though the rest of the tree is copied.
  EXPECT_EQ(copy(at("d"), at("copy")).result, DWORD(ERROR_NOT_SAME_DEVICE));
  EXPECT_EQ(fileBytes(at("copy/here")), "h");
  // Not even an empty folder is made at the mount point, since that could pass for a complete
  // copy.
  EXPECT_FALSE(exists(at("copy/mnt")));
  user.failures.clear();
  EXPECT_EQ(remove(at("d")).result, DWORD(ERROR_NOT_SAME_DEVICE));
  // The folder above cannot be removed either while the mount point stands in it, but only the
  // cause is reported.
  ASSERT_EQ(user.failures.size(), 1u);
  EXPECT_EQ(user.failures[0].path, at("d/mnt"));
  EXPECT_EQ(fileBytes(at("d/mnt/there")), "t");
  EXPECT_FALSE(exists(at("d/here")));
}

TEST_F(FileEngine, AFailedListingIsNeverASuccess) {
  disk.makeFolder("d");
  for (int i = 0; i < 4; ++i) disk.makeFile("d/f" + std::to_string(i), "x");
  for (Verb verb : {Verb::Copy, Verb::Delete}) {
    user.failures.clear();
    // readdir returns null both at the end and on an error, and only errno tells them apart. The
    // third read fails while the folder holds four files, so taking that null for the end would
    // pass off a partial listing as the whole folder.
    injectFault(FaultPoint::ReadDirectory, 3, EIO);
    Outcome outcome = run(verb, {{at("d"), at("copy")}});
    clearFaults();
    EXPECT_EQ(outcome.result, DWORD(ERROR_IO_DEVICE));
    ASSERT_EQ(user.failures.size(), 1u);
    // The failure names the folder being listed, as no single entry is to blame.
    EXPECT_EQ(user.failures[0].path, at("d"));
    EXPECT_TRUE(exists(at("d")));
  }
}

TEST_F(FileEngine, AFifoAndADeviceInATreeAreMadeAnewNeverRead) {
  disk.makeFolder("d");
  // Opening a fifo to read blocks until a writer appears, so an engine that tried to copy its
  // contents would hang here.
  ASSERT_EQ(mkfifo(at("d/fifo").c_str(), 0640), 0);
  // Making a device node needs privilege, so its checks run only where this call worked.
  bool device = mknod(at("d/null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  auto other = scratchOnOtherDevice(disk);
  EXPECT_EQ(copy(at("d"), at("copy")).result, 0u);
  EXPECT_TRUE(S_ISFIFO(entryStatus(at("copy/fifo"))->st_mode));
  EXPECT_EQ(entryStatus(at("copy/fifo"))->st_mode & 07777, 0640u);
  if (device) {
    EXPECT_TRUE(S_ISCHR(entryStatus(at("copy/null"))->st_mode));
    EXPECT_EQ(entryStatus(at("copy/null"))->st_rdev, makedev(1, 3));
  }
  if (other) {
    // A rename cannot cross devices, so the move has to make the nodes anew and then remove the
    // originals.
    EXPECT_EQ(move(at("d"), *other / "d").result, 0u);
    EXPECT_TRUE(S_ISFIFO(entryStatus(*other / "d/fifo")->st_mode));
    EXPECT_FALSE(exists(at("d")));
  }
}

TEST_F(FileEngine, NamesAreBytes) {
  // Linux bars only the slash and the zero byte from names. These hold bytes that are not valid
  // UTF-8, a newline, a leading dash, outer blanks and characters with a meaning in Windows paths.
  const std::vector<std::string> names = {"bad\xff\xfe", "new\nline", "-dash", " blank ", "back\\slash:*?"};
  disk.makeFolder("d");
  for (const std::string &name : names) disk.makeFile("d/" + name, name);
  auto other = scratchOnOtherDevice(disk);
  std::string away = other ? *other / "moved" : at("moved");
  EXPECT_EQ(copy(at("d"), at("copy")).result, 0u);
  EXPECT_EQ(move(at("copy"), away).result, 0u);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(folderNames(away), sorted);
  for (const std::string &name : names) EXPECT_EQ(fileBytes(away + "/" + name), name);
  std::vector<Item> each;
  for (const std::string &name : names) each.push_back({away + "/" + name, ""});
  // Here each name is given as an item of its own, so it passes through the path handling and not
  // only through a folder walk.
  EXPECT_EQ(run(Verb::Delete, each).result, 0u);
  EXPECT_TRUE(folderNames(away).empty());
  EXPECT_EQ(folderNames(at("d")), sorted);
}

TEST_F(FileEngine, AFileWithHolesKeepsThemAndAFileOfWrongSizeIsReadToItsEnd) {
  int fd = open(at("sparse").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // The file is 64 MiB long with no data yet. The next write puts 4096 bytes at 32 MiB, which
  // leaves a hole on both sides.
  ASSERT_EQ(ftruncate(fd, 64 << 20), 0);
  std::string middle = patternBytes(4096, 7);
  ASSERT_EQ(pwrite(fd, middle.data(), middle.size(), 32 << 20), ssize_t(middle.size()));
  close(fd);
  // st_blocks counts units of 512 bytes. Where the source itself has no holes the copy proves
  // nothing, so the test stops here.
  ASSERT_LT(entryStatus(at("sparse"))->st_blocks * 512, 64 << 20) << "the file system keeps no holes";
  EXPECT_EQ(copy(at("sparse"), at("copy")).result, 0u);
  auto copied = entryStatus(at("copy"));
  EXPECT_EQ(copied->st_size, 64 << 20);
  // The data is 4 KiB, and the limit of 1 MiB leaves room for the file system's own rounding while
  // ruling out a copy with its holes filled.
  EXPECT_LT(copied->st_blocks * 512, 1 << 20);
  EXPECT_EQ(fileBytes(at("copy")), fileBytes(at("sparse")));

  // Files under /proc report size 0 and still yield bytes when read, so a copy that trusted the
  // size would come out empty.
  ASSERT_EQ(entryStatus("/proc/version")->st_size, 0);
  EXPECT_EQ(copy("/proc/version", at("version")).result, 0u);
  auto version = fileBytes(at("version"));
  ASSERT_TRUE(version);
  EXPECT_FALSE(version->empty());
  EXPECT_EQ(version, fileBytes("/proc/version"));
}

TEST_F(FileEngine, CancelInTheMiddleOfAFileRemovesThePartialCopy) {
  disk.makeFile("big", patternBytes(24 << 20, 3));
  disk.makeFile("old", "old target");
  // Returning false asks the engine to stop, here at the first report of 8 MiB or more out of 24,
  // when part of the file is already written.
  user.onProgress = [](std::string_view, uint64_t done, uint64_t) { return done < (8 << 20); };
  user.totals = true;
  Outcome outcome = copy(at("big"), at("old"));
  EXPECT_TRUE(outcome.aborted);
  EXPECT_EQ(outcome.result, DE_OPCANCELLED);
  EXPECT_EQ(fileBytes(at("old")), "old target");
  // The partial copy must be gone, and the old target is still there because it was not touched
  // before the new file was complete.
  EXPECT_EQ(folderNames(disk.path()), (std::vector<std::string>{"big", "old"}));
  EXPECT_EQ(fileBytes(at("big")), patternBytes(24 << 20, 3));
}

TEST_F(FileEngine, AnEntryReplacedAfterTheRunStartedIsNotActedOn) {
  disk.makeFolder("out");
  for (Verb verb : {Verb::Delete, Verb::Copy, Verb::Move}) {
    disk.makeFile("first", "1");
    disk.makeFile("second", "listed");
    disk.makeFile("stranger", "another file");
    user.failures.clear();
    bool swapped = false;
    user.onProgress = [&](std::string_view path, uint64_t, uint64_t) {
      // The swap happens when the engine reports the second path, after the run has begun. The
      // name stays the same but now leads to another inode, and the flag keeps the swap to one
      // time.
      if (path == at("second") && !swapped) swapped = rename(at("stranger").c_str(), at("second").c_str()) == 0;
      return true;
    };
    Outcome outcome = run(verb, {{at("first"), at("out/first")}, {at("second"), at("out/second")}});
    ASSERT_TRUE(swapped);
    EXPECT_EQ(outcome.result, DWORD(ERROR_FILE_INVALID));
    // The file that took the name must survive a delete or move that was meant for the one before
    // it.
    EXPECT_EQ(fileBytes(at("second")), "another file");
    EXPECT_FALSE(exists(at("out/second")));
    // The first item was finished before the swap and stays finished, so delete and move have
    // taken it away and only a copy leaves it.
    EXPECT_EQ(exists(at("first")), verb == Verb::Copy);
    // Some of these names are already gone, depending on the verb, so the results are ignored.
    unlink(at("first").c_str());
    unlink(at("second").c_str());
    unlink(at("out/first").c_str());
  }
}

// Inside a folder a file is known from its folder entry until it is opened: what stands
// under its name by then is what is copied, as what it is; a folder there is refused.
TEST_F(FileEngine, AFileInATreeIsCopiedAsWhatItIsWhenOpened) {
  struct Case {
    const char *what;
    std::function<void(const std::string &path)> replace;
    DWORD result;
    std::function<void(const std::string &copy)> check;
  };
  // Each row swaps "b" while the tree is being copied. Result 0 means that the newcomer is copied
  // as the kind of entry it is, and the folder row expects an error and no copy.
  const Case cases[] = {
      {"another file", [](const std::string &path) { ASSERT_EQ(rename((path + "-other").c_str(), path.c_str()), 0); }, 0,
       [](const std::string &copy) { EXPECT_EQ(fileBytes(copy), "other"); }},
      {"a fifo", [](const std::string &path) { unlink(path.c_str()), mkfifo(path.c_str(), 0600); }, 0,
       [](const std::string &copy) { EXPECT_TRUE(S_ISFIFO(entryStatus(copy)->st_mode)); }},
      {"a folder", [](const std::string &path) { unlink(path.c_str()), mkdir(path.c_str(), 0700); }, DWORD(ERROR_FILE_INVALID),
       [](const std::string &copy) { EXPECT_FALSE(exists(copy)); }},
  };
  int n = 0;
  for (const Case &row : cases) {
    SCOPED_TRACE(row.what);
    const std::string tree = "tree" + std::to_string(n++);
    disk.makeFolder(tree);
    disk.makeFile(tree + "/a", "a");
    disk.makeFile(tree + "/b", "listed");
    disk.makeFile(tree + "/b-other", "other");
    bool swapped = false;
    user.onProgress = [&](std::string_view path, uint64_t, uint64_t) {
      // The flag is set before the swap, so another report for the same path does not swap again.
      if (path == at(tree + "/b") && !swapped) swapped = true, row.replace(at(tree + "/b"));
      return true;
    };
    EXPECT_EQ(copy(at(tree), at(tree + "-copy")).result, row.result);
    EXPECT_TRUE(swapped);
    row.check(at(tree + "-copy/b"));
    EXPECT_EQ(fileBytes(at(tree + "-copy/a")), "a");
    // The callback holds references to variables that end with this round, so it is dropped before
    // they do.
    user.onProgress = nullptr;
  }
}

TEST_F(FileEngine, RenamesOnCollisionWhenAsked) {
  disk.makeFile("a.txt", "new");
  disk.makeFolder("out");
  disk.makeFile("out/a.txt", "old");
  // With this name taken too, the next free number is 3, and it goes before the extension.
  disk.makeFile("out/a (2).txt", "older");
  Options options;
  options.collision = Collision::RenameNew;
  EXPECT_EQ(run(Verb::Copy, {{at("a.txt"), at("out/a.txt")}}, options).result, 0u);
  EXPECT_EQ(fileBytes(at("out/a (3).txt")), "new");
  // With RenameNew, copying a file onto itself makes a numbered duplicate instead of ending in
  // DE_SAMEFILE.
  EXPECT_EQ(run(Verb::Copy, {{at("a.txt"), at("a.txt")}}, options).result, 0u);
  EXPECT_EQ(fileBytes(at("a (2).txt")), "new");
  options.collision = Collision::Fail;
  // Collision::Fail turns the collision into an error without asking, so the list of questions
  // stays empty to the end.
  EXPECT_EQ(run(Verb::Move, {{at("a.txt"), at("out/a.txt")}}, options).result, DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(fileBytes(at("out/a.txt")), "old");
  EXPECT_TRUE(user.replaceQuestions.empty());
}

}  // namespace
