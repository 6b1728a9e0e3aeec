/*
 * Answers attribute and find-data queries for one entry from a single status read where possible.
 * entryAttributes reads the status and hands it to kernel32, and entryFindData takes it back or
 * falls back to a search by pattern.
 */
#include "shell32/entry_status.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/recent_entry.h"
#include "shell32/host_paths.h"

namespace shell32 {
namespace {

// The status describes a link itself, not its target, may come from cached data, and does not
// trigger an automount.
constexpr int kStatusFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT;

// This second statx follows the link; a dangling one fails and counts as no directory.
bool linkLeadsToDirectory(const std::string &posix, const struct statx &status) {
  if (!S_ISLNK(status.stx_mode)) return false;
  struct statx target;
  return statx(AT_FDCWD, posix.c_str(), AT_STATX_DONT_SYNC, STATX_TYPE, &target) == 0 && S_ISDIR(target.stx_mode);
}

// FindFirstFileA reads * and ? as patterns, which names on POSIX may hold: the entry
// wanted is the one whose name matches exactly.
bool findExactEntry(const std::string &path, std::string_view name, WIN32_FIND_DATAA *find) {
  HANDLE search = FindFirstFileA(path.c_str(), find);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  // A name without wildcards is settled by the first result. For "a*" the search may report "ab"
  // first, so it goes on until the names are equal.
  do found = name == find->cFileName;
  while (!found && name.find_first_of("*?") != std::string_view::npos && FindNextFileA(search, find));
  FindClose(search);
  // Set after FindClose, so that closing cannot replace it.
  if (!found) SetLastError(ERROR_FILE_NOT_FOUND);
  return found;
}

}  // namespace

DWORD entryAttributes(const std::string &path, std::string_view name) {
  std::string posix = exactPosixPathOf(path);
  struct statx status;
  if (posix.empty() || statx(AT_FDCWD, posix.c_str(), kStatusFlags, kernel32::statusMask, &status) != 0) {
    // errno is meaningful only if statx ran, which an empty path prevents.
    SetLastError(posix.empty() ? ERROR_PATH_NOT_FOUND : kernel32::win32ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  size_t slash = posix.rfind('/');
  kernel32::rememberReportedEntry(std::string_view(posix).substr(0, slash), name, status);
  return kernel32::attributesOf(status, name, linkLeadsToDirectory(posix, status));
}

bool entryFindData(const std::string &path, std::string_view name, WIN32_FIND_DATAA *find) {
  std::string posix = exactPosixPathOf(path);
  struct statx status;
  if (!posix.empty() && kernel32::takeReportedEntry(posix, false, status)) {
    kernel32::fillFindData(status, name, linkLeadsToDirectory(posix, status), *find);
    return true;
  }
  return findExactEntry(path, name, find);
}

}  // namespace shell32
