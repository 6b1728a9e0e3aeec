// String-table blocks: every slot of any bytes.
#include <cstddef>
#include <cstdint>

#include "kernel32/module_resources.h"
#include "user32/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  for (unsigned index = 0; index < 17; ++index)
    if (auto text = user32::stringOfBlock({data, size}, index)) (void)kernel32::utf8(*text);
  return 0;
}
