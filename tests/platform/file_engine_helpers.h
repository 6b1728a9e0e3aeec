// Tests of the shell's file engine: a scripted user for its questions, and small readers
// and makers of real entries on scratch folders.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell32/file_engine.h"
#include "support/scratch_folder.h"
// Header-only: the platform's engine is visible to platform tests alone.

namespace testing_support {

// Answers every question as told and remembers what it was asked.
class ScriptedUser : public shell32::fileops::OperationUi {
 public:
  shell32::fileops::Reply replaceReply = shell32::fileops::Reply::Yes;
  shell32::fileops::Reply mergeReply = shell32::fileops::Reply::Yes;
  shell32::fileops::Reply readOnlyReply = shell32::fileops::Reply::Yes;
  shell32::fileops::ErrorReply errorReply = shell32::fileops::ErrorReply::Skip;
  bool totals = false;
  bool recordProgress = true;
  // Called on every progress report; false cancels.
  std::function<bool(std::string_view path, uint64_t done, uint64_t total)> onProgress;

  struct Failure {
    std::string path;
    DWORD error;
  };
  std::vector<Failure> failures;
  std::vector<std::string> replaceQuestions, mergeQuestions, progressPaths;
  struct ReadOnlyQuestion {
    shell32::fileops::ReadOnlyAct act;
    std::string path;
    bool operator==(const ReadOnlyQuestion &) const = default;
  };
  std::vector<ReadOnlyQuestion> readOnlyQuestions;

  bool wantsTotals() const override { return totals; }
  bool progress(std::string_view path, uint64_t done, uint64_t total) override;
  shell32::fileops::Reply replaceFile(std::string_view target, std::string_view source) override;
  shell32::fileops::Reply mergeFolder(std::string_view target) override;
  shell32::fileops::Reply readOnlyFile(shell32::fileops::ReadOnlyAct act, std::string_view path, std::string_view) override;
  shell32::fileops::ErrorReply failed(std::string_view path, DWORD error) override;
};

// A scratch folder on another file system than the default one (the tmpfs /dev/shm);
// null when the machine has none.
std::unique_ptr<ScratchFolder> scratchOnOtherDevice(const ScratchFolder &beside);

// A small tmpfs mounted at `path` for the life of the object, where the machine allows it.
class SmallMount {
 public:
  SmallMount(const std::string &path, const std::string &size);
  ~SmallMount();
  SmallMount(const SmallMount &) = delete;
  SmallMount &operator=(const SmallMount &) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

std::optional<std::string> fileBytes(const std::string &path);
std::optional<struct stat> entryStatus(const std::string &path);
bool exists(const std::string &path);
// The names in a folder, sorted; leftover temporary copies show up here too.
std::vector<std::string> folderNames(const std::string &path);
// A file of `size` bytes whose content depends on `seed`.
std::string patternBytes(size_t size, unsigned seed);

// Definitions.


inline bool ScriptedUser::progress(std::string_view path, uint64_t done, uint64_t total) {
  if (recordProgress) progressPaths.emplace_back(path);
  return !onProgress || onProgress(path, done, total);
}

inline shell32::fileops::Reply ScriptedUser::replaceFile(std::string_view target, std::string_view) {
  replaceQuestions.emplace_back(target);
  return replaceReply;
}

inline shell32::fileops::Reply ScriptedUser::mergeFolder(std::string_view target) {
  mergeQuestions.emplace_back(target);
  return mergeReply;
}

inline shell32::fileops::Reply ScriptedUser::readOnlyFile(shell32::fileops::ReadOnlyAct act, std::string_view path,
                                                          std::string_view) {
  readOnlyQuestions.push_back({act, std::string(path)});
  return readOnlyReply;
}

inline shell32::fileops::ErrorReply ScriptedUser::failed(std::string_view path, DWORD error) {
  failures.push_back({std::string(path), error});
  return errorReply;
}

inline std::unique_ptr<ScratchFolder> scratchOnOtherDevice(const ScratchFolder &beside) {
  struct stat shm, here;
  if (stat("/dev/shm", &shm) != 0 || stat(beside.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev) return nullptr;
  const char *previous = getenv("TMPDIR");
  std::string saved = previous ? previous : "";
  setenv("TMPDIR", "/dev/shm", 1);
  auto folder = std::make_unique<ScratchFolder>();
  if (previous) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  return folder;
}

inline SmallMount::SmallMount(const std::string &path, const std::string &size) : path_(path) {
  mounted_ = mount("none", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) == 0;
}

inline SmallMount::~SmallMount() {
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

inline std::optional<std::string> fileBytes(const std::string &path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, size_t(got));
  close(fd);
  return bytes;
}

inline std::optional<struct stat> entryStatus(const std::string &path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

inline bool exists(const std::string &path) { return entryStatus(path).has_value(); }

inline std::vector<std::string> folderNames(const std::string &path) {
  std::vector<std::string> names;
  DIR *dir = opendir(path.c_str());
  if (!dir) return names;
  while (const dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string patternBytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed * 2654435761u + 1;
  for (char &c : bytes) {
    state = state * 1103515245u + 12345u;
    c = char(state >> 16);
  }
  return bytes;
}

}  // namespace testing_support
