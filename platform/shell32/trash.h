// The freedesktop trash: the home trash and the trash folders at the tops of the other
// mounted file systems. In each, files/ holds the trashed entries and info/NAME.trashinfo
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
  std::string trashFolder;   // the trash that holds it; empty for the home trash
};

// Every entry of each trash's files/, with the original path from its info file.
std::vector<TrashItem> listTrash();
bool trashHasItems();
// The drive path of the file that holds a trashed entry of the trash `trashFolder` (empty
// for the home trash); empty when no drive holds it.
std::string trashedFilePath(std::string_view trashFolder, std::string_view storedName);
// The POSIX path of the info file of a trashed entry.
std::string trashInfoFile(std::string_view trashFolder, std::string_view storedName);
// The decoded Path= of a .trashinfo text's [Trash Info] group; null when missing or malformed.
std::optional<std::string> trashInfoPath(std::string_view text);
// The last component of a path: the name an entry had before it was trashed.
std::string_view originalName(std::string_view originalPath);

}  // namespace shell32
