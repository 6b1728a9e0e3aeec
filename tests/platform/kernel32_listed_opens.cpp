// Read-only backup opens of the entry a search has just reported, as a folder reader makes them:
// they open no descriptor until the handle is read, and then only the file that was listed.
#include <windows.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Checks opens that directly follow a search's report of the entry. The handle first gives
// information without a descriptor, the first read opens the file, and that read must fail if
// another entry has taken the name. A shared helper lists and opens, another reads once, and a
// count of the process's descriptors shows when the file is really opened.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Lists C:\ until the search reports `name`, then opens that entry at once.
HANDLE openJustListed(const std::string &name) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("C:\\*", &data);
  if (search == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  HANDLE opened = INVALID_HANDLE_VALUE;
  do {
    if (name == data.cFileName) {
      // Opened while the search still stands on this entry, before a further FindNextFileA reports
      // another one.
      opened = CreateFileA(("C:\\" + name).c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      break;
    }
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return opened;
}

int openDescriptors() {
  // The count includes the dot entries and the descriptor that opendir itself uses. These are the
  // same in each call, so only the difference between two counts has a meaning.
  int count = 0;
  DIR *fds = opendir("/proc/self/fd");
  if (!fds) return -1;
  while (readdir(fds)) ++count;
  closedir(fds);
  return count;
}

// Makes a single read of at most 64 bytes from the current position. An empty string with
// ERROR_SUCCESS means the end of the file; with another code, a failed read.
std::string readAll(HANDLE file, DWORD &error) {
  char buffer[64];
  DWORD done = 0;
  error = ERROR_SUCCESS;
  if (!ReadFile(file, buffer, sizeof buffer, &done, nullptr)) {
    error = GetLastError();
    return std::string();
  }
  return std::string(buffer, done);
}

class ListedOpens : public testing::Test {
 protected:
  ScratchFolder root;
  DriveMapping drives{"C=" + root.path()};
};

TEST_F(ListedOpens, InformationComesFromTheListingAndTheFileOpensWhenRead) {
  root.makeFile("notes.txt", "listed content");
  struct stat expected;
  ASSERT_EQ(stat((root / "notes.txt").c_str(), &expected), 0);
  int before = openDescriptors();
  HANDLE file = openJustListed("notes.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(openDescriptors(), before);  // nothing opened for the information
  BY_HANDLE_FILE_INFORMATION info;
  ASSERT_TRUE(GetFileInformationByHandle(file, &info));
  EXPECT_EQ(info.nFileSizeLow, 14u);
  EXPECT_EQ((uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow, uint64_t(expected.st_ino));

  DWORD error;
  EXPECT_EQ(readAll(file, error), "listed content");
  // The first read opened the file, and the handle keeps this one descriptor until CloseHandle.
  EXPECT_EQ(openDescriptors(), before + 1);
  // "listed " takes 7 bytes, so offset 7 is the start of "content".
  EXPECT_EQ(SetFilePointer(file, 7, nullptr, FILE_BEGIN), 7u);
  EXPECT_EQ(readAll(file, error), "content");
  DWORD done;
  EXPECT_FALSE(WriteFile(file, "x", 1, &done, nullptr));  // opened for reading only
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(ListedOpens, AFileReplacedSinceTheListingIsNeverRead) {
  // Each replacement runs between the open and the first read, when the handle holds no descriptor
  // yet. The lambdas capture nothing, which lets them convert to plain function pointers.
  struct Case {
    const char *what;
    void (*replace)(const ScratchFolder &root);
  } cases[] = {
      {"renamed over", [](const ScratchFolder &root) {
         root.makeFile("other.txt", "someone else's data");
         ASSERT_EQ(rename((root / "other.txt").c_str(), (root / "victim.txt").c_str()), 0);
       }},
      {"removed", [](const ScratchFolder &root) { ASSERT_EQ(unlink((root / "victim.txt").c_str()), 0); }},
      {"made a FIFO", [](const ScratchFolder &root) {
         ASSERT_EQ(unlink((root / "victim.txt").c_str()), 0);
         ASSERT_EQ(mkfifo((root / "victim.txt").c_str(), 0644), 0);
       }},
      {"made a link to another file", [](const ScratchFolder &root) {
         root.makeFile("other.txt", "someone else's data");
         ASSERT_EQ(unlink((root / "victim.txt").c_str()), 0);
         ASSERT_EQ(symlink("other.txt", (root / "victim.txt").c_str()), 0);
       }},
  };
  for (const Case &c : cases) {
    // Removes what the row before left behind; a file that is not there is fine, so the results
    // are ignored.
    unlink((root / "victim.txt").c_str());
    unlink((root / "other.txt").c_str());
    root.makeFile("victim.txt", "listed");
    HANDLE file = openJustListed("victim.txt");
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.what;
    c.replace(root);
    DWORD error;
    // The name may now lead to a readable file or to a FIFO, yet the read must neither return the
    // other file's data nor wait.
    EXPECT_EQ(readAll(file, error), "") << c.what;
    EXPECT_EQ(error, DWORD(ERROR_FILE_INVALID)) << c.what;
    CloseHandle(file);
  }
}

TEST_F(ListedOpens, AFileThatMayNotBeReadGivesItsInformationButNoData) {
  root.makeFile("secret", "hidden", 0600);
  std::string failures = testing_support::runUnprivileged([] {
    HANDLE file = openJustListed("secret");
    if (file == INVALID_HANDLE_VALUE) return std::string("not opened; ");
    std::string out;
    BY_HANDLE_FILE_INFORMATION info;
    // The 6 bytes of "hidden" are known from the listing, although the file itself may not be
    // read.
    if (!GetFileInformationByHandle(file, &info) || info.nFileSizeLow != 6) out += "information; ";
    DWORD error;
    if (!readAll(file, error).empty() || error != ERROR_ACCESS_DENIED) out += "read; ";
    // Seeking is refused with the same error as reading, even though the size is known.
    if (SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER ||
        GetLastError() != ERROR_ACCESS_DENIED)
      out += "seek; ";
    CloseHandle(file);
    return out;
  });
  EXPECT_EQ(failures, "");
}

TEST_F(ListedOpens, OtherEntriesGiveInformationOnly) {
  root.makeFolder("folder");
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
  for (const char *name : {"folder", "fifo"}) {
    HANDLE entry = openJustListed(name);
    ASSERT_NE(entry, INVALID_HANDLE_VALUE) << name;
    BY_HANDLE_FILE_INFORMATION info;
    EXPECT_TRUE(GetFileInformationByHandle(entry, &info)) << name;
    DWORD error;
    EXPECT_EQ(readAll(entry, error), "") << name;  // and does not wait on the FIFO
    EXPECT_EQ(error, DWORD(ERROR_ACCESS_DENIED)) << name;
    CloseHandle(entry);
  }
}

TEST_F(ListedOpens, AChangeMadeSinceTheListingIsSeenThroughTheHandle) {
  root.makeFile("growing.txt", "abc");
  HANDLE file = openJustListed("growing.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  HANDLE writer = CreateFileA("C:\\growing.txt", GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // The returned offset 3 is the end of "abc", so the write below appends.
  ASSERT_EQ(SetFilePointer(writer, 0, nullptr, FILE_END), 3u);
  DWORD done;
  ASSERT_TRUE(WriteFile(writer, "defg", 4, &done, nullptr));
  CloseHandle(writer);
  // The handle was opened when the file had 3 bytes and must now show 3 + 4 = 7. Growth leaves it
  // the same file, so unlike after a replacement the read below succeeds.
  EXPECT_EQ(GetFileSize(file, nullptr), 7u);
  BY_HANDLE_FILE_INFORMATION info;
  ASSERT_TRUE(GetFileInformationByHandle(file, &info));
  EXPECT_EQ(info.nFileSizeLow, 7u);
  DWORD error;
  EXPECT_EQ(readAll(file, error), "abcdefg");
  CloseHandle(file);
}

}  // namespace
