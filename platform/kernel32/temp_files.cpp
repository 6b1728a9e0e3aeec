// The folder for temporary files and unique names in it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel32/errors.h"
#include "kernel32/paths.h"
#include "kernel32/utf8_cut.h"

namespace kernel32 {
namespace {

// The full Win32 form of a folder named by the environment: a value starting with "/" is a
// POSIX path, as Linux programs set them; anything else is a Win32 path. Empty when no drive
// holds the folder.
std::string win32FolderOf(const char *value) {
  std::string win32 = value[0] == '/' ? win32PathOf(value) : std::string(value);
  if (win32.empty()) return {};
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(win32.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return {};
  std::string folder(full, length);
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

std::string temporaryFolder() {
  for (const char *variable : {"TMP", "TEMP", "TMPDIR"}) {
    const char *value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string folder = win32FolderOf(value);
    if (!folder.empty()) return folder;
  }
  return win32FolderOf("/tmp");
}

// "<folder>\<up to three characters of prefix><four hex digits>.TMP"; empty when it would not
// fit a MAX_PATH buffer.
std::string temporaryName(std::string_view folder, std::string_view prefix, UINT unique) {
  std::string_view shortPrefix;
  for (int characters = 0; characters < 3 && shortPrefix.size() < prefix.size(); ++characters)
    shortPrefix = prefix.substr(0, shortPrefix.size() + firstCharacterLength(prefix.substr(shortPrefix.size())));
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", unique & 0xFFFF);
  std::string name(folder);
  if (!name.empty() && !isPathSeparator(name.back())) name += '\\';
  name.append(shortPrefix).append(digits).append(".TMP");
  if (name.size() >= MAX_PATH) return {};
  return name;
}

bool isExistingFolder(const char *path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
}  // namespace kernel32

extern "C" {

DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
  std::string folder = kernel32::temporaryFolder();
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // Too small a buffer: the size needed, the NUL included; else the length copied.
  if (!lpBuffer || nBufferLength <= folder.size()) return DWORD(folder.size() + 1);
  std::memcpy(lpBuffer, folder.c_str(), folder.size() + 1);
  return DWORD(folder.size());
}

UINT WINAPI GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  using namespace kernel32;
  if (!lpPathName || !lpTempFileName) return failWith(ERROR_INVALID_PARAMETER);
  if (std::strlen(lpPathName) > MAX_PATH - 14) return failWith(ERROR_BUFFER_OVERFLOW);
  std::string_view prefix = lpPrefixString ? lpPrefixString : "";
  if (uUnique != 0) {
    // A number of the caller's own: the name is only formed, the disk never asked.
    std::string name = temporaryName(lpPathName, prefix, uUnique);
    if (name.empty()) return failWith(ERROR_BUFFER_OVERFLOW);
    std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return uUnique;
  }
  if (!isExistingFolder(lpPathName)) return failWith(ERROR_DIRECTORY);
  // Numbers from the clock and the process, tried in turn until a file is made; zero is never one.
  UINT start = (GetTickCount() ^ UINT(getpid())) & 0xFFFF;
  for (UINT step = 0; step < 0xFFFF; ++step) {
    UINT number = (start + step) % 0xFFFF + 1;
    std::string name = temporaryName(lpPathName, prefix, number);
    if (name.empty()) return failWith(ERROR_BUFFER_OVERFLOW);
    HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    DWORD error = GetLastError();
    // A folder of that name is taken as much as a file is.
    bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                 (error == ERROR_ACCESS_DENIED && GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!taken) return failWith(error);
  }
  return failWith(ERROR_FILE_EXISTS);
}

}  // extern "C"
