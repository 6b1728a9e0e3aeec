// Desktop entries (*.desktop) of applications: the keys that starting one needs, and the
// expansion of its Exec= line into an argument vector.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell32 {

struct DesktopEntry {
  std::string id;    // "org.example.Viewer.desktop"
  std::string path;  // the file it was read from
  std::string name;
  std::string exec;
  std::string tryExec;
  std::string icon;
  std::vector<std::string> mimeTypes;
  bool hidden = false;
  bool terminal = false;
};

// The [Desktop Entry] group of a desktop-entry text; none when it is not an application
// with an Exec= line.
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text);

// The arguments of the Exec= line with the files put in: %f and %u the first file, %F and
// %U every file, each file one argument whatever characters its name holds; %i, %c, %k as
// the freedesktop standard for desktop entries says; deprecated codes dropped. When the line has
// no file code the files follow as arguments of their own. None for a malformed line.
std::optional<std::vector<std::string>> expandExec(const DesktopEntry &entry, const std::vector<std::string> &files);

}  // namespace shell32
