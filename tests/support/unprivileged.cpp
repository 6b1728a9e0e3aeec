/*
 * Forks a child that gives up root, runs the checks and sends their answer through a pipe, so the
 * caller keeps its own rights.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string runUnprivileged(const std::function<std::string()> &checks) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(channel[0]);
    constexpr uid_t nobody = 65534;
    // The user id goes last, because changing the groups needs root; a process that is not root
    // runs as it is.
    bool dropped = geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0);
    std::string result = dropped ? checks() : "cannot drop privileges";
    ssize_t written = write(channel[1], result.data(), result.size());
    // _exit skips exit handlers and static destructors inherited from the test process.
    _exit(written == ssize_t(result.size()) ? 0 : 1);
  }
  // While the parent held this end open, read would never report the end of the data.
  close(channel[1]);
  std::string result;
  char chunk[512];
  for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) result.append(chunk, size_t(got));
  close(channel[0]);
  int status = 0;
  // Waiting comes after reading, since a child with an answer larger than the pipe's buffer blocks
  // until it is read.
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child failed)";
  return result;
}

}  // namespace testing_support
