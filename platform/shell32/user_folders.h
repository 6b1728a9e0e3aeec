// Where the user's own folders are on POSIX: home, the desktop directory and the trash.
// Read anew on every call, as the environment may change between calls.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace shell32 {

std::string homeDirectory();
// The desktop directory, or empty when there is none (unset, or the home folder itself,
// which user-dirs.dirs uses to switch the directory off).
std::string desktopDirectory();
// The freedesktop home trash: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::string trashDirectory();

// The XDG_DESKTOP_DIR value of a user-dirs.dirs text, "$HOME" expanded; null when absent
// or malformed.
std::optional<std::string> desktopDirFromUserDirs(std::string_view text, std::string_view home);

// At most the first `limit` bytes of a small settings file; empty when it cannot be read.
std::string readFileStart(const std::string &path, size_t limit);

}  // namespace shell32
