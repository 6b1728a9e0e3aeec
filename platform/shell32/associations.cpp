/*
 * Builds ordered lists of desktop entries for a MIME type. A type is first widened to its aliases
 * and parents; for each of these, the ids in the mimeapps.list texts and then the installed
 * entries that list the type are gathered. Every candidate passes through addUsable, which drops
 * unusable, removed and repeated entries, so the order of the calls to it is the order of
 * preference. Nothing is cached between calls.
 */
#include "shell32/associations.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "shell32/command_line.h"
#include "shell32/user_folders.h"
#include "shell32/xdg_dirs.h"

namespace shell32 {

namespace {

constexpr size_t kSettingsLimit = 1024 * 1024;

// Only a trailing "\r" is cut, so files with CRLF line ends read the same. The result points into
// the caller's text and must not outlive it.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
  // A last line without a newline is visited too, while a newline at the very end adds no empty
  // line.
  while (!text.empty()) {
    size_t end = text.find('\n');
    visit(trim(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

// For "text/plain=a.desktop;b.desktop;" in the wanted group this gives a.desktop and b.desktop;
// the empty piece after the last ";" is dropped. A key or group that occurs again adds its ids to
// the end.
std::vector<std::string> idsInGroup(std::string_view text, std::string_view group, std::string_view mimeType) {
  std::vector<std::string> ids;
  bool inGroup = false;
  forEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '[') {
      // Any other header switches the group off. For a lone "[" the length wraps round and substr
      // cuts it to an empty name; the missing "]" then makes the test fail.
      inGroup = line.substr(1, line.size() - 2) == group && line.back() == ']';
      return;
    }
    size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos || trim(line.substr(0, equals)) != mimeType) return;
    std::string_view list = line.substr(equals + 1);
    while (!list.empty()) {
      size_t end = list.find(';');
      std::string_view id = trim(list.substr(0, end));
      if (!id.empty()) ids.emplace_back(id);
      if (end == std::string_view::npos) break;
      list.remove_prefix(end + 1);
    }
  });
  return ids;
}

namespace {

// The lower-cased names of $XDG_CURRENT_DESKTOP, for the desktop-specific lists.
std::vector<std::string> currentDesktops() {
  std::vector<std::string> names;
  const char *value = getenv("XDG_CURRENT_DESKTOP");
  std::string_view list = value ? value : "";
  while (!list.empty()) {
    size_t end = list.find(':');
    std::string name(list.substr(0, end));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    // The name becomes part of a file name in mimeappsTexts, so one with a slash is left out.
    // "ubuntu:GNOME" gives "ubuntu" and "gnome".
    if (!name.empty() && name.find('/') == std::string::npos) names.push_back(name);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return names;
}

// The texts of every mimeapps.list, most important first.
std::vector<std::string> mimeappsTexts() {
  // Config folders come before data folders, and within a folder the desktop's own list before the
  // general one: for gnome, gnome-mimeapps.list and then mimeapps.list. An empty text does no
  // harm, as it gives no ids.
  std::vector<std::string> folders = xdgConfigDirs();
  for (const std::string &dir : xdgDataDirs()) folders.push_back(dir + "/applications");
  std::vector<std::string> desktops = currentDesktops();
  std::vector<std::string> texts;
  for (const std::string &folder : folders) {
    for (const std::string &desktop : desktops) texts.push_back(readFileStart(folder + "/" + desktop + "-mimeapps.list", kSettingsLimit));
    texts.push_back(readFileStart(folder + "/mimeapps.list", kSettingsLimit));
  }
  return texts;
}

bool programExists(const std::string &program) {
  if (program.empty()) return false;
  if (program.front() == '/') return access(program.c_str(), X_OK) == 0;
  return !findOnPath(program).empty();
}

// Exec is expanded without files just to learn the program's name, its first argument. A
// successful expandExec must therefore give at least one argument.
bool isUsable(const DesktopEntry &entry) {
  if (entry.hidden || entry.terminal) return false;
  if (!entry.tryExec.empty() && !programExists(entry.tryExec)) return false;
  std::optional<std::vector<std::string>> arguments = expandExec(entry, {});
  return arguments && programExists(arguments->front());
}

// The parser sees only the text, so id and path are filled in here; addUsable later compares
// entries by that id.
std::optional<DesktopEntry> readEntry(const std::string &path, std::string_view id) {
  std::string text = readFileStart(path, kSettingsLimit);
  if (text.empty()) return std::nullopt;
  std::optional<DesktopEntry> entry = parseDesktopEntry(text);
  if (entry) {
    entry->id = id;
    entry->path = path;
  }
  return entry;
}

bool isDirectory(const std::string &path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Every desktop entry under one applications folder, subfolders giving "sub-name.desktop"
// ids, in name order so that the choice among equals does not depend on the file system.
void collectEntries(const std::string &folder, const std::string &idPrefix, int depth,
                    std::vector<std::pair<std::string, std::string>> &found) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  // Names are collected and the folder closed before descending, so the recursion holds one
  // directory handle at a time.
  while (dirent *entry = readdir(dir))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string &name : names) {
    std::string path = folder + "/" + name;
    // kde/viewer.desktop gets the id "kde-viewer.desktop". Folders are entered down to four levels
    // below the start, which also ends a loop made by symbolic links, since isDirectory follows
    // them.
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0)
      found.emplace_back(idPrefix + name, path);
    else if (depth < 4 && isDirectory(path))
      collectEntries(path, idPrefix + name + "-", depth + 1, found);
  }
}

// Installed entries that list the type in MimeType=; an id in an earlier data folder
// hides the same id in later ones.
std::vector<DesktopEntry> entriesListing(std::string_view mimeType) {
  std::vector<DesktopEntry> entries;
  std::set<std::string> seen;
  for (const std::string &dir : xdgDataDirs()) {
    std::vector<std::pair<std::string, std::string>> found;
    collectEntries(dir + "/applications", "", 0, found);
    for (const auto &[id, path] : found) {
      // The id is marked before the file is read, so an earlier file hides later ones even if it
      // can't be parsed or doesn't list the type. A user's copy without the MIME type thus takes
      // the application out of this result.
      if (!seen.insert(id).second) continue;
      std::optional<DesktopEntry> entry = readEntry(path, id);
      if (entry && std::find(entry->mimeTypes.begin(), entry->mimeTypes.end(), mimeType) != entry->mimeTypes.end())
        entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

// The first entry with an id keeps its place and later ones are dropped. Callers must therefore
// add in order of preference.
void addUsable(std::vector<DesktopEntry> &list, std::optional<DesktopEntry> entry, const std::set<std::string> &removed) {
  if (!entry || removed.count(entry->id) || !isUsable(*entry)) return;
  for (const DesktopEntry &present : list)
    if (present.id == entry->id) return;
  list.push_back(std::move(*entry));
}

// Defaults go in first, then added associations, then entries whose own MimeType= lists the type.
// Defaults are added with an empty removed set, so a removal doesn't cancel an explicit default.
std::vector<DesktopEntry> applicationsForExactType(std::string_view mimeType) {
  std::vector<std::string> texts = mimeappsTexts();
  std::vector<DesktopEntry> list;
  for (const std::string &text : texts)
    for (const std::string &id : idsInGroup(text, "Default Applications", mimeType)) addUsable(list, findDesktopEntry(id), {});
  // Removals are collected from all the texts before any addition is looked at, so a removal in
  // one list also cancels an addition in another, whichever is more important.
  std::set<std::string> removed;
  for (const std::string &text : texts)
    for (const std::string &id : idsInGroup(text, "Removed Associations", mimeType)) removed.insert(id);
  for (const std::string &text : texts)
    for (const std::string &id : idsInGroup(text, "Added Associations", mimeType))
      addUsable(list, findDesktopEntry(id), removed);
  for (DesktopEntry &entry : entriesListing(mimeType)) addUsable(list, std::move(entry), removed);
  return list;
}

// "alias canonical" or "child parent" lines of one file of the shared MIME database.
std::vector<std::string> secondFieldsFor(std::string_view fileName, std::string_view first) {
  std::vector<std::string> values;
  for (const std::string &dir : xdgDataDirs()) {
    std::string text = readFileStart(dir + "/mime/" + std::string(fileName), kSettingsLimit);
    forEachLine(text, [&](std::string_view line) {
      size_t blank = line.find(' ');
      // The whole first field must match, not just its beginning. Values from several data folders
      // are merged, each kept once in the order found.
      if (blank == std::string_view::npos || line.substr(0, blank) != first) return;
      std::string value(trim(line.substr(blank + 1)));
      if (!value.empty() && std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
    });
  }
  return values;
}

}  // namespace

std::optional<DesktopEntry> findDesktopEntry(std::string_view id) {
  // The id is pasted into a path, so anything that could lead to another folder is refused.
  if (id.empty() || id.find('/') != std::string_view::npos || id.find("..") != std::string_view::npos) return std::nullopt;
  for (const std::string &dir : xdgDataDirs()) {
    std::string folder = dir + "/applications/";
    if (std::optional<DesktopEntry> entry = readEntry(folder + std::string(id), id)) return entry;
    // "vendor-name.desktop" may also live as vendor/name.desktop.
    for (size_t dash = id.find('-'); dash != std::string_view::npos; dash = id.find('-', dash + 1)) {
      // One dash is replaced at a time: "a-b-c.desktop" is tried as a/b-c.desktop, then as
      // a-b/c.desktop. The entry keeps the id asked for, while its path shows where it was found.
      // All forms are tried in one data folder before the next.
      std::string nested(id);
      nested[dash] = '/';
      if (std::optional<DesktopEntry> entry = readEntry(folder + nested, id)) return entry;
    }
  }
  return std::nullopt;
}

std::vector<std::string> typeAndAncestors(std::string_view mimeType) {
  std::vector<std::string> types{std::string(mimeType)};
  for (const std::string &canonical : secondFieldsFor("aliases", mimeType))
    if (std::find(types.begin(), types.end(), canonical) == types.end()) types.push_back(canonical);
  // Breadth first over the parents; the list stays short, and a cycle in the files ends
  // because a type is added only once.
  for (size_t i = 0; i < types.size() && types.size() < 32; ++i)
    for (const std::string &parent : secondFieldsFor("subclasses", types[i]))
      if (std::find(types.begin(), types.end(), parent) == types.end()) types.push_back(parent);
  // Added last, so text/plain applications come after those of any closer type.
  if (mimeType.substr(0, 5) == "text/" && std::find(types.begin(), types.end(), "text/plain") == types.end())
    types.push_back("text/plain");
  return types;
}

// Applications of the type itself come before those of its parents, and one that handles both
// appears once, at its earlier place. Removals count for the type they name, so an application
// removed there can still come in through a parent.
std::vector<DesktopEntry> applicationsFor(std::string_view mimeType) {
  std::vector<DesktopEntry> list;
  for (const std::string &type : typeAndAncestors(mimeType))
    for (DesktopEntry &entry : applicationsForExactType(type)) addUsable(list, std::move(entry), {});
  return list;
}

// Gives the entry that applicationsFor would put first, but stops at the first type with a usable
// application and so reads fewer files.
std::optional<DesktopEntry> defaultApplicationFor(std::string_view mimeType) {
  for (const std::string &type : typeAndAncestors(mimeType)) {
    std::vector<DesktopEntry> list = applicationsForExactType(type);
    if (!list.empty()) return std::move(list.front());
  }
  return std::nullopt;
}

}  // namespace shell32
