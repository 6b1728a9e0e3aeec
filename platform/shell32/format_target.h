// What a drive is to the format dialog: a disk-image file or a removable block device
// that is not mounted can be formatted; every other drive cannot, for a reason the user
// is told. And the mkfs.fat command line for a choice.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace shell32 {

struct FormatTarget {
  bool formattable = false;
  std::string reason;  // why not, as a sentence for a message box
  std::string path;    // the image or device file
  bool device = false;
  unsigned long long capacity = 0;  // bytes
};

FormatTarget formatTargetOf(UINT drive);

struct FormatChoice {
  bool fat32 = false;
  unsigned clusterBytes = 0;  // 0: mkfs.fat's default
  std::string label;          // checked by validVolumeLabel
};

// A FAT volume label: at most 11 characters, none of the ones FAT forbids.
bool validVolumeLabel(const std::string &label);

// The mkfs.fat program (PATH, then the system folders it installs to); empty when absent.
std::string formatProgram();

// The argument vector that writes the chosen file system onto the target.
std::vector<std::string> formatCommand(const std::string &program, const FormatTarget &target,
                                       const FormatChoice &choice);

// Overwrites the whole image or device with zeros, calling `progress` with a percentage;
// 0 or the errno of the failure.
int eraseTarget(const FormatTarget &target, void (*progress)(int percent, void *data), void *data);

// The media descriptor byte of the boot sector mkfs.fat wrote (0xF0 removable, 0xF8
// fixed), the format's identity; -1 when it cannot be read.
int mediaDescriptorOf(const FormatTarget &target);

// "1,440 KB" or "2,000 MB", in the user's digit grouping.
std::string capacityText(unsigned long long bytes);

}  // namespace shell32
