/*
 * Keeps a program running on the headless screen while the test writes its script into a named
 * pipe, line by line. start must come first: it makes the pipe, spawns the program and opens the
 * writing end, which send then uses. dump sends two commands and waits for the second file as a
 * sign that the first is complete. finish closes the pipe, so that the program reads the end of
 * its script, and collects its exit status.
 */
#include "support/live_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/headless_run.h"

extern char **environ;

namespace testing_support {
namespace {

// The '=' stays in the name: "HOME=/x" gives "HOME=".
std::string nameOf(const std::string &entry) { return entry.substr(0, entry.find('=') + 1); }

// A negative pid means no child is left to wait for. It must not reach waitpid, where -1 stands
// for any child of this process.
int waitForExit(int pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool LiveSession::start(const std::string &startPath) {
  // A program that ends early must not take the test with it.
  signal(SIGPIPE, SIG_IGN);
  std::string pipe = files_ / "live.script";
  // mkfifo fails when the path exists, so a second start on the same object returns false.
  if (mkfifo(pipe.c_str(), 0600) != 0) return false;
  std::string home = session_.scratch / "c/home";
  std::vector<std::string> env = {"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCREEN_SIZE=1024x768",
                                  "VIRURIRAR_SCRIPT=" + pipe, "VIRURIRAR_DRIVES=" + session_.drives,
                                  "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                  "XDG_DATA_HOME=" + home + "/.local/share"};
  env.insert(env.end(), session_.environment.begin(), session_.environment.end());
  // Only the session's own entries, those before this count, are compared with the inherited ones.
  size_t own = env.size();
  for (char **e = environ; *e; ++e) {
    bool replaced = false;
    for (size_t i = 0; i < own && !replaced; ++i) replaced = nameOf(env[i]) == nameOf(*e);
    if (!replaced) env.push_back(*e);
  }
  std::string program = std::string(VIRURIRAR_BINARY_DIR) + "/virurirar";
  std::string start = startPath;
  std::vector<char *> argv{program.data()}, envp;
  if (!start.empty()) argv.push_back(start.data());
  argv.push_back(nullptr);
  for (std::string &v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
  // Stored before the open below, so finish can still wait for the program if that open fails.
  pid_ = pid;
  // Blocks until the program opens its end of the pipe.
  script_ = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
  return script_ >= 0;
}

void LiveSession::send(const std::string &line) {
  std::string text = line + "\n";
  // After a failed or short write the pipe is closed and script_ becomes -1, so later sends do
  // nothing.
  if (script_ >= 0 && write(script_, text.data(), text.size()) != ssize_t(text.size())) {
    close(script_);
    script_ = -1;
  }
}

WindowDump LiveSession::dump() {
  std::string path = files_ / ("live-" + std::to_string(dumps_++) + ".dump");
  std::string done = path + ".done";
  // The screen reads a line only once the previous command ran: when the second dump
  // exists, the first one is whole.
  send("dump " + path);
  send("dump " + done);
  // Polls up to 3000 times with pauses of 10 ms, about 30 seconds in all.
  for (int i = 0; i < 3000 && access(done.c_str(), F_OK) != 0; ++i) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the program runs. Once it has ended, this call uses up
    // its exit status, so pid_ is cleared and a later finish returns -1.
    if (pid_ < 0 || waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WindowDump(readFile(path));
}

// Can be called again, as the destructor does: both members are -1 by then, and the second call
// returns -1 without waiting.
int LiveSession::finish() {
  if (script_ >= 0) close(script_);
  script_ = -1;
  int status = waitForExit(pid_);
  pid_ = -1;
  return status;
}

}  // namespace testing_support
