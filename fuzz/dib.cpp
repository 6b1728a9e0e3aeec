// DIBs of any bytes: resource form and .bmp files.
#include <cstddef>
#include <cstdint>

#include "user32/dib_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (auto picture = user32::decodeDib({data, size}))
    if (picture->pixels.size() != size_t(picture->width) * picture->height) __builtin_trap();
  (void)user32::decodeBmpFile({data, size});
  return 0;
}
