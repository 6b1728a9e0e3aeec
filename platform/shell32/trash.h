// The freedesktop home trash: files/ holds the trashed entries, info/NAME.trashinfo
// remembers where each came from.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell32/item_id.h"

namespace shell32 {

struct TrashItem {
  std::string storedName;    // the name under files/
  std::string originalPath;  // POSIX path it was deleted from (the stored name when unknown)
  bool folder = false;       // the stored entry is a directory
};

// Every entry of files/, with the original path from its info file.
std::vector<TrashItem> listTrash();
bool trashHasItems();
// The drive path of the file that holds a trashed entry; empty when no drive holds it.
std::string trashedFilePath(std::string_view storedName);
// The decoded Path= of a .trashinfo text's [Trash Info] group; null when missing or malformed.
std::optional<std::string> trashInfoPath(std::string_view text);
// The last component of a path: the name an entry had before it was trashed.
std::string_view originalName(std::string_view originalPath);

}  // namespace shell32
