// FILETIME and SYSTEMTIME conversions, local time by the time zone rules, clocks.
#include <windows.h>
#include <stdlib.h>
#include <time.h>

#include <gtest/gtest.h>

namespace {

// Checks the conversions between FILETIME, SYSTEMTIME and local time, and the clocks that deliver
// them. A FILETIME holds a 64-bit count of 100-nanosecond ticks since 1601 in two halves; fileTime
// splits such a count and ticksOf joins it again, so the tests can calculate with plain integers.
// Expected values are built from Unix seconds, scaled to ticks and added to unixEpoch. The local
// time test changes the time zone of the whole process and restores it at its end.
FILETIME fileTime(uint64_t ticks) { return {DWORD(ticks), DWORD(ticks >> 32)}; }
uint64_t ticksOf(FILETIME time) { return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

constexpr uint64_t ticksPerSecond = 10000000;
constexpr uint64_t unixEpoch = 116444736000000000ull;  // 1970-01-01 in FILETIME ticks

TEST(FileTimes, ConvertToAndFromSystemTime) {
  struct Case {
    uint64_t ticks;
    SYSTEMTIME time;  // year, month, weekday, day, hour, minute, second, milliseconds
  } cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {unixEpoch, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {unixEpoch + 951782400ull * ticksPerSecond + 1234567, {2000, 2, 2, 29, 0, 0, 0, 123}},
      {unixEpoch + 4107542399ull * ticksPerSecond, {2100, 2, 0, 28, 23, 59, 59, 0}},
  };
  for (const Case &c : cases) {
    SYSTEMTIME time;
    FILETIME in = fileTime(c.ticks);
    ASSERT_TRUE(FileTimeToSystemTime(&in, &time)) << c.ticks;
    EXPECT_EQ(time.wYear, c.time.wYear) << c.ticks;
    EXPECT_EQ(time.wMonth, c.time.wMonth) << c.ticks;
    EXPECT_EQ(time.wDayOfWeek, c.time.wDayOfWeek) << c.ticks;
    EXPECT_EQ(time.wDay, c.time.wDay) << c.ticks;
    EXPECT_EQ(time.wHour, c.time.wHour) << c.ticks;
    EXPECT_EQ(time.wMinute, c.time.wMinute) << c.ticks;
    EXPECT_EQ(time.wSecond, c.time.wSecond) << c.ticks;
    EXPECT_EQ(time.wMilliseconds, c.time.wMilliseconds) << c.ticks;
    FILETIME back;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &back));
    // SYSTEMTIME has no unit below the millisecond, which is 10000 ticks, so the way back loses
    // the remainder: 1234567 becomes 1230000.
    EXPECT_EQ(ticksOf(back), c.ticks / 10000 * 10000);  // to the millisecond
  }
  // The highest bit is set, so the count would be negative as a signed number; such times must be
  // refused.
  FILETIME tooLarge = fileTime(0x8000000000000000ull);
  SYSTEMTIME time;
  EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &time));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(FileTimes, InvalidSystemTimesAreRefused) {
  // Each row breaks one rule: 29 February in a common year, a year before 1601, month 13, hour 24,
  // minute 60 and millisecond 1000.
  SYSTEMTIME cases[] = {
      {2001, 2, 0, 29, 0, 0, 0, 0}, {1600, 12, 0, 31, 0, 0, 0, 0}, {2000, 13, 0, 1, 0, 0, 0, 0},
      {2000, 1, 0, 1, 24, 0, 0, 0}, {2000, 1, 0, 1, 0, 60, 0, 0},  {2000, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const SYSTEMTIME &time : cases) {
    FILETIME out;
    EXPECT_FALSE(SystemTimeToFileTime(&time, &out)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

TEST(FileTimes, LocalTimeFollowsTheZoneRulesOfTheMoment) {
  const char *saved = getenv("TZ");
  setenv("TZ", "Europe/Berlin", 1);
  // The C library takes over a changed TZ for certain only when tzset is called, both here and
  // after the old value is restored.
  tzset();
  struct Case {
    uint64_t unixSeconds;
    int64_t offsetHours;
  } cases[] = {
      {1704067200, 1},  // 2024-01-01: winter time
      {1719792000, 2},  // 2024-07-01: summer time
  };
  for (const Case &c : cases) {
    FILETIME utc = fileTime(unixEpoch + c.unixSeconds * ticksPerSecond), local;
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    // The offset must be the one in force at the converted moment, not the one of today, so one
    // run sees both: 1 hour in winter and 2 in summer.
    EXPECT_EQ(int64_t(ticksOf(local) - ticksOf(utc)), c.offsetHours * 3600 * int64_t(ticksPerSecond)) << c.unixSeconds;
  }
  if (saved) setenv("TZ", saved, 1);
  else unsetenv("TZ");
  tzset();
}

TEST(FileTimes, CompareAndClocks) {
  // The later time has a low half of 0 and the earlier one of 5, so a comparison that did not put
  // the high half first would get the order wrong.
  FILETIME early = fileTime(5), late = fileTime(0x100000000ull);
  EXPECT_EQ(CompareFileTime(&early, &late), -1);
  EXPECT_EQ(CompareFileTime(&late, &early), 1);
  EXPECT_EQ(CompareFileTime(&late, &late), 0);

  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  uint64_t expected = unixEpoch + uint64_t(time(nullptr)) * ticksPerSecond;
  // The counts are unsigned, so the smaller is subtracted from the larger. Up to a second may lie
  // between them because time() drops the fraction, hence the tolerance of two.
  EXPECT_LT(ticksOf(now) > expected ? ticksOf(now) - expected : expected - ticksOf(now), 2 * ticksPerSecond);
  SYSTEMTIME system, converted;
  GetSystemTime(&system);
  ASSERT_TRUE(FileTimeToSystemTime(&now, &converted));
  EXPECT_EQ(system.wYear, converted.wYear);

  DWORD before = GetTickCount();
  Sleep(30);
  DWORD elapsed = GetTickCount() - before;
  // The lower limit allows for a coarse tick count, the upper one for a busy machine.
  EXPECT_GE(elapsed, 25u);
  EXPECT_LT(elapsed, 2000u);
}

}  // namespace
