// FindFirstFileA / FindNextFileA / FindClose over getdents64 and statx relative to the
// directory, so that no entry's path is resolved again.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/handles.h"
#include "kernel32/paths.h"
#include "kernel32/recent_entry.h"
#include "kernel32/spelled_names.h"
#include "kernel32/wildcards.h"

namespace kernel32 {
namespace {

// The record layout getdents64 writes, so fields and order must stay as the kernel has them.
// Records vary in length: d_reclen leads to the next one.
struct linux_dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

constexpr unsigned statusFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT;

bool statusAt(int directory, const char *name, struct statx &status) {
  return statx(directory, name, statusFlags, statusMask, &status) == 0;
}

// Follows the link, unlike statusAt(). A link that leads nowhere fails here and counts as not a
// directory.
bool linkLeadsToDirectory(int directory, const char *name) {
  struct statx target;
  return statx(directory, name, AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_TYPE, &target) == 0 &&
         S_ISDIR(target.stx_mode);
}

// Status of an entry that cannot be asked (a folder that may be listed but not searched):
// what the directory listing itself tells.
struct statx statusFromType(unsigned char type) {
  struct statx status {};
  // Types other than folder and link, DT_UNKNOWN included, are reported as regular files.
  status.stx_mode = type == DT_DIR ? S_IFDIR : type == DT_LNK ? S_IFLNK : S_IFREG;
  // With every write bit set, userMayWrite() says yes whichever class the user falls in, so an
  // entry that can't be asked isn't shown as read-only.
  status.stx_mode |= 0777;
  status.stx_mask = STATX_TYPE | STATX_MODE;
  return status;
}

// Owns the directory descriptor and closes it when the last reference goes. A descriptor of -1
// marks the search of one named entry, which has nothing left to list.
class FindSearch : public KernelObject {
 public:
  static const HandleKind handleKind;

  FindSearch(int directory, std::string folder, FindPattern pattern, bool listDots)
      : KernelObject(handleKind),
        directory_(directory),
        folder_(std::move(folder)),
        pattern_(std::move(pattern)),
        dotsLeft_(listDots ? 2 : 0) {}
  ~FindSearch() override {
    if (directory_ >= 0) close(directory_);
  }

  // The next matching entry (a search of one named entry has none after it); false with ERROR_NO_MORE_FILES (or the read's error) at the end.
  bool next(WIN32_FIND_DATAA &data) {
    // The dot entries are made up here, so they come first whatever order the directory has. The
    // count drops before the match is tested, so each is tried once: 2 is ".", 1 is "..".
    while (dotsLeft_ > 0) {
      const char *name = dotsLeft_-- == 2 ? "." : "..";
      if (pattern_.matches(name) && report(name, name, DT_DIR, data)) return true;
    }
    for (;;) {
      if (position_ >= filled_ && !refill()) return false;
      auto *entry = reinterpret_cast<linux_dirent64 *>(buffer_.data() + position_);
      // Moves on before any test below, so a skipped entry is not met again.
      position_ += entry->d_reclen;
      const char *name = entry->d_name;
      // The listing's own dot entries are dropped, as the loop above has dealt with them.
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      if (!needsWin32Spelling(name)) {
        if (pattern_.matches(name) && report(name, name, entry->d_type, data)) return true;
        continue;
      }
      // The pattern and the caller see the Win32 spelling, while report() still needs the stored
      // name to find the entry on disk.
      std::string spelled = win32NameOf(name);
      if (pattern_.matches(spelled) && report(name, spelled, entry->d_type, data)) return true;
    }
  }

 private:
  bool refill() {
    if (directory_ < 0) return failWith(ERROR_NO_MORE_FILES);
    // Allocated at the first read, so a search of one named entry never pays for the 64 KiB.
    if (buffer_.empty()) buffer_.resize(64 * 1024);
    long got = syscall(SYS_getdents64, directory_, buffer_.data(), buffer_.size());
    if (got <= 0) {
      SetLastError(got == 0 ? ERROR_NO_MORE_FILES : win32ErrorFromErrno(errno));
      return false;
    }
    filled_ = size_t(got);
    position_ = 0;
    return true;
  }

  // False when the entry vanished since the listing. `spelled` is the name in Win32.
  bool report(const char *name, std::string_view spelled, unsigned char type, WIN32_FIND_DATAA &data) {
    struct statx status;
    if (statusAt(directory_, name, status)) {
      // Lets a CreateFileA of this entry soon afterwards take the status through
      // takeReportedEntry() and skip its own lookup.
      rememberReportedEntry(folder_, name, status);
    } else {
      // Only a vanished entry is left out. After any other error it is still reported, from the
      // type in the listing.
      if (errno == ENOENT) return false;
      status = statusFromType(type);
    }
    bool toDirectory = S_ISLNK(status.stx_mode) && linkLeadsToDirectory(directory_, name);
    fillFindData(status, spelled, toDirectory, data);
    return true;
  }

  int directory_;
  std::string folder_;  // the POSIX path of the folder listed
  FindPattern pattern_;
  int dotsLeft_;
  std::vector<char> buffer_;
  size_t position_ = 0;
  size_t filled_ = 0;
};

const HandleKind FindSearch::handleKind = {"find", false};

// A pattern without wildcards names one entry: its find data, with the name as stored.
HANDLE findOne(HostPath &path, WIN32_FIND_DATAA *data) {
  struct statx status;
  DWORD code = onExistingPath(path, [&](const char *posix) {
    return statx(AT_FDCWD, posix, statusFlags, statusMask, &status) == 0 ? 0 : errno;
  });
  if (code != ERROR_SUCCESS) {
    SetLastError(code);
    return INVALID_HANDLE_VALUE;
  }
  // Without a slash rfind() gives npos, and adding 1 wraps to 0, so the whole path is the name.
  std::string name = win32NameOf(std::string_view(path.posix).substr(path.posix.rfind('/') + 1));
  bool toDirectory = false;
  if (S_ISLNK(status.stx_mode)) {
    struct statx target;
    toDirectory = statx(AT_FDCWD, path.posix.c_str(), AT_STATX_DONT_SYNC, STATX_TYPE, &target) == 0 &&
                  S_ISDIR(target.stx_mode);
  }
  fillFindData(status, name, toDirectory, *data);
  // No descriptor and no dot entries: the first FindNextFileA on this handle ends with
  // ERROR_NO_MORE_FILES.
  HANDLE handle = insertHandle(std::make_unique<FindSearch>(-1, std::string(), FindPattern(""), false));
  return handle ? handle : INVALID_HANDLE_VALUE;
}

}  // namespace
}  // namespace kernel32

extern "C" {

HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  using namespace kernel32;
  if (!lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Once per search is enough to keep the read-only attributes right without asking the system
  // again for each entry.
  noticeIdentityChange();
  HostPath path;
  DWORD code = translatePath(lpFileName, path, AllowWildcards);
  // Neither form leaves a last name to search for.
  if (code == ERROR_SUCCESS && (path.isDriveRoot() || path.trailingSeparator)) code = ERROR_FILE_NOT_FOUND;
  if (code != ERROR_SUCCESS) {
    SetLastError(code);
    return INVALID_HANDLE_VALUE;
  }
  std::string pattern(path.lastName());
  if (!hasWildcards(pattern)) return findOne(path, lpFindFileData);

  HostPath folder = parentOf(path);
  int directory = -1;
  code = onExistingPath(folder, [&](const char *posix) {
    directory = open(posix, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return directory >= 0 ? 0 : errno;
  });
  // A missing folder is reported as a missing path. ERROR_FILE_NOT_FOUND is kept for a folder that
  // exists but holds no match, as set further down.
  if (code == ERROR_FILE_NOT_FOUND) code = ERROR_PATH_NOT_FOUND;
  if (code != ERROR_SUCCESS) {
    SetLastError(code);
    return INVALID_HANDLE_VALUE;
  }
  // From here the search owns `directory`, so the early return below closes it too. A drive root
  // lists no dot entries.
  auto search = std::make_unique<FindSearch>(directory, folder.posix, FindPattern(pattern), !folder.isDriveRoot());
  // The first match is found before a handle is made, so a search without results leaves nothing
  // for the caller to close.
  if (!search->next(*lpFindFileData)) {
    if (GetLastError() == ERROR_NO_MORE_FILES) SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = insertHandle(std::move(search));
  return handle ? handle : INVALID_HANDLE_VALUE;
}

BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  using namespace kernel32;
  std::shared_ptr<FindSearch> search = lookupHandleAs<FindSearch>(hFindFile);
  if (!search) return FALSE;
  if (!lpFindFileData) return failWith(ERROR_INVALID_PARAMETER);
  // next() moves the read position without a lock, so two threads must not step the same handle at
  // once.
  return search->next(*lpFindFileData);
}

// A FindNextFileA still running on another thread holds its own reference, so the directory stays
// open until that call returns.
BOOL WINAPI FindClose(HANDLE hFindFile) { return kernel32::closeHandleOfKind(hFindFile, kernel32::FindSearch::handleKind); }

}
