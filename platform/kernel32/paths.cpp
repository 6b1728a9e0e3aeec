/*
 * Turns Win32 path text into a HostPath that carries the Win32 and POSIX spellings side by side,
 * and turns POSIX paths back into Win32 ones. translatePath picks the drive, puts the current
 * directory in front of relative text, folds the names, and only then checks them and builds both
 * strings. The rootLength it stores marks where the drive's root ends in posix; parentOf and
 * findCaseVariant use it to stay at or below that root. findCaseVariant compares the names with
 * the disk and corrects their letter case one folder at a time.
 */
#include "kernel32/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel32/current_directory.h"
#include "kernel32/drives.h"
#include "kernel32/name_case.h"
#include "kernel32/spelled_names.h"
#include "kernel32/wildcards.h"

namespace kernel32 {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The names of a POSIX path, whose only separator is "/" ("\\" may be part of a name).
std::vector<std::string_view> posixNamesOf(std::string_view text) {
  std::vector<std::string_view> names;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('/', start), text.size());
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The entry of `directory` whose name equals `name` without regard to case; the
// byte-wise first when several do.
bool findNameIgnoringCase(const std::string &directory, std::string_view name, std::string &found) {
  DIR *dir = opendir(directory.c_str());
  if (!dir) return false;
  bool any = false;
  while (dirent *entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (!sameNameIgnoringCase(candidate, name)) continue;
    // Keeping the smallest match makes the result independent of the order in which readdir
    // delivers entries.
    if (!any || candidate < std::string_view(found)) found = candidate;
    any = true;
  }
  closedir(dir);
  return any;
}

// A Win32 name never holds these (the drive's colon is not part of a name).
enum class NameMark { Plain, Wildcard, Reserved };

// One pass over a name (a path is translated for every entry a folder reader opens): whether
// it holds a character no Win32 name may hold, or a wildcard.
NameMark markOf(std::string_view name) {
  NameMark mark = NameMark::Plain;
  for (char c : name) {
    switch (c) {
    // Returns at once because a reserved character outranks a wildcard seen earlier: "a*b:" is
    // Reserved.
    case ':': case '<': case '>': case '|': case '"': return NameMark::Reserved;
    case '*': case '?': mark = NameMark::Wildcard; break;
    default: break;
    }
  }
  return mark;
}

void appendName(std::string &posix, std::string_view name) {
  // `posix` must not be empty here, since back() is undefined on an empty string.
  if (posix.back() != '/') posix += '/';
  posix += name;
}

void appendWin32Name(std::string &posix, std::string_view name) {
  if (posix.back() != '/') posix += '/';
  appendPosixNameOf(posix, name);
}

}  // namespace

std::string_view HostPath::lastName() const {
  if (isDriveRoot()) return {};
  std::string_view view = win32;
  return view.substr(view.rfind('\\') + 1);
}

DWORD translatePath(const char *text, HostPath &out, unsigned options) {
  if (!text || !*text) return ERROR_PATH_NOT_FOUND;
  std::string_view path = text;
  if (path.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) return ERROR_BAD_NETPATH;

  // Holding this pointer keeps the drive list alive while `mapped` points into it.
  std::shared_ptr<const DriveList> drives = currentDrives();
  char drive;
  bool fromRoot;
  if (path.size() >= 2 && path[1] == ':') {
    if (!isLetter(path[0])) return ERROR_INVALID_NAME;
    drive = upper(path[0]);
    path.remove_prefix(2);
  } else {
    drive = currentDrive(*drives);
  }
  // Tested after the drive prefix is removed, so "C:x" starts from C's current directory and
  // "C:\x" from its root.
  fromRoot = !path.empty() && isPathSeparator(path[0]);
  const Drive *mapped = findDrive(*drives, drive);
  if (!mapped) return ERROR_PATH_NOT_FOUND;

  std::string base;
  if (!fromRoot) base = currentDirectoryBelowRoot(*drives, drive);
  // These are views into `base` and the caller's text, so both must stay unchanged until the
  // strings are built. Sharing one list lets ".." climb out of the current directory: base "a\b"
  // with "..\c" gives a, c.
  std::vector<std::string_view> names;
  appendFoldedNames(base, names);
  appendFoldedNames(path, names);

  // Checked after folding, so a wildcard in a name that a later ".." removed does not count.
  // Errors up to this point leave `out` untouched.
  for (size_t i = 0; i < names.size(); ++i) {
    NameMark mark = markOf(names[i]);
    if (mark == NameMark::Reserved) return ERROR_INVALID_NAME;
    if (mark == NameMark::Plain) continue;
    bool allowed = (options & AllowWildcards) && i + 1 == names.size();
    if (!allowed) return ERROR_INVALID_NAME;
  }

  out.drive = drive;
  out.win32.assign({drive, ':', '\\'});
  out.posix = mapped->root;
  out.rootLength = mapped->root.size();
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out.win32 += '\\';
    out.win32 += names[i];
    appendWin32Name(out.posix, names[i]);
  }
  // The text passed the length check above, but a current directory put in front of it can still
  // make the full path too long. `out` is already filled when this fails.
  if (out.win32.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  out.trailingSeparator = !names.empty() && isPathSeparator(path.empty() ? '\0' : path.back());
  return ERROR_SUCCESS;
}

HostPath parentOf(const HostPath &path) {
  HostPath parent = path;
  parent.trailingSeparator = false;
  if (path.isDriveRoot()) return parent;
  size_t cut = path.win32.rfind('\\');
  // For "C:\x" the cut is 2, and keeping 3 characters preserves the root's backslash; "C:\x\y" is
  // cut at 4, leaving "C:\x".
  parent.win32.resize(cut == 2 ? 3 : cut);
  size_t slash = path.posix.rfind('/');
  // Never cuts into the drive's root: with root "/" and path "/x" the slash is at 0, below
  // rootLength 1, so "/" remains.
  parent.posix.resize(slash < path.rootLength ? path.rootLength : slash);
  if (parent.posix.empty()) parent.posix = "/";
  return parent;
}

DWORD findCaseVariant(HostPath &path) {
  std::string current = path.posix.substr(0, path.rootLength);
  struct stat st;
  if (stat(current.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_NOT_READY;

  std::string_view rest = std::string_view(path.posix).substr(path.rootLength);
  std::vector<std::string_view> names = posixNamesOf(rest);
  for (size_t i = 0; i < names.size(); ++i) {
    bool last = i + 1 == names.size();
    size_t before = current.size();
    appendName(current, names[i]);
    // lstat does not follow a link in the last position, so a dangling link counts as an existing
    // name.
    if (lstat(current.c_str(), &st) == 0) continue;
    int error = errno;
    // Drops the name that failed, leaving the folder to search.
    current.resize(before);
    if (error == ENOENT) {
      std::string found;
      if (!findNameIgnoringCase(current, names[i], found)) {
        if (!last) return ERROR_PATH_NOT_FOUND;
        // The folder exists: the path is where a new entry of that name would go.
        appendName(current, names[i]);
        path.posix = std::move(current);
        return ERROR_FILE_NOT_FOUND;
      }
      appendName(current, found);
      continue;
    }
    if (error == ENOTDIR) return ERROR_PATH_NOT_FOUND;
    return win32ErrorFromErrno(error);
  }
  path.posix = std::move(current);
  return ERROR_SUCCESS;
}

std::string win32PathOf(std::string_view posixPath, char preferredDrive) {
  std::shared_ptr<const DriveList> drives = currentDrives();
  const Drive *drive = driveHolding(*drives, posixPath, preferredDrive);
  if (!drive) return {};
  std::string out{drive->letter, ':', '\\'};
  for (std::string_view name : posixNamesOf(posixPath.substr(drive->root.size()))) {
    // The bare root "C:\" already ends in a separator, so only later names need one.
    if (out.size() > 3) out += '\\';
    out += win32NameOf(name);
  }
  return out;
}

}  // namespace kernel32
