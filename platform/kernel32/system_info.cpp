// What a program may ask about the machine: its name, the system's version, memory;
// and the debugger channel and the speaker, which here are the error stream and silence.
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "kernel32/drives.h"
#include "kernel32/errors.h"

namespace kernel32 {
namespace {

// The host name's first label, upper-cased and cut as a NetBIOS name is.
std::string computerName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return {};
  std::string name(host, strcspn(host, "."));
  if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
  for (char &c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The value in kB of a "Name:   123 kB" line of a /proc file; -1 when there is none.
long long kilobytesOf(std::string_view text, std::string_view field) {
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() <= field.size() || line.substr(0, field.size()) != field || line[field.size()] != ':') continue;
    long long value = 0;
    bool digits = false;
    for (char c : line.substr(field.size() + 1)) {
      if (c >= '0' && c <= '9') {
        if (value > (1LL << 50)) return -1;
        value = value * 10 + (c - '0');
        digits = true;
      } else if (digits) {
        break;
      }
    }
    return digits ? value : -1;
  }
  return -1;
}

// The user-mode address space a 64-bit process has on Windows; a 32-bit one has 2 GB.
constexpr DWORDLONG userAddressSpace = sizeof(void *) == 8 ? 0x7FFFFFFE0000ULL : 0x7FFE0000ULL;

bool readMemoryStatus(MEMORYSTATUSEX &status) {
  struct sysinfo info;
  if (sysinfo(&info) != 0) return false;
  DWORDLONG unit = info.mem_unit ? info.mem_unit : 1;
  DWORDLONG total = info.totalram * unit;
  DWORDLONG available = (info.freeram + info.bufferram) * unit;
  std::optional<std::string> meminfo = readWholeFile("/proc/meminfo");
  if (long long kb = meminfo ? kilobytesOf(*meminfo, "MemAvailable") : -1; kb >= 0) available = DWORDLONG(kb) * 1024;
  if (available > total) available = total;
  DWORDLONG used = 0;
  std::optional<std::string> own = readWholeFile("/proc/self/status");
  if (long long kb = own ? kilobytesOf(*own, "VmSize") : -1; kb >= 0) used = DWORDLONG(kb) * 1024;
  status.dwMemoryLoad = total ? DWORD((total - available) * 100 / total) : 0;
  status.ullTotalPhys = total;
  status.ullAvailPhys = available;
  // The commit limit is memory and swap together.
  status.ullTotalPageFile = total + info.totalswap * unit;
  status.ullAvailPageFile = available + info.freeswap * unit;
  status.ullTotalVirtual = userAddressSpace;
  status.ullAvailVirtual = used < userAddressSpace ? userAddressSpace - used : 0;
  status.ullAvailExtendedVirtual = 0;
  return true;
}

}  // namespace
}  // namespace kernel32

extern "C" {

BOOL WINAPI GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize) {
  using namespace kernel32;
  if (!nSize) return failWith(ERROR_INVALID_PARAMETER);
  std::string name = computerName();
  if (name.empty()) return failWith(ERROR_NOT_SUPPORTED);
  // Too small a buffer: the size needed, the NUL included; else the length copied.
  if (!lpBuffer || *nSize <= name.size()) {
    *nSize = DWORD(name.size() + 1);
    return failWith(ERROR_BUFFER_OVERFLOW);
  }
  std::memcpy(lpBuffer, name.c_str(), name.size() + 1);
  *nSize = DWORD(name.size());
  return TRUE;
}

// The version Windows reports to a program that names no later one in a manifest.
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
  using namespace kernel32;
  if (!lpVersionInformation) return failWith(ERROR_INVALID_PARAMETER);
  DWORD size = lpVersionInformation->dwOSVersionInfoSize;
  if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) return failWith(ERROR_INSUFFICIENT_BUFFER);
  std::memset(lpVersionInformation, 0, size);
  lpVersionInformation->dwOSVersionInfoSize = size;
  lpVersionInformation->dwMajorVersion = 6;
  lpVersionInformation->dwMinorVersion = 2;
  lpVersionInformation->dwBuildNumber = 9200;
  lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
  if (size == sizeof(OSVERSIONINFOEXA))
    reinterpret_cast<LPOSVERSIONINFOEXA>(lpVersionInformation)->wProductType = VER_NT_WORKSTATION;
  return TRUE;
}

DWORD WINAPI GetVersion(void) { return (9200u << 16) | (2u << 8) | 6u; }

BOOL WINAPI GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer) {
  using namespace kernel32;
  if (!lpBuffer || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX)) return failWith(ERROR_INVALID_PARAMETER);
  if (!readMemoryStatus(*lpBuffer)) return failWith(ERROR_NOT_SUPPORTED);
  return TRUE;
}

void WINAPI GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer) {
  using namespace kernel32;
  if (!lpBuffer) return;
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  if (!readMemoryStatus(status)) return;
  // The old structure holds sizes in SIZE_T: what does not fit is shown as the most it can hold.
  auto clamp = [](DWORDLONG value) { return value > SIZE_T(-1) ? SIZE_T(-1) : SIZE_T(value); };
  lpBuffer->dwLength = sizeof(MEMORYSTATUS);
  lpBuffer->dwMemoryLoad = status.dwMemoryLoad;
  lpBuffer->dwTotalPhys = clamp(status.ullTotalPhys);
  lpBuffer->dwAvailPhys = clamp(status.ullAvailPhys);
  lpBuffer->dwTotalPageFile = clamp(status.ullTotalPageFile);
  lpBuffer->dwAvailPageFile = clamp(status.ullAvailPageFile);
  lpBuffer->dwTotalVirtual = clamp(status.ullTotalVirtual);
  lpBuffer->dwAvailVirtual = clamp(status.ullAvailVirtual);
}

// With no debugger to show it, the text goes to the error stream as it stands.
void WINAPI OutputDebugStringA(LPCSTR lpOutputString) {
  if (!lpOutputString) return;
  std::fputs(lpOutputString, stderr);
  std::fflush(stderr);
}

// There is no speaker: the tone is silent but lasts as long as asked, as Beep returns only after it.
BOOL WINAPI Beep(DWORD dwFreq, DWORD dwDuration) {
  using namespace kernel32;
  if (dwFreq < 0x25 || dwFreq > 0x7FFF) return failWith(ERROR_INVALID_PARAMETER);
  Sleep(dwDuration);
  return TRUE;
}

}  // extern "C"
