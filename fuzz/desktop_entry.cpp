// Desktop entries and mimeapps.list files come from any installed package or user; Exec=
// lines become argument vectors, and Run texts are split as command lines.
#include <stddef.h>
#include <stdint.h>

#include "shell32/associations.h"
#include "shell32/command_line.h"
#include "shell32/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  if (std::optional<shell32::DesktopEntry> entry = shell32::parseDesktopEntry(text)) {
    const std::vector<std::string> files{"/a b/c;d", "/e"};
    if (std::optional<std::vector<std::string>> argv = shell32::expandExec(*entry, files))
      if (argv->empty() || argv->front().empty()) __builtin_trap();
  }
  for (const std::string &word : shell32::splitCommandLine(text))
    if (word.size() > size) __builtin_trap();
  for (const char *group : {"Default Applications", "Added Associations"})
    for (const std::string &id : shell32::idsInGroup(text, group, "text/plain"))
      if (id.empty() || id.find(';') != std::string::npos) __builtin_trap();
  return 0;
}
