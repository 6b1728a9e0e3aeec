#include "shell32/file_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "shell32/file_faults.h"

namespace shell32::fileops {
namespace {

constexpr size_t chunkBytes = 8 << 20;
constexpr size_t bufferBytes = 256 << 10;

std::atomic<unsigned> temporaryCounter{0};

std::string temporaryName() {
  return ".~copy-" + std::to_string(getpid()) + "-" + std::to_string(temporaryCounter.fetch_add(1));
}

int faultOr(FaultPoint point, int result) {
  if (int fault = injectedFault(point)) {
    errno = fault;
    return -1;
  }
  return result;
}

// Writes all of buffer, or returns the errno.
int writeAll(int fd, const char *buffer, size_t size) {
  while (size > 0) {
    if (int fault = injectedFault(FaultPoint::Write)) return fault;
    ssize_t put = write(fd, buffer, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return ENOSPC;
    buffer += put;
    size -= size_t(put);
  }
  return 0;
}

class ByteCopy {
 public:
  ByteCopy(Run &run, const std::string &path, int source, int target) : run_(run), path_(path), source_(source), target_(target) {}

  // Copies from the current offsets to the end of the source, however long it turns out to
  // be. `listedSize` is what the source's status said; files that report none (those of
  // /proc) give nothing to copy_file_range, and their end is only where read() says so.
  DWORD toEnd(uint64_t listedSize) {
    bool kernelCopy = listedSize > 0;
    for (;;) {
      ssize_t moved = -1;
      int error = 0;
      if (kernelCopy) {
        error = injectedFault(FaultPoint::Write);
        if (!error) moved = copy_file_range(source_, nullptr, target_, nullptr, chunkBytes, 0);
        if (moved < 0 && !error) error = errno;
        if (moved < 0 && (error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM ||
                          error == ETXTBSY)) {
          kernelCopy = false;
          continue;
        }
        // The kernel's end stands where it covers the size listed; short of it, read() says.
        if (moved == 0 && copied >= listedSize) return 0;
        if (moved == 0) kernelCopy = false;
        if (moved == 0) continue;
      } else {
        moved = read(source_, buffer(), bufferBytes);
        if (moved < 0) error = errno;
        if (moved > 0) error = writeAll(target_, buffer(), size_t(moved));
      }
      if (error == EINTR) continue;
      if (error) return codeOfErrno(error);
      if (moved == 0) return 0;
      copied += uint64_t(moved);
      if (!run_.advance(path_, uint64_t(moved))) return ERROR_CANCELLED;
      // Less than asked for, and all that was listed: the kernel stopped at the end, so a
      // call that only finds the end again is saved (the most a small file costs).
      if (kernelCopy && size_t(moved) < chunkBytes && copied >= listedSize) return 0;
    }
  }

  // A file with holes: only its data ranges are copied, the holes stay holes.
  DWORD sparse(off_t size) {
    off_t data = 0;
    while (data < size) {
      data = lseek(source_, data, SEEK_DATA);
      if (data < 0 && errno == ENXIO) break;  // only a hole is left
      if (data < 0) return codeOfErrno(errno);
      off_t hole = lseek(source_, data, SEEK_HOLE);
      if (hole < 0) return codeOfErrno(errno);
      if (lseek(target_, data, SEEK_SET) < 0) return codeOfErrno(errno);
      for (off_t at = data; at < hole;) {
        ssize_t got = pread(source_, buffer(), size_t(std::min<off_t>(hole - at, off_t(bufferBytes))), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return codeOfErrno(errno);
        if (got == 0) break;
        if (int error = writeAll(target_, buffer(), size_t(got))) return codeOfErrno(error);
        at += got;
        copied += uint64_t(got);
        if (!run_.advance(path_, uint64_t(got))) return ERROR_CANCELLED;
      }
      data = hole;
    }
    // What lies beyond the size listed (a file that grew meanwhile) is copied too; the
    // length is set last, as a hole at the end has no data to write.
    if (lseek(source_, size, SEEK_SET) < 0 || lseek(target_, size, SEEK_SET) < 0) return codeOfErrno(errno);
    uint64_t inRanges = copied;
    if (DWORD code = toEnd(0)) return code;
    if (ftruncate(target_, size + off_t(copied - inRanges)) != 0) return codeOfErrno(errno);
    return 0;
  }

  uint64_t copied = 0;

 private:
  char *buffer() {
    if (run_.copyBuffer.size() < bufferBytes) run_.copyBuffer.resize(bufferBytes);
    return run_.copyBuffer.data();
  }

  Run &run_;
  const std::string &path_;
  int source_, target_;
};

bool hasHoles(const struct stat &status) { return status.st_size > 0 && status.st_blocks * 512 < status.st_size; }

// Flushes the copy; file systems that cannot flush still hold a complete copy.
int flushed(int fd) {
  if (fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP) return 0;
  return errno;
}

DWORD copyRegularFile(Run &run, const Place &from, const struct stat &status, int target, bool durable, OpenedFile *given) {
  OpenedFile file;
  if (given && given->fd.valid()) file = std::move(*given);
  else if (DWORD code = openListedFile(from, status, file)) return code;
  const int source = file.fd.get();
  const struct stat &opened = file.status;
  ByteCopy bytes(run, from.path, source, target);
  DWORD code = hasHoles(opened) ? bytes.sparse(opened.st_size) : bytes.toEnd(uint64_t(opened.st_size));
  if (code) return code;
  struct stat written;
  if (fstat(target, &written) != 0) return codeOfErrno(errno);
  if (uint64_t(written.st_size) < bytes.copied) return ERROR_WRITE_FAULT;  // the file system lost bytes
  // The copy may have been made with its mode already (the umask permitting).
  if ((written.st_mode & 07777) != (opened.st_mode & 07777))
    if (fchmod(target, opened.st_mode & 07777) != 0) return codeOfErrno(errno);
  timespec times[2] = {opened.st_atim, opened.st_mtim};
  futimens(target, times);
  if (durable)
    if (int error = flushed(target)) return codeOfErrno(error);
  return 0;
}

// The new node under `temporary`; an open descriptor for a regular file's bytes.
int makeNode(const Place &from, const struct stat &status, const Place &to, const std::string &temporary, Fd &file) {
  if (S_ISREG(status.st_mode)) {
    int fd = faultOr(FaultPoint::Open, openat(to.dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd < 0) return errno;
    file = Fd(fd);
    return 0;
  }
  if (S_ISLNK(status.st_mode)) {
    std::string target(size_t(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    ssize_t length = readlinkat(from.dir, from.name.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    if (size_t(length) >= target.size()) return ESTALE;  // the link changed since it was listed
    target.resize(size_t(length));
    return faultOr(FaultPoint::Write, symlinkat(target.c_str(), to.dir, temporary.c_str())) == 0 ? 0 : errno;
  }
  // FIFOs, devices and sockets are made anew; a FIFO is never opened, so nothing blocks.
  if (faultOr(FaultPoint::Write, mknodat(to.dir, temporary.c_str(), status.st_mode & (S_IFMT | 07777), status.st_rdev)) != 0)
    return errno;
  return 0;
}

// Gives the finished copy its name; without `replace` an entry of that name is never replaced.
int rename(const Place &to, const std::string &temporary, bool replace) {
  if (faultOr(FaultPoint::Rename, 0) != 0) return errno;
  if (renameat2(to.dir, temporary.c_str(), to.dir, to.name.c_str(), replace ? 0 : RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL || replace) return errno;
  // A file system without RENAME_NOREPLACE: a hard link fails just as well on an existing name.
  if (linkat(to.dir, temporary.c_str(), to.dir, to.name.c_str(), 0) != 0) return errno;
  unlinkat(to.dir, temporary.c_str(), 0);
  return 0;
}

// A file without a name in the target folder, where the file system makes one: the copy
// then takes its name in one step, and a failure leaves nothing behind at all. Nobody can
// reach it by a name, so it is made with the source's permissions from the start.
Fd unnamedFile(const Place &to, const struct stat &status) {
  static const bool linkable = access("/proc/self/fd", X_OK) == 0;
  if (!linkable || injectedFault(FaultPoint::Open)) return Fd();
  return Fd(openat(to.dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, status.st_mode & 0777));
}

// A new name for an unnamed file; an entry of that name is never replaced. The descriptor
// names the file itself where the kernel lets its opener do so, else its /proc name does.
int link(int file, const Place &to) {
  if (faultOr(FaultPoint::Rename, 0) != 0) return errno;
  static std::atomic<bool> emptyPathRefused{false};
  bool tried = !emptyPathRefused.load(std::memory_order_relaxed);
  if (tried) {
    if (linkat(file, "", to.dir, to.name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    // ENOENT is also the answer of a kernel that refuses an empty path to this caller.
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
  }
  char self[32];
  snprintf(self, sizeof self, "/proc/self/fd/%d", file);
  if (linkat(AT_FDCWD, self, to.dir, to.name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  if (tried) emptyPathRefused.store(true, std::memory_order_relaxed);
  return 0;
}

DWORD copyIntoUnnamed(Run &run, const Place &from, const struct stat &status, const Place &to, Fd &file, bool durable,
                      OpenedFile *opened) {
  DWORD code = copyRegularFile(run, from, status, file.get(), durable, opened);
  if (code == 0)
    if (int error = link(file.get(), to)) code = error == EEXIST ? ERROR_ALREADY_EXISTS : codeOfErrno(error);
  // A close that fails after the name was given leaves a copy that may lack bytes.
  if (close(file.release()) != 0 && code == 0) {
    code = codeOfErrno(errno);
    unlinkat(to.dir, to.name.c_str(), 0);
  }
  run.changed();
  return code;
}

}  // namespace

DWORD openListedFile(const Place &from, const struct stat &status, OpenedFile &file) {
  int fd = faultOr(FaultPoint::Open, openat(from.dir, from.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd < 0) return codeOfErrno(errno);
  file.fd = Fd(fd);
  if (fstat(fd, &file.status) != 0) return codeOfErrno(errno);
  if (!sameEntry(file.status, status) || !S_ISREG(file.status.st_mode)) {
    file.fd.reset();
    return ERROR_FILE_INVALID;
  }
  return 0;
}

DWORD openSketchedFile(const Place &from, struct stat &status, OpenedFile &file) {
  DWORD code = openListedFile(from, status, file);
  if (code == 0) status = file.status;
  if (code != ERROR_FILE_INVALID) return code;
  // Some file systems give folder entries other inode numbers than their files: the status
  // of the name decides what is there.
  struct stat now;
  if (fstatat(from.dir, from.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return codeOfErrno(errno);
  if (S_ISDIR(now.st_mode)) return ERROR_FILE_INVALID;  // a folder since: not what was listed
  status = now;
  if (!S_ISREG(now.st_mode)) return 0;
  code = openListedFile(from, now, file);
  if (code == 0) status = file.status;
  return code;
}

DWORD copyNode(Run &run, const Place &from, const struct stat &status, const Place &to, bool replace, bool durable,
               OpenedFile *opened) {
  if (S_ISREG(status.st_mode) && !replace)
    if (Fd unnamed = unnamedFile(to, status); unnamed.valid())
      return copyIntoUnnamed(run, from, status, to, unnamed, durable, opened);
  std::string temporary = temporaryName();
  Fd file;
  if (int error = makeNode(from, status, to, temporary, file)) return error == EEXIST ? ERROR_ALREADY_EXISTS : codeOfErrno(error);
  run.changed();
  DWORD code = 0;
  if (file.valid()) {
    code = copyRegularFile(run, from, status, file.get(), durable, opened);
    if (close(file.release()) != 0 && code == 0) code = codeOfErrno(errno);
  } else {
    // A link or node keeps its times where the system lets it.
    timespec times[2] = {status.st_atim, status.st_mtim};
    utimensat(to.dir, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  if (code == 0)
    if (int error = rename(to, temporary, replace)) code = error == EEXIST ? ERROR_ALREADY_EXISTS : codeOfErrno(error);
  if (code != 0) unlinkat(to.dir, temporary.c_str(), 0);
  run.changed();
  return code;
}

}  // namespace shell32::fileops
