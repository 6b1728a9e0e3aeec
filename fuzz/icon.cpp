// Icons of any bytes: one image, group directories and .ico files.
#include <cstddef>
#include <cstdint>

#include "user32/icon_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (auto image = user32::decodeIconImage({data, size}))
    if (image->andMask.size() != image->colour.pixels.size()) __builtin_trap();
  if (auto entries = user32::parseIconDirectory({data, size}, true)) (void)user32::bestIconEntry(*entries, 16, 16);
  (void)user32::iconFromIcoFile({data, size}, 32, 32);
  return 0;
}
