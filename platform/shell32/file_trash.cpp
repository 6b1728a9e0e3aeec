#include "shell32/file_trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "shell32/file_transfer.h"
#include "shell32/file_trash_folders.h"
#include "shell32/file_walk.h"

namespace shell32::fileops {
namespace {

std::string infoText(const std::string &originalPath) {
  char when[32];
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + trashInfoEncoded(originalPath) + "\nDeletionDate=" + when + "\n";
}

// Claims a stored name by creating its info file; -1 with errno when none is free.
int claimName(int info, int files, const std::string &name, std::string &stored) {
  for (int n = 1; n < 10000; ++n) {
    stored = n == 1 ? name : name + "." + std::to_string(n);
    struct stat st;
    if (fstatat(files, stored.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    int fd = openat(info, (stored + ".trashinfo").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int fd, const std::string &text) {
  return write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
}

}  // namespace

std::string trashInfoEncoded(const std::string &path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      encoded += char(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return encoded;
}

namespace {

enum class Landing { Done, Failed, OtherDevice };

// Claims a name in `trash`, writes its info file, then renames the entry there. An entry
// that did not reach the trash whole keeps no info file behind; a partial copy under files/
// stays only where its source is gone in part.
Landing moveInto(Run &run, const Place &at, const struct stat &status, TrashFolders &trash) {
  std::string stored;
  Fd infoFile(claimName(trash.info.get(), trash.files.get(), at.name, stored));
  const std::string infoName = stored + ".trashinfo";
  if (!infoFile.valid() || !writeAll(infoFile.get(), infoText(trashInfoOrigin(trash, at.dir, at.name, at.path)))) {
    int error = errno;
    if (infoFile.valid()) unlinkat(trash.info.get(), infoName.c_str(), 0);
    run.failErrno(at.path, error);
    return Landing::Failed;
  }
  infoFile.reset();
  run.changed();
  Landing landing = Landing::Failed;
  struct stat now;
  if (fstatat(at.dir, at.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameEntry(now, status)) {
    run.fail(at.path, ERROR_FILE_INVALID);
  } else if (renameat2(at.dir, at.name.c_str(), trash.files.get(), stored.c_str(), RENAME_NOREPLACE) == 0) {
    landing = Landing::Done;
  } else if (errno == EXDEV && !trash.top.empty()) {
    landing = Landing::OtherDevice;  // a mount of the same device: the home trash takes it
  } else if (errno == EXDEV) {
    // The home trash is on another file system: a complete copy there, then the entry goes.
    Place into{trash.files.get(), stored, trash.path + "/files/" + stored};
    if (transferResolved(run, at, status, into, Resolution::Proceed, Transfer::MoveAcross)) landing = Landing::Done;
  } else {
    run.failErrno(at.path, errno);
  }
  struct stat left;
  if (landing != Landing::Done && fstatat(trash.files.get(), stored.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0)
    unlinkat(trash.info.get(), infoName.c_str(), 0);
  run.changed();
  return landing;
}

}  // namespace

bool trashEntry(Run &run, const Place &at, const struct stat &status, const std::string &trashDirectory) {
  if (!run.progress(at.path)) return false;
  if (trashDirectory.empty()) {
    run.fail(at.path, ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (!run.options.recurse && S_ISDIR(status.st_mode)) {
    // A folder not to be entered goes only empty, as its entries would go with it.
    Fd folder(openFolderAt(at.dir, at.name, status));
    if (!folder.valid() || !isEmptyFolder(folder.get())) return false;
  }
  // An entry of another file system goes to that file system's own trash, where one can be had.
  TrashFolders trash;
  if (!onHomeTrashDevice(at.dir, trashDirectory) && openDeviceTrash(at.dir, trash)) {
    Landing landing = moveInto(run, at, status, trash);
    if (landing != Landing::OtherDevice) return landing == Landing::Done;
  }
  bool opened = run.retrying(trashDirectory, [&]() -> DWORD {
    int error = openHomeTrash(trashDirectory, trash);
    return error ? codeOfErrno(error) : 0;
  });
  return opened && moveInto(run, at, status, trash) == Landing::Done;
}

}  // namespace shell32::fileops
