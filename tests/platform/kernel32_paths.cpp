// Path forms, per-drive current directories and MAX_PATH limits on scratch drives.
#include <windows.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/scratch_folder.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// On success the length excludes the terminator; when the buffer is too small the call returns the
// size needed, which is not below the buffer size. Both that and 0 become "<failed>".
std::string currentDirectory() {
  char buffer[MAX_PATH];
  DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return length && length < sizeof buffer ? std::string(buffer, length) : std::string("<failed>");
}

// Asks the host system directly, so tests can compare the real working directory with the one
// reported through the Windows call.
std::string processDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "<none>";
}

// Reads the last error just when the attributes signal failure, because a successful call need not
// reset it. Pass the call itself as the argument, so that nothing runs in between.
DWORD errorOf(DWORD attributes) { return attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS; }

// Gives each test its own drives C: and D: with a small tree, and a drive E: whose folder does not
// exist. The tests change the working directory of the whole process, so the fixture records it at
// the start and puts it back at the end.
class Paths : public testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    startDirectory = buffer;
    c.makeFolder("Docs");
    c.makeFolder("Docs/Sub");
    c.makeFile("Docs/Sub/Note.txt", "n");
    c.makeFile("file.txt");
    d.makeFolder("work");
  }
  // Runs before the members are destroyed, so the process has left the scratch folders by then.
  void TearDown() override { ASSERT_EQ(chdir(startDirectory.c_str()), 0); }

  // Must stay above drives: members are initialised in order of declaration, and the mapping is
  // built from both paths.
  ScratchFolder c, d;
  // E: points to a folder that is never created, which stands for a drive without a medium.
  DriveMapping drives{"C=" + c.path() + ";D=" + d.path() + ";E=" + d / "missing"};
  std::string startDirectory;
};

TEST_F(Paths, EverySpellingOfAPathFindsTheEntry) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Docs"));
  // Mixed case, both slashes, doubled separators and dot parts must all lead to the same file.
  // Docs\Other does not exist, so ".." has to be resolved in the text before the lookup. The
  // spellings without a full path rely on the current directory set above.
  const char *spellings[] = {
      "C:\\Docs\\Sub\\Note.txt", "c:/Docs//Sub\\\\Note.txt", "C:\\DOCS\\sub\\NOTE.TXT", "C:\\Docs\\.\\Sub\\Note.txt",
      "C:\\Docs\\Other\\..\\Sub\\Note.txt", "C:\\..\\..\\Docs\\Sub\\Note.txt", "\\Docs\\Sub\\Note.txt",
      "Sub\\Note.txt", "C:Sub\\Note.txt", ".\\Sub\\..\\Sub\\Note.txt",
  };
  for (const char *path : spellings) EXPECT_EQ(errorOf(GetFileAttributesA(path)), DWORD(ERROR_SUCCESS)) << path;
}

TEST_F(Paths, MissingAndMalformedPathsSayWhy) {
  // 260 characters, so with the drive prefix longPath has 263 and fails for its length before
  // existence matters.
  std::string longName(MAX_PATH, 'x');
  std::string longPath = "C:\\" + longName;
  std::string barelyFits = "C:\\Docs\\" + std::string(MAX_PATH - 9, 'y');  // 259 characters: no such file
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {"C:\\Docs\\none.txt", ERROR_FILE_NOT_FOUND},
      {"C:\\none\\Note.txt", ERROR_PATH_NOT_FOUND},
      {"C:\\file.txt\\inside", ERROR_PATH_NOT_FOUND},
      {"Q:\\anything", ERROR_PATH_NOT_FOUND},    // no such drive
      {"E:\\anything", ERROR_NOT_READY},         // a drive whose medium is missing
      {"1:\\x", ERROR_INVALID_NAME},
      {"C:\\a*b", ERROR_INVALID_NAME},
      {"C:\\Docs\\?", ERROR_INVALID_NAME},
      {"\\\\server\\share\\x", ERROR_BAD_NETPATH},
      {longPath, ERROR_FILENAME_EXCED_RANGE},
      {barelyFits, ERROR_FILE_NOT_FOUND},
  };
  for (const Case &c : cases) {
    SetLastError(0);
    EXPECT_EQ(errorOf(GetFileAttributesA(c.path.c_str())), c.error) << c.path;
    WIN32_FIND_DATAA data;
    // These two errors are left out because a search below the path need not fail the same way: a
    // missing last name, for instance, becomes a missing folder once "\*" follows it. The other
    // errors must be the same for both calls.
    if (c.error != ERROR_FILE_NOT_FOUND && c.error != ERROR_INVALID_NAME) {
      EXPECT_EQ(FindFirstFileA((c.path + "\\*").c_str(), &data), INVALID_HANDLE_VALUE) << c.path;
      EXPECT_EQ(GetLastError(), c.error == ERROR_FILE_NOT_FOUND ? DWORD(ERROR_PATH_NOT_FOUND) : c.error) << c.path;
    }
  }
  // A relative path is measured with the current directory it joins.
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Docs\\Sub"));
  // 250 characters are short enough alone, but "C:\Docs\Sub\" adds 12, and 262 is over the limit.
  std::string relative(MAX_PATH - 10, 'z');
  EXPECT_EQ(errorOf(GetFileAttributesA(relative.c_str())), DWORD(ERROR_FILENAME_EXCED_RANGE));
}

TEST_F(Paths, EachDriveKeepsItsCurrentDirectory) {
  ASSERT_TRUE(SetCurrentDirectoryA("c:/docs/sub"));
  EXPECT_EQ(currentDirectory(), "C:\\Docs\\Sub");  // the names as stored
  EXPECT_EQ(processDirectory(), c / "Docs/Sub");
  // The trailing separator is dropped from the stored directory.
  ASSERT_TRUE(SetCurrentDirectoryA("D:\\work\\"));
  EXPECT_EQ(currentDirectory(), "D:\\work");
  EXPECT_EQ(processDirectory(), d / "work");

  ASSERT_TRUE(SetCurrentDirectoryA("C:"));  // back to C:'s own directory, not its root
  EXPECT_EQ(currentDirectory(), "C:\\Docs\\Sub");
  EXPECT_EQ(errorOf(GetFileAttributesA("D:")), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(GetFileAttributesA("D:"), DWORD(FILE_ATTRIBUTE_DIRECTORY));  // D:'s directory, work
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  EXPECT_EQ(currentDirectory(), "C:\\Docs");
  ASSERT_TRUE(SetCurrentDirectoryA("\\"));
  EXPECT_EQ(currentDirectory(), "C:\\");
  // D: still has its directory although C: has been changed several times since.
  ASSERT_TRUE(SetCurrentDirectoryA("D:"));
  EXPECT_EQ(currentDirectory(), "D:\\work");
}

TEST_F(Paths, ADirectoryEnteredThroughALinkKeepsThatPath) {
  c.makeLink("shortcut", c / "Docs/Sub");
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\shortcut"));
  EXPECT_EQ(currentDirectory(), "C:\\shortcut");
  // getcwd returns the resolved folder, so the name of the link must be remembered separately.
  EXPECT_EQ(processDirectory(), c / "Docs/Sub");
  ASSERT_EQ(chdir((c / "Docs").c_str()), 0);  // moved behind the platform's back
  // The remembered path no longer leads to the folder the process is in, so the answer is made
  // from the real directory through the drive mapping.
  EXPECT_EQ(currentDirectory(), "C:\\Docs");
}

TEST_F(Paths, RefusedDirectoriesChangeNothing) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Docs"));
  std::string tooLong = "C:\\" + std::string(MAX_PATH - 4, 'd');  // 259: no room for the separator added
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {"C:\\nowhere", ERROR_FILE_NOT_FOUND},
      {"C:\\nowhere\\deeper", ERROR_PATH_NOT_FOUND},
      {"C:\\file.txt", ERROR_DIRECTORY},
      {"E:", ERROR_NOT_READY},
      {"Q:", ERROR_PATH_NOT_FOUND},
      {tooLong, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(SetCurrentDirectoryA(c.path.c_str())) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
    // Checked after each refusal, so a failed call that had already moved would be seen at the
    // case that caused it.
    EXPECT_EQ(currentDirectory(), "C:\\Docs") << c.path;
  }
}

TEST_F(Paths, CurrentDirectoryBufferRules) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Docs"));
  char small[4] = "abc";
  EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), 8u);  // "C:\Docs" and its terminator
  EXPECT_STREQ(small, "abc");
  // Room for the 7 characters but not for the terminator, which counts as too small.
  char oneShort[7];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof oneShort, oneShort), 8u);
  char fits[8];
  // On success the count leaves out the terminator, so 7 means written and 8 above means needed.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof fits, fits), 7u);
  EXPECT_STREQ(fits, "C:\\Docs");
}

TEST_F(Paths, FullPathNamesAreMadeFromTheTextAlone) {
  // The order matters: D: gets a remembered directory for the "D:file" case, and then C: becomes
  // the current drive for the names without one.
  ASSERT_TRUE(SetCurrentDirectoryA("D:\\work"));
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Docs\\Sub"));
  struct Case {
    const char *path, *full, *filePart;
  } cases[] = {
      {"Note.txt", "C:\\Docs\\Sub\\Note.txt", "Note.txt"},
      {"..\\..\\..\\x", "C:\\x", "x"},  // ".." stops at the root
      {"nothere/./deeper//y.z", "C:\\Docs\\Sub\\nothere\\deeper\\y.z", "y.z"},
      {"\\top", "C:\\top", "top"},
      {"D:file", "D:\\work\\file", "file"},  // the drive's own current directory
      {"d:", "D:\\work", "work"},
      {"Q:relative", "Q:\\relative", "relative"},  // a drive with no directory yet: its root
      {"C:\\Docs\\", "C:\\Docs\\", nullptr},
      {"C:\\Docs\\Sub\\..", "C:\\Docs", "Docs"},
      {"C:\\", "C:\\", nullptr},
      {"C:\\a\\b.. ", "C:\\a\\b", "b"},  // trailing dots and spaces go
      {"C:\\a\\*.txt", "C:\\a\\*.txt", "*.txt"},
      {"\\\\server\\share\\x\\..\\y", "\\\\server\\share\\y", "y"},
  };
  for (const Case &c : cases) {
    char buffer[MAX_PATH];
    // Starts as a non-null value that is no real pointer, so finding null later proves that the
    // call stored it.
    char *filePart = reinterpret_cast<char *>(1);
    DWORD length = GetFullPathNameA(c.path, sizeof buffer, buffer, &filePart);
    // An assertion, not an expectation: if the call failed, the buffer would be uninitialised and
    // must not be read below.
    ASSERT_EQ(length, strlen(c.full)) << c.path;
    EXPECT_STREQ(buffer, c.full) << c.path;
    if (c.filePart) {
      ASSERT_NE(filePart, nullptr) << c.path;
      // The file part must point into the caller's buffer and not into a separate copy.
      EXPECT_TRUE(filePart >= buffer && filePart < buffer + length) << c.path;
      EXPECT_STREQ(filePart, c.filePart) << c.path;
    } else {
      EXPECT_EQ(filePart, nullptr) << c.path;
    }
  }
  EXPECT_EQ(processDirectory(), c / "Docs/Sub");  // nothing was changed or looked up
}

TEST_F(Paths, FullPathNameTellsTheSizeItNeeds) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Docs"));
  char small[8] = "keep";
  EXPECT_EQ(GetFullPathNameA("Sub", sizeof small, small, nullptr), 12u);  // "C:\Docs\Sub" and its terminator
  EXPECT_STREQ(small, "keep");
  char fits[12];
  EXPECT_EQ(GetFullPathNameA("Sub", sizeof fits, fits, nullptr), 11u);
  EXPECT_EQ(GetFullPathNameA("Sub", 0, nullptr, nullptr), 12u);
  // An empty path is an error and does not stand for the current directory.
  EXPECT_EQ(GetFullPathNameA("", sizeof fits, fits, nullptr), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME));
}

}  // namespace
