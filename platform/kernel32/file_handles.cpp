// CreateFileA and the information of an open handle.
#include "kernel32/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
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

FileHandle::~FileHandle() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!deleteOnClose_.empty() && unlink(deleteOnClose_.c_str()) == 0) noteFileSystemChange();
}

bool FileHandle::status(struct statx &out) const {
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
  HANDLE opened = openForData(path, dwDesiredAccess, dwCreationDisposition, dwFlagsAndAttributes);
  // With backup semantics a folder, or an entry the user may not read, still opens for reading
  // its information, as a backup privilege would grant it; a readable file reads as any other.
  bool readOnlyOpen = dwCreationDisposition == OPEN_EXISTING && !(dwDesiredAccess & writeAccess);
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
