// The icons of PE files of any bytes.
#include <cstddef>
#include <cstdint>

#include "user32/icon_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  auto icons = user32::readPeIcons({data, size});
  if (!icons) return 0;
  for (size_t group = 0; group < icons->groups.size(); ++group) (void)user32::iconFromPeGroup(*icons, group, 32, 32);
  return 0;
}
