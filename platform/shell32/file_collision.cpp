/*
 * Decides how an item of a copy or move meets an entry already at its target. resolveCollision
 * looks at the name without following links, refuses or renames when the target is the source
 * itself, then applies the run's collision option; kinds are compared and the user is asked only
 * under Ask. It may rewrite `to`, so the path asked for has to be kept beforehand for noteRenamed,
 * which records a pair only once the new entry exists.
 */
#include "shell32/file_collision.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace shell32::fileops {
namespace {

// "name (2).ext", "name (3).ext" ... for the first one free in the target folder; a
// folder's name keeps its dots.
bool freeName(const Place &to, bool folder, Place &free) {
  size_t dot = folder ? std::string::npos : to.name.rfind('.');
  // A leading dot starts the name, not an extension: ".profile" gives ".profile (2)", while
  // "a.tar.gz" gives "a.tar (2).gz".
  if (dot == 0) dot = std::string::npos;
  std::string stem = to.name.substr(0, dot), extension = dot == std::string::npos ? "" : to.name.substr(dot);
  std::string folderPath = to.path.substr(0, to.path.size() - to.name.size());
  for (int n = 2; n < 10000; ++n) {
    std::string name = stem + " (" + std::to_string(n) + ")" + extension;
    struct stat st;
    // Only ENOENT proves a name free; after another error the next number is tried, up to 9999.
    if (fstatat(to.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
      // resolveCollision passes one object as both `to` and `free`, so it is written only after
      // its parts were copied out.
      free = Place{to.dir, name, folderPath + name};
      return true;
    }
  }
  return false;
}

// The target is the source itself: the same entry, or a link that leads to it.
bool isSource(const Place &to, const struct stat &existing, const struct stat &status) {
  if (sameEntry(existing, status)) return true;
  struct stat followed;
  return S_ISLNK(existing.st_mode) && fstatat(to.dir, to.name.c_str(), &followed, 0) == 0 && sameEntry(followed, status);
}

}  // namespace

void noteRenamed(Run &run, const Place &from, const std::string &asked, const Place &to) {
  struct stat made;
  if (to.path != asked && fstatat(to.dir, to.name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0)
    run.renamed.push_back({from.path, to.path});
}

Resolution resolveCollision(Run &run, const Place &from, const struct stat &status, Place &to) {
  if (to.freshFolder) return Resolution::Proceed;
  struct stat existing;
  for (;;) {
    if (fstatat(to.dir, to.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) break;
    if (errno == ENOENT) return Resolution::Proceed;
    if (run.failErrno(to.path, errno) != ErrorReply::Retry) return Resolution::Skip;
  }
  if (isSource(to, existing, status)) {
    // A copy onto itself can become a second file under a new name; a move has nothing to
    // duplicate and is refused.
    if (run.options.collision == Collision::RenameNew && run.verb == Verb::Copy && freeName(to, S_ISDIR(status.st_mode), to))
      return Resolution::Proceed;
    run.fail(from.path, DE_SAMEFILE);
    return Resolution::Skip;
  }
  switch (run.options.collision) {
    case Collision::RenameNew:
      if (freeName(to, S_ISDIR(status.st_mode), to)) return Resolution::Proceed;
      run.fail(to.path, ERROR_FILE_EXISTS);
      return Resolution::Skip;
    case Collision::Fail:
      run.fail(to.path, ERROR_ALREADY_EXISTS);
      return Resolution::Skip;
    case Collision::Ask: break;
  }
  bool folder = S_ISDIR(status.st_mode), existingFolder = S_ISDIR(existing.st_mode);
  if (folder != existingFolder) {
    run.fail(to.path, folder ? DE_FLDDESTISFILE : DE_FILEDESTISFLD);
    return Resolution::Skip;
  }
  // The read-only question stands in for the ordinary replace question, so the user is not asked
  // twice about one file.
  if (!folder && isReadOnlyFile(existing))
    return run.mayActOnReadOnly(ReadOnlyAct::Replace, to.path, existing, from.path) ? Resolution::Replace : Resolution::Skip;
  Reply reply = folder ? run.askMerge(to.path) : run.askReplace(to.path, from.path);
  if (reply == Reply::Yes || reply == Reply::YesToAll) return folder ? Resolution::Merge : Resolution::Replace;
  return Resolution::Skip;
}

}  // namespace shell32::fileops
