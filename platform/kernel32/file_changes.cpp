// Making, removing, moving and copying entries. Each change is noted, so that no status
// seen before it is handed out again.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/paths.h"
#include "kernel32/recent_entry.h"
#include "kernel32/spelled_names.h"

namespace kernel32 {
namespace {

// Windows leaves room for an 8.3 name below a new directory.
constexpr size_t longestNewDirectory = MAX_PATH - 12;

// An entry that exists, in the spelling found on disk.
DWORD existingEntry(LPCSTR text, HostPath &path, struct stat &st) {
  DWORD code = translatePath(text, path);
  if (code != ERROR_SUCCESS) return code;
  return onExistingPath(path, [&](const char *posix) { return lstat(posix, &st) == 0 ? 0 : errno; });
}

// Where a new entry goes: `exists` tells whether some spelling of it is already there
// (path.posix is then that spelling).
DWORD newEntry(LPCSTR text, HostPath &path, bool &exists, struct stat &st) {
  DWORD code = translatePath(text, path);
  if (code != ERROR_SUCCESS) return code;
  if (path.isDriveRoot()) return ERROR_ACCESS_DENIED;
  code = onExistingPath(path, [&](const char *posix) { return lstat(posix, &st) == 0 ? 0 : errno; });
  exists = code == ERROR_SUCCESS;
  return exists || code == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : code;
}

// The two entries of a move or a copy: one that exists and where it goes.
struct SourceAndTarget {
  HostPath from, to;
  struct stat source, target;
  bool exists = false;  // some spelling of the target is already there
};

DWORD sourceAndTarget(LPCSTR existing, LPCSTR destination, SourceAndTarget &entries) {
  DWORD code = existingEntry(existing, entries.from, entries.source);
  return code == ERROR_SUCCESS ? newEntry(destination, entries.to, entries.exists, entries.target) : code;
}

bool isReadOnly(const std::string &posix, const struct stat &st, std::string_view name) {
  struct statx status;
  if (S_ISLNK(st.st_mode)) return false;
  noticeIdentityChange();
  if (statx(AT_FDCWD, posix.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, statusMask, &status) != 0) return false;
  return attributesOf(status, name, false) & FILE_ATTRIBUTE_READONLY;
}

bool linkLeadsToDirectory(const std::string &posix) {
  struct stat target;
  return stat(posix.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

// Whether an existing entry may be replaced by a file: never a folder, a link to a folder
// (which lists as a folder) or a read-only file. The entry itself is replaced, so a link
// to a file, or one that leads nowhere, goes and nothing is written through it.
DWORD replaceableTarget(const HostPath &path, const struct stat &st) {
  if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  if (S_ISLNK(st.st_mode) && linkLeadsToDirectory(path.posix)) return ERROR_ACCESS_DENIED;
  if (isReadOnly(path.posix, st, path.lastName())) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

BOOL changed() {
  noteFileSystemChange();
  return TRUE;
}

DWORD copyBytes(int source, int target) {
  for (;;) {
    ssize_t copied = copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
    if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
      char buffer[65536];
      copied = read(source, buffer, sizeof buffer);
      for (ssize_t done = 0; copied > 0 && done < copied;) {
        ssize_t put = write(target, buffer + done, size_t(copied - done));
        if (put < 0) return win32ErrorFromErrno(errno);
        done += put;
      }
    }
    if (copied < 0 && errno == EINTR) continue;
    if (copied < 0) return win32ErrorFromErrno(errno);
    if (copied == 0) return ERROR_SUCCESS;
  }
}

// A new file in the folder of `to` that no other entry has the name of.
int temporaryBeside(const std::string &to, mode_t mode, std::string &name) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = to.substr(0, to.rfind('/') + 1) + ".copy-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Copies a regular file's bytes, permissions and times into a temporary file that then
// takes the target's name, so a copy that fails leaves the target as it was.
DWORD copyRegularFile(const std::string &from, const std::string &to, const struct stat &st, bool replace) {
  int source = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (source < 0) return win32ErrorFromErrno(errno);
  std::string temporary;
  int target = temporaryBeside(to, st.st_mode & 07777, temporary);
  if (target < 0) {
    int error = errno;
    close(source);
    return win32ErrorFromErrno(error);
  }
  DWORD code = copyBytes(source, target);
  timespec times[2] = {st.st_atim, st.st_mtim};
  futimens(target, times);
  fchmod(target, st.st_mode & 07777);
  if (close(target) != 0 && code == ERROR_SUCCESS) code = win32ErrorFromErrno(errno);
  close(source);
  if (code == ERROR_SUCCESS &&
      renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), replace ? 0 : RENAME_NOREPLACE) != 0)
    code = errno == EEXIST ? ERROR_ALREADY_EXISTS : win32ErrorFromErrno(errno);
  if (code != ERROR_SUCCESS) unlink(temporary.c_str());
  return code;
}

}  // namespace
}  // namespace kernel32

extern "C" {

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
  using namespace kernel32;
  HostPath path;
  struct stat st;
  DWORD code = existingEntry(lpFileName, path, st);
  if (code != ERROR_SUCCESS) return failWith(code);
  if (S_ISDIR(st.st_mode) || isReadOnly(path.posix, st, path.lastName())) return failWith(ERROR_ACCESS_DENIED);
  if (unlink(path.posix.c_str()) != 0) return failWithErrno(errno);
  return changed();
}

BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
  using namespace kernel32;
  (void)lpSecurityAttributes;
  if (lpPathName && strlen(lpPathName) >= longestNewDirectory) return failWith(ERROR_FILENAME_EXCED_RANGE);
  HostPath path;
  bool exists = false;
  struct stat st;
  DWORD code = newEntry(lpPathName, path, exists, st);
  if (code != ERROR_SUCCESS) return failWith(code);
  if (exists) return failWith(ERROR_ALREADY_EXISTS);
  if (mkdir(path.posix.c_str(), 0777) != 0) return failWith(errno == EEXIST ? ERROR_ALREADY_EXISTS : win32ErrorFromErrno(errno));
  return changed();
}

BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName) {
  using namespace kernel32;
  HostPath path;
  struct stat st;
  DWORD code = existingEntry(lpPathName, path, st);
  if (code != ERROR_SUCCESS) return failWith(code);
  if (S_ISLNK(st.st_mode)) {
    // A link to a directory is removed as the link, as a directory link is on Windows.
    if (!linkLeadsToDirectory(path.posix)) return failWith(ERROR_DIRECTORY);
    if (unlink(path.posix.c_str()) != 0) return failWithErrno(errno);
    return changed();
  }
  if (!S_ISDIR(st.st_mode)) return failWith(ERROR_DIRECTORY);
  if (rmdir(path.posix.c_str()) != 0) return failWithErrno(errno == EEXIST ? ENOTEMPTY : errno);
  return changed();
}

BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  using namespace kernel32;
  constexpr DWORD known = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_DELAY_UNTIL_REBOOT |
                          MOVEFILE_WRITE_THROUGH;
  if ((dwFlags & ~known) || !lpNewFileName) return failWith(ERROR_INVALID_PARAMETER);
  if (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT) return failWith(ERROR_NOT_SUPPORTED);  // nothing runs at boot
  SourceAndTarget entries;
  DWORD code = sourceAndTarget(lpExistingFileName, lpNewFileName, entries);
  if (code != ERROR_SUCCESS) return failWith(code);
  auto &[from, to, source, target, exists] = entries;
  // Another spelling of the same entry is a rename of its case, which Windows allows.
  bool sameEntry = exists && source.st_dev == target.st_dev && source.st_ino == target.st_ino;
  bool replace = false;
  if (exists && !sameEntry) {
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return failWith(ERROR_ALREADY_EXISTS);
    code = replaceableTarget(to, target);
    if (code == ERROR_SUCCESS && S_ISDIR(source.st_mode)) code = ERROR_ACCESS_DENIED;
    if (code != ERROR_SUCCESS) return failWith(code);
    replace = true;
  }
  if (sameEntry) {
    std::string_view newName = to.lastName();
    to.posix.resize(to.posix.rfind('/') + 1);
    to.posix += posixNameOf(newName);
  }
  unsigned renameFlags = sameEntry || replace ? 0 : RENAME_NOREPLACE;
  if (renameat2(AT_FDCWD, from.posix.c_str(), AT_FDCWD, to.posix.c_str(), renameFlags) == 0) return changed();
  if (errno != EXDEV) return failWith(errno == EEXIST ? ERROR_ALREADY_EXISTS : win32ErrorFromErrno(errno));
  // Across devices a file may be copied and then removed; a directory is not moved.
  if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || !S_ISREG(source.st_mode)) return failWith(ERROR_NOT_SAME_DEVICE);
  code = copyRegularFile(from.posix, to.posix, source, replace);
  if (code != ERROR_SUCCESS) return failWith(code);
  unlink(from.posix.c_str());
  return changed();
}

BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  return MoveFileExA(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  using namespace kernel32;
  SourceAndTarget entries;
  DWORD code = sourceAndTarget(lpExistingFileName, lpNewFileName, entries);
  if (code != ERROR_SUCCESS) return failWith(code);
  auto &[from, to, source, target, exists] = entries;
  struct stat followed;
  // Only a file's bytes are copied: a folder, a FIFO or a device is refused.
  if (stat(from.posix.c_str(), &followed) != 0) return failWithErrno(errno);
  if (!S_ISREG(followed.st_mode)) return failWith(ERROR_ACCESS_DENIED);
  if (exists) {
    if (bFailIfExists) return failWith(ERROR_FILE_EXISTS);
    if (target.st_dev == followed.st_dev && target.st_ino == followed.st_ino) return failWith(ERROR_SHARING_VIOLATION);
    code = replaceableTarget(to, target);
    if (code != ERROR_SUCCESS) return failWith(code);
  }
  code = copyRegularFile(from.posix, to.posix, followed, true);
  if (code != ERROR_SUCCESS) return failWith(code);
  return changed();
}

}
