/*
 * Makes a uniquely named folder under TMPDIR or /tmp, fills it on request and removes the whole
 * tree in its destructor. A creation call that fails throws through check, while removal passes
 * over errors.
 */
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

int removeEntry(const char *path, const struct stat *, int type, struct FTW *) {
  if (type == FTW_DP || type == FTW_D) rmdir(path);
  else unlink(path);
  return 0;
}

// Emptying a folder takes write and search permission on it, so this pass gives them to the owner
// before anything is removed.
int allowEntry(const char *path, const struct stat *, int type, struct FTW *) {
  if (type == FTW_D || type == FTW_DNR) chmod(path, 0700);
  return 0;
}

void check(bool ok, const std::string &what) {
  if (!ok) throw std::runtime_error("cannot make " + what);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  const char *base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/virurirar-XXXXXX";
  // mkdtemp replaces the X's in place, so afterwards pattern holds the real name.
  check(mkdtemp(pattern.data()) != nullptr, pattern);
  char resolved[4096];
  // Links in the base path are resolved, so that paths built from path_ equal what getcwd reports.
  path_ = realpath(pattern.c_str(), resolved) ? resolved : pattern;
  chmod(path_.c_str(), 0755);  // open to the unprivileged user that some tests become
}

ScratchFolder::~ScratchFolder() {
  nftw(path_.c_str(), allowEntry, 16, FTW_PHYS);
  // FTW_DEPTH visits a folder after its contents, as rmdir takes only empty ones; FTW_PHYS removes
  // links without following them.
  nftw(path_.c_str(), removeEntry, 16, FTW_PHYS | FTW_DEPTH);
}

void ScratchFolder::makeFolder(const std::string &relative, int mode) const {
  check(mkdir((*this / relative).c_str(), mode_t(mode)) == 0, relative);
  // mkdir's mode is cut by the umask (0777 becomes 0755 under 022); chmod sets it exactly.
  chmod((*this / relative).c_str(), mode_t(mode));
}

void ScratchFolder::makeFile(const std::string &relative, const std::string &content, int mode) const {
  int fd = open((*this / relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  check(fd >= 0, relative);
  check(write(fd, content.data(), content.size()) == ssize_t(content.size()), relative);
  close(fd);
  chmod((*this / relative).c_str(), mode_t(mode));
}

void ScratchFolder::makeLink(const std::string &relative, const std::string &target) const {
  check(symlink(target.c_str(), (*this / relative).c_str()) == 0, relative);
}

DriveMapping::DriveMapping(const std::string &value) {
  const char *previous = getenv("VIRURIRAR_DRIVES");
  // Keeps an unset variable apart from an empty one, so the destructor restores either.
  hadValue_ = previous != nullptr;
  if (previous) previous_ = previous;
  setenv("VIRURIRAR_DRIVES", value.c_str(), 1);
}

DriveMapping::~DriveMapping() {
  if (hadValue_) setenv("VIRURIRAR_DRIVES", previous_.c_str(), 1);
  else unsetenv("VIRURIRAR_DRIVES");
}

}  // namespace testing_support
