// Global and local memory, MulDiv, module and process identity.
#include <windows.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>

namespace {

TEST(GlobalMemory, MoveableBlocksLockAndUnlock) {
  // GHND combines a moveable block with zero filling. The result is a handle, so the data is
  // reached through GlobalLock.
  HGLOBAL block = GlobalAlloc(GHND, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 100u);
  char *data = static_cast<char *>(GlobalLock(block));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[99], 0);  // zero-filled
  // A second lock raises the count to 2, which the unlocks below take down one by one.
  EXPECT_NE(GlobalLock(block), nullptr);
  EXPECT_TRUE(GlobalUnlock(block));  // still locked once
  // A nonzero code is planted because the unlock that reaches zero also returns FALSE; just the
  // code, reset to ERROR_SUCCESS, tells it from the failure that follows.
  SetLastError(1);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));

  // The block may get a new handle, so from here on grown is used and block is not.
  HGLOBAL grown = GlobalReAlloc(block, 200, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(GlobalSize(grown), 200u);
  // Byte 150 lies in the part that was added, which GMEM_ZEROINIT must clear.
  EXPECT_EQ(static_cast<char *>(GlobalLock(grown))[150], 0);
  GlobalUnlock(grown);
  EXPECT_EQ(GlobalFree(grown), nullptr);
}

TEST(GlobalMemory, ForeignAndFreedHandlesFail) {
  HLOCAL block = LocalAlloc(LPTR, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LocalFree(block), nullptr);
  EXPECT_EQ(LocalFree(block), block);  // a second free is refused, not done twice
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  // The address of a stack variable never came from the allocator, so it must be refused as a
  // handle.
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalSize(&local), 0u);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, result;
  } cases[] = {
      {8, 96, 72, 11},  {5, 1, 2, 3},        {-5, 1, 2, -3},       {5, -1, 2, -3},
      {7, 1, 3, 2},     {-7, 1, 3, -2},      {1, 1, 0, -1},        {INT_MAX, 2, 1, -1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(Module, TheProgramIsOneFixedInstance) {
  HMODULE instance = GetModuleHandleA(nullptr);
  EXPECT_NE(instance, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), instance);
  EXPECT_EQ(GetModuleHandleA("no-such-module.dll"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));

  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  ASSERT_GT(length, 3u);
  EXPECT_EQ(std::string(path, 3), "C:\\");  // "/" is C: without a drive map
  std::string name = std::string(path).substr(std::string(path).rfind('\\') + 1);
  EXPECT_EQ(GetModuleHandleA(name.c_str()), instance);
  char small[5];
  // When the path does not fit, the return value is the buffer size, and the buffer holds the
  // first four characters and a terminator.
  EXPECT_EQ(GetModuleFileNameA(instance, small, sizeof small), 5u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), std::string(path, 4));
}

TEST(Process, ErrorModeReturnsTheModeItReplaces) {
  // The mode belongs to the whole process, so the second call both reads back the new value and
  // restores the old one for later tests.
  UINT original = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(SetErrorMode(original), UINT(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
}

TEST(Process, IdentitiesAreTheSystemsOwn) {
  EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
  DWORD mine = GetCurrentThreadId(), other = 0;
  // The join ends the thread before other is read, so the write is visible and there is no race.
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_EQ(mine, DWORD(syscall(SYS_gettid)));
  EXPECT_NE(mine, other);
}

}  // namespace
