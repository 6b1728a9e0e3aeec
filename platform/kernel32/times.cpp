// System and local time, FILETIME conversions and the tick count.
#include <windows.h>

#include <ctime>

#include "kernel32/file_times.h"

namespace {

using kernel32::secondsFrom1601To1970;
using kernel32::ticksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, so that the leap day is the last day of its year; January and
  // February belong to the year before.
  year -= month <= 2;
  // Rounds down for negative years too: year -1 falls in era -1, not 0.
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  unsigned yearOfEra = unsigned(year - era * 400);
  // March is month 0 and February 11; (153 * m + 2) / 5 is the number of days before month m: 0,
  // 31, 61 and so on.
  unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // 1601-01-01 gives 4 * 146097 + 306 - 719468 = -134774.
  return era * 146097 + int64_t(dayOfEra) - 719468;
}

void civilFromDays(int64_t days, int64_t &year, unsigned &month, unsigned &day) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  unsigned dayOfEra = unsigned(days - era * 146097);
  // Takes out the leap days before dividing by 365. The last term matters on the era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = int64_t(yearOfEra) + era * 400 + (month <= 2);
}

bool isLeap(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
unsigned daysInMonth(unsigned year, unsigned month) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// FILETIMEs beyond this are invalid for the conversions, as on Windows.
constexpr uint64_t largestFileTime = 0x7FFFFFFFFFFFFFFFull;

SYSTEMTIME systemTimeOfTicks(uint64_t ticks) {
  uint64_t seconds = ticks / ticksPerSecond;
  int64_t days = int64_t(seconds / 86400) + daysFromCivil(1601, 1, 1);  // since 1970
  unsigned secondOfDay = unsigned(seconds % 86400);
  int64_t year;
  unsigned month, day;
  civilFromDays(days, year, month, day);
  SYSTEMTIME time;
  time.wYear = WORD(year);
  time.wMonth = WORD(month);
  time.wDay = WORD(day);
  // The remainder is negative before 1970, hence the added 7: day -134774 leaves -3, and (-3 + 7 +
  // 4) % 7 = 1, a Monday.
  time.wDayOfWeek = WORD(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  time.wHour = WORD(secondOfDay / 3600);
  time.wMinute = WORD(secondOfDay / 60 % 60);
  time.wSecond = WORD(secondOfDay % 60);
  time.wMilliseconds = WORD(ticks % ticksPerSecond / 10000);
  return time;
}

FILETIME now() {
  timespec time;
  clock_gettime(CLOCK_REALTIME, &time);
  return kernel32::fileTimeFromUnix(time.tv_sec, uint32_t(time.tv_nsec));
}

}  // namespace

extern "C" {

BOOL WINAPI FileTimeToSystemTime(const FILETIME *lpFileTime, LPSYSTEMTIME lpSystemTime) {
  // The null tests come first because ticksOf needs a FILETIME to read.
  if (!lpFileTime || !lpSystemTime || kernel32::ticksOf(*lpFileTime) > largestFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpSystemTime = systemTimeOfTicks(kernel32::ticksOf(*lpFileTime));
  return TRUE;
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME *lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SYSTEMTIME &t = *lpSystemTime;
  // The month is tested before daysInMonth uses it. 30827 is the last year that fits whole below
  // largestFileTime, and wDayOfWeek is ignored.
  bool valid = t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
               t.wDay <= daysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
               t.wMilliseconds < 1000;
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Never negative, since years before 1601 were refused; the unsigned arithmetic below relies on
  // that.
  int64_t days = daysFromCivil(t.wYear, t.wMonth, t.wDay) - daysFromCivil(1601, 1, 1);
  uint64_t seconds = uint64_t(days) * 86400 + t.wHour * 3600u + t.wMinute * 60u + t.wSecond;
  *lpFileTime = kernel32::fileTimeOfTicks(seconds * ticksPerSecond + t.wMilliseconds * 10000ull);
  return TRUE;
}

// Each moment is shifted by the offset in force on its own date (summer or winter time), so
// a file's local time reads as the system's own tools show it. Windows applies today's offset
// to every moment instead, which shows summer times an hour off in winter: kept on purpose.
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME *lpFileTime, LPFILETIME lpLocalFileTime) {
  if (!lpFileTime || !lpLocalFileTime || kernel32::ticksOf(*lpFileTime) > largestFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t ticks = kernel32::ticksOf(*lpFileTime);
  time_t moment = time_t(int64_t(ticks / ticksPerSecond) - secondsFrom1601To1970);
  tm local;
  // If the C library can't convert the moment, the offset is 0 and the time stays UTC.
  int64_t offset = localtime_r(&moment, &local) ? local.tm_gmtoff : 0;
  int64_t shifted = int64_t(ticks) + offset * ticksPerSecond;
  // Moments close to either end of the range can be pushed out of it, such as the first hours of
  // 1601 west of Greenwich.
  if (shifted < 0 || uint64_t(shifted) > largestFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpLocalFileTime = kernel32::fileTimeOfTicks(uint64_t(shifted));
  return TRUE;
}

LONG WINAPI CompareFileTime(const FILETIME *lpFileTime1, const FILETIME *lpFileTime2) {
  uint64_t a = kernel32::ticksOf(*lpFileTime1), b = kernel32::ticksOf(*lpFileTime2);
  return a < b ? -1 : a > b ? 1 : 0;
}

void WINAPI GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) { *lpSystemTimeAsFileTime = now(); }

void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime) { *lpSystemTime = systemTimeOfTicks(kernel32::ticksOf(now())); }

void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  FILETIME utc = now(), local;
  if (!FileTimeToLocalFileTime(&utc, &local)) local = utc;
  *lpSystemTime = systemTimeOfTicks(kernel32::ticksOf(local));
}

// Milliseconds since the system started, wrapping after 49.7 days as on Windows.
DWORD WINAPI GetTickCount(void) {
  timespec time;
  clock_gettime(CLOCK_BOOTTIME, &time);
  // Computed in 64 bits and then cut to 32, so the unsigned difference of two counts stays right
  // across one wrap.
  return DWORD(uint64_t(time.tv_sec) * 1000 + uint64_t(time.tv_nsec) / 1000000);
}

}
