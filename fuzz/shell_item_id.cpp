// Shell item ids from outside: any bytes as a whole id, and the views of what was accepted.
#include <cstddef>
#include <cstdint>

#include "shell32/item_id.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  auto items = shell32::parseItemId(reinterpret_cast<LPCITEMIDLIST>(data), size);
  if (!items) return 0;
  volatile size_t sink = 0;
  for (const shell32::ItemView &item : *items) {
    sink = sink + item.name.size() + item.original.size() + static_cast<size_t>(item.kind);
    if (!item.name.empty()) sink = sink + static_cast<uint8_t>(item.name.back());
    if (!item.original.empty()) sink = sink + static_cast<uint8_t>(item.original.front());
  }
  return 0;
}
