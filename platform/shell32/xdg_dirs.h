// The freedesktop base directories, read anew on every call.
#pragma once
#include <string>
#include <vector>

namespace shell32 {

// $XDG_DATA_HOME (else ~/.local/share), then $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
std::vector<std::string> xdgDataDirs();
// $XDG_CONFIG_HOME (else ~/.config), then $XDG_CONFIG_DIRS (else /etc/xdg).
std::vector<std::string> xdgConfigDirs();

}  // namespace shell32
