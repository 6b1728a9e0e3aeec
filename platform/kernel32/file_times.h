// FILETIME, 100-nanosecond intervals since 1601-01-01 UTC, and POSIX time.
#pragma once
#include <windows.h>

#include <cstdint>

namespace kernel32 {

constexpr int64_t secondsFrom1601To1970 = 11644473600LL;
constexpr int64_t ticksPerSecond = 10000000LL;

inline uint64_t ticksOf(const FILETIME &time) {
  return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

inline FILETIME fileTimeOfTicks(uint64_t ticks) {
  return {DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32)};
}

// Times before 1601 become 1601-01-01.
inline FILETIME fileTimeFromUnix(int64_t seconds, uint32_t nanoseconds) {
  // Without this the sum below would be negative and the unsigned cast would make it a huge tick
  // count.
  if (seconds < -secondsFrom1601To1970) return {0, 0};
  // Unix second 0 gives 116444736000000000 ticks; 250 nanoseconds add 2, and the remainder is
  // dropped.
  return fileTimeOfTicks(uint64_t(seconds + secondsFrom1601To1970) * ticksPerSecond + nanoseconds / 100);
}

}  // namespace kernel32
