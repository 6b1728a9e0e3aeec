// The folder for temporary files, from the environment, and unique file names made in it.
#include <windows.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "support/scratch_folder.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Sets or clears an environment variable for the life of the object.
class Variable {
 public:
  Variable(const char *name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before setenv or unsetenv runs, since either may invalidate the
    // pointer from getenv. previous_ stays empty if the variable was not set, which is different
    // from being set to an empty text.
    if (const char *old = std::getenv(name)) previous_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~Variable() {
    // A variable that did not exist before is removed again, not left behind with an empty value.
    if (previous_) setenv(name_, previous_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  Variable(const Variable &) = delete;
  Variable &operator=(const Variable &) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char *name_;
  std::optional<std::string> previous_;
};

std::string tempPath() {
  char buffer[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof buffer, buffer);
  // GetTempPathA has three outcomes: the length without the zero on success, the size needed if
  // the buffer is too small, and 0 on failure. Only a length that is neither 0 nor as large as the
  // buffer means that the buffer holds a path; the others become a text that matches no expected
  // folder.
  return length && length < sizeof buffer ? std::string(buffer, length) : "<failed " + std::to_string(GetLastError()) + ">";
}

bool isRegularFile(const std::string &posix) {
  struct stat st;
  return stat(posix.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class TempFiles : public testing::Test {
 protected:
  void SetUp() override {
    c.makeFolder("Temp");
    c.makeFile("file.txt");
  }
  ScratchFolder c;
  // D: holds the rest of the system, /tmp among it.
  DriveMapping drives{"C=" + c.path() + ";D=/"};
};

TEST_F(TempFiles, TheFolderComesFromTmpThenTempThenTmpdirElseTmp) {
  using Value = std::optional<std::string>;
  struct Case {
    Value tmp, temp, tmpdir;
    std::string expected;
  } cases[] = {
      {c / "One", c / "Two", c / "Three", "C:\\One\\"},
      {std::nullopt, c / "Two", c / "Three", "C:\\Two\\"},
      {std::string(), c / "Two", c / "Three", "C:\\Two\\"},  // an empty value counts as none
      {std::nullopt, std::nullopt, c / "Three/", "C:\\Three\\"},
      {std::nullopt, std::nullopt, std::nullopt, "D:\\tmp\\"},
      {"C:\\Win32\\Style", std::nullopt, std::nullopt, "C:\\Win32\\Style\\"},
      {"c:/Win32//Style\\", std::nullopt, std::nullopt, "C:\\Win32\\Style\\"},
      {c / "a/../b", std::nullopt, std::nullopt, "C:\\b\\"},
      {"/usr/tmp", std::nullopt, std::nullopt, "D:\\usr\\tmp\\"},
  };
  for (const Case &test : cases) {
    // All three variables are set or cleared in each pass, so the environment the tests were
    // started in has no influence. They get their old values back at the end of the pass.
    Variable tmp("TMP", test.tmp), temp("TEMP", test.temp), tmpdir("TMPDIR", test.tmpdir);
    EXPECT_EQ(tempPath(), test.expected) << test.tmp.value_or("-") << " " << test.temp.value_or("-");
  }
}

TEST_F(TempFiles, ATooSmallBufferIsToldTheSizeNeeded) {
  Variable tmp("TMP", c / "Temp");
  const std::string expected = "C:\\Temp\\";
  char buffer[32];
  std::memset(buffer, '#', sizeof buffer);
  // "C:\Temp\" has 8 characters. A size of 8 has no room for the zero, so the call returns 9 and
  // leaves the buffer alone; a size of 9 succeeds and returns 8, without the zero.
  EXPECT_EQ(GetTempPathA(DWORD(expected.size()), buffer), DWORD(expected.size() + 1));
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(GetTempPathA(0, nullptr), DWORD(expected.size() + 1));
  EXPECT_EQ(GetTempPathA(DWORD(expected.size() + 1), buffer), DWORD(expected.size()));
  EXPECT_EQ(std::string(buffer), expected);
}

TEST_F(TempFiles, AFolderNoDriveHoldsIsPassedOver) {
  // This mapping has no D:, unlike the one of the fixture, so host paths outside the scratch
  // folder have no Win32 spelling here.
  DriveMapping onlyScratch{"C=" + c.path()};
  Variable tmp("TMP", "/nowhere/on/the/map"), temp("TEMP", c / "Temp"), tmpdir("TMPDIR", std::nullopt);
  EXPECT_EQ(tempPath(), "C:\\Temp\\");
  // This second object for TEMP is destroyed before the first, so the values go back in the right
  // order: first the folder set above, then what was there before the test.
  Variable noTemp("TEMP", std::nullopt);
  char buffer[MAX_PATH];
  SetLastError(0);
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 0u);  // /tmp is not on the map either
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(TempFiles, AGivenNumberOnlyFormsTheName) {
  struct Case {
    const char *folder;
    const char *prefix;
    UINT unique;
    // The rows show the rules of the name: at most three characters of the prefix are used,
    // counted as characters and not bytes (three umlauts are six bytes), and the number is padded
    // to four hex digits. The folder need not exist, since no file is made.
    std::string expected;
  } cases[] = {
      {"C:\\Temp", "abc", 0x1234, "C:\\Temp\\abc1234.TMP"},
      {"C:\\Temp\\", "abcdef", 0xBEEF, "C:\\Temp\\abcBEEF.TMP"},
      {"C:\\Missing", "", 0x1, "C:\\Missing\\0001.TMP"},
      {".", nullptr, 0x7, ".\\0007.TMP"},
      {"C:\\Temp", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 0xA, "C:\\Temp\\\xC3\xA4\xC3\xB6\xC3\xBC" "000A.TMP"},
      {"C:\\Temp", "x", 0x12345, "C:\\Temp\\x2345.TMP"},  // only the low 16 bits name the file
  };
  for (const Case &test : cases) {
    char name[MAX_PATH];
    // The number is returned as it was given, 0x12345 included, even though the name has only its
    // low 16 bits.
    EXPECT_EQ(GetTempFileNameA(test.folder, test.prefix, test.unique, name), test.unique) << test.expected;
    EXPECT_EQ(std::string(name), test.expected);
  }
  EXPECT_FALSE(isRegularFile(c / "Temp/abc1234.TMP"));
}

TEST_F(TempFiles, NumberZeroMakesANewFileEachTime) {
  char first[MAX_PATH], second[MAX_PATH];
  // The folder is given as "temp" but was made as "Temp": the name returned keeps the caller's
  // spelling, and the file must still land in the existing folder.
  UINT one = GetTempFileNameA("C:\\temp", "vir", 0, first);
  UINT two = GetTempFileNameA("C:\\temp", "vir", 0, second);
  ASSERT_NE(one, 0u);
  ASSERT_NE(two, 0u);
  EXPECT_NE(one, two);
  for (auto [number, name] : {std::pair{one, std::string(first)}, std::pair{two, std::string(second)}}) {
    char expected[MAX_PATH];
    std::snprintf(expected, sizeof expected, "C:\\temp\\vir%04X.TMP", number);
    EXPECT_EQ(name, expected);
    // substr(8) drops the 8 characters of "C:\temp\" and leaves the bare file name for the lookup
    // on the host.
    EXPECT_TRUE(isRegularFile(c / ("Temp/" + name.substr(8)))) << name;
  }
}

TEST_F(TempFiles, NumberZeroPassesOverNamesAlreadyTaken) {
  // Every name but one is taken: a file or a folder of that name, in whatever case.
  const UINT free = 0x2A;
  // The numbers run from 1, because 0 is the return value for failure and so cannot name a file.
  for (UINT number = 1; number <= 0xFFFF; ++number) {
    if (number == free) continue;
    char name[16];
    // Numbers such as 0x0005 and 0x1005 get the opposite case, and those such as 0x0003 and 0x1003
    // become folders, so each kind of clash occurs 16 times across the range.
    bool otherCase = number % 4096 == 5;
    std::snprintf(name, sizeof name, otherCase ? "Q%04x.tmp" : "q%04X.TMP", number);
    if (number % 4096 == 3) c.makeFolder("Temp/" + std::string(name));
    else c.makeFile("Temp/" + std::string(name));
  }
  char made[MAX_PATH];
  EXPECT_EQ(GetTempFileNameA("C:\\Temp", "q", 0, made), free);
  EXPECT_EQ(std::string(made), "C:\\Temp\\q002A.TMP");
  SetLastError(0);
  // The call above created the file for the last free number, so now the search must end with an
  // error after trying them all.
  EXPECT_EQ(GetTempFileNameA("C:\\Temp", "q", 0, made), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
}

TEST_F(TempFiles, FailuresSayWhy) {
  // The folder has 3 + 244 = 247 characters, one more than the MAX_PATH - 14 that Win32 allows
  // here, which leaves room for the file name.
  std::string longFolder = "C:\\" + std::string(MAX_PATH - 16, 'x');
  struct Case {
    const char *folder;
    UINT unique;
    DWORD error;
  } cases[] = {
      {"C:\\Missing", 0, ERROR_DIRECTORY},
      {"C:\\file.txt", 0, ERROR_DIRECTORY},
      {"Q:\\", 0, ERROR_DIRECTORY},
      {longFolder.c_str(), 1, ERROR_BUFFER_OVERFLOW},
      {nullptr, 1, ERROR_INVALID_PARAMETER},
  };
  for (const Case &test : cases) {
    char name[MAX_PATH];
    SetLastError(0);
    EXPECT_EQ(GetTempFileNameA(test.folder, "abc", test.unique, name), 0u) << (test.folder ? test.folder : "null");
    EXPECT_EQ(GetLastError(), test.error) << (test.folder ? test.folder : "null");
  }
}

}  // namespace
