#include "shell32/file_trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "shell32/file_transfer.h"

namespace shell32::fileops {
namespace {

int makeFolders(const std::string &path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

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

bool trashEntry(Run &run, const Place &at, const struct stat &status, const std::string &trashDirectory) {
  if (!run.progress(at.path)) return false;
  if (trashDirectory.empty()) {
    run.fail(at.path, ERROR_PATH_NOT_FOUND);
    return false;
  }
  Fd files, info;
  bool opened = run.retrying(trashDirectory, [&]() -> DWORD {
    for (const char *part : {"/files", "/info"})
      if (int error = makeFolders(trashDirectory + part)) return codeOfErrno(error);
    files = Fd(open((trashDirectory + "/files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    info = Fd(open((trashDirectory + "/info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return files.valid() && info.valid() ? 0 : codeOfErrno(errno);
  });
  if (!opened) return false;
  std::string stored;
  Fd infoFile(claimName(info.get(), files.get(), at.name, stored));
  if (!infoFile.valid() || !writeAll(infoFile.get(), infoText(at.path))) {
    int error = errno;
    if (infoFile.valid()) unlinkat(info.get(), (stored + ".trashinfo").c_str(), 0);
    run.failErrno(at.path, error);
    return false;
  }
  infoFile.reset();
  run.changed();
  Place into{files.get(), stored, trashDirectory + "/files/" + stored};
  struct stat now;
  bool moved = false;
  if (fstatat(at.dir, at.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameEntry(now, status)) {
    run.fail(at.path, ERROR_FILE_INVALID);
  } else if (renameat2(at.dir, at.name.c_str(), files.get(), stored.c_str(), RENAME_NOREPLACE) == 0) {
    moved = true;
  } else if (errno == EXDEV) {
    // The trash is on another file system: a complete copy there, then the entry goes.
    moved = transferResolved(run, at, status, into, Resolution::Proceed, Transfer::MoveAcross);
  } else {
    run.failErrno(at.path, errno);
  }
  // An entry that did not reach the trash whole keeps no info file behind; a partial
  // copy under files/ stays only where its source is gone in part.
  struct stat left;
  if (!moved && fstatat(files.get(), stored.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0)
    unlinkat(info.get(), (stored + ".trashinfo").c_str(), 0);
  run.changed();
  return moved;
}

}  // namespace shell32::fileops
