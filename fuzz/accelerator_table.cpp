// Accelerator-table resources of any bytes.
#include <cstddef>
#include <cstdint>

#include "user32/accelerator_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  auto entries = user32::parseAcceleratorTable({data, size});
  if (entries && entries->size() > size / 8) __builtin_trap();  // one entry per eight bytes
  return 0;
}
