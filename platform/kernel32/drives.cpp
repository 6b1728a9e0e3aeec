/*
 * Builds the map from drive letters to POSIX directories, either from the mount table or from an
 * environment variable, and answers lookups in it. One process-wide state object keeps the
 * finished map and hands it out as a shared, unchanging snapshot, so a caller's copy stays valid
 * while another thread causes a new one to be built. Mapping, unmapping and rescanning only
 * discard the kept map; the next request rebuilds it and adds the process's network drives last.
 * The mount parsing and path matching are free functions that work on their arguments alone.
 */
#include "kernel32/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace kernel32 {
namespace {

// Strips trailing slashes, keeping "/" for the root.
std::string cleanRoot(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

// Matches whole path components: "/srv/data" holds "/srv/data/x" but not "/srv/database". The root
// "/" needs its own test, because it already ends in the slash that the general test looks for
// after the root.
bool isUnder(std::string_view path, std::string_view root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.substr(0, root.size()) == root && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

std::string unescapeMountField(std::string_view field) {
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // An escape needs three octal digits after the backslash. Anything shorter is copied as it
    // stands.
    if (field[i] == '\\' && field.size() - i > 3 &&
        octal(field[i + 1]) && octal(field[i + 2]) && octal(field[i + 3])) {
      // Each digit gives three bits: \040 is 4 << 3 = 32, a blank.
      out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// tmpfs is not in this list, so a mount of that type is judged by its path alone.
bool isKernelFileSystem(std::string_view type) {
  static constexpr std::string_view kernel[] = {
      "proc",     "sysfs",   "cgroup",    "cgroup2",  "devpts",  "devtmpfs",    "mqueue",    "debugfs",
      "tracefs",  "securityfs", "pstore", "bpf",      "configfs", "fusectl",    "hugetlbfs", "autofs",
      "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs"};
  return std::find(std::begin(kernel), std::end(kernel), type) != std::end(kernel);
}

namespace {

bool isSystemMountPoint(std::string_view path) {
  // Removable media appear below /run/media, so this test must come before the one that rules out
  // /run.
  if (isUnder(path, "/run/media")) return false;
  for (std::string_view system : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var/lib/snapd"}) {
    if (isUnder(path, system)) return true;
  }
  return false;
}

// Images and layers of the system itself are no drives of the user.
bool isPseudoFileSystem(std::string_view type) {
  return isKernelFileSystem(type) || type == "squashfs" || type == "overlay";
}

// From what the system has cached: a network mount whose server is gone must not hang
// the drive list, and an automount point is not to be mounted by looking.
bool isDirectory(const std::string &path) {
  struct statx status;
  // A path whose status cannot be had counts as no directory.
  return statx(AT_FDCWD, path.c_str(), AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_TYPE, &status) == 0 &&
         S_ISDIR(status.stx_mode);
}

// Keeps the current map, what it was built from and the network drives of the process. A null
// `drives_` means that the map must be built again.
class DriveMapState {
 public:
  // Locks `mutex_`, which one thread cannot lock twice, so a member that already holds it must not
  // call this.
  std::shared_ptr<const DriveList> get() {
    const char *variable = getenv("VIRURIRAR_DRIVES");
    std::lock_guard lock(mutex_);
    bool fromVariable = variable != nullptr;
    // Rebuilds when nothing is kept, when the variable appeared or vanished, or when its text
    // changed. A variable that is set but empty still replaces the mounts.
    if (!drives_ || fromVariable != fromVariable_ || (fromVariable && variable != variable_)) {
      fromVariable_ = fromVariable;
      variable_ = fromVariable ? variable : "";
      DriveList drives = fromVariable ? parseDriveVariable(variable_) : fromMounts();
      addMappings(drives);
      drives_ = std::make_shared<const DriveList>(std::move(drives));
    }
    return drives_;
  }

  void rescan() {
    std::lock_guard lock(mutex_);
    // A map from the variable does not depend on the mounts, so it is kept.
    if (!fromVariable_) drives_.reset();
  }

  DWORD map(char letter, const std::string &root, const std::string &remoteName) {
    letter = upper(letter);
    if (letter < 'A' || letter > 'Z') return ERROR_BAD_DEVICE;
    std::shared_ptr<const DriveList> drives = get();
    std::lock_guard lock(mutex_);
    if (findDrive(*drives, letter)) return ERROR_ALREADY_ASSIGNED;
    mappings_.push_back({letter, cleanRoot(root), remoteName});
    drives_.reset();
    return ERROR_SUCCESS;
  }

  DWORD unmap(char letter) {
    letter = upper(letter);
    std::lock_guard lock(mutex_);
    // Searches the process's own mappings only, so a letter that comes from a mount or the
    // variable gives ERROR_NOT_CONNECTED.
    auto found = std::find_if(mappings_.begin(), mappings_.end(), [&](const Drive &d) { return d.letter == letter; });
    if (found == mappings_.end()) return ERROR_NOT_CONNECTED;
    mappings_.erase(found);
    drives_.reset();
    return ERROR_SUCCESS;
  }

 private:
  static char upper(char letter) { return letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter; }

  // The process's network drives take the letters that the map leaves free.
  void addMappings(DriveList &drives) const {
    // A mapping gives way when the map itself uses its letter. If E: is mapped and a rescan finds
    // a second mount, that mount becomes E:; the mapping stays stored and returns once the letter
    // is free.
    for (const Drive &mapping : mappings_)
      if (!findDrive(drives, mapping.letter)) drives.push_back(mapping);
    std::sort(drives.begin(), drives.end(), [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
  }

  // Letters follow the sorted mount paths, so they can shift: with /mnt/b as D:, a new mount
  // /media/a takes D: and /mnt/b becomes E:. Mounts beyond Z: get no letter.
  static DriveList fromMounts() {
    DriveList drives{{'C', "/"}};
    char letter = 'D';
    for (const std::string &mount : userDriveMounts(readMountTable())) {
      if (letter > 'Z') break;
      drives.push_back({letter++, mount});
    }
    return drives;
  }

  // Guards all the fields below.
  std::mutex mutex_;
  std::shared_ptr<const DriveList> drives_;
  DriveList mappings_;
  bool fromVariable_ = false;
  std::string variable_;
};

DriveMapState &state() {
  // Built on first use, which C++ guarantees to happen once even with several threads.
  static DriveMapState instance;
  return instance;
}

}  // namespace

std::optional<std::string> readWholeFile(const char *path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[16384];
  // Reads until the end instead of asking for the size, as files in /proc report a size of 0.
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(chunk, size_t(got));
  }
  close(fd);
  return text;
}

std::shared_ptr<const DriveList> currentDrives() { return state().get(); }

void rescanDrives() { state().rescan(); }

DWORD mapNetworkDrive(char letter, const std::string &posixRoot, const std::string &remoteName) {
  return state().map(letter, posixRoot, remoteName);
}
DWORD unmapNetworkDrive(char letter) { return state().unmap(letter); }

// Takes the letter in either case. The result points into `drives` and lives no longer than that
// list.
const Drive *findDrive(const DriveList &drives, char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  for (const Drive &drive : drives) {
    if (drive.letter == letter) return &drive;
  }
  return nullptr;
}

const Drive *driveHolding(const DriveList &drives, std::string_view posixPath, char preferred) {
  const Drive *best = nullptr;
  for (const Drive &drive : drives) {
    if (!isUnder(posixPath, drive.root)) continue;
    // The preferred drive wins at once, even over a longer root: with C=/ and D=/srv/data,
    // /srv/data/x belongs to C: if C is preferred, and to D: if neither is. The letter must be
    // upper case to match.
    if (drive.letter == preferred) return &drive;
    if (!best || drive.root.size() > best->root.size()) best = &drive;
  }
  return best;
}

std::vector<MountEntry> parseMountTable(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string_view fields[4];
    size_t count = 0;
    // Takes source, mount point, type and options, and ignores the rest of the line. Blanks inside
    // a name are written as escapes, so the fields are split first and unescaped afterwards.
    while (count < 4) {
      size_t start = line.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      line.remove_prefix(start);
      size_t stop = line.find_first_of(" \t");
      fields[count++] = line.substr(0, stop);
      line = stop == std::string_view::npos ? std::string_view() : line.substr(stop);
    }
    // A line without a type is skipped. One without options counts as writable.
    if (count < 3) continue;
    bool readOnly = false;
    for (std::string_view options = fields[3]; !options.empty();) {
      size_t comma = options.find(',');
      // Compares whole options, so "errors=remount-ro" does not make a mount read-only.
      if (options.substr(0, comma) == "ro") readOnly = true;
      options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
    }
    mounts.push_back({unescapeMountField(fields[0]), unescapeMountField(fields[1]), unescapeMountField(fields[2]),
                      readOnly});
  }
  return mounts;
}

std::vector<MountEntry> readMountTable() {
  std::optional<std::string> text = readWholeFile("/proc/self/mounts");
  // An unreadable table gives no mounts, which leaves C: as the only drive from the mounts.
  return text ? parseMountTable(*text) : std::vector<MountEntry>();
}

std::vector<std::string> userDriveMounts(const std::vector<MountEntry> &mounts) {
  std::vector<std::string> paths;
  for (const MountEntry &mount : mounts) {
    const std::string &path = mount.mountPoint;
    // The root mount is left out because C: already stands for it.
    if (path.empty() || path[0] != '/' || path == "/") continue;
    if (isSystemMountPoint(path) || isPseudoFileSystem(mount.fileSystem)) continue;
    if (mount.source.rfind("/dev/loop", 0) == 0) continue;  // package images
    // Several mounts on one point still make one drive.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) continue;
    if (!isDirectory(path)) continue;  // files bound into containers
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

DriveList parseDriveVariable(std::string_view value) {
  DriveList drives;
  while (!value.empty()) {
    size_t end = value.find(';');
    std::string_view entry = value.substr(0, end);
    value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    // The shortest entry is "C=/". The path is not checked for existence.
    if (entry.size() < 3 || entry[1] != '=' || entry[2] != '/') continue;
    char letter = entry[0];
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    // The first entry for a letter wins. C: gets no default here, so it exists only if the value
    // names it.
    if (letter < 'A' || letter > 'Z' || findDrive(drives, letter)) continue;
    drives.push_back({letter, cleanRoot(entry.substr(2))});
  }
  std::sort(drives.begin(), drives.end(), [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
  return drives;
}

// With mounts on / and /home, /home/a belongs to /home but /homework to /. The result points into
// `mounts`, and is null when no mount point holds the path.
const MountEntry *mountHolding(const std::vector<MountEntry> &mounts, std::string_view posixPath) {
  const MountEntry *best = nullptr;
  for (const MountEntry &mount : mounts) {
    if (!isUnder(posixPath, mount.mountPoint)) continue;
    // The later of two mounts on the same point hides the earlier one.
    if (!best || mount.mountPoint.size() >= best->mountPoint.size()) best = &mount;
  }
  return best;
}

}  // namespace kernel32
