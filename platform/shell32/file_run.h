// The state of one run of the file engine: its questions and their "to all" answers, the
// first failure, the progress in bytes, and the first copy of each file with several links.
#pragma once
#include <sys/stat.h>

#include <map>
#include <string>
#include <utility>

#include "shell32/file_engine.h"

namespace shell32::fileops {

// An open file descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd &operator=(Fd &&other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset();

 private:
  int fd_;
};

inline bool sameEntry(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the entry is a file this user may not write (a folder or a link never is).
bool isReadOnlyFile(const struct stat &status);

// The Win32 code the engine reports for an errno value.
DWORD codeOfErrno(int error);

// An entry as the engine reaches it: a name inside an open folder, and its path for the user.
struct Place {
  int dir;
  std::string name;
  std::string path;
  // `dir` is a folder this run made and fills: no name in it is taken but by this run, so
  // a copy need not look for a target first (a name taken meanwhile still fails the copy).
  bool freshFolder = false;
};
// The place of `name` inside the folder `dir` whose path is `folderPath`.
Place placeIn(int dir, const std::string &folderPath, const std::string &name);

class Run {
 public:
  Run(Verb verb, OperationUi &ui, const Options &options) : verb(verb), ui(ui), options(options) {}

  // Reports a failure of `path` and returns the user's choice; Cancel and Stop end the run.
  ErrorReply fail(const std::string &path, DWORD error);
  ErrorReply failErrno(const std::string &path, int error);
  // Runs attempt() -> 0 or a Win32 code until it succeeds or the user stops retrying.
  template <class Attempt>
  bool retrying(const std::string &path, Attempt attempt) {
    for (;;) {
      DWORD code = attempt();
      if (code == 0) return true;
      if (code == ERROR_CANCELLED) return stopByUser();
      if (fail(path, code) != ErrorReply::Retry) return false;
    }
  }
  // Reports progress on `path`; false (the run ends) when the user cancelled.
  bool progress(const std::string &path);
  // `bytes` more were copied of the current file.
  bool advance(const std::string &path, uint64_t bytes);
  Reply askReplace(const std::string &target, const std::string &source);
  Reply askMerge(const std::string &target);
  // Whether `act` may go ahead on the read-only file `path` (asks only for a file the
  // user may not write, listed as `status`).
  bool mayActOnReadOnly(ReadOnlyAct act, const std::string &path, const struct stat &status, const std::string &source = {});
  // A change was made on disk: no status read before it is handed out again.
  void changed();
  bool stopByUser();

  bool stopped() const { return stopped_; }
  Outcome outcome() const;

  const Verb verb;
  OperationUi &ui;
  const Options &options;
  uint64_t totalBytes = 0;
  std::map<std::pair<dev_t, ino_t>, std::string> linkedCopies;  // POSIX path of the first copy
  std::vector<NameMapping> renamed;
  std::string copyBuffer;  // for copies the kernel cannot make by itself, allocated once per run

 private:
  // A question's "to all" answers, remembered for the rest of the run.
  struct Remembered {
    bool yes = false, no = false;
  };
  Reply asked(Remembered &memory, Reply reply);
  bool stopped_ = false, aborted_ = false;
  Remembered replace_, merge_, readOnly_[4];
  DWORD firstError_ = 0;
  uint64_t doneBytes_ = 0;
};

}  // namespace shell32::fileops
