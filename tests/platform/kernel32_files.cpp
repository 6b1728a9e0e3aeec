// CreateFileA, GetFileInformationByHandle and CloseHandle on real entries.
#include <windows.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Checks opening, inspecting, reading, writing and closing of files through Win32 calls, against a
// scratch folder mapped as drive C:. The tests build entries with the folder helper or POSIX
// calls, reach them through drive paths, and compare the outcome with the host's own view or an
// expected Win32 error. Inspection mostly goes through one helper that opens, queries and closes
// in a single round and hands back the error with the data. A derived fixture runs a search just
// before the open, because an open may then be answered from what the search saw.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The tree reader's open: for information, directories included.
HANDLE openForInformation(const std::string &path) {
  // Backup semantics let this open succeed on a folder; OpenFailuresSayWhy shows the open of a
  // folder without the flag fail. OPEN_EXISTING never creates an entry, so a missing path comes
  // back as an error.
  return CreateFileA(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                     nullptr);
}

// Outcome of one open, query and close. The data in info counts only when ok is true. The error is
// that of a failed open or query and stays 0 otherwise, even if only the close failed.
struct Information {
  bool ok;
  DWORD error;
  BY_HANDLE_FILE_INFORMATION info;
};

// No handle outlives the call, and each call names the path afresh. The result starts zeroed, so a
// test that reads info without looking at ok gets index 0 after a failed open, and its comparison
// with a real inode number fails.
Information informationOf(const std::string &path) {
  Information result{false, 0, {}};
  HANDLE file = openForInformation(path);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken at once, since a later Win32 call may overwrite the thread's last error.
    result.error = GetLastError();
    return result;
  }
  result.ok = GetFileInformationByHandle(file, &result.info);
  // Saved before CloseHandle, which may set an error of its own.
  if (!result.ok) result.error = GetLastError();
  // A failed close spoils the whole round but leaves error alone, so ok false with error 0 points
  // to the close.
  if (!CloseHandle(file)) result.ok = false;
  return result;
}

// Joins the two 32-bit halves so that they compare with st_ino. The cast has to come before the
// shift, because shifting a 32-bit value by 32 is undefined. High 1 and low 2 give 0x100000002.
uint64_t fileIndex(const BY_HANDLE_FILE_INFORMATION &info) {
  return (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

class Files : public testing::Test {
 protected:
  ScratchFolder root;
  // Built from root.path(), so root must stay declared above it: members are constructed in
  // declaration order and destroyed in reverse, so the folder object exists as long as the mapping
  // does.
  DriveMapping drives{"C=" + root.path()};
};

TEST_F(Files, HandleInformationIsTheEntrysIdentity) {
  root.makeFolder("dir");
  root.makeFile("dir/data.bin", std::string(1234, 'x'));
  // The second hard link raises the link count to 2, which nNumberOfLinks has to show below.
  ASSERT_EQ(link((root / "dir/data.bin").c_str(), (root / "dir/second").c_str()), 0);
  struct stat st;
  ASSERT_EQ(stat((root / "dir/data.bin").c_str(), &st), 0);

  Information file = informationOf("C:\\dir\\data.bin");
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_EQ(fileIndex(file.info), uint64_t(st.st_ino));
  EXPECT_EQ(file.info.nNumberOfLinks, 2u);
  EXPECT_EQ(file.info.nFileSizeLow, 1234u);
  // An exact comparison, so any further flag beside FILE_ATTRIBUTE_NORMAL fails the test.
  EXPECT_EQ(file.info.dwFileAttributes, DWORD(FILE_ATTRIBUTE_NORMAL));

  // A lower-case drive letter, forward slashes and a doubled trailing separator must still lead to
  // C:\dir.
  Information folder = informationOf("c:/dir//");
  ASSERT_TRUE(folder.ok) << folder.error;
  EXPECT_EQ(folder.info.dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
  // File and folder lie on one drive, so they share a serial number, and the volume query on the
  // drive root must give the same one.
  EXPECT_EQ(folder.info.dwVolumeSerialNumber, file.info.dwVolumeSerialNumber);
  DWORD serial = 0;
  ASSERT_TRUE(GetVolumeInformationA("C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(serial, file.info.dwVolumeSerialNumber);

  // "." and ".." entries as the tree reader opens them.
  EXPECT_EQ(fileIndex(informationOf("C:\\dir\\.").info), fileIndex(folder.info));
  // The folder dir lies directly below the root, so its ".." and the drive root itself must both
  // show the inode of the scratch folder.
  struct stat top;
  ASSERT_EQ(stat(root.path().c_str(), &top), 0);
  EXPECT_EQ(fileIndex(informationOf("C:\\dir\\..").info), uint64_t(top.st_ino));
  EXPECT_EQ(fileIndex(informationOf("C:\\").info), uint64_t(top.st_ino));
}

TEST_F(Files, AnyNameBytesOpen) {
  // The literal is split after \x9C because a hex escape swallows every hex digit that follows,
  // here the b and e of "ber". The names cover blanks, valid UTF-8 and bytes that are not UTF-8.
  for (const char *name : {"with blanks .txt", "\xC3\x9C" "ber", "bad\xFF\xFE.bin"}) {
    root.makeFile(name, "abc");
    EXPECT_TRUE(informationOf(std::string("C:\\") + name).ok) << name;
  }
  // The stored name has the upper-case letter C3 9C and this path the lower-case C3 BC, while
  // "BER" differs from "ber" in ASCII case, so both kinds of folding are needed.
  EXPECT_TRUE(informationOf("C:\\\xC3\xBC" "BER").ok);    // Unicode case folding
  // FF and FE never occur in valid UTF-8, so they have no case and must match byte for byte.
  EXPECT_TRUE(informationOf("C:\\BAD\xFF\xFE.BIN").ok);  // ASCII case folding around invalid bytes
}

TEST_F(Files, SpecialEntriesAreInspectedWithoutSideEffects) {
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = root / "socket";
  memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
  // Binding is what creates the socket entry in the folder.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

  HANDLE fifo = openForInformation("C:\\fifo");  // would block if it were opened for reading
  ASSERT_NE(fifo, INVALID_HANDLE_VALUE);
  // No reader is open: a writer that will not wait finds nobody.
  int writer = open((root / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
  // A non-blocking open for writing fails with ENXIO as long as nobody has the FIFO open for
  // reading. This has to run before the handle is closed, as it proves that the handle itself is
  // not a reader.
  EXPECT_EQ(writer, -1);
  EXPECT_EQ(errno, ENXIO);
  BY_HANDLE_FILE_INFORMATION info;
  EXPECT_TRUE(GetFileInformationByHandle(fifo, &info));
  EXPECT_TRUE(CloseHandle(fifo));

  EXPECT_TRUE(informationOf("C:\\socket").ok);
  EXPECT_TRUE(informationOf("C:\\..\\..\\").ok);  // ".." stops at the root
  close(sock);
}

// The links cover one that resolves, one without a target, one that names itself, and a pair that
// name each other.
TEST_F(Files, LinksAreFollowedButNeverIntoALoop) {
  root.makeFile("target.txt", "12");
  root.makeLink("link", "target.txt");
  root.makeLink("dangling", "missing");
  root.makeLink("loop", "loop");
  root.makeLink("ping", "pong");
  root.makeLink("pong", "ping");
  struct stat target;
  ASSERT_EQ(stat((root / "target.txt").c_str(), &target), 0);
  // The index has to be the inode of target.txt, which shows that the open went through the link.
  EXPECT_EQ(fileIndex(informationOf("C:\\link").info), uint64_t(target.st_ino));

  // A link without a target looks like a missing file, while a cycle of one or two links gets an
  // error of its own.
  struct Case {
    const char *path;
    DWORD error;
  } cases[] = {
      {"C:\\dangling", ERROR_FILE_NOT_FOUND},
      {"C:\\loop", ERROR_CANT_RESOLVE_FILENAME},
      {"C:\\ping", ERROR_CANT_RESOLVE_FILENAME},
  };
  for (const Case &c : cases) {
    Information result = informationOf(c.path);
    EXPECT_FALSE(result.ok) << c.path;
    EXPECT_EQ(result.error, c.error) << c.path;
  }
  // Asked for the link itself, the open does not follow it.
  HANDLE link = CreateFileA("C:\\loop", 0, shareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  // Following this link can only fail, as the table above shows, so a valid handle proves that the
  // link itself was opened.
  ASSERT_NE(link, INVALID_HANDLE_VALUE);
  BY_HANDLE_FILE_INFORMATION info;
  ASSERT_TRUE(GetFileInformationByHandle(link, &info));
  EXPECT_EQ(info.dwFileAttributes, DWORD(FILE_ATTRIBUTE_REPARSE_POINT));
  CloseHandle(link);
}

TEST_F(Files, OpenFailuresSayWhy) {
  root.makeFolder("dir");
  root.makeFile("file.txt");
  // A missing last name gives ERROR_FILE_NOT_FOUND. A missing parent, or a file used as a parent,
  // gives ERROR_PATH_NOT_FOUND, and so does the empty path. A wildcard makes the name invalid, so
  // it is not reported as merely missing.
  struct Case {
    const char *path;
    DWORD error;
  } cases[] = {
      {"C:\\missing.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\missing\\file.txt", ERROR_PATH_NOT_FOUND},
      {"C:\\file.txt\\inner", ERROR_PATH_NOT_FOUND},
      {"C:\\what?.txt", ERROR_INVALID_NAME},
      {"", ERROR_PATH_NOT_FOUND},
  };
  for (const Case &c : cases) {
    Information result = informationOf(c.path);
    EXPECT_FALSE(result.ok) << c.path;
    EXPECT_EQ(result.error, c.error) << c.path;
  }
  // A folder opens only with backup semantics.
  EXPECT_EQ(CreateFileA("C:\\dir", GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  BY_HANDLE_FILE_INFORMATION info;
  // No open returned this value, so it must be refused as a handle and not be used as a pointer.
  EXPECT_FALSE(GetFileInformationByHandle(reinterpret_cast<HANDLE>(0x1234), &info));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(Files, UnreadableEntriesStillGiveInformation) {
  root.makeFile("secret", "x", 0600);
  root.makeFolder("private", 0700);
  root.makeFolder("nosearch", 0744);  // others may list it but not reach its entries
  root.makeFile("nosearch/entry");
  // The checks inside report through the returned text; an empty string means that all of them
  // held.
  std::string failures = testing_support::runUnprivileged([] {
    std::string out;
    // Inspecting an entry takes search permission on the folders above it but no permission on the
    // entry itself, so modes 0600 and 0700 do not stand in the way.
    if (!informationOf("C:\\secret").ok) out += "secret; ";
    if (!informationOf("C:\\private").ok) out += "private; ";
    Information locked = informationOf("C:\\nosearch\\entry");
    if (locked.ok || locked.error != ERROR_ACCESS_DENIED) out += "entry of nosearch; ";
    // The handle of an entry that may not be read tells about it, but reads nothing.
    HANDLE secret = openForInformation("C:\\secret");
    char byte;
    // Starts at 1 so that the check below notices if a failed ReadFile leaves the count unset.
    DWORD done = 1;
    if (secret == INVALID_HANDLE_VALUE) return out + "secret not opened; ";
    // The order of the conditions matters: ReadFile runs first, and its error is looked at only if
    // it returned false.
    if (ReadFile(secret, &byte, 1, &done, nullptr) || GetLastError() != ERROR_ACCESS_DENIED || done != 0)
      out += "secret was read; ";
    CloseHandle(secret);
    return out;
  });
  EXPECT_EQ(failures, "");
}

TEST_F(Files, DispositionsCreateTruncateAndReport) {
  root.makeFile("old.txt", "content");
  // Asks the host directly, with the name spelled exactly as given, and yields -1 if there is no
  // such entry.
  auto sizeOf = [&](const char *name) {
    struct stat st;
    return stat((root / name).c_str(), &st) == 0 ? long(st.st_size) : -1L;
  };
  // The rows run in order and build on each other: the first creates new.txt and the second
  // collides with it, and old.txt keeps the 7 bytes of "content" until it is truncated. Success
  // and error are separate columns because OPEN_ALWAYS and CREATE_ALWAYS succeed and still report
  // ERROR_ALREADY_EXISTS when the file was there.
  struct Case {
    const char *path;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char *name;
    long size;
  } cases[] = {
      {"C:\\new.txt", CREATE_NEW, true, ERROR_SUCCESS, "new.txt", 0},
      {"C:\\new.txt", CREATE_NEW, false, ERROR_FILE_EXISTS, "new.txt", 0},
      {"C:\\OLD.TXT", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old.txt", 7},  // the existing spelling
      {"C:\\old.txt", TRUNCATE_EXISTING, true, ERROR_SUCCESS, "old.txt", 0},
      {"C:\\other.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, "other.txt", 0},
      {"C:\\other.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, "other.txt", 0},
      {"C:\\none.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, "none.txt", -1},
      {"C:\\none.txt", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, "none.txt", -1},
      {"C:\\no\\x.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, "no", -1},
  };
  for (const Case &c : cases) {
    // No row expects this value, so a row with ERROR_SUCCESS proves that CreateFileA reset the
    // error itself.
    SetLastError(12345);
    HANDLE file = CreateFileA(c.path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.path << " " << c.disposition;
    EXPECT_EQ(GetLastError(), c.error) << c.path << " " << c.disposition;
    // Closed before the next row, which may open the same file; the share mode 0 asks for no
    // sharing.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    // Checked after failed opens too. For C:\no\x.txt the name looked up is the parent, which must
    // not have been made.
    EXPECT_EQ(sizeOf(c.name), c.size) << c.path << " " << c.disposition;
  }
  EXPECT_EQ(sizeOf("OLD.TXT"), -1);  // no second spelling was made
}

TEST_F(Files, DeleteOnCloseRemovesTheFile) {
  HANDLE file = CreateFileA("C:\\scratch.tmp", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The name has to stay visible while the handle is open; its removal belongs to the close.
  EXPECT_EQ(access((root / "scratch.tmp").c_str(), F_OK), 0);
  CloseHandle(file);
  EXPECT_NE(access((root / "scratch.tmp").c_str(), F_OK), 0);
}

}  // namespace

namespace {

// A reader opens each entry right after the search reported it; the platform may answer
// from what the search saw, but never hands out a status that a later change made stale.
class ReportedEntries : public Files {
 protected:
  // Lists the root so that `name` is the entry reported last.
  void reportLast(const char *name) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((std::string("C:\\") + name).c_str(), &data);
    // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on from
    // here.
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    search = FindFirstFileA((std::string("C:\\") + name + "*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The pattern also matches longer names, such as temp2 for temp. Only the first result is
    // fetched, so it must be the name itself for it to be the last one reported.
    ASSERT_STREQ(data.cFileName, name);
    FindClose(search);
  }
};

TEST_F(ReportedEntries, AChangeThroughThePlatformIsSeen) {
  HANDLE temporary = CreateFileA("C:\\temp", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(temporary, INVALID_HANDLE_VALUE);
  // The search has to run while the file still exists, so that the close afterwards makes its
  // result out of date.
  reportLast("temp");
  CloseHandle(temporary);  // removes it
  Information gone = informationOf("C:\\temp");
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.error, DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(ReportedEntries, ALateOpenLooksAgain) {
  root.makeFile("late");
  reportLast("late");
  // Lets time pass after the report. The removal then goes through unlink, past the platform's own
  // calls, so only a fresh look at the folder can reveal it.
  Sleep(50);
  ASSERT_EQ(unlink((root / "late").c_str()), 0);
  Information gone = informationOf("C:\\late");
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.error, DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(ReportedEntries, ALinkIsFollowedAfterAll) {
  root.makeFile("target", "1234");
  root.makeLink("link", "target");
  reportLast("link");
  // What the search saw describes the link, so it cannot answer this open: the size must be the 4
  // bytes of the target, and the reparse flag must be absent.
  Information followed = informationOf("C:\\link");
  ASSERT_TRUE(followed.ok);
  EXPECT_EQ(followed.info.nFileSizeLow, 4u);
  EXPECT_EQ(followed.info.dwFileAttributes, DWORD(FILE_ATTRIBUTE_NORMAL));
}

}  // namespace

namespace {

TEST_F(Files, DataHandlesReadWriteAndSeek) {
  HANDLE file = CreateFileA("C:\\data.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  // Not 0, so that the check below proves that GetFileSize writes the high half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);
  // Five bytes before the end of 11 is offset 6, where "world" starts.
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  // Asks for 16 bytes with 5 left. The short read succeeds, and done tells how much of the buffer
  // counts.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(done, 0u);  // the end of the file
  // The failure value can also be the low half of a valid large offset, so the last error is
  // checked with it.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NEGATIVE_SEEK));
  CloseHandle(file);

  HANDLE reading = CreateFileA("C:\\data.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reading, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFile(reading, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  CloseHandle(reading);

  // Backup and copy programs open with backup semantics: the handle reads and writes as any other.
  HANDLE backup = openForInformation("C:\\data.txt");
  ASSERT_NE(backup, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(backup, nullptr), 11u);
  ASSERT_TRUE(ReadFile(backup, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "hello world");
  CloseHandle(backup);
  HANDLE backupWriting = CreateFileA("C:\\data.txt", GENERIC_READ | GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(backupWriting, INVALID_HANDLE_VALUE);
  // A new handle starts at offset 0 and OPEN_EXISTING keeps the content, so these 5 bytes replace
  // "hello" and leave " world" in place.
  ASSERT_TRUE(WriteFile(backupWriting, "HELLO", 5, &done, nullptr));
  EXPECT_EQ(done, 5u);
  CloseHandle(backupWriting);
  std::ifstream written(root / "data.txt");
  // The extra parentheses keep this line from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "HELLO world");
}

TEST_F(Files, SpecialEntriesAreNotOpenedForData) {
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
  // Without backup semantics the open asks for the data, and it must fail at once instead of
  // waiting for a writer.
  EXPECT_EQ(CreateFileA("C:\\fifo", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

}  // namespace
