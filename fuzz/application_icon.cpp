// Application icons from PNG files of any bytes, scaled to the menu's size.
#include <cstddef>
#include <cstdint>

#include "shell32/application_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  for (int side : {16, 32}) (void)shell32::iconPixelsOfPng({data, size}, side);
  return 0;
}
