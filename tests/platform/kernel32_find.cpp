// FindFirstFileA / FindNextFileA / FindClose on real folders mapped as drives.
#include <windows.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Every entry a search reports, in order, with its find data.
std::vector<WIN32_FIND_DATAA> listAll(const std::string &pattern, DWORD *error = nullptr) {
  std::vector<WIN32_FIND_DATAA> found;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    // A search that cannot start gives an empty list, and only the error tells a pattern without a
    // match from a folder that is missing or locked.
    if (error) *error = GetLastError();
    return found;
  }
  // FindFirstFileA has already delivered the first entry, so it is stored before FindNextFileA
  // overwrites data.
  do found.push_back(data);
  while (FindNextFileA(search, &data));
  // Holds the reason why the loop ended, ERROR_NO_MORE_FILES after a complete search. It is read
  // before FindClose, which may change it.
  if (error) *error = GetLastError();
  FindClose(search);
  return found;
}

std::vector<std::string> namesOf(const std::vector<WIN32_FIND_DATAA> &entries) {
  std::vector<std::string> names;
  for (const WIN32_FIND_DATAA &entry : entries) names.push_back(entry.cFileName);
  return names;
}

// Drops order and duplicates, so a name reported twice goes unnoticed here. Tests that care about
// either compare the list itself.
std::set<std::string> nameSet(const std::string &pattern) {
  std::vector<std::string> names = namesOf(listAll(pattern));
  return {names.begin(), names.end()};
}

// Keys are the names exactly as reported. Looking up an absent name with [] adds a zeroed record,
// whose attributes 0 match none of the values the tests expect.
std::map<std::string, WIN32_FIND_DATAA> byName(const std::string &pattern) {
  std::map<std::string, WIN32_FIND_DATAA> entries;
  for (const WIN32_FIND_DATAA &entry : listAll(pattern)) entries[entry.cFileName] = entry;
  return entries;
}

class Find : public testing::Test {
 protected:
  ScratchFolder root;
  // Needs root.path(), so it must stay declared after root.
  DriveMapping drives{"C=" + root.path()};
};

TEST_F(Find, ReportsDotEntriesFirstExceptAtADriveRoot) {
  root.makeFolder("sub");
  root.makeFile("sub/one.txt");
  root.makeFile("top.txt");

  DWORD end = 0;
  std::vector<std::string> sub = namesOf(listAll("C:\\sub\\*", &end));
  // Compared as a list and not as a set, because the dot entries have to come first.
  EXPECT_EQ(sub, (std::vector<std::string>{".", "..", "one.txt"}));
  EXPECT_EQ(end, DWORD(ERROR_NO_MORE_FILES));

  // A doubled separator, a forward slash and no separator at all must each list the drive root,
  // without dot entries.
  for (const char *pattern : {"C:\\*", "C:\\\\*", "c:/*", "C:*"}) {
    EXPECT_EQ(nameSet(pattern), (std::set<std::string>{"sub", "top.txt"})) << pattern;
  }
  // The same folder reached below another drive's root is no root there.
  DriveMapping two{"C=" + root.path() + ";D=" + root / "sub"};
  EXPECT_EQ(nameSet("D:\\*"), (std::set<std::string>{"one.txt"}));
  EXPECT_EQ(nameSet("C:\\sub\\*").count(".."), 1u);
}

TEST_F(Find, AttributesFollowTheEntryKind) {
  root.makeFolder("dir");
  root.makeFile("plain.txt", "hello");
  root.makeFile(".hidden");
  root.makeFolder(".config");
  root.makeLink("to-file", "plain.txt");
  root.makeLink("to-dir", "dir");
  root.makeLink("dangling", "nowhere");
  root.makeLink("loop", "loop");
  ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
  int sparse = open((root / "sparse").c_str(), O_WRONLY | O_CREAT, 0644);
  // Extends the empty file to 16 MiB without writing any data, which leaves a hole and so makes
  // the file sparse.
  ASSERT_EQ(ftruncate(sparse, 1 << 24), 0);
  close(sparse);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = root / "socket";
  // The path must be strictly shorter than the array: memcpy copies no terminating NUL, and the
  // zeroed structure supplies it only if a byte is left over.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

  std::map<std::string, WIN32_FIND_DATAA> entries = byName("C:\\*");
  // Links carry the reparse flag whether or not their target exists, and the directory flag only
  // if they lead to a folder. FILE_ATTRIBUTE_NORMAL stands alone, for entries to which no other
  // flag applies.
  struct Case {
    const char *name;
    DWORD attributes;
  } cases[] = {
      {"dir", FILE_ATTRIBUTE_DIRECTORY},
      {"plain.txt", FILE_ATTRIBUTE_NORMAL},
      {".hidden", FILE_ATTRIBUTE_HIDDEN},
      {".config", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
      {"to-file", FILE_ATTRIBUTE_REPARSE_POINT},
      {"to-dir", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
      {"dangling", FILE_ATTRIBUTE_REPARSE_POINT},
      {"loop", FILE_ATTRIBUTE_REPARSE_POINT},
      {"fifo", FILE_ATTRIBUTE_NORMAL},
      {"socket", FILE_ATTRIBUTE_NORMAL},
      {"sparse", FILE_ATTRIBUTE_SPARSE_FILE},
  };
  for (const Case &c : cases) {
    // Comes before the lookups with [], which would insert a missing name and so upset the count
    // below.
    ASSERT_TRUE(entries.count(c.name)) << c.name;
    EXPECT_EQ(entries[c.name].dwFileAttributes, c.attributes) << c.name;
    EXPECT_EQ(entries[c.name].cAlternateFileName[0], '\0') << c.name;
  }
  // Every expected name was found above, so equal counts mean that the search reported nothing
  // else.
  EXPECT_EQ(entries.size(), std::size(cases));
  EXPECT_EQ(entries["plain.txt"].nFileSizeLow, 5u);
  EXPECT_EQ(entries["sparse"].nFileSizeLow, DWORD(1 << 24));
  EXPECT_EQ(entries["to-file"].nFileSizeLow, 0u);  // the link, not its target
  // For an entry with the reparse flag, this field holds the reparse tag.
  EXPECT_EQ(entries["to-file"].dwReserved0, 0xA000000Cu);
  close(sock);
}

TEST_F(Find, TimesComeFromTheEntry) {
  root.makeFile("dated");
  // 2001-09-09 01:46:40 UTC and 2.5 s later.
  timespec times[2] = {{1000000000, 0}, {1000000002, 500000000}};
  // The first time is that of the last access, the second that of the last write.
  ASSERT_EQ(utimensat(AT_FDCWD, (root / "dated").c_str(), times, 0), 0);
  WIN32_FIND_DATAA data = byName("C:\\*")["dated"];
  auto ticks = [](FILETIME t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  // FILETIME counts steps of 100 ns from 1601, which is 11644473600 s before the Unix epoch:
  // (1000000000 + 11644473600) * 10000000 = 126444736000000000. The 2.5 s more of the write time
  // add 25000000.
  EXPECT_EQ(ticks(data.ftLastAccessTime), 126444736000000000ull);
  EXPECT_EQ(ticks(data.ftLastWriteTime), 126444736025000000ull);
  EXPECT_GT(ticks(data.ftCreationTime), 0u);  // birth time, or the earlier of change and write
  // The file is made now but its write time is set back to 2001, so the creation time may be the
  // later one. The bound is a loose one, 100 years of 365 days in ticks.
  EXPECT_LE(ticks(data.ftCreationTime), ticks(data.ftLastWriteTime) + 3600ull * 24 * 365 * 100 * 10000000);
}

TEST_F(Find, NamesPassThroughAsBytes) {
  std::vector<std::string> names = {"with blanks .txt", "\xC3\x9C" "ber.txt", "bad\xFF\xFE.bin", "\xE6\x97\xA5.txt"};
  for (const std::string &name : names) root.makeFile(name);
  EXPECT_EQ(nameSet("C:\\*"), std::set<std::string>(names.begin(), names.end()));
  // The asterisk has to span bytes that are not valid UTF-8.
  EXPECT_EQ(nameSet("C:\\*.bin"), (std::set<std::string>{"bad\xFF\xFE.bin"}));
  EXPECT_EQ(nameSet("C:\\\xC3\xBC" "BER.TXT"), (std::set<std::string>{"\xC3\x9C" "ber.txt"}));  // Unicode case
}

TEST_F(Find, WildcardsMatchAsWindowsDoes) {
  for (const char *name : {"a.txt", "ab.txt", "abc.TXT", "noext", "x.tar.gz", "read.me.txt", "ab"}) root.makeFile(name);
  // In "a?c.txt" the question mark must take a character, because no dot follows it. "ab.*" and
  // "*.*" also find names without a dot, and the asterisk in "*.txt" may itself span dots, as in
  // read.me.txt.
  struct Case {
    const char *pattern;
    std::set<std::string> names;
  } cases[] = {
      {"*.txt", {"a.txt", "ab.txt", "abc.TXT", "read.me.txt"}},
      {"A?.TXT", {"a.txt", "ab.txt"}},  // '?' may match nothing before a dot
      {"a??.txt", {"a.txt", "ab.txt", "abc.TXT"}},
      {"a?c.txt", {"abc.TXT"}},
      {"*.", {"noext", "ab"}},                     // names without an extension
      {"ab.*", {"ab.txt", "ab"}},
      {"*.gz", {"x.tar.gz"}},
      {"*ext", {"noext"}},
      {"?b", {"ab"}},
      {"*.*", {"a.txt", "ab.txt", "abc.TXT", "noext", "x.tar.gz", "read.me.txt", "ab"}},
      {"*z*", {"x.tar.gz"}},
  };
  for (const Case &c : cases) EXPECT_EQ(nameSet(std::string("C:\\") + c.pattern), c.names) << c.pattern;
}

TEST_F(Find, HostilePatternsStayFast) {
  std::string name(200, 'a');
  root.makeFile(name);
  std::string pattern = "C:\\";
  // The name has 200 letters a and no b, so the pattern can never match. A matcher that tried
  // every way to divide the letters among the 60 asterisks would practically never finish; no time
  // is measured, so that would show as a hanging test.
  for (int i = 0; i < 60; ++i) pattern += "*a";
  pattern += "*b";
  DWORD error = 0;
  EXPECT_TRUE(listAll(pattern, &error).empty());
  EXPECT_EQ(error, DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(Find, OneNamedEntryIsReportedAsStored) {
  root.makeFolder("Folder");
  root.makeFile("Folder/Report.TXT", "12345");
  // Folder and file are both asked for in another case than the stored one, and the result must
  // carry the stored spelling.
  std::vector<WIN32_FIND_DATAA> found = listAll("c:\\folder\\report.txt");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_STREQ(found[0].cFileName, "Report.TXT");
  EXPECT_EQ(found[0].nFileSizeLow, 5u);
  EXPECT_EQ(nameSet("C:\\FOLDER\\*"), (std::set<std::string>{".", "..", "Report.TXT"}));
}

TEST_F(Find, FailuresSayWhy) {
  root.makeFolder("empty");
  root.makeFile("file.txt");
  // A missing folder, or a file in its place, gives ERROR_PATH_NOT_FOUND; an existing folder
  // without a match gives ERROR_FILE_NOT_FOUND. An unmapped drive counts as a missing folder.
  struct Case {
    const char *pattern;
    DWORD error;
  } cases[] = {
      {"C:\\missing\\*", ERROR_PATH_NOT_FOUND},
      {"C:\\missing\\deeper\\*", ERROR_PATH_NOT_FOUND},
      {"C:\\empty\\*.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\nothing.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\empty\\", ERROR_FILE_NOT_FOUND},  // a trailing separator names no entry
      {"C:\\", ERROR_FILE_NOT_FOUND},
      {"C:\\file.txt\\*", ERROR_PATH_NOT_FOUND},
      {"C:\\a*\\*", ERROR_INVALID_NAME},  // wildcards only in the last name
      {"Q:\\*", ERROR_PATH_NOT_FOUND},
  };
  for (const Case &c : cases) {
    WIN32_FIND_DATAA data;
    // Clears what the row before left, so the expected code must come from this call.
    SetLastError(0);
    EXPECT_EQ(FindFirstFileA(c.pattern, &data), INVALID_HANDLE_VALUE) << c.pattern;
    EXPECT_EQ(GetLastError(), c.error) << c.pattern;
  }
}

TEST_F(Find, HandlesCloseOnceAndOnlyWithFindClose) {
  root.makeFile("x");
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("C:\\*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The refusal must leave the search open, since FindClose still succeeds on it afterwards.
  EXPECT_FALSE(CloseHandle(search));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FindNextFileA(search, &data));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(Find, PermissionsShowAsReadOnlyAndLockedFolders) {
  root.makeFile("mine.txt", "", 0666);
  root.makeFile("theirs.txt", "", 0644);  // owned by someone else once unprivileged
  root.makeFolder("locked", 0700);
  root.makeFile("locked/inside");
  root.makeFolder("listable", 0744);  // others may list but not enter
  root.makeFile("listable/entry", "abc");
  std::string failures = testing_support::runUnprivileged([] {
    std::string out;
    std::map<std::string, WIN32_FIND_DATAA> entries = byName("C:\\*");
    // If the entry were missing, its zeroed record would fail this comparison as well.
    if (entries["mine.txt"].dwFileAttributes != FILE_ATTRIBUTE_NORMAL) out += "mine.txt not normal; ";
    if (entries["theirs.txt"].dwFileAttributes != FILE_ATTRIBUTE_READONLY) out += "theirs.txt not read-only; ";
    DWORD error = 0;
    // An empty list alone could mean that nothing matched, so the error has to confirm the
    // refusal.
    if (!listAll("C:\\locked\\*", &error).empty() || error != ERROR_ACCESS_DENIED) out += "locked listed; ";
    std::map<std::string, WIN32_FIND_DATAA> listable = byName("C:\\listable\\*");
    // Others can read the names in this folder but not the status of its entries, so only the
    // presence of the name is checked.
    if (!listable.count("entry")) out += "listable entry missing; ";
    return out;
  });
  EXPECT_EQ(failures, "");
}

}  // namespace
