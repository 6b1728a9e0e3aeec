// The Recycle Bin reads /proc/self/mountinfo to find the trash folders of other file systems.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "shell32/trash_mounts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  for (const std::string &mountPoint : shell32::trashMountPoints(text)) {
    if (mountPoint.empty() || mountPoint[0] != '/' || mountPoint.size() > size) __builtin_trap();
  }
  return 0;
}
