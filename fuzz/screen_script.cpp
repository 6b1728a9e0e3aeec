// The headless screen's script parser on arbitrary bytes: every line either gives events
// or is refused with a message, never more events than a line can describe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "screen/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::deque<screen::Event> events;
    std::string error;
    bool ok = screen::parseScriptLine(text.substr(start, end - start), events, error);
    if (!ok && error.empty()) std::abort();
    if (events.size() > 16) std::abort();
    start = end + 1;
  }
  return 0;
}
