// Reading, writing and positioning handles opened for data.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kernel32/errors.h"
#include "kernel32/file_handles.h"
#include "kernel32/recent_entry.h"

namespace {

// A handle that may be read or written, held while `descriptor` is used; null with the last
// error set otherwise: information handles hold no data.
std::shared_ptr<kernel32::FileHandle> dataHandle(HANDLE handle, int &descriptor) {
  std::shared_ptr<kernel32::FileHandle> file = kernel32::lookupHandleAs<kernel32::FileHandle>(handle);
  if (!file) return nullptr;
  // For a put-off open this is where the file really gets opened, so the first read, write or move
  // can fail with ERROR_FILE_INVALID long after CreateFileA succeeded. The last error is already
  // set on failure, so callers just return.
  descriptor = file->dataDescriptor();
  return descriptor < 0 ? nullptr : file;
}

}  // namespace

extern "C" {

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped) {
  using namespace kernel32;
  // Cleared before the first check that can fail, so no failing path leaves an old count behind.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  if (lpOverlapped) return failWith(ERROR_NOT_SUPPORTED);
  int descriptor;
  std::shared_ptr<FileHandle> file = dataHandle(hFile, descriptor);
  if (!file) return FALSE;
  ssize_t got;
  // One successful read() is enough: a short count is passed on as it is, and the loop only
  // repeats calls that a signal interrupted.
  do got = read(descriptor, lpBuffer, nNumberOfBytesToRead);
  while (got < 0 && errno == EINTR);
  if (got < 0) return failWithErrno(errno == EBADF ? EACCES : errno);  // not opened for reading
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = DWORD(got);
  return TRUE;  // zero bytes read is the end of the file
}

// Unlike ReadFile, this keeps calling write() until the whole buffer is taken or an error stops
// it. A request for zero bytes skips the loop and succeeds.
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped) {
  using namespace kernel32;
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  if (lpOverlapped) return failWith(ERROR_NOT_SUPPORTED);
  int descriptor;
  std::shared_ptr<FileHandle> file = dataHandle(hFile, descriptor);
  if (!file) return FALSE;
  const char *data = static_cast<const char *>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    // write() may take only part of the data. Of 10 bytes with 6 taken, `done` becomes 6 and the
    // next call passes data + 6 and a length of 4.
    ssize_t put = write(descriptor, data + done, nNumberOfBytesToWrite - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      // Bytes written before the error are in the file, so they are counted even though the call
      // fails.
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      return failWithErrno(errno == EBADF ? EACCES : errno);  // not opened for writing
    }
    done += DWORD(put);
  }
  noteFileSystemChange();
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  return TRUE;
}

BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  using namespace kernel32;
  // Goes through status() and not dataHandle(), so information handles have a size too, and a
  // put-off file with a fresh snapshot stays unopened.
  std::shared_ptr<FileHandle> file = lookupHandleAs<FileHandle>(hFile);
  if (!file) return FALSE;
  struct statx status;
  if (!file->status(status)) return failWithErrno(errno);
  if (S_ISDIR(status.stx_mode)) return failWith(ERROR_INVALID_FUNCTION);
  lpFileSize->QuadPart = LONGLONG(status.stx_size);
  return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
  // A size of 0x100000005 gives a high part of 1 and a return value of 5.
  if (lpFileSizeHigh) *lpFileSizeHigh = DWORD(uint64_t(size.QuadPart) >> 32);
  SetLastError(ERROR_SUCCESS);  // tells a size of 0xFFFFFFFF from a failure
  return DWORD(size.QuadPart);
}

DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  using namespace kernel32;
  int descriptor;
  std::shared_ptr<FileHandle> file = dataHandle(hFile, descriptor);
  if (!file) return INVALID_SET_FILE_POINTER;
  int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
             : dwMoveMethod == FILE_END   ? SEEK_END
                                          : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the distance is a signed 32-bit number; with one, a 64-bit number.
  int64_t distance = lpDistanceToMoveHigh ? int64_t((uint64_t(uint32_t(*lpDistanceToMoveHigh)) << 32) | uint32_t(lDistanceToMove))
                                          : int64_t(lDistanceToMove);
  // The low half is cast to unsigned above so that its sign bit can't spread over the high half.
  // High -1 with low -10 gives -10, the same as low -10 alone.
  off_t position = lseek(descriptor, off_t(distance), whence);
  if (position < 0) {
    // lseek() answers EINVAL for a position before the start of the file, and the old position
    // stays in force.
    SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : win32ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = LONG(uint64_t(position) >> 32);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so a caller needs the
  // cleared error to tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return DWORD(uint64_t(position));
}

}
