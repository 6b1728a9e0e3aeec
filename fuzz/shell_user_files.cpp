// The user's text files the shell reads: user-dirs.dirs and trash info files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell32/trash.h"
#include "shell32/user_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  volatile size_t sink = 0;
  if (auto desktop = shell32::desktopDirFromUserDirs(text, "/home/me")) sink = sink + desktop->size();
  if (auto path = shell32::trashInfoPath(text)) sink = sink + shell32::originalName(*path).size();
  return 0;
}
