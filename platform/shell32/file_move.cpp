#include "shell32/file_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "shell32/file_collision.h"
#include "shell32/file_faults.h"
#include "shell32/file_transfer.h"
#include "shell32/file_walk.h"

namespace shell32::fileops {
namespace {

// 0, EXDEV when a rename cannot do it, or another errno.
int renameListed(const Place &from, const struct stat &status, const Place &to, bool replace) {
  struct stat now;
  if (fstatat(from.dir, from.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!sameEntry(now, status)) return ESTALE;
  if (int fault = injectedFault(FaultPoint::Rename)) return fault;
  if (renameat2(from.dir, from.name.c_str(), to.dir, to.name.c_str(), replace ? 0 : RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL || replace) return errno;
  // No RENAME_NOREPLACE here: a hard link claims the name without replacing anything.
  if (S_ISDIR(status.st_mode)) return EINVAL;
  if (linkat(from.dir, from.name.c_str(), to.dir, to.name.c_str(), 0) != 0) return errno;
  unlinkat(from.dir, from.name.c_str(), 0);
  return 0;
}

// Moving into an existing folder of the same name: entry by entry; the source folder goes
// once it is empty. Without recursion nothing is taken out of it.
bool mergeFolder(Run &run, const Place &from, const struct stat &status, const Place &to) {
  int source = openFolderAt(from.dir, from.name, status);
  if (source < 0) {
    run.failErrno(from.path, errno);
    return false;
  }
  Fd sourceFd(source);
  if (!run.options.recurse) return isEmptyFolder(source) && removeMovedSource(run, from, status);
  Fd target(openat(to.dir, to.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!target.valid()) {
    run.failErrno(to.path, errno);
    return false;
  }
  bool whole = true;
  int error = forEachEntry(source, [&](const std::string &name, const struct stat &child) {
    whole &= moveEntry(run, placeIn(source, from.path, name), child, placeIn(target.get(), to.path, name));
    return !run.stopped();
  });
  if (error) {
    run.failErrno(from.path, error);
    whole = false;
  }
  return whole && !run.stopped() && removeMovedSource(run, from, status);
}

// Whether a rename would carry what the run must not touch: the entries of a folder when
// folders are not to be entered.
bool renameCarriesEntries(Run &run, const Place &from, const struct stat &status) {
  if (run.options.recurse || !S_ISDIR(status.st_mode)) return false;
  Fd folder(openFolderAt(from.dir, from.name, status));
  return !folder.valid() || !isEmptyFolder(folder.get());
}

bool moveResolved(Run &run, const Place &from, const struct stat &status, const Place &to, Resolution resolution) {
  // A folder whose entries stay behind is made anew at the target, as across devices.
  if (renameCarriesEntries(run, from, status)) return transferResolved(run, from, status, to, resolution, Transfer::MoveAcross);
  bool replace = resolution == Resolution::Replace;
  int error = 0;
  bool done = run.retrying(from.path, [&]() -> DWORD {
    error = renameListed(from, status, to, replace);
    return error == 0 || error == EXDEV ? 0 : error == EEXIST ? ERROR_ALREADY_EXISTS : codeOfErrno(error);
  });
  if (!done) return false;
  if (error == EXDEV) {
    // Another file system: a complete copy, then the source.
    return transferResolved(run, from, status, to, resolution, Transfer::MoveAcross);
  }
  run.changed();
  return true;
}

}  // namespace

bool moveEntry(Run &run, const Place &from, const struct stat &status, Place to) {
  if (!run.progress(from.path)) return false;
  // A new name within its folder is no move the user is asked about.
  if (run.verb != Verb::Rename && !run.mayActOnReadOnly(ReadOnlyAct::Move, from.path, status)) return false;
  const std::string asked = to.path;
  Resolution resolution = resolveCollision(run, from, status, to);
  if (resolution == Resolution::Skip) return false;
  if (resolution == Resolution::Merge) return mergeFolder(run, from, status, to);
  bool whole = moveResolved(run, from, status, to, resolution);
  noteRenamed(run, from, asked, to);
  return whole;
}

}  // namespace shell32::fileops
