#include "shell32/file_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell32/file_copy.h"
#include "shell32/file_walk.h"

namespace shell32::fileops {
namespace {

bool hasOtherLinks(const struct stat &status) { return !S_ISDIR(status.st_mode) && status.st_nlink > 1; }

// A file with several links whose first copy was made in this run gets a link to that copy.
bool linkToEarlierCopy(Run &run, const struct stat &status, const Place &to) {
  auto found = run.linkedCopies.find({status.st_dev, status.st_ino});
  if (found == run.linkedCopies.end()) return false;
  if (linkat(AT_FDCWD, found->second.c_str(), to.dir, to.name.c_str(), 0) != 0) return false;
  run.changed();
  return true;
}

bool transferLeaf(Run &run, const Place &from, const struct stat &listed, const Place &to, bool replace, Transfer how) {
  struct stat status = listed;
  OpenedFile opened;
  if (isSketch(listed)) {
    DWORD code = 0;
    auto open = [&] {
      code = openSketchedFile(from, status, opened);
      return code == ERROR_FILE_NOT_FOUND ? 0 : code;
    };
    if (!run.retrying(from.path, open)) return false;
    if (code == ERROR_FILE_NOT_FOUND) return true;  // gone since its folder was read: passed over, as by the walk
  }
  bool linked = hasOtherLinks(status) && !replace && linkToEarlierCopy(run, status, to);
  if (!linked) {
    bool durable = how == Transfer::MoveAcross || replace;
    if (!run.retrying(from.path, [&] { return copyNode(run, from, status, to, replace, durable, &opened); })) return false;
    if (hasOtherLinks(status)) run.linkedCopies.emplace(std::pair{status.st_dev, status.st_ino}, to.path);
  }
  return how == Transfer::Copy || removeMovedSource(run, from, status);
}

int makeFolder(const Place &to) {
  if (mkdirat(to.dir, to.name.c_str(), 0700) != 0) return errno;
  return 0;
}

bool transferFolder(Run &run, const Place &from, const struct stat &status, const Place &to, bool merge, Transfer how) {
  int source = -1;
  if (!run.retrying(from.path, [&]() -> DWORD {
        source = openFolderAt(from.dir, from.name, status);
        return source < 0 ? codeOfErrno(errno) : 0;
      }))
    return false;
  Fd sourceFd(source);
  if (!merge && !run.retrying(to.path, [&]() -> DWORD {
        int error = makeFolder(to);
        return error == EEXIST ? ERROR_ALREADY_EXISTS : error ? codeOfErrno(error) : 0;
      }))
    return false;
  if (!merge) run.changed();
  Fd target(openat(to.dir, to.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!target.valid()) {
    run.failErrno(to.path, errno);
    return false;
  }
  bool whole = true;
  int error = 0;
  if (run.options.recurse) {
    // Each file is opened to be copied, and tells its status then.
    error = forEachEntrySketched(source, [&](const std::string &name, const struct stat &child) {
      Place into = placeIn(target.get(), to.path, name);
      into.freshFolder = !merge;
      whole &= transferEntry(run, placeIn(source, from.path, name), child, std::move(into), how, &status);
      return !run.stopped();
    });
  } else {
    // Not entered: the folder alone is made, and the source of a move stays unless empty.
    whole = how == Transfer::Copy || isEmptyFolder(source);
  }
  // A folder whose listing broke off is never taken for done.
  if (error) {
    run.failErrno(from.path, error);
    whole = false;
  }
  if (!merge) {
    fchmod(target.get(), status.st_mode & 07777);
    timespec times[2] = {status.st_atim, status.st_mtim};
    futimens(target.get(), times);
  }
  if (!whole || run.stopped()) return false;
  return how == Transfer::Copy || removeMovedSource(run, from, status);
}

}  // namespace

bool removeMovedSource(Run &run, const Place &from, const struct stat &status) {
  return run.retrying(from.path, [&]() -> DWORD {
    struct stat now;
    if (fstatat(from.dir, from.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return codeOfErrno(errno);
    if (!sameEntry(now, status)) return ERROR_FILE_INVALID;
    if (unlinkat(from.dir, from.name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0) return codeOfErrno(errno);
    run.changed();
    return 0;
  });
}

bool transferEntry(Run &run, const Place &from, const struct stat &listed, Place to, Transfer how, const struct stat *parent) {
  if (!run.progress(from.path)) return false;
  struct stat status = listed;
  // Whether a moved file is read-only takes its whole status, which a sketch has not yet.
  if (how == Transfer::MoveAcross && isSketch(status)) {
    if (fstatat(from.dir, from.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return true;  // gone since its folder was read: passed over, as by the walk
      run.failErrno(from.path, errno);
      return false;
    }
  }
  bool folder = S_ISDIR(status.st_mode);
  if (folder && parent && status.st_dev != parent->st_dev) {
    run.fail(from.path, ERROR_NOT_SAME_DEVICE);
    return false;
  }
  if (how == Transfer::MoveAcross && !run.mayActOnReadOnly(ReadOnlyAct::Move, from.path, status)) return false;
  const std::string asked = to.path;
  Resolution resolution = resolveCollision(run, from, status, to);
  if (resolution == Resolution::Skip) return false;
  bool whole = transferResolved(run, from, status, to, resolution, how);
  noteRenamed(run, from, asked, to);
  return whole;
}

bool transferResolved(Run &run, const Place &from, const struct stat &status, const Place &to, Resolution resolution,
                      Transfer how) {
  if (S_ISDIR(status.st_mode)) return transferFolder(run, from, status, to, resolution == Resolution::Merge, how);
  return transferLeaf(run, from, status, to, resolution == Resolution::Replace, how);
}

}  // namespace shell32::fileops
