/*
 * Decides whether a drive letter stands for something that can be formatted, and supplies the
 * steps of formatting it. formatTargetOf comes first: the path, capacity and device flag it fills
 * in feed eraseTarget, formatCommand and mediaDescriptorOf, which each work from the path anew and
 * keep nothing open between calls. formatCommand only builds the arguments and leaves running them
 * to the caller. It does not check the label, so validVolumeLabel has to be asked before.
 */
#include "shell32/format_target.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>

#include "kernel32/drives.h"
#include "shell32/command_line.h"
#include "shell32/user_folders.h"

namespace shell32 {

namespace {

std::string driveName(UINT drive) { return std::string{char('A' + drive), ':'}; }

// The kernel's view of a block device: removable media, and whether any of its file
// systems (or its partitions') is mounted.
bool isRemovableDevice(const struct stat &status) {
  // Device 8:17 gives /sys/dev/block/8:17, a link into the kernel's device tree, where the parent
  // folder of a partition is its disk.
  std::string base = "/sys/dev/block/" + std::to_string(major(status.st_rdev)) + ":" + std::to_string(minor(status.st_rdev));
  std::string removable = readFileStart(base + "/removable", 4);
  if (removable.empty()) removable = readFileStart(base + "/../removable", 4);  // a partition: its disk decides
  return !removable.empty() && removable[0] == '1';
}

bool isMounted(const std::string &device) {
  char resolved[PATH_MAX];
  // The drive may be given through a link such as one under /dev/disk, while the mount table names
  // the device itself.
  std::string canonical = realpath(device.c_str(), resolved) ? resolved : device;
  for (const kernel32::MountEntry &mount : kernel32::readMountTable()) {
    if (mount.source.compare(0, canonical.size(), canonical) != 0) continue;
    // The device itself or one of its partitions (sdb1, mmcblk0p1).
    std::string_view rest = std::string_view(mount.source).substr(canonical.size());
    // For /dev/sdb, a mounted /dev/sdb1 leaves "1" and counts; /dev/sdba1 leaves "a1" and does
    // not, being another disk.
    bool partition = !rest.empty() && rest.find_first_not_of("p0123456789") == std::string_view::npos;
    if (rest.empty() || partition) return true;
  }
  return false;
}

// The size in bytes as the kernel reports it, or 0 when the device cannot be opened or asked. stat
// gives no size for a block device, hence the ioctl.
unsigned long long deviceSize(const std::string &path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  unsigned long long size = 0;
  if (ioctl(fd, BLKGETSIZE64, &size) != 0) size = 0;
  close(fd);
  return size;
}

}  // namespace

// Each refusal puts a sentence for the user into reason. Disk images need only write access; block
// devices must be removable, unmounted and writable, tested in that order, so the first obstacle
// is the one reported.
FormatTarget formatTargetOf(UINT drive) {
  FormatTarget target;
  if (drive > 25) {
    target.reason = "There is no such drive.";
    return target;
  }
  std::string name = driveName(drive);
  // found points into this list, so the shared pointer has to be held until the function is done
  // with it.
  std::shared_ptr<const kernel32::DriveList> drives = kernel32::currentDrives();
  const kernel32::Drive *found = kernel32::findDrive(*drives, char('A' + drive));
  if (!found) {
    target.reason = "Drive " + name + " cannot be formatted: there is no disk for it. A disk image can be given to it with VIRURIRAR_DRIVES=\"" +
                    std::string(1, char('A' + drive)) + "=/path/disk.img\".";
    return target;
  }
  struct stat status;
  if (stat(found->root.c_str(), &status) != 0) {
    target.reason = "Drive " + name + " cannot be formatted: " + found->root + " is not there.";
    return target;
  }
  target.path = found->root;
  if (S_ISREG(status.st_mode)) {
    target.formattable = access(found->root.c_str(), W_OK) == 0;
    target.capacity = static_cast<unsigned long long>(status.st_size);
    if (!target.formattable) target.reason = "Drive " + name + " cannot be formatted: the disk image " + found->root + " is write-protected.";
    return target;
  }
  if (S_ISBLK(status.st_mode)) {
    target.device = true;
    if (!isRemovableDevice(status)) {
      target.reason = "Drive " + name + " cannot be formatted: " + found->root + " is not a removable disk.";
    } else if (isMounted(found->root)) {
      target.reason = "Drive " + name + " cannot be formatted: " + found->root + " is in use (mounted). Unmount it first.";
    } else if (access(found->root.c_str(), W_OK) != 0) {
      target.reason = "Drive " + name + " cannot be formatted: you may not write to " + found->root + ".";
    } else {
      target.formattable = true;
      target.capacity = deviceSize(found->root);
    }
    return target;
  }
  target.reason = "Drive " + name + " cannot be formatted: it is the folder " + found->root +
                  " of a file system in use, not a disk of its own.";
  return target;
}

// An empty label passes and means no label. Letters of either case pass, as formatCommand turns
// them into capitals; bytes outside printable ASCII are refused.
bool validVolumeLabel(const std::string &label) {
  if (label.size() > 11) return false;
  for (unsigned char c : label)
    if (c < 0x20 || c >= 0x7F || strchr("*?.,;:/\\|+=<>[]\"", c)) return false;
  return true;
}

std::string formatProgram() {
  std::string found = findOnPath("mkfs.fat");
  if (!found.empty()) return found;
  // The sbin folders are often not on the PATH of an ordinary user.
  for (const char *path : {"/usr/sbin/mkfs.fat", "/sbin/mkfs.fat"})
    if (access(path, X_OK) == 0) return path;
  return {};
}

// FAT32 with 4096 byte clusters and the label "data" on a device gives: program -F 32 -s 8 -n DATA
// -I -- path. Without -F, mkfs.fat picks the FAT width itself.
std::vector<std::string> formatCommand(const std::string &program, const FormatTarget &target,
                                       const FormatChoice &choice) {
  std::vector<std::string> argv{program};
  if (choice.fat32) argv.insert(argv.end(), {"-F", "32"});
  // -s counts sectors of 512 bytes, so 4096 becomes 8; a value below 512 leaves the cluster size
  // to mkfs.fat.
  if (choice.clusterBytes >= 512) argv.insert(argv.end(), {"-s", std::to_string(choice.clusterBytes / 512)});
  if (!choice.label.empty()) {
    std::string label = choice.label;
    for (char &c : label) c = char(toupper(static_cast<unsigned char>(c)));
    argv.insert(argv.end(), {"-n", label});
  }
  // A whole removable disk gets one file system, as the format dialog of Windows does.
  if (target.device) argv.push_back("-I");
  // Ends the options, so that a path beginning with a dash is still taken as a path.
  argv.push_back("--");
  argv.push_back(target.path);
  return argv;
}

// Writes zeros from the start up to capacity and returns 0 or an errno. A failure part way leaves
// the beginning already erased.
int eraseTarget(const FormatTarget &target, void (*progress)(int percent, void *data), void *data) {
  int fd = open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  static const char zeros[1 << 16] = {};
  unsigned long long written = 0;
  int lastPercent = -1;
  while (written < target.capacity) {
    // The last chunk is cut to what remains, so a disk image does not grow: 100000 bytes go out as
    // 65536 and 34464.
    size_t chunk = size_t(std::min<unsigned long long>(sizeof zeros, target.capacity - written));
    ssize_t done = write(fd, zeros, chunk);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A write that takes nothing sets no errno; it is reported as a full disk instead of being
      // retried forever.
      int error = done < 0 ? errno : ENOSPC;
      close(fd);
      return error;
    }
    written += static_cast<unsigned long long>(done);
    int percent = int(written * 100 / target.capacity);
    // Called only when the whole percentage changes, not for every 64 KB chunk.
    if (percent != lastPercent && progress) progress(percent, data);
    lastPercent = percent;
  }
  int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  // fsync gives EINVAL for a file that does not support syncing; the writes themselves succeeded,
  // so this counts as success.
  return error == EINVAL ? 0 : error;
}

int mediaDescriptorOf(const FormatTarget &target) {
  int fd = open(target.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  unsigned char sector[512];
  ssize_t got = pread(fd, sector, sizeof sector, 0);
  close(fd);
  // A short read or a missing 55 AA signature at the end means there is no boot sector to take the
  // byte from.
  if (got != ssize_t(sizeof sector) || sector[510] != 0x55 || sector[511] != 0xAA) return -1;
  // Byte 21 of a FAT boot sector is the media descriptor.
  return sector[21];
}

// Below 10 MB the size is in KB, rounded up; from there on in MB, rounded down. With a comma as
// separator, 1474560 bytes give "1,440 KB" and 8 GB give "8,192 MB".
std::string capacityText(unsigned long long bytes) {
  bool megabytes = bytes >= 10ull * 1024 * 1024;
  std::string digits = std::to_string(megabytes ? bytes / (1024 * 1024) : (bytes + 1023) / 1024);
  NUMBERFMTA format{};
  char decimal[] = ".", thousands[8] = ",";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands, sizeof thousands);
  format.Grouping = 3;
  format.lpDecimalSep = decimal;
  format.lpThousandSep = thousands;
  char grouped[64];
  // If grouping fails, the plain digits are kept.
  if (GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits.c_str(), &format, grouped, sizeof grouped) > 0) digits = grouped;
  return digits + (megabytes ? " MB" : " KB");
}

}  // namespace shell32
