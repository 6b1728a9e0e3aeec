// A terminating signal (SIGTERM) ends a program on an X display (a virtual one, Xvfb)
// promptly and normally, whenever it comes, at rest or during the start: the program is
// asked to end its session as Windows asks at log-off, and its windows are closed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string variableName(const std::string &entry) { return entry.substr(0, entry.find('=')); }

// Starts a program with this process's environment, `own` NAME=value entries replacing
// its values of NAME; `outputFd`, when not -1, becomes the program's descriptor 3.
pid_t start(const std::vector<std::string> &arguments, const std::vector<std::string> &own, int outputFd = -1) {
  std::vector<std::string> env = own;
  for (char **e = environ; *e; ++e) {
    bool replaced = false;
    for (const std::string &o : own) replaced = replaced || variableName(o) == variableName(*e);
    if (!replaced) env.push_back(*e);
  }
  std::vector<std::string> args = arguments;
  std::vector<char *> argv, envp;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string &v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, 3);
  pid_t pid = -1;
  int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}

// The exit status of `pid` once it ended, waiting at most `limit`; -1 while it still runs.
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
  Clock::time_point end = Clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void endAtOnce(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Context switches of all of the process's threads and the processor time it used: both
// stop growing when it is at rest.
long activity(pid_t pid) {
  std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream stat(proc + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return -1;
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long total = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) total += std::stol(field);  // utime, stime
  DIR *dir = opendir((proc + "/task").c_str());
  if (!dir) return -1;
  while (dirent *entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(proc + "/task/" + entry->d_name + "/status");
    while (std::getline(in, line))
      if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
  }
  closedir(dir);
  return total;
}

// Whether the process has a handler of SIGTERM installed (bit 15 of its caught signals).
bool catchesTerminate(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

bool waitUntilCatching(pid_t pid) {
  for (int i = 0; i < 2000; ++i) {
    if (catchesTerminate(pid)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

bool waitUntilAtRest(pid_t pid) {
  long last = -2;
  int quiet = 0;
  for (int i = 0; i < 150 && quiet < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    long now = activity(pid);
    if (now < 0) return false;
    quiet = now == last ? quiet + 1 : 0;
    last = now;
  }
  return quiet == 2;
}

// A virtual X server on a display of its own choosing, for the test's life.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (access(xvfb, X_OK) != 0 || pipe(fds) != 0) return;
    server_ = start({xvfb, "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;  // written once it listens
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  const std::string &name() const { return name_; }
  static constexpr const char *xvfb = "/usr/bin/Xvfb";

 private:
  pid_t server_ = -1;
  std::string name_;
};

TEST(TerminatingSignals, EndTheProgramOnAnXDisplayPromptlyAndNormally) {
  VirtualDisplay display;
  if (access(VirtualDisplay::xvfb, X_OK) != 0) GTEST_SKIP() << "needs " << VirtualDisplay::xvfb;
  ASSERT_FALSE(display.name().empty()) << "the X server did not start";
  testing_support::ScratchFolder files;
  files.makeFolder("home");
  files.makeFolder("folder");
  for (int i = 0; i < 20; ++i) files.makeFile("folder/file" + std::to_string(i) + ".txt", "text");
  std::vector<std::string> env = {"DISPLAY=" + display.name(), "VIRURIRAR_SCREEN=sdl", "VIRURIRAR_SCALE=1",
                                  "HOME=" + files.path() + "/home", "VIRURIRAR_DRIVES=C=" + files.path()};
  const std::string bin = VIRURIRAR_BINARY_DIR;
  struct Program {
    const char *name;
    std::vector<std::string> command;
  };
  const Program programs[] = {
      {"gallery", {bin + "/tests/gallery"}},
      {"virurirar", {bin + "/virurirar", "C:\\folder"}},
  };
  std::random_device seedSource;
  unsigned seed = seedSource();
  std::mt19937 random(seed);
  // At rest, or at any moment of the start from the program's handler being in place on.
  std::uniform_int_distribution<int> moment(0, 40), duringStart(0, 300);
  for (const Program &program : programs) {
    for (int run = 0; run < 50; ++run) {
      bool atRest = run % 2 == 0;
      SCOPED_TRACE(std::string(program.name) + ", run " + std::to_string(run) + (atRest ? " at rest" : " in the start") +
                   ", seed " + std::to_string(seed));
      pid_t pid = start(program.command, env);
      ASSERT_GT(pid, 0);
      if (!waitUntilCatching(pid) || (atRest && !waitUntilAtRest(pid))) {
        endAtOnce(pid);
        FAIL() << "the program ended, never took SIGTERM or never came to rest";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(atRest ? moment(random) : duringStart(random)));
      kill(pid, SIGTERM);
      // A missed signal leaves a program at rest asleep for good; the limit leaves room for a
      // sanitizer build on a busy machine to close its windows.
      int status = waitFor(pid, std::chrono::seconds(5));
      if (status == -1) {
        endAtOnce(pid);
        FAIL() << "still running five seconds after SIGTERM";
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended with status " << status;
    }
  }
}

}  // namespace
