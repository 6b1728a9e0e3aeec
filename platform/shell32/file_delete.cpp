/*
 * Deletes an entry, and below a folder its whole tree, children before their folder. removeEntry
 * reports progress and sorts files from folders; removeFolder calls it again for each child, and
 * removeListed does the actual unlinking.
 */
#include "shell32/file_delete.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell32/file_walk.h"

namespace shell32::fileops {
namespace {

bool removeListed(Run &run, const Place &at, const struct stat &status) {
  return run.retrying(at.path, [&]() -> DWORD {
    struct stat now;
    if (fstatat(at.dir, at.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return codeOfErrno(errno);
    // Each attempt looks the name up again, so an entry put there since the listing is refused
    // instead of deleted.
    if (!sameEntry(now, status)) return ERROR_FILE_INVALID;
    if (unlinkat(at.dir, at.name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0) return codeOfErrno(errno);
    run.changed();
    return 0;
  });
}

bool removeFolder(Run &run, const Place &at, const struct stat &status) {
  int folder = -1;
  if (!run.retrying(at.path, [&]() -> DWORD {
        folder = openFolderAt(at.dir, at.name, status);
        return folder < 0 ? codeOfErrno(errno) : 0;
      }))
    return false;
  Fd folderFd(folder);
  if (!run.options.recurse) return isEmptyFolder(folder) && removeListed(run, at, status);  // not entered
  bool whole = true;
  int error = forEachEntry(folder, [&](const std::string &name, const struct stat &child) {
    // A child that stays does not keep its siblings from being tried, but it clears `whole`, and
    // then the folder is left in place.
    whole &= removeEntry(run, placeIn(folder, at.path, name), child, &status);
    return !run.stopped();
  });
  if (error) {
    run.failErrno(at.path, error);
    whole = false;
  }
  return whole && !run.stopped() && removeListed(run, at, status);
}

}  // namespace

bool removeEntry(Run &run, const Place &at, const struct stat &status, const struct stat *parent) {
  if (!run.progress(at.path)) return false;
  if (!S_ISDIR(status.st_mode))
    return run.mayActOnReadOnly(ReadOnlyAct::Delete, at.path, status) && removeListed(run, at, status);
  // Another device number than the parent's means a mounted file system, which is not entered.
  if (parent && status.st_dev != parent->st_dev) {
    run.fail(at.path, ERROR_NOT_SAME_DEVICE);
    return false;
  }
  return removeFolder(run, at, status);
}

}  // namespace shell32::fileops
