// GetFileAttributesA and GetFileAttributesExA: the entry itself, a symbolic link not followed.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/paths.h"

namespace kernel32 {
namespace {

// The lookup both entry points share. The outputs may be read only when it returns ERROR_SUCCESS;
// on an earlier return linkToDirectory and name are not set.
DWORD statusOfPath(LPCSTR text, struct statx &status, bool &linkToDirectory, std::string &name) {
  noticeIdentityChange();
  HostPath path;
  DWORD code = translatePath(text, path);
  if (code != ERROR_SUCCESS) return code;
  code = onExistingPath(path, [&](const char *posix) {
    // AT_SYMLINK_NOFOLLOW describes the link itself, and AT_STATX_DONT_SYNC accepts cached values,
    // which on a network file system may lag behind the server.
    return statx(AT_FDCWD, posix, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, statusMask, &status) == 0 ? 0 : errno;
  });
  if (code != ERROR_SUCCESS) return code;
  linkToDirectory = false;
  if (S_ISLNK(status.stx_mode)) {
    struct statx target;
    // This second call follows the link and asks only for the type. A dangling link makes it fail
    // and so counts as not leading to a directory.
    linkToDirectory = statx(AT_FDCWD, path.posix.c_str(), AT_STATX_DONT_SYNC, STATX_TYPE, &target) == 0 &&
                      S_ISDIR(target.stx_mode);
  }
  name = path.lastName();
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace kernel32

extern "C" {

DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName) {
  using namespace kernel32;
  struct statx status;
  bool linkToDirectory;
  std::string name;
  DWORD code = statusOfPath(lpFileName, status, linkToDirectory, name);
  if (code != ERROR_SUCCESS) {
    SetLastError(code);
    // The error is set before this return, so a caller that sees the value can ask GetLastError
    // for the reason.
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(status, name, linkToDirectory);
}

BOOL WINAPI GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  using namespace kernel32;
  // The level and the buffer are checked before the path, so a bad level is reported even when the
  // file does not exist.
  if (fInfoLevelId != GetFileExInfoStandard) return failWith(ERROR_INVALID_PARAMETER);
  if (!lpFileInformation) return failWith(ERROR_INVALID_PARAMETER);
  struct statx status;
  bool linkToDirectory;
  std::string name;
  DWORD code = statusOfPath(lpFileName, status, linkToDirectory, name);
  if (code != ERROR_SUCCESS) return failWith(code);
  // Goes through the find record so that attributes, times and size come from the one conversion
  // in fillFindData; only the fields the two structures share are copied out.
  WIN32_FIND_DATAA find;
  fillFindData(status, name, linkToDirectory, find);
  auto *data = static_cast<WIN32_FILE_ATTRIBUTE_DATA *>(lpFileInformation);
  data->dwFileAttributes = find.dwFileAttributes;
  data->ftCreationTime = find.ftCreationTime;
  data->ftLastAccessTime = find.ftLastAccessTime;
  data->ftLastWriteTime = find.ftLastWriteTime;
  data->nFileSizeHigh = find.nFileSizeHigh;
  data->nFileSizeLow = find.nFileSizeLow;
  return TRUE;
}

}
