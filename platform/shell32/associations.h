// Which application opens a MIME type, by the freedesktop rules: mimeapps.list in the
// XDG config and data folders, then the desktop entries' MimeType= lists. Read anew on
// every call, so a change of the user's choice counts at once.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell32/desktop_entry.h"

namespace shell32 {

// The applications for a type, the user's default first; only entries that are installed
// (not hidden, their program present) and that run without a terminal.
std::vector<DesktopEntry> applicationsFor(std::string_view mimeType);
std::optional<DesktopEntry> defaultApplicationFor(std::string_view mimeType);

// The desktop-entry ids that one group of a mimeapps.list text ("Default Applications",
// "Added Associations", "Removed Associations") gives for a type, in order.
std::vector<std::string> idsInGroup(std::string_view text, std::string_view group, std::string_view mimeType);

// The desktop entry of an id ("org.example.Viewer.desktop") from the data folders.
std::optional<DesktopEntry> findDesktopEntry(std::string_view id);

// The type and the types it is a kind of, most specific first: aliases resolved, then the
// parents from the shared MIME database's subclasses files, then text/plain for text.
std::vector<std::string> typeAndAncestors(std::string_view mimeType);

}  // namespace shell32
