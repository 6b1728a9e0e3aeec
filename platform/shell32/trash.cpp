#include "shell32/trash.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <utility>

#include "kernel32/drives.h"
#include "shell32/file_trash_folders.h"
#include "shell32/host_paths.h"
#include "shell32/trash_mounts.h"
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

std::string trashRoot(std::string_view trashFolder) {
  return trashFolder.empty() ? trashDirectory() : std::string(trashFolder);
}

using fileops::Fd;

// A trash folder as listed: its files/ and info/ (either may be missing), its path (empty
// for the home trash) and the top folder that relative Path= lines start from.
struct TrashFolder {
  int files = -1, info = -1;
  std::string path, top;
};

// The start of an info file; a link, or anything but a plain file, tells nothing.
std::string infoText(int info, const std::string &storedName) {
  if (info < 0) return {};
  Fd file(openat(info, (storedName + ".trashinfo").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!file.valid() || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::string text(16 * 1024, '\0');
  ssize_t got = read(file.get(), text.data(), text.size());
  text.resize(got > 0 ? size_t(got) : 0);
  return text;
}

bool climbsOut(std::string_view relative) {
  while (!relative.empty()) {
    size_t slash = relative.find('/');
    if (relative.substr(0, slash) == "..") return true;
    relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
  }
  return false;
}

// Where an entry came from. In a file system's own trash a relative Path= starts at the top
// of that file system; one that climbs out of it with ".." is no place to restore to.
std::optional<std::string> originOf(const TrashFolder &trash, std::string_view text) {
  std::optional<std::string> path = trashInfoPath(text);
  if (!path || trash.top.empty() || (*path)[0] == '/') return path;
  if (climbsOut(*path)) return std::nullopt;
  return (trash.top == "/" ? "" : trash.top) + "/" + *path;
}

bool isFolder(int files, const dirent &entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat st;
  return fstatat(files, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// Calls `visit` with each entry of the folder `folder` until it returns false.
void forEachEntry(int folder, const std::function<bool(const dirent &)> &visit) {
  int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  DIR *dir = fdopendir(copy);
  if (!dir) {
    close(copy);
    return;
  }
  while (const dirent *entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != ".." && !visit(*entry)) break;
  }
  closedir(dir);
}

void listTrashFolder(const TrashFolder &trash, std::vector<TrashItem> &items) {
  forEachEntry(trash.files, [&](const dirent &entry) {
    TrashItem item;
    item.storedName = entry.d_name;
    item.originalPath = originOf(trash, infoText(trash.info, item.storedName)).value_or(item.storedName);
    item.folder = isFolder(trash.files, entry);
    item.trashFolder = trash.path;
    items.push_back(std::move(item));
    return true;
  });
}

bool hasEntries(int folder) {
  bool found = false;
  forEachEntry(folder, [&](const dirent &) {
    found = true;
    return false;
  });
  return found;
}

// Calls `visit` with the home trash, then with the trash folders of the other mounted file
// systems that a drive holds, until it returns false. A folder reached twice (a file system
// mounted at two places) is visited once; one that cannot be read is passed over.
void forEachTrash(const std::function<bool(const TrashFolder &)> &visit) {
  std::set<std::pair<dev_t, ino_t>> seen;
  auto visitFolder = [&](const Fd &base, TrashFolder trash, const Fd &files, const Fd &info) {
    struct stat st;
    if (!files.valid() || fstat(base.get(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) return true;
    trash.files = files.get();
    trash.info = info.valid() ? info.get() : -1;
    return visit(trash);
  };
  const std::string home = trashDirectory();
  Fd homeBase(open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  Fd homeFiles(open((home + "/files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  Fd homeInfo(open((home + "/info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (homeBase.valid() && !visitFolder(homeBase, TrashFolder(), homeFiles, homeInfo)) return;
  std::optional<std::string> mountinfo = kernel32::readWholeFile("/proc/self/mountinfo");
  if (!mountinfo) return;
  for (const std::string &top : trashMountPoints(*mountinfo)) {
    Fd topFolder(open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!topFolder.valid()) continue;
    for (const fileops::FoundTrash &found : fileops::existingDeviceTrashes(topFolder.get())) {
      Fd files = fileops::existingOwnFolderAt(found.folder.get(), "files");
      Fd info = fileops::existingOwnFolderAt(found.folder.get(), "info");
      TrashFolder trash;
      trash.path = (top == "/" ? "" : top) + "/" + found.name;
      trash.top = top;
      if (windowsPathOf(trash.path).empty()) continue;  // no drive reaches it to restore or delete
      if (!visitFolder(found.folder, std::move(trash), files, info)) return;
    }
  }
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

std::string trashedFilePath(std::string_view trashFolder, std::string_view storedName) {
  std::string files = windowsPathOf(trashRoot(trashFolder) + "/files");
  return files.empty() ? files : joinPath(files, storedName);
}

std::string trashInfoFile(std::string_view trashFolder, std::string_view storedName) {
  return trashRoot(trashFolder) + "/info/" + std::string(storedName) + ".trashinfo";
}

std::vector<TrashItem> listTrash() {
  std::vector<TrashItem> items;
  forEachTrash([&](const TrashFolder &trash) {
    listTrashFolder(trash, items);
    return true;
  });
  return items;
}

bool trashHasItems() {
  bool found = false;
  forEachTrash([&](const TrashFolder &trash) {
    found = hasEntries(trash.files);
    return !found;
  });
  return found;
}

}  // namespace shell32
