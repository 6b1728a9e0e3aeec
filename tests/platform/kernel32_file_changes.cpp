// DeleteFileA, CreateDirectoryA, RemoveDirectoryA, MoveFileA and CopyFileA.
#include <windows.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// The tests change real files through the Win32 calls, in a scratch folder mapped to drive C:,
// while the fixture's helpers look at the same files through their Unix paths. This shows the
// exact spelling on disk, which matters because the Win32 paths are matched without regard to
// case. Refusals are checked by the last error, and usually also by the files being unchanged.
// Where the outcome depends on a file's mode, the calls run through runUnprivileged, because root
// is not held back by mode bits.
class FileChanges : public testing::Test {
 protected:
  // lstat does not follow links, so a dangling link exists here, and the name must match the
  // spelling on disk.
  bool exists(const std::string &relative) {
    struct stat st;
    return lstat((root / relative).c_str(), &st) == 0;
  }
  // A missing file reads as an empty string, so this alone cannot tell it from an empty one.
  std::string content(const std::string &relative) {
    std::ifstream in(root / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScratchFolder root;
  // Must stay below root: members are built in order, and this one uses root's path. It is also
  // destroyed first, while the folder is still there.
  DriveMapping drives{"C=" + root.path()};
};

TEST_F(FileChanges, DirectoriesAreMadeAndRemoved) {
  EXPECT_TRUE(CreateDirectoryA("C:\\New", nullptr));
  EXPECT_TRUE(exists("New"));
  EXPECT_TRUE(CreateDirectoryA("c:/new//Inner", nullptr));  // in the folder as it is spelled on disk
  EXPECT_TRUE(exists("New/Inner"));
  struct Case {
    const char *path;
    DWORD error;
  } refused[] = {{"C:\\NEW", ERROR_ALREADY_EXISTS}, {"C:\\none\\x", ERROR_PATH_NOT_FOUND}};
  for (const Case &c : refused) {
    EXPECT_FALSE(CreateDirectoryA(c.path, nullptr)) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  // The path has 3 + (260 - 14) = 249 characters, one over the limit of 248 for a folder. The name
  // itself has 246, within the usual Unix limit of 255, so the refusal has to come from the Win32
  // rule.
  std::string tooLong = "C:\\" + std::string(MAX_PATH - 14, 'd');  // 249: no room for an 8.3 name below
  EXPECT_FALSE(CreateDirectoryA(tooLong.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILENAME_EXCED_RANGE));

  root.makeFile("New/file");
  // The path resolves to C:\New, which still holds Inner and file.
  EXPECT_FALSE(RemoveDirectoryA("C:\\New\\Inner\\..\\"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
  EXPECT_FALSE(RemoveDirectoryA("C:\\New\\file"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
  root.makeLink("link", "New");
  EXPECT_TRUE(RemoveDirectoryA("C:\\link"));  // the link goes, not its target
  EXPECT_FALSE(exists("link"));
  EXPECT_TRUE(RemoveDirectoryA("C:\\new\\inner"));
  EXPECT_FALSE(exists("New/Inner"));
}

TEST_F(FileChanges, FilesAreDeletedUnlessReadOnly) {
  root.makeFile("gone.txt");
  root.makeFile("kept.txt", "", 0444);
  root.makeFolder("folder");
  EXPECT_TRUE(DeleteFileA("C:\\GONE.TXT"));
  EXPECT_FALSE(exists("gone.txt"));
  struct Case {
    const char *path;
    DWORD error;
  } refused[] = {
      {"C:\\gone.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\folder", ERROR_ACCESS_DENIED},
      {"C:\\nowhere\\x", ERROR_PATH_NOT_FOUND},
  };
  for (const Case &c : refused) {
    EXPECT_FALSE(DeleteFileA(c.path)) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  // The lambda returns its failure as text, empty for success, and the assertion is made out here.
  std::string failures = testing_support::runUnprivileged([] {
    if (DeleteFileA("C:\\kept.txt")) return std::string("a read-only file was deleted");
    return GetLastError() == ERROR_ACCESS_DENIED ? std::string() : "error " + std::to_string(GetLastError());
  });
  EXPECT_EQ(failures, "");
  EXPECT_TRUE(exists("kept.txt"));
}

TEST_F(FileChanges, MovesNeverReplace) {
  root.makeFile("a.txt", "A");
  root.makeFile("b.txt", "B");
  root.makeFolder("dir");
  // B.TXT finds b.txt, so the target counts as taken even though no file has that exact spelling.
  EXPECT_FALSE(MoveFileA("C:\\a.txt", "C:\\B.TXT"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(content("b.txt"), "B");
  EXPECT_TRUE(MoveFileA("C:\\a.txt", "C:\\DIR\\moved.txt"));
  EXPECT_EQ(content("dir/moved.txt"), "A");
  // A lookup without regard to case finds the source itself under the new name, and that must not
  // count as an existing target.
  EXPECT_TRUE(MoveFileA("C:\\dir\\moved.txt", "C:\\dir\\MOVED.txt"));  // a change of case only
  EXPECT_TRUE(exists("dir/MOVED.txt"));
  EXPECT_FALSE(exists("dir/moved.txt"));
  EXPECT_FALSE(MoveFileA("C:\\missing", "C:\\x"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(MoveFileA("C:\\b.txt", "C:\\none\\x"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileChanges, CopiesKeepContentModeAndTime) {
  root.makeFile("source.txt", "payload", 0640);
  // A fixed time long past cannot match by chance the time a fresh copy would get.
  timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "source.txt").c_str(), times, 0), 0);
  root.makeFile("other.txt", "old");
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);

  EXPECT_TRUE(CopyFileA("C:\\source.txt", "C:\\copy.txt", TRUE));
  EXPECT_EQ(content("copy.txt"), "payload");
  struct stat st;
  ASSERT_EQ(stat((root / "copy.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);

  EXPECT_FALSE(CopyFileA("C:\\source.txt", "C:\\OTHER.TXT", TRUE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
  EXPECT_EQ(content("other.txt"), "old");
  EXPECT_TRUE(CopyFileA("C:\\source.txt", "C:\\OTHER.TXT", FALSE));  // replaces the existing spelling
  EXPECT_EQ(content("other.txt"), "payload");
  // Shows that the copy went into other.txt and did not make a second file beside it.
  EXPECT_FALSE(exists("OTHER.TXT"));

  EXPECT_FALSE(CopyFileA("C:\\fifo", "C:\\fifo-copy", FALSE));  // would block reading
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  // The refusal must come before the target is opened for writing, or the file would be emptied;
  // the next check shows that it was not.
  EXPECT_FALSE(CopyFileA("C:\\source.txt", "C:\\source.txt", FALSE));
  EXPECT_EQ(content("source.txt"), "payload");
}

TEST_F(FileChanges, MoveFileExReplacesOnlyWhatAFileMayReplace) {
  root.makeFile("a.txt", "A");
  root.makeFile("b.txt", "B");
  root.makeFile("locked.txt", "L", 0444);
  root.makeFolder("dir");
  // Without flags the call keeps to MoveFileA's rule and refuses an existing target.
  EXPECT_FALSE(MoveFileExA("C:\\a.txt", "C:\\b.txt", 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExA("C:\\a.txt", "C:\\B.TXT", MOVEFILE_REPLACE_EXISTING));  // the existing spelling
  EXPECT_EQ(content("b.txt"), "A");
  EXPECT_FALSE(exists("a.txt"));
  // A file onto a folder, a folder onto a file, a delayed move and an unknown flag are each
  // refused with their own arguments, and b.txt must still hold its content after the loop.
  struct Case {
    const char *from, *to;
    DWORD flags, error;
  } refused[] = {
      {"C:\\b.txt", "C:\\dir", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\dir", "C:\\b.txt", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\b.txt", "C:\\c.txt", MOVEFILE_DELAY_UNTIL_REBOOT, ERROR_NOT_SUPPORTED},
      {"C:\\b.txt", "C:\\c.txt", 0x100, ERROR_INVALID_PARAMETER},
  };
  for (const Case &c : refused) {
    EXPECT_FALSE(MoveFileExA(c.from, c.to, c.flags)) << c.from << " " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " " << c.to;
  }
  EXPECT_EQ(content("b.txt"), "A");
  // A user who may change the folder still may not replace a read-only file, only a writable one.
  root.makeFile("open.txt", "O", 0666);
  // On Unix a rename needs write permission on the folder, not on the file it replaces. Opening
  // the folder to everyone leaves the read-only target as the only ground for refusal.
  ASSERT_EQ(chmod(root.path().c_str(), 0777), 0);
  // The refused move has to come first, since the one that succeeds takes b.txt away.
  std::string failures = testing_support::runUnprivileged([] {
    if (MoveFileExA("C:\\b.txt", "C:\\locked.txt", MOVEFILE_REPLACE_EXISTING)) return std::string("replaced a read-only file");
    if (GetLastError() != ERROR_ACCESS_DENIED) return "error " + std::to_string(GetLastError());
    if (!MoveFileExA("C:\\b.txt", "C:\\open.txt", MOVEFILE_REPLACE_EXISTING)) return std::string("no writable file replaced");
    return std::string();
  });
  EXPECT_EQ(failures, "");
  EXPECT_EQ(content("locked.txt"), "L");
}

// What each call that writes or renames onto a name does when that name is a link.
TEST_F(FileChanges, NothingReplacesALinkToAFolderOrWritesThroughADanglingLink) {
  root.makeFile("source.txt", "new");
  root.makeFolder("folder");
  root.makeFile("folder/inside.txt", "kept");
  // Wraps CreateFileA so that it can be called like the copy and move calls. Nothing is written:
  // opening with the given disposition is what is tested. The inner lambda holds its own copy of
  // disposition because it outlives this call.
  auto createWith = [](DWORD disposition) {
    return [disposition](const char *to) {
      HANDLE file = CreateFileA(to, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE) return FALSE;
      CloseHandle(file);
      return TRUE;
    };
  };
  struct Writer {
    const char *name;
    std::function<BOOL(const char *)> write;
    DWORD ontoFolderLink;  // the error onto a link to a folder
  } writers[] = {
      {"CopyFileA", [](const char *to) { return CopyFileA("C:\\source.txt", to, FALSE); }, ERROR_ACCESS_DENIED},
      {"MoveFileA", [](const char *to) { return MoveFileA("C:\\source.txt", to); }, ERROR_ALREADY_EXISTS},
      {"MoveFileExA", [](const char *to) { return MoveFileExA("C:\\source.txt", to, MOVEFILE_REPLACE_EXISTING); },
       ERROR_ACCESS_DENIED},
      {"CREATE_ALWAYS", createWith(CREATE_ALWAYS), ERROR_ACCESS_DENIED},
      {"OPEN_ALWAYS", createWith(OPEN_ALWAYS), ERROR_ACCESS_DENIED},
      {"TRUNCATE_EXISTING", createWith(TRUNCATE_EXISTING), ERROR_ACCESS_DENIED},
  };
  for (const Writer &w : writers) {
    root.makeLink("dirlink", "folder");
    root.makeLink("dangling", "nowhere/target.txt");
    // With the folder there, only the target file is missing, so a call that followed the dangling
    // link could really create it.
    root.makeFolder("nowhere");
    EXPECT_EQ(GetFileAttributesA("C:\\dirlink"), DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_FALSE(w.write("C:\\dirlink")) << w.name;
    EXPECT_EQ(GetLastError(), w.ontoFolderLink) << w.name;
    char target[64] = {};
    // readlink fails on anything but a link, so a positive length proves that the link is still
    // there. It adds no terminator, hence the zeroed buffer and the byte held back.
    EXPECT_GT(readlink((root / "dirlink").c_str(), target, sizeof target - 1), 0) << w.name << ": the link was replaced";
    EXPECT_STREQ(target, "folder") << w.name;
    EXPECT_EQ(content("folder/inside.txt"), "kept") << w.name;

    // The result is left unchecked, since a call may either fail or replace the link itself; what
    // counts is that nothing appears at the link's target.
    w.write("C:\\dangling");
    EXPECT_FALSE(exists("nowhere/target.txt")) << w.name << " wrote through a dangling link";
    // Each pass starts afresh: these names are removed whether they are still links or have become
    // files, and the source is made again if a move took it away.
    unlink((root / "dirlink").c_str());
    unlink((root / "dangling").c_str());
    rmdir((root / "nowhere").c_str());
    if (!exists("source.txt")) root.makeFile("source.txt", "new");
  }
}

TEST_F(FileChanges, AChangeIsSeenByTheNextOpen) {
  root.makeFile("entry", "1");
  WIN32_FIND_DATAA data;
  // The search reads the folder while entry is still in it, so a listing kept from that moment
  // would wrongly let the open below find the file.
  HANDLE search = FindFirstFileA("C:\\entr*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  ASSERT_TRUE(DeleteFileA("C:\\entry"));
  EXPECT_EQ(CreateFileA("C:\\entry", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

}  // namespace
