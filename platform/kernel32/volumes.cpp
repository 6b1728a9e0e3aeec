// Drives and volumes: the drive list, drive types, volume information and free space.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "kernel32/current_directory.h"
#include "kernel32/drives.h"
#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/paths.h"

namespace kernel32 {
namespace {

// The drive a root text ("C:\", "C:" or null for the current drive) names; null when the
// text is not a drive root or the drive does not exist.
const Drive *driveOfRoot(const DriveList &drives, LPCSTR root) {
  if (!root) return findDrive(drives, currentDrive(drives));
  size_t length = strlen(root);
  // The length is tested first so that root[1] is not read past the end of an empty text. "C:\dir"
  // is longer than three characters and is refused.
  if (length < 2 || root[1] != ':' || length > 3 || (length == 3 && !isPathSeparator(root[2]))) return nullptr;
  return findDrive(drives, root[0]);
}

// Resolves symbolic links, because the mount table lists real paths and a linked root would be
// matched to the wrong mount. A path that cannot be resolved is used as it stands.
std::string canonical(const std::string &path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Returns a copy of the name, since the mount entries go away with this call. Empty means that no
// mount holds the root.
std::string fileSystemOf(const std::string &posixRoot) {
  std::vector<MountEntry> mounts = readMountTable();
  const MountEntry *mount = mountHolding(mounts, canonical(posixRoot));
  return mount ? mount->fileSystem : std::string();
}

bool hasAny(std::string_view type, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), type) != names.end();
}

// The first rule that fits decides, from the most certain sign to the weakest: a mapped drive, a
// root that is a file or block device, the file system's type, then the place where it is mounted.
// Whatever fits none, even a root without a known mount, is DRIVE_FIXED.
UINT driveTypeOf(const Drive &drive) {
  if (!drive.remoteName.empty()) return DRIVE_REMOTE;
  // A disk image or a device file stands for a removable medium that is not ready.
  struct stat rootStatus;
  if (stat(drive.root.c_str(), &rootStatus) == 0 && (S_ISREG(rootStatus.st_mode) || S_ISBLK(rootStatus.st_mode)))
    return DRIVE_REMOVABLE;
  std::vector<MountEntry> mounts = readMountTable();
  std::string root = canonical(drive.root);
  const MountEntry *mount = mountHolding(mounts, root);
  // The views point into mounts, which must stay alive until the last comparison.
  std::string_view type = mount ? std::string_view(mount->fileSystem) : std::string_view();
  // FUSE mounts carry their program as a suffix: "fuse.sshfs" is compared as "sshfs".
  if (type.substr(0, 5) == "fuse.") type.remove_prefix(5);
  if (hasAny(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "9p", "afs", "ceph", "glusterfs", "davfs",
                    "rclone", "gvfsd-fuse"}))
    return DRIVE_REMOTE;
  if (hasAny(type, {"iso9660", "udf"})) return DRIVE_CDROM;
  if (hasAny(type, {"tmpfs", "ramfs"})) return DRIVE_RAMDISK;
  if (hasAny(type, {"vfat", "msdos", "exfat"})) return DRIVE_REMOVABLE;
  std::string_view point = mount ? std::string_view(mount->mountPoint) : std::string_view();
  if (point.substr(0, 7) == "/media/" || point.substr(0, 11) == "/run/media/") return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

// Never truncates: the text fits with its NUL or nothing is written. A null buffer means that the
// caller does not want the text, and counts as success.
bool copyText(const std::string &text, LPSTR buffer, DWORD size) {
  if (!buffer) return true;
  if (text.size() + 1 > size) return false;
  memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace
}  // namespace kernel32

extern "C" {

DWORD WINAPI GetLogicalDrives(void) {
  using namespace kernel32;
  // The two listing calls rescan first; GetDriveTypeA and GetVolumeInformationA take the current
  // list without a rescan.
  rescanDrives();
  DWORD mask = 0;
  // Bit 0 is A, so drives C and Z give 0x00000004 | 0x02000000 = 0x02000004.
  for (const Drive &drive : *currentDrives()) mask |= 1u << (drive.letter - 'A');
  return mask;
}

DWORD WINAPI GetLogicalDriveStringsA(DWORD nBufferLength, LPSTR lpBuffer) {
  using namespace kernel32;
  rescanDrives();
  std::string strings;
  // Four bytes for each drive, its NUL included; the braced list keeps that NUL, which a plain C
  // string would lose.
  for (const Drive &drive : *currentDrives()) strings += std::string{drive.letter, ':', '\\', '\0'};
  // The needed size counts the final NUL and the success value does not: with two drives, a short
  // buffer returns 9 and a large enough one returns 8.
  if (strings.size() + 1 > nBufferLength || !lpBuffer) return DWORD(strings.size() + 1);
  memcpy(lpBuffer, strings.data(), strings.size());
  lpBuffer[strings.size()] = '\0';
  return DWORD(strings.size());
}

UINT WINAPI GetDriveTypeA(LPCSTR lpRootPathName) {
  using namespace kernel32;
  // Holding the shared pointer keeps the list alive while drive points into it.
  std::shared_ptr<const DriveList> drives = currentDrives();
  const Drive *drive = driveOfRoot(*drives, lpRootPathName);
  return drive ? driveTypeOf(*drive) : DRIVE_NO_ROOT_DIR;
}

BOOL WINAPI GetVolumeInformationA(LPCSTR lpRootPathName, LPSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                                  LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength,
                                  LPDWORD lpFileSystemFlags, LPSTR lpFileSystemNameBuffer,
                                  DWORD nFileSystemNameSize) {
  using namespace kernel32;
  std::shared_ptr<const DriveList> drives = currentDrives();
  const Drive *drive = driveOfRoot(*drives, lpRootPathName);
  if (!drive) return failWith(lpRootPathName && strlen(lpRootPathName) > 3 ? ERROR_DIR_NOT_ROOT : ERROR_PATH_NOT_FOUND);
  struct statx status;
  struct statvfs volume;
  // The root must be a directory, so a drive that stands for a disk image or device file is
  // reported as not ready. AT_STATX_DONT_SYNC accepts cached attributes, which spares a network
  // mount a round trip.
  if (statx(AT_FDCWD, drive->root.c_str(), AT_STATX_DONT_SYNC, STATX_TYPE, &status) != 0 ||
      !S_ISDIR(status.stx_mode) || statvfs(drive->root.c_str(), &volume) != 0)
    return failWith(ERROR_NOT_READY);

  std::string type = fileSystemOf(drive->root);
  if (type.substr(0, 5) == "fuse.") type.erase(0, 5);
  for (char &c : type) c = char(toupper(static_cast<unsigned char>(c)));
  bool foldsCase = type == "VFAT" || type == "MSDOS" || type == "EXFAT";

  // Both texts are copied before any number is stored, so ERROR_BAD_LENGTH leaves the numeric
  // outputs untouched.
  if (!copyText("", lpVolumeNameBuffer, nVolumeNameSize)) return failWith(ERROR_BAD_LENGTH);
  if (!copyText(type, lpFileSystemNameBuffer, nFileSystemNameSize)) return failWith(ERROR_BAD_LENGTH);
  if (lpVolumeSerialNumber) *lpVolumeSerialNumber = volumeSerialOf(status.stx_dev_major, status.stx_dev_minor);
  if (lpMaximumComponentLength) *lpMaximumComponentLength = DWORD(volume.f_namemax);
  if (lpFileSystemFlags) {
    DWORD flags = FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
    // The FAT family ignores case in names and has no hard links, so it gets neither flag.
    if (!foldsCase) flags |= FILE_CASE_SENSITIVE_SEARCH | FILE_SUPPORTS_HARD_LINKS;
    if (volume.f_flag & ST_RDONLY) flags |= FILE_READ_ONLY_VOLUME;
    *lpFileSystemFlags = flags;
  }
  return TRUE;
}

BOOL WINAPI GetDiskFreeSpaceExA(LPCSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                                PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes) {
  using namespace kernel32;
  HostPath path;
  DWORD code = translatePath(lpDirectoryName ? lpDirectoryName : ".", path);
  if (code != ERROR_SUCCESS) return failWith(code);
  struct statvfs volume;
  code = onExistingPath(path, [&](const char *posix) { return statvfs(posix, &volume) == 0 ? 0 : errno; });
  // The argument names a directory, so a missing one is reported as a missing path.
  if (code == ERROR_FILE_NOT_FOUND) code = ERROR_PATH_NOT_FOUND;
  if (code != ERROR_SUCCESS) return failWith(code);
  // statvfs counts blocks in units of f_frsize; f_bsize stands in where the file system leaves
  // that at zero. The counts are widened to 64 bits before multiplying.
  uint64_t unit = volume.f_frsize ? volume.f_frsize : volume.f_bsize;
  // f_bavail leaves out the blocks reserved for privileged users and f_bfree includes them, so the
  // caller's figure can be smaller than the total free space.
  if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = uint64_t(volume.f_bavail) * unit;
  if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = uint64_t(volume.f_blocks) * unit;
  if (lpTotalNumberOfFreeBytes) lpTotalNumberOfFreeBytes->QuadPart = uint64_t(volume.f_bfree) * unit;
  return TRUE;
}

}
