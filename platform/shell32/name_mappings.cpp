/*
 * Builds the list of renamed items as one malloc block: header, mapping array, then path texts,
 * with the pointers in it aimed at the same block. One free in SHFreeNameMappings therefore
 * releases the whole object, so a part allocated separately would leak.
 */
#include "shell32/name_mappings.h"

#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shell32/host_paths.h"

namespace shell32 {
namespace {

// The drive path of a POSIX path; the POSIX path itself where no drive holds it.
std::string shownPath(const std::string &posix) {
  std::string path = windowsPathOf(posix);
  return path.empty() ? posix : path;
}

}  // namespace

HANDLE makeNameMappings(const std::vector<fileops::NameMapping> &renamed) {
  std::vector<std::string> paths;
  size_t textBytes = 0;
  for (const fileops::NameMapping &mapping : renamed) {
    for (const std::string *posix : {&mapping.from, &mapping.to}) {
      paths.push_back(shownPath(*posix));
      // The extra byte is the terminator, which the cch lengths below leave out.
      textBytes += paths.back().size() + 1;
    }
  }
  size_t arrayBytes = renamed.size() * sizeof(SHNAMEMAPPINGA);
  auto *block = static_cast<char *>(std::malloc(sizeof(NameMappingsHeader) + arrayBytes + textBytes));
  if (!block) return nullptr;
  auto *header = reinterpret_cast<NameMappingsHeader *>(block);
  auto *mappings = reinterpret_cast<SHNAMEMAPPINGA *>(block + sizeof(NameMappingsHeader));
  char *text = block + sizeof(NameMappingsHeader) + arrayBytes;
  header->uNumberOfMappings = UINT(renamed.size());
  // An empty list still gives a block, with count 0 and a null array; a null return means that
  // malloc failed.
  header->lpSHNameMapping = renamed.empty() ? nullptr : mappings;
  // Paths lie in pairs, old before new: index 3 is the new path of mapping 1.
  for (size_t i = 0; i < paths.size(); ++i) {
    std::memcpy(text, paths[i].c_str(), paths[i].size() + 1);
    SHNAMEMAPPINGA &mapping = mappings[i / 2];
    if (i % 2 == 0) {
      mapping.pszOldPath = text;
      mapping.cchOldPath = int(paths[i].size());
    } else {
      mapping.pszNewPath = text;
      mapping.cchNewPath = int(paths[i].size());
    }
    text += paths[i].size() + 1;
  }
  return block;
}

}  // namespace shell32

extern "C" void WINAPI SHFreeNameMappings(HANDLE hNameMappings) { std::free(hNameMappings); }
