// The drive map reads /proc/self/mounts, /proc/self/mountinfo and VIRURIRAR_DRIVES.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "kernel32/drives.h"
#include "kernel32/mount_flags.h"

// Runs one input through three parsers and traps on a broken result. A mount entry may lack its
// file system or its mount point but not both; a drive needs a letter from A to Z and an absolute
// root.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  for (const kernel32::MountEntry &mount : kernel32::parseMountTable(text)) {
    if (mount.fileSystem.empty() && mount.mountPoint.empty()) __builtin_trap();
  }
  for (const kernel32::Drive &drive : kernel32::parseDriveVariable(text)) {
    if (drive.letter < 'A' || drive.letter > 'Z' || drive.root.empty() || drive.root[0] != '/') __builtin_trap();
  }
  kernel32::parseMountInfo(text);
  return 0;
}
