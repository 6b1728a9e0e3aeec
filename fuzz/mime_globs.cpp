// The globs2 parser reads files that any package may install.
#include <stddef.h>
#include <stdint.h>

#include "advapi32/mime_globs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  advapi32::ExtensionTable table;
  advapi32::addGlobs(std::string_view(reinterpret_cast<const char *>(data), size), table);
  for (const auto &[extension, type] : table)
    if (extension.size() < 2 || extension[0] != '.' || type.empty()) __builtin_trap();
  return 0;
}
