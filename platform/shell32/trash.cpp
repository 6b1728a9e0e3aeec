#include "shell32/trash.h"

#include <dirent.h>

#include "shell32/host_paths.h"
#include "shell32/user_folders.h"

namespace shell32 {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0') return std::nullopt;
    decoded += byte;
    i += 2;
  }
  return decoded;
}

std::string_view lineWithoutReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::string> trashInfoPath(std::string_view text) {
  bool inGroup = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = lineWithoutReturn(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.front() == '[') {
      inGroup = line == "[Trash Info]";
      continue;
    }
    constexpr std::string_view key = "Path=";
    if (!inGroup || line.substr(0, key.size()) != key) continue;
    auto path = percentDecoded(line.substr(key.size()));
    if (!path || path->empty()) return std::nullopt;
    return path;
  }
  return std::nullopt;
}

std::string_view originalName(std::string_view originalPath) {
  while (originalPath.size() > 1 && originalPath.back() == '/') originalPath.remove_suffix(1);
  size_t slash = originalPath.rfind('/');
  return slash == std::string_view::npos || originalPath.size() == 1 ? originalPath
                                                                      : originalPath.substr(slash + 1);
}

std::string trashedFilePath(std::string_view storedName) {
  std::string files = windowsPathOf(trashDirectory() + "/files");
  return files.empty() ? files : joinPath(files, storedName);
}

std::vector<TrashItem> listTrash() {
  std::vector<TrashItem> items;
  std::string files = windowsPathOf(trashDirectory() + "/files");
  if (files.empty()) return items;
  WIN32_FIND_DATAA find;
  HANDLE search = FindFirstFileA(joinPath(files, "*").c_str(), &find);
  if (search == INVALID_HANDLE_VALUE) return items;
  std::string info = trashDirectory() + "/info/";
  do {
    std::string_view name = find.cFileName;
    if (name == "." || name == "..") continue;
    TrashItem item;
    item.storedName = name;
    item.originalPath = trashInfoPath(readFileStart(info + item.storedName + ".trashinfo", 16 * 1024)).value_or(item.storedName);
    item.folder = isFolderEntry(find);
    items.push_back(std::move(item));
  } while (FindNextFileA(search, &find));
  FindClose(search);
  return items;
}

bool trashHasItems() {
  DIR *files = opendir((trashDirectory() + "/files").c_str());
  if (!files) return false;
  bool found = false;
  while (const dirent *entry = readdir(files)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      found = true;
      break;
    }
  }
  closedir(files);
  return found;
}

}  // namespace shell32
