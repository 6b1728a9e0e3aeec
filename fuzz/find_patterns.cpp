// Find patterns come from callers; matching must stay bounded for any pattern and name.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "kernel32/wildcards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  size_t split = text.find('\0');
  std::string_view pattern = text.substr(0, split);
  std::string_view name = split == std::string_view::npos ? pattern : text.substr(split + 1);
  kernel32::FindPattern compiled(pattern);
  bool matches = compiled.matches(name);
  if (pattern == "*" && !matches) __builtin_trap();
  return 0;
}
