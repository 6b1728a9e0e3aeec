// Names come from the disk and from callers: each spelling stays in bounds and reverses exactly.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "kernel32/spelled_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view name(reinterpret_cast<const char *>(data), size);
  std::string spelled = kernel32::win32NameOf(name);
  if (spelled.find_first_of("\\*?:<>|\"") != std::string::npos) __builtin_trap();
  if (kernel32::posixNameOf(spelled) != name) __builtin_trap();
  kernel32::posixNameOf(name);  // any Win32 text decodes without reading past its end
  return 0;
}
