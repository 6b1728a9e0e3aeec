// The machine's and the user's names, the system's version, memory, the debugger channel and
// the speaker, as a program asks for them.
#include <windows.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"

namespace {

using testing_support::ScratchFolder;

// Compares what programs are told about the system with what the host itself answers through
// gethostname, getpwuid and sysconf, or with fixed values where Win32 defines them.
// expectedComputerName derives the Win32 name from the host's: it cuts at the first dot, keeps at
// most MAX_COMPUTERNAME_LENGTH characters and turns them to upper case. Most tests run a table of
// accepted and refused arguments and clear the last error before a call that should fail. The
// debugger test redirects the error stream of the whole process for a moment and has to put it
// back.
std::string expectedComputerName() {
  char host[256] = {};
  EXPECT_EQ(gethostname(host, sizeof host - 1), 0);
  std::string name(host, strcspn(host, "."));
  name.resize(std::min<size_t>(name.size(), MAX_COMPUTERNAME_LENGTH));
  for (char &c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

TEST(SystemInfo, NamesFollowTheirOwnSizeRules) {
  const passwd *user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  // The computer name counts without its NUL on success; the user name with it.
  struct Case {
    const char *what;
    BOOL(WINAPI *call)(LPSTR, LPDWORD);
    std::string expected;
    DWORD countOnSuccess, tooSmallError;
  } cases[] = {
      {"computer", GetComputerNameA, expectedComputerName(), 0, ERROR_BUFFER_OVERFLOW},
      {"user", GetUserNameA, user->pw_name, 1, ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case &test : cases) {
    ASSERT_FALSE(test.expected.empty()) << test.what;
    // The needed size includes the zero. For a name of three characters it is 4: a size of 3 fails
    // and is raised to 4, and a call with 4 succeeds and leaves 3 for the computer name, 4 for the
    // user name.
    DWORD needed = DWORD(test.expected.size() + 1);
    char buffer[300];
    DWORD size = needed - 1;
    SetLastError(0);
    EXPECT_FALSE(test.call(buffer, &size)) << test.what;
    EXPECT_EQ(GetLastError(), test.tooSmallError) << test.what;
    EXPECT_EQ(size, needed) << test.what;
    // The size is both input and output, so it is set again to the smallest value that must
    // succeed.
    size = needed;
    ASSERT_TRUE(test.call(buffer, &size)) << test.what;
    EXPECT_EQ(std::string(buffer), test.expected) << test.what;
    EXPECT_EQ(size, DWORD(test.expected.size()) + test.countOnSuccess) << test.what;
  }
}

TEST(SystemInfo, TheVersionIsTheOneReportedToProgramsWithoutAManifest) {
  struct Case {
    DWORD size;
    bool accepted;
  } cases[] = {
      {sizeof(OSVERSIONINFOA), true}, {sizeof(OSVERSIONINFOEXA), true}, {0, false}, {sizeof(OSVERSIONINFOA) - 1, false}};
  for (const Case &test : cases) {
    OSVERSIONINFOEXA info;
    // Filling the structure with a pattern makes it visible which fields the call wrote and which
    // it left alone.
    std::memset(&info, 0x55, sizeof info);
    info.dwOSVersionInfoSize = test.size;
    SetLastError(0);
    // The cast is possible because the extended structure begins with the fields of the short one;
    // dwOSVersionInfoSize tells the call which of the two it was given.
    ASSERT_EQ(bool(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&info))), test.accepted) << test.size;
    if (!test.accepted) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
      continue;
    }
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 2u);
    EXPECT_EQ(info.dwBuildNumber, 9200u);
    EXPECT_EQ(info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_STREQ(info.szCSDVersion, "");
    // The short structure ends before the extended fields: they are left as they were.
    EXPECT_EQ(info.wProductType, test.size == sizeof info ? BYTE(VER_NT_WORKSTATION) : BYTE(0x55));
  }
  // GetVersion packs the same numbers into one value: the major version in the lowest byte, the
  // minor in the next and the build in the high word. Version 6.2.9200 is thus 0x23F00206.
  DWORD version = GetVersion();
  EXPECT_EQ(LOBYTE(LOWORD(version)), 6);
  EXPECT_EQ(HIBYTE(LOWORD(version)), 2);
  EXPECT_EQ(HIWORD(version), 9200);
}

TEST(SystemInfo, MemoryIsTheMachines) {
  // Both factors are widened to 64 bits before they are multiplied, so the product cannot overflow
  // a 32-bit type.
  DWORDLONG physical = DWORDLONG(sysconf(_SC_PHYS_PAGES)) * DWORDLONG(sysconf(_SC_PAGESIZE));
  MEMORYSTATUSEX status = {};
  // The caller must state the exact size of the structure; one byte less has to be refused.
  status.dwLength = sizeof status - 1;
  SetLastError(0);
  EXPECT_FALSE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(status.ullTotalPhys, physical);
  EXPECT_GT(status.ullAvailPhys, 0u);
  EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  // The page file figures count physical memory as well as swap, so they cannot be below the
  // physical ones.
  EXPECT_GE(status.ullTotalPageFile, status.ullTotalPhys);
  EXPECT_GE(status.ullAvailPageFile, status.ullAvailPhys);
  EXPECT_GT(status.ullAvailVirtual, 0u);
  EXPECT_LT(status.ullAvailVirtual, status.ullTotalVirtual);  // this process takes some of it

  MEMORYSTATUS old = {};
  GlobalMemoryStatus(&old);
  EXPECT_EQ(old.dwLength, DWORD(sizeof old));
  EXPECT_EQ(DWORDLONG(old.dwTotalPhys), physical);
  EXPECT_EQ(DWORDLONG(old.dwTotalVirtual), status.ullTotalVirtual);
}

TEST(SystemInfo, DebugTextGoesToTheErrorStreamAsItStands) {
  ScratchFolder folder;
  std::string file = folder / "stderr.txt";
  // The duplicate keeps the real error stream reachable while descriptor 2 points to the file.
  int saved = dup(STDERR_FILENO);
  int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(capture, 0);
  ASSERT_EQ(dup2(capture, STDERR_FILENO), STDERR_FILENO);
  OutputDebugStringA("first line\n");
  // A null text must write nothing: the expected output has no trace of it between the two lines.
  OutputDebugStringA(nullptr);
  OutputDebugStringA("no newline");
  // The stream is restored before the result is checked, so that later messages go to the real
  // error stream again and not into the file.
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(capture);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "first line\nno newline");
}

TEST(SystemInfo, BeepTakesAudibleFrequenciesAndItsTime) {
  struct Case {
    DWORD frequency;
    // The accepted range is 37 to 32767; both ends are tried together with the value just outside.
    // The duration of 0 keeps these calls from adding waiting time.
    bool accepted;
  } cases[] = {{36, false}, {37, true}, {440, true}, {32767, true}, {32768, false}};
  for (const Case &test : cases) {
    SetLastError(0);
    EXPECT_EQ(bool(Beep(test.frequency, 0)), test.accepted) << test.frequency;
    if (!test.accepted) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << test.frequency;
    }
  }
  DWORD start = GetTickCount();
  EXPECT_TRUE(Beep(750, 60));
  // The unsigned difference stays right even if the tick count wraps in between. The limit is a
  // little below the 60 ms asked for, because the tick count may be coarse.
  EXPECT_GE(GetTickCount() - start, 55u);  // it returns when the tone would have ended
}

}  // namespace
