// Win32 paths on POSIX: "C:\x\y", "c:/x//y", "\x", "x\y" and "C:x" (relative to the drive's
// current directory) name the POSIX path below the drive's root.
#pragma once
#include <windows.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "kernel32/errors.h"

namespace kernel32 {

inline bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

// Appends the names of `text` to `names` (strings or views), folding "." and "..": ".."
// above the root stays at the root.
template <class Name>
void appendFoldedNames(std::string_view text, std::vector<Name> &names) {
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && isPathSeparator(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !isPathSeparator(text[i])) ++i;
    std::string_view name = text.substr(start, i - start);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.emplace_back(name);
  }
}

struct HostPath {
  char drive = 0;                  // 'A'..'Z'
  std::string win32;               // the full path, "C:\" or "C:\x\y"
  std::string posix;               // what it stands for on this system
  size_t rootLength = 0;           // the drive root's length within `posix`
  bool trailingSeparator = false;  // the text ended in "\" or "/" after a name

  bool isDriveRoot() const { return win32.size() == 3; }
  // The last name of the path, empty for a drive root.
  std::string_view lastName() const;
};

enum PathOption : unsigned {
  AllowWildcards = 1,  // '*' and '?' may appear in the last name (find patterns)
};

// Lexical translation: drive, current directory, both separators and runs of them, "."
// and "..", invalid names and MAX_PATH. Touches the file system only to read the process's
// current directory for paths relative to the current drive. Returns a Win32 error code.
DWORD translatePath(const char *text, HostPath &out, unsigned options = 0);

// The folder that holds a path (a drive root is its own folder).
HostPath parentOf(const HostPath &path);

// Where the exact spelling does not exist, looks each name up case-insensitively and
// rewrites path.posix with the names found. Returns ERROR_SUCCESS, or why the path does
// not exist: ERROR_FILE_NOT_FOUND (only the last name is missing; path.posix is then
// where an entry of that name would be made), ERROR_PATH_NOT_FOUND (a folder on the way),
// ERROR_NOT_READY (the drive's root is missing), ERROR_ACCESS_DENIED ...
DWORD findCaseVariant(HostPath &path);

// Runs attempt(posixPath) -> 0 or an errno; when it fails because a name does not exist,
// tries again with the case-insensitive spelling. Returns a Win32 error code.
template <class Attempt>
DWORD onExistingPath(HostPath &path, Attempt attempt) {
  int error = attempt(path.posix.c_str());
  if (error == 0) return ERROR_SUCCESS;
  if (error != ENOENT && error != ENOTDIR) return win32ErrorFromErrno(error);
  std::string exact = path.posix;
  DWORD code = findCaseVariant(path);
  if (code != ERROR_SUCCESS) return code;
  if (path.posix == exact) return error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  error = attempt(path.posix.c_str());
  if (error == 0) return ERROR_SUCCESS;
  return error == ENOENT ? ERROR_FILE_NOT_FOUND : win32ErrorFromErrno(error);
}

// The Win32 path of a POSIX path under one of the drives ("" when none holds it).
std::string win32PathOf(std::string_view posixPath, char preferredDrive = 0);

}  // namespace kernel32
