#include "shell32/file_trash_folders.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace shell32::fileops {
namespace {

int makeFolders(const std::string &path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

// The folder `name` in `dir`, made 0700 where missing; only a folder of this user's own
// (not a link, nor one another user put there for us to fill) is taken.
Fd ownFolderAt(int dir, const std::string &name) {
  if (mkdirat(dir, name.c_str(), 0700) != 0 && errno != EEXIST) return Fd();
  return existingOwnFolderAt(dir, name);
}

// The path the kernel knows for an open folder; empty when it has none to give.
std::string pathOf(int fd) {
  char self[32];
  snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  std::string path(4096, '\0');
  ssize_t length = readlink(self, path.data(), path.size());
  if (length <= 0 || size_t(length) >= path.size() || path[0] != '/') return "";
  path.resize(size_t(length));
  return path;
}

// The top folder of the file system that holds `dir`: up through ".." while the device
// stays the same. Only search rights are needed on the way.
Fd topFolder(int dir) {
  Fd current(fcntl(dir, F_DUPFD_CLOEXEC, 0));
  struct stat here;
  if (!current.valid() || fstat(current.get(), &here) != 0) return Fd();
  for (int depth = 0; depth < 100000; ++depth) {
    Fd up(openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat above;
    if (!up.valid() || fstat(up.get(), &above) != 0) return Fd();
    if (above.st_dev != here.st_dev || sameEntry(above, here)) return current;
    current = std::move(up);
    here = above;
  }
  return Fd();
}

// $top/.Trash, provided it is a real folder with the sticky bit, so that no user can take
// away or swap another's folder in it.
Fd stickySharedTrash(int top) {
  Fd shared(openat(top, ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!shared.valid() || fstat(shared.get(), &st) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_ISVTX)) return Fd();
  return shared;
}

Fd sharedTrash(int top) {
  Fd shared = stickySharedTrash(top);
  return shared.valid() ? ownFolderAt(shared.get(), std::to_string(getuid())) : Fd();
}

}  // namespace

Fd existingOwnFolderAt(int dir, const std::string &name) {
  Fd folder(openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!folder.valid() || fstat(folder.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return Fd();
  return folder;
}

std::vector<FoundTrash> existingDeviceTrashes(int top) {
  std::vector<FoundTrash> found;
  const std::string uid = std::to_string(getuid());
  if (Fd shared = stickySharedTrash(top); shared.valid()) {
    if (Fd base = existingOwnFolderAt(shared.get(), uid); base.valid()) found.push_back({std::move(base), ".Trash/" + uid});
  }
  if (Fd base = existingOwnFolderAt(top, ".Trash-" + uid); base.valid()) found.push_back({std::move(base), ".Trash-" + uid});
  return found;
}

bool onHomeTrashDevice(int dir, const std::string &homeTrash) {
  struct stat here, home;
  if (fstat(dir, &here) != 0) return true;
  std::string nearest = homeTrash;
  while (stat(nearest.c_str(), &home) != 0) {
    size_t slash = nearest.rfind('/');
    if (slash == std::string::npos || nearest == "/") return true;
    nearest = slash == 0 ? "/" : nearest.substr(0, slash);
  }
  return here.st_dev == home.st_dev;
}

int openHomeTrash(const std::string &homeTrash, TrashFolders &trash) {
  for (const char *part : {"/files", "/info"})
    if (int error = makeFolders(homeTrash + part)) return error;
  trash.files = Fd(open((homeTrash + "/files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  trash.info = Fd(open((homeTrash + "/info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!trash.files.valid() || !trash.info.valid()) return errno;
  trash.path = homeTrash;
  trash.top.clear();
  return 0;
}

bool openDeviceTrash(int dir, TrashFolders &trash) {
  Fd top = topFolder(dir);
  if (!top.valid()) return false;
  Fd base = sharedTrash(top.get());
  if (!base.valid()) base = ownFolderAt(top.get(), ".Trash-" + std::to_string(getuid()));
  if (!base.valid()) return false;
  Fd files = ownFolderAt(base.get(), "files"), info = ownFolderAt(base.get(), "info");
  std::string topPath = pathOf(top.get()), basePath = pathOf(base.get());
  if (!files.valid() || !info.valid() || topPath.empty() || basePath.empty()) return false;
  trash.files = std::move(files);
  trash.info = std::move(info);
  trash.path = basePath;
  trash.top = topPath;
  return true;
}

std::string trashInfoOrigin(const TrashFolders &trash, int dir, const std::string &name, const std::string &path) {
  if (trash.top.empty()) return path;
  std::string folder = pathOf(dir);
  if (folder.empty()) return path;
  std::string full = (folder == "/" ? "" : folder) + "/" + name;
  if (trash.top == "/") return full.substr(1);
  if (full.compare(0, trash.top.size() + 1, trash.top + "/") == 0) return full.substr(trash.top.size() + 1);
  return path;
}

}  // namespace shell32::fileops
