/*
 * Builds the search lists for data and configuration files: the user's own directory first, then
 * the system ones in the order given. Both public functions differ only in the variables and
 * defaults they pass to one helper. Duplicates are kept and nothing is checked on disk.
 */
#include "shell32/xdg_dirs.h"

#include <stdlib.h>

#include <string_view>

namespace shell32 {

namespace {

std::vector<std::string> baseDirs(const char *homeVariable, const char *belowHome, const char *listVariable,
                                  std::string_view defaultList) {
  std::vector<std::string> dirs;
  const char *own = getenv(homeVariable);
  const char *home = getenv("HOME");
  // A relative value is treated like an unset one. With HOME unusable too, the list starts with
  // the system directories.
  if (own && *own == '/')
    dirs.emplace_back(own);
  else if (home && *home == '/')
    dirs.push_back(std::string(home) + belowHome);
  const char *list = getenv(listVariable);
  // An empty list variable counts as unset and gets the defaults.
  std::string_view entries = list && *list ? list : defaultList;
  while (true) {
    size_t end = entries.find(':');
    std::string_view entry = entries.substr(0, end);
    // Relative entries are invalid by the base-directory rules and are skipped.
    if (!entry.empty() && entry.front() == '/') dirs.emplace_back(entry);
    // The test comes after the entry is used, so the last one, which has no colon behind it, is
    // not lost.
    if (end == std::string_view::npos) break;
    entries.remove_prefix(end + 1);
  }
  for (std::string &dir : dirs)
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dirs;
}

}  // namespace

std::vector<std::string> xdgDataDirs() {
  return baseDirs("XDG_DATA_HOME", "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<std::string> xdgConfigDirs() {
  return baseDirs("XDG_CONFIG_HOME", "/.config", "XDG_CONFIG_DIRS", "/etc/xdg");
}

}  // namespace shell32
