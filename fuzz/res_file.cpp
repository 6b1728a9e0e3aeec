// The .res reader: any bytes, and the lookups a program makes over what it accepted.
#include <cstddef>
#include <cstdint>

#include "kernel32/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  auto entries = kernel32::parseResFile({data, size});
  if (!entries) return 0;
  volatile uint8_t sink = 0;
  for (const kernel32::ResourceEntry &entry : *entries)
    if (!entry.data.empty()) sink = sink + entry.data.front() + entry.data.back();
  return 0;
}
