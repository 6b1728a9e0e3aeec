// Dialog templates from resources or callers: any bytes must parse or fail cleanly.
#include <cstddef>
#include <cstdint>

#include "user32/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  auto parsed = user32::parseDialogTemplate(data, size);
  if (parsed) {
    size_t total = parsed->title.size();
    for (const auto &item : parsed->items) total += item.text.name.size() + item.creationData.size();
    (void)total;
  }
  return 0;
}
