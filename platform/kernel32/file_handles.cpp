// CreateFileA and the information of an open handle.
#include "kernel32/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/paths.h"
#include "kernel32/recent_entry.h"

namespace kernel32 {

const HandleKind FileHandle::handleKind = {"file", true};

FileHandle::FileHandle(int descriptor, std::string name, std::string deleteOnClose)
    : KernelObject(handleKind), descriptor_(descriptor), name_(std::move(name)), deleteOnClose_(std::move(deleteOnClose)) {}

std::unique_ptr<FileHandle> FileHandle::forData(int descriptor, std::string name, std::string deleteOnClose) {
  return std::unique_ptr<FileHandle>(new FileHandle(descriptor, std::move(name), std::move(deleteOnClose)));
}

std::unique_ptr<FileHandle> FileHandle::forInformation(const struct statx &status, std::string name) {
  std::unique_ptr<FileHandle> handle(new FileHandle(-1, std::move(name), std::string()));
  handle->snapshot_ = status;
  return handle;
}

std::unique_ptr<FileHandle> FileHandle::forListedFile(const struct statx &listed, const StatusAge &age,
                                                      std::string posixPath, std::string name) {
  std::unique_ptr<FileHandle> handle(new FileHandle(-1, std::move(name), std::string()));
  handle->snapshot_ = listed;
  handle->snapshotAge_ = age;
  handle->posixPath_ = std::move(posixPath);
  handle->putOff_.store(true, std::memory_order_release);
  return handle;
}

FileHandle::~FileHandle() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!deleteOnClose_.empty() && unlink(deleteOnClose_.c_str()) == 0) noteFileSystemChange();
}

namespace {

bool sameFile(const struct stat &found, const struct statx &listed) {
  return found.st_ino == listed.stx_ino && found.st_dev == makedev(listed.stx_dev_major, listed.stx_dev_minor);
}

// Opens the listed file for reading, only if the path still names it: a file put in its place
// since is never read instead. The first look keeps a FIFO or a device from being opened; the
// second closes the gap between that look and the open.
int openListedFile(const std::string &posixPath, const struct statx &listed, DWORD &failure) {
  struct stat found;
  if (stat(posixPath.c_str(), &found) != 0) {
    failure = errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_INVALID : win32ErrorFromErrno(errno);
    return -1;
  }
  if (!S_ISREG(found.st_mode) || !sameFile(found, listed)) {
    failure = ERROR_FILE_INVALID;
    return -1;
  }
  int descriptor = open(posixPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) {
    failure = win32ErrorFromErrno(errno);
    return -1;
  }
  if (fstat(descriptor, &found) != 0 || !sameFile(found, listed)) {
    close(descriptor);
    failure = ERROR_FILE_INVALID;
    return -1;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

}  // namespace

void FileHandle::openPutOff() {
  std::lock_guard<std::mutex> lock(opening_);
  if (!putOff_.load(std::memory_order_relaxed)) return;
  descriptor_ = openListedFile(posixPath_, snapshot_, noDataError_);
  putOff_.store(false, std::memory_order_release);
}

int FileHandle::dataDescriptor() {
  if (putOff_.load(std::memory_order_acquire)) openPutOff();
  if (descriptor_ < 0) SetLastError(noDataError_);
  return descriptor_;
}

bool FileHandle::status(struct statx &out) {
  if (putOff_.load(std::memory_order_acquire)) {
    if (statusStillFresh(snapshotAge_)) {
      out = snapshot_;
      return true;
    }
    openPutOff();  // the file may have changed since it was listed: ask the file itself
  }
  if (descriptor_ < 0) {
    out = snapshot_;
    return true;
  }
  return statx(descriptor_, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, statusMask, &out) == 0;
}

namespace {

constexpr DWORD readAccess = GENERIC_READ | GENERIC_ALL | FILE_READ_DATA | GENERIC_EXECUTE | FILE_EXECUTE;
constexpr DWORD writeAccess = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA;

HANDLE failOpen(DWORD code) {
  SetLastError(code);
  return INVALID_HANDLE_VALUE;
}

// Looks the entry up (following a link unless the link itself is asked for) without
// opening it.
HANDLE openForInformation(HostPath &path, DWORD flags) {
  bool followLinks = !(flags & FILE_FLAG_OPEN_REPARSE_POINT);
  unsigned lookup = AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT | (followLinks ? 0 : AT_SYMLINK_NOFOLLOW);
  struct statx status;
  if (!takeReportedEntry(path.posix, followLinks, status)) {
    DWORD code = onExistingPath(path, [&](const char *posix) {
      return statx(AT_FDCWD, posix, lookup, statusMask, &status) == 0 ? 0 : errno;
    });
    if (code != ERROR_SUCCESS) return failOpen(code);
  }
  if (!(flags & FILE_FLAG_BACKUP_SEMANTICS) && S_ISDIR(status.stx_mode)) return failOpen(ERROR_ACCESS_DENIED);
  HANDLE result = insertHandle(FileHandle::forInformation(status, std::string(path.lastName())));
  return result ? result : INVALID_HANDLE_VALUE;
}

// A read-only open with backup semantics of the entry a search has just reported succeeds
// whether or not the user may read it, so it needs no look at the entry now: a regular file's
// descriptor is opened when first used, anything else gives its information only.
HANDLE openListedEntry(HostPath &path) {
  struct statx listed;
  StatusAge age;
  if (!takeReportedEntry(path.posix, true, listed, &age)) return nullptr;
  std::string name(path.lastName());
  std::unique_ptr<FileHandle> file = S_ISREG(listed.stx_mode)
                                         ? FileHandle::forListedFile(listed, age, std::move(path.posix), std::move(name))
                                         : FileHandle::forInformation(listed, std::move(name));
  HANDLE result = insertHandle(std::move(file));
  if (!result) return INVALID_HANDLE_VALUE;
  SetLastError(ERROR_SUCCESS);
  return result;
}

HANDLE openForData(HostPath &path, DWORD access, DWORD disposition, DWORD flags) {
  bool reading = access & readAccess, writing = access & writeAccess;
  int openFlags = O_CLOEXEC | O_NOCTTY | (reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY);
  switch (disposition) {
  case CREATE_NEW: openFlags |= O_CREAT | O_EXCL; break;
  case CREATE_ALWAYS: openFlags |= O_CREAT | O_TRUNC; break;
  case OPEN_EXISTING: break;
  case OPEN_ALWAYS: openFlags |= O_CREAT; break;
  case TRUNCATE_EXISTING:
    if (!writing) return failOpen(ERROR_INVALID_PARAMETER);
    openFlags |= O_TRUNC;
    break;
  default: return failOpen(ERROR_INVALID_PARAMETER);
  }
  mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  struct stat st;
  bool existed = lstat(path.posix.c_str(), &st) == 0;
  if (!existed) {
    // Another spelling of the name may exist; otherwise only a missing last name may be created.
    DWORD code = findCaseVariant(path);
    existed = code == ERROR_SUCCESS && lstat(path.posix.c_str(), &st) == 0;
    if (!existed && !(code == ERROR_FILE_NOT_FOUND && (openFlags & O_CREAT))) {
      return failOpen(code == ERROR_SUCCESS ? ERROR_FILE_NOT_FOUND : code);
    }
  }
  if (existed) {
    // Only regular files are opened for data: a FIFO or a device would block or act.
    if (S_ISDIR(st.st_mode)) return failOpen(ERROR_ACCESS_DENIED);
    bool isLink = S_ISLNK(st.st_mode);
    if (stat(path.posix.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) return failOpen(ERROR_ACCESS_DENIED);
    } else if (isLink && errno == ENOENT) {
      // A link that leads nowhere is never written through: that would make its target.
      return failOpen((openFlags & O_CREAT) ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    }
  }
  int descriptor = open(path.posix.c_str(), openFlags, mode);
  if (descriptor < 0) return failOpen(win32ErrorFromErrno(errno));
  if (writing || !existed) noteFileSystemChange();
  std::string removeLater = (flags & FILE_FLAG_DELETE_ON_CLOSE) ? path.posix : std::string();
  HANDLE result = insertHandle(FileHandle::forData(descriptor, std::string(path.lastName()), removeLater));
  if (!result) return INVALID_HANDLE_VALUE;
  bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return result;
}

}  // namespace
}  // namespace kernel32

extern "C" {

HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  using namespace kernel32;
  (void)dwShareMode;  // POSIX has no mandatory sharing; every open shares everything
  (void)lpSecurityAttributes;
  (void)hTemplateFile;
  HostPath path;
  DWORD code = translatePath(lpFileName, path);
  if (code != ERROR_SUCCESS) return failOpen(code);
  bool backup = dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS;
  bool dataAccess = dwDesiredAccess & (readAccess | writeAccess);
  if (dwCreationDisposition == OPEN_EXISTING && !dataAccess) return openForInformation(path, dwFlagsAndAttributes);
  // With backup semantics a folder, or an entry the user may not read, still opens for reading
  // its information, as a backup privilege would grant it; a readable file reads as any other.
  bool readOnlyOpen = dwCreationDisposition == OPEN_EXISTING && !(dwDesiredAccess & writeAccess);
  constexpr DWORD eagerFlags = FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT;
  if (backup && readOnlyOpen && !(dwFlagsAndAttributes & eagerFlags)) {
    if (HANDLE listed = openListedEntry(path)) return listed;
  }
  HANDLE opened = openForData(path, dwDesiredAccess, dwCreationDisposition, dwFlagsAndAttributes);
  if (opened == INVALID_HANDLE_VALUE && backup && readOnlyOpen && GetLastError() == ERROR_ACCESS_DENIED)
    return openForInformation(path, dwFlagsAndAttributes);
  return opened;
}

BOOL WINAPI GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
  using namespace kernel32;
  std::shared_ptr<FileHandle> file = lookupHandleAs<FileHandle>(hFile);
  if (!file) return FALSE;
  if (!lpFileInformation) return failWith(ERROR_INVALID_PARAMETER);
  struct statx status;
  if (!file->status(status)) return failWithErrno(errno);
  BY_HANDLE_FILE_INFORMATION &info = *lpFileInformation;
  info.dwFileAttributes = attributesOf(status, file->name(), false);
  timesOf(status, info.ftCreationTime, info.ftLastAccessTime, info.ftLastWriteTime);
  info.dwVolumeSerialNumber = volumeSerialOf(status.stx_dev_major, status.stx_dev_minor);
  uint64_t size = S_ISDIR(status.stx_mode) ? 0 : status.stx_size;
  info.nFileSizeHigh = DWORD(size >> 32);
  info.nFileSizeLow = DWORD(size);
  info.nNumberOfLinks = status.stx_nlink;
  info.nFileIndexHigh = DWORD(status.stx_ino >> 32);
  info.nFileIndexLow = DWORD(status.stx_ino);
  return TRUE;
}

}
