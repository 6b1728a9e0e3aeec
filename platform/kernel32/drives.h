// The drive map: which POSIX directory each drive letter stands for. C: is /, further
// letters are the mounts a user means by a drive; VIRURIRAR_DRIVES="C=/;D=/srv/data"
// replaces the whole map.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel32 {

struct Drive {
  char letter;       // 'A'..'Z'
  std::string root;  // absolute POSIX directory, no trailing '/' except for "/" itself
                     // (or a disk image or device file: a drive that is not ready)
  std::string remoteName = {};  // for a network drive the process mapped: what it was mapped to
};

using DriveList = std::vector<Drive>;

// The current map, in letter order. Mounts are read once and again on rescanDrives();
// a change of VIRURIRAR_DRIVES is noticed on every call.
std::shared_ptr<const DriveList> currentDrives();
// Reads the mount table anew (the drive list functions call it, as a new medium may be there).
void rescanDrives();

// Network drives of this process (WNetConnectionDialog): a letter that no drive has gets
// a folder; they stay until unmapped or the process ends. ERROR_ALREADY_ASSIGNED for a
// letter in use, ERROR_BAD_DEVICE for no letter, ERROR_NOT_CONNECTED when unmapping a
// letter that is not a mapped one.
DWORD mapNetworkDrive(char letter, const std::string &posixRoot, const std::string &remoteName);
DWORD unmapNetworkDrive(char letter);

// The whole of a system file such as /proc/self/mounts; none when it cannot be opened.
std::optional<std::string> readWholeFile(const char *path);

const Drive *findDrive(const DriveList &drives, char letter);
// The drive whose root holds the POSIX path, preferring `preferred` and otherwise the
// longest root; null when no root holds it.
const Drive *driveHolding(const DriveList &drives, std::string_view posixPath, char preferred);

// A mount field with its \ooo escapes of blanks, tabs, newlines and backslashes undone.
std::string unescapeMountField(std::string_view field);
// The kernel's own file systems (proc, sysfs, cgroup...), which hold no files of a user.
bool isKernelFileSystem(std::string_view type);

// Mounts as the drive map reads them (exposed for tests and the volume functions).
struct MountEntry {
  std::string source;
  std::string mountPoint;
  std::string fileSystem;
  bool readOnly;
};
std::vector<MountEntry> parseMountTable(std::string_view text);
std::vector<MountEntry> readMountTable();
// The mounts that become drives after C:, in mount-path order.
std::vector<std::string> userDriveMounts(const std::vector<MountEntry> &mounts);
// The map that a VIRURIRAR_DRIVES value describes; entries that are not LETTER=/path are skipped.
DriveList parseDriveVariable(std::string_view value);
// The mount whose mount point is the longest prefix of the (canonical) POSIX path.
const MountEntry *mountHolding(const std::vector<MountEntry> &mounts, std::string_view posixPath);

}  // namespace kernel32
