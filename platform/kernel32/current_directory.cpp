/*
 * Gives the process a Windows-style current directory for each drive on top of the single POSIX
 * one. The directory reported by getcwd decides the current drive, and every query about it first
 * compares that with what was recorded; the other drives keep the directory last recorded for
 * them. SetCurrentDirectoryA changes the process directory first and records it afterwards, and
 * GetCurrentDirectoryA joins the drive letter to the recorded path. The records live in one shared
 * object behind a mutex.
 */
#include "kernel32/current_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <mutex>

#include "kernel32/paths.h"

namespace kernel32 {
namespace {

struct DriveDirectory {
  std::string root;  // the root the directory was recorded under; a changed map forgets it
  // The path after "C:\", without a leading separator; empty for the root itself.
  std::string belowRoot;
  std::string processPath;  // getcwd() when it was recorded: the directory as the system names it
};

// Returns an empty string when getcwd fails, for instance when the directory was removed or its
// path does not fit the buffer.
std::string processDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

class CurrentDirectories {
 public:
  char current(const DriveList &drives) {
    std::lock_guard lock(mutex_);
    return syncWithProcess(drives);
  }

  std::string belowRoot(const DriveList &drives, char drive) {
    std::lock_guard lock(mutex_);
    if (drive == syncWithProcess(drives)) return directories_[index(drive)].belowRoot;
    const Drive *mapped = findDrive(drives, drive);
    DriveDirectory &entry = directories_[index(drive)];
    // A drive that is unmapped, or now mapped to another root, answers with its root instead of a
    // stale directory.
    if (!mapped || entry.root != mapped->root) return {};
    return entry.belowRoot;
  }

  // Call it after chdir has succeeded: it stores the process directory of this moment, and a later
  // mismatch makes syncWithProcess replace the entry. A drive missing from the list changes
  // nothing.
  void remember(const DriveList &drives, char drive, const std::string &belowRoot) {
    std::lock_guard lock(mutex_);
    const Drive *mapped = findDrive(drives, drive);
    if (!mapped) return;
    current_ = drive;
    directories_[index(drive)] = {mapped->root, belowRoot, processDirectory()};
  }

 private:
  // Expects an upper-case letter: 'C' gives 2, but 'c' would give 34 % 26 = 8, the slot of 'I'.
  // The modulo keeps any value inside the array.
  static size_t index(char drive) { return size_t(drive - 'A') % 26; }

  // The process's current directory decides the current drive and its directory; other
  // code may have changed it behind our back. Unchanged, it keeps the path it was entered
  // by (through a link, say).
  char syncWithProcess(const DriveList &drives) {
    // The caller must hold mutex_. It is not recursive, so nothing from here on may call the
    // public methods.
    std::string process = processDirectory();
    DriveDirectory &known = directories_[index(current_)];
    const Drive *knownDrive = findDrive(drives, current_);
    if (!process.empty() && knownDrive && known.root == knownDrive->root && known.processPath == process)
      return current_;
    std::string win32 = process.empty() ? std::string() : win32PathOf(process, current_);
    if (!win32.empty()) {
      current_ = win32[0];
      const Drive *mapped = findDrive(drives, current_);
      // Drops the letter, colon and separator: "D:\src\lib" is stored as "src\lib" with D as the
      // current drive.
      directories_[index(current_)] = {mapped ? mapped->root : std::string(), win32.substr(3), process};
      return current_;
    }
    // The process directory is unknown or has no Windows path. The last drive stays current unless
    // it is gone, in which case the first in the list takes over.
    if (!findDrive(drives, current_) && !drives.empty()) current_ = drives.front().letter;
    return current_;
  }

  std::mutex mutex_;
  char current_ = 'C';
  std::array<DriveDirectory, 26> directories_;
};

CurrentDirectories &directories() {
  // Built on first use, so it is ready even for a call made while other static objects are being
  // initialised.
  static CurrentDirectories instance;
  return instance;
}

}  // namespace

char currentDrive(const DriveList &drives) { return directories().current(drives); }

std::string currentDirectoryBelowRoot(const DriveList &drives, char drive) {
  return directories().belowRoot(drives, drive);
}

void rememberCurrentDirectory(const DriveList &drives, char drive, const std::string &belowRoot) {
  directories().remember(drives, drive, belowRoot);
}

}  // namespace kernel32

extern "C" {

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  using namespace kernel32;
  // Holding the shared pointer keeps this drive list alive, and the same list serves both queries
  // below.
  std::shared_ptr<const DriveList> drives = currentDrives();
  char drive = currentDrive(*drives);
  std::string path{drive, ':', '\\'};
  path += currentDirectoryBelowRoot(*drives, drive);
  // The two results count differently: for "C:\src" a buffer of 7 returns 6, without the NUL,
  // while a smaller or null one is left untouched and returns 7, the size needed.
  if (path.size() + 1 > nBufferLength || !lpBuffer) return DWORD(path.size() + 1);
  memcpy(lpBuffer, path.c_str(), path.size() + 1);
  return DWORD(path.size());
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName) {
  using namespace kernel32;
  if (!lpPathName) return failWith(ERROR_INVALID_PARAMETER);
  size_t length = strlen(lpPathName);
  bool endsInSeparator = length && (lpPathName[length - 1] == '\\' || lpPathName[length - 1] == '/');
  // The stored directory always ends in a separator, so a path without one has a byte less.
  if (length > (endsInSeparator ? MAX_PATH - 1 : MAX_PATH - 2)) return failWith(ERROR_FILENAME_EXCED_RANGE);
  HostPath path;
  DWORD code = translatePath(lpPathName, path);
  if (code != ERROR_SUCCESS) return failWith(code);
  // Changes the directory of the whole process, so relative POSIX paths used by any thread follow
  // it.
  code = onExistingPath(path, [](const char *posix) { return chdir(posix) == 0 ? 0 : errno; });
  if (code == ERROR_PATH_NOT_FOUND) {
    struct stat st;
    // Something that exists but is no directory gets the more exact error. lstat looks at the last
    // entry itself, so a symbolic link counts as no directory here.
    if (lstat(path.posix.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) code = ERROR_DIRECTORY;
  }
  if (code != ERROR_SUCCESS) return failWith(code);
  std::string win32 = win32PathOf(path.posix, path.drive);
  std::shared_ptr<const DriveList> drives = currentDrives();
  // For a drive's root the path is just "C:\", three characters, and an empty string is recorded.
  rememberCurrentDirectory(*drives, path.drive, win32.size() > 3 ? win32.substr(3) : std::string());
  return TRUE;
}

}
