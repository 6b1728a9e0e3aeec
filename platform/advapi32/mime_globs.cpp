/*
 * Builds a table from file extensions to MIME types out of the glob files of the shared MIME
 * database. The first request for the table walks the data directories, the user's before the
 * system's, reads each file whole and parses it line by line; later requests get the same table
 * without reading again. Entries are added without overwriting, so the order of directories and
 * lines matters.
 */
#include "advapi32/mime_globs.h"

#include <stdlib.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace advapi32 {
namespace {

// Empty fields are kept, so "a::b" gives three. The views point into `line`, whose text must
// outlive them.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    size_t end = line.find(':', start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void addLine(std::string_view line, ExtensionTable &table) {
  if (line.empty() || line[0] == '#') return;
  std::vector<std::string_view> fields = splitFields(line);
  // globs2 lines start with a numeric weight; legacy lines with the type.
  bool weighted = fields.size() >= 3 && !fields[0].empty() &&
                  fields[0].find_first_not_of("0123456789") == std::string_view::npos;
  // Both "50:text/plain:*.txt" and "text/plain:*.txt" pass; fields after the glob of a weighted
  // line are ignored.
  if (!weighted && fields.size() != 2) return;
  std::string_view type = fields[weighted ? 1 : 0], glob = fields[weighted ? 2 : 1];
  // Only plain suffix globs fit the table; the key keeps its dot, so "*.TAR.GZ" is stored as
  // ".tar.gz".
  if (type.empty() || glob.size() < 3 || glob.substr(0, 2) != "*.") return;
  std::string_view extension = glob.substr(1);
  if (extension.find_first_of("*?[]\\") != std::string_view::npos) return;
  table.emplace(lowerAscii(extension), std::string(type));
}

std::vector<std::string> mimeDirectories() {
  std::vector<std::string> directories;
  const char *dataHome = getenv("XDG_DATA_HOME");
  const char *home = getenv("HOME");
  if (dataHome && *dataHome)
    directories.push_back(dataHome);
  else if (home && *home)
    directories.push_back(std::string(home) + "/.local/share");
  const char *dataDirs = getenv("XDG_DATA_DIRS");
  std::string_view dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  for (std::string_view dir : splitFields(dirs))
    if (!dir.empty()) directories.emplace_back(dir);
  for (std::string &dir : directories) dir += "/mime/";
  return directories;
}

bool addFile(const std::string &path, ExtensionTable &table) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::stringstream text;
  text << file.rdbuf();
  addGlobs(text.str(), table);
  return true;
}

}  // namespace

void addGlobs(std::string_view text, ExtensionTable &table) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    addLine(text.substr(0, end), table);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

const ExtensionTable &knownExtensions() {
  static ExtensionTable table;
  static std::once_flag once;
  std::call_once(once, [] {
    // The legacy file is read only where globs2 cannot be opened, so one directory never
    // contributes both.
    for (const std::string &dir : mimeDirectories())
      if (!addFile(dir + "globs2", table)) addFile(dir + "globs", table);
  });
  return table;
}

}  // namespace advapi32
