/*
 * Translates errno values into Win32 error codes and gives BOOL functions a one-line way to record
 * an error and return FALSE. It also keeps the process's error mode, which nothing else here
 * reads.
 */
#include "kernel32/errors.h"

#include <cerrno>

namespace {

// Shared by all threads, so it is accessed atomically.
UINT errorMode = 0;

}  // namespace

namespace kernel32 {

DWORD win32ErrorFromErrno(int error) {
  switch (error) {
  case 0: return ERROR_SUCCESS;
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  case ENOTDIR: return ERROR_PATH_NOT_FOUND;
  case EACCES:
  case EPERM:
  case EISDIR: return ERROR_ACCESS_DENIED;
  case EROFS: return ERROR_WRITE_PROTECT;
  case ENOSPC:
  case EDQUOT: return ERROR_DISK_FULL;
  case EFBIG: return ERROR_FILE_TOO_LARGE;
  case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
  case EEXIST: return ERROR_FILE_EXISTS;
  case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
  case EBUSY: return ERROR_BUSY;
  case ETXTBSY: return ERROR_SHARING_VIOLATION;
  // EWOULDBLOCK has the same value on Linux and needs no case of its own.
  case EAGAIN: return ERROR_LOCK_VIOLATION;
  case EMFILE:
  case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
  case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
  case EBADF: return ERROR_INVALID_HANDLE;
  case EINVAL: return ERROR_INVALID_PARAMETER;
  case EXDEV: return ERROR_NOT_SAME_DEVICE;
  case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
  case ENOMEDIUM:
  case ENXIO: return ERROR_NOT_READY;
  case ENODEV: return ERROR_DEV_NOT_EXIST;
  case EIO: return ERROR_IO_DEVICE;
  case EPIPE: return ERROR_BROKEN_PIPE;
  case ESPIPE: return ERROR_SEEK_ON_DEVICE;
  case ENOSYS:
  case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
  case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
  case ESTALE:
  case ENETDOWN:
  case ENETUNREACH:
  case EHOSTUNREACH:
  case ECONNRESET: return ERROR_UNEXP_NET_ERR;
  case ECANCELED: return ERROR_OPERATION_ABORTED;
  // Any errno value not listed still becomes an error, never ERROR_SUCCESS.
  default: return ERROR_GEN_FAILURE;
  }
}

// Takes the errno value as an argument, so it is read before SetLastError or anything else can
// change it.
BOOL failWithErrno(int error) {
  SetLastError(win32ErrorFromErrno(error));
  return FALSE;
}

BOOL failWith(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace kernel32

extern "C" {

// Nothing here shows critical-error boxes; the mode is kept so callers can restore it.
UINT WINAPI SetErrorMode(UINT uMode) {
  // Stores the new mode and returns the old one in a single step, so two threads cannot both
  // receive the same previous value. Relaxed order is enough because no other data depends on the
  // mode.
  return __atomic_exchange_n(&errorMode, uMode, __ATOMIC_RELAXED);
}

}
