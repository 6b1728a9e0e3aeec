/*
 * Steps through an open folder entry by entry, and opens or tests folders through descriptors. The
 * constructor of FolderStream readies the stream or leaves an errno in error, and next then hands
 * out entries until it returns false. Only error tells the end from a failure.
 */
#include "shell32/file_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell32/file_faults.h"

namespace shell32::fileops {

FolderStream::FolderStream(int dir, bool sketchFiles) : stream_(nullptr), dir_(dir), sketchFiles_(sketchFiles) {
  struct stat folder;
  if (sketchFiles_ && fstat(dir, &folder) != 0) {
    error = errno;
    return;
  }
  if (sketchFiles_) device_ = folder.st_dev;
  // closedir also closes the descriptor under the stream, so it gets a duplicate and the caller's
  // dir stays open.
  int copy = fcntl(dir, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    error = errno;
    return;
  }
  DIR *stream = fdopendir(copy);
  if (!stream) {
    error = errno;
    close(copy);
    return;
  }
  // The duplicate shares its read position with dir, so without this a second walk would start
  // where the first stopped.
  rewinddir(stream);
  stream_ = stream;
}

FolderStream::~FolderStream() {
  if (stream_) closedir(static_cast<DIR *>(stream_));
}

bool FolderStream::next(std::string &name, struct stat &status) {
  if (!stream_ || error) return false;
  for (;;) {
    if (int fault = injectedFault(FaultPoint::ReadDirectory)) {
      error = fault;
      return false;
    }
    // readdir returns null at the end and on failure alike; errno stays 0 only at the end.
    errno = 0;
    const dirent *entry = readdir(static_cast<DIR *>(stream_));
    if (!entry) {
      error = errno;
      return false;
    }
    name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (sketchFiles_ && entry->d_type == DT_REG) {
      // Zeroing leaves st_nlink at 0, the mark isSketch looks for.
      status = {};
      status.st_mode = S_IFREG;
      status.st_dev = device_;
      status.st_ino = entry->d_ino;
      return true;
    }
    if (fstatat(dir_, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) return true;
    if (errno != ENOENT) {
      error = errno;
      return false;
    }
  }
}

bool isEmptyFolder(int dir) {
  bool empty = true;
  int error = forEachEntry(dir, [&](const std::string &, const struct stat &) { return empty = false; });
  return empty && error == 0;
}

int openFolderAt(int dir, const std::string &name, const struct stat &expected) {
  if (int fault = injectedFault(FaultPoint::Open)) {
    errno = fault;
    return -1;
  }
  int fd = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened;
  if (fstat(fd, &opened) != 0 || opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino) {
    close(fd);
    // Set after close, which may change errno itself.
    errno = ESTALE;
    return -1;
  }
  return fd;
}

}  // namespace shell32::fileops
