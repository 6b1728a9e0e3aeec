/*
 * Starts programs with posix_spawn in two ways. spawnProgram returns at once and leaves the
 * child's end to a detached thread, while runToCompletion reads the child's output through a pipe
 * until it closes and then collects the exit status. Both turn copied strings into null-terminated
 * pointer arrays with pointersOf and close descriptors from 3 up in the child. posix_spawn does
 * not search PATH, so argv[0] must already be a path to the program.
 */
#include "shell32/process_spawn.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

extern char **environ;

namespace shell32 {

namespace {

// The environment of the child: ours, with the show state for programs of this platform.
std::vector<std::string> childEnvironment(int showCommand) {
  static const char kShowVariable[] = "VIRURIRAR_SHOW_COMMAND=";
  std::vector<std::string> environment;
  // An inherited value is left out, or the child would see the variable twice and might read the
  // old one.
  for (char **entry = environ; entry && *entry; ++entry)
    if (strncmp(*entry, kShowVariable, sizeof kShowVariable - 1) != 0) environment.emplace_back(*entry);
  environment.push_back(kShowVariable + std::to_string(showCommand));
  return environment;
}

// The pointers lead into `texts`, which must stay alive and unchanged until the spawn call
// returns.
std::vector<char *> pointersOf(std::vector<std::string> &texts) {
  std::vector<char *> pointers;
  for (std::string &text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Waits for the child on a thread of its own, so it never lingers as a zombie, without
// taking SIGCHLD from the rest of the process.
void reapWhenDone(pid_t child) {
  // `child` is captured by value because this function returns before the thread is done.
  std::thread([child] {
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

int spawnProgram(const std::vector<std::string> &argv, const std::string &directory, int showCommand) {
  if (argv.empty() || argv[0].empty()) return ENOENT;
  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = childEnvironment(showCommand);
  std::vector<char *> argumentPointers = pointersOf(arguments);
  std::vector<char *> environmentPointers = pointersOf(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with default signal handling and its own process group, so a
  // Ctrl+C in our terminal does not reach it.
  sigset_t defaults;
  sigfillset(&defaults);
  sigset_t none;
  sigemptyset(&none);
  // Ignored and blocked signals would otherwise carry over into the new program.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  // posix_spawn heeds the attributes set above only when their flags are named here. Group 0 means
  // a new group with the child's own pid.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  pid_t child = 0;
  int error = posix_spawn(&child, argumentPointers[0], &actions, &attributes, argumentPointers.data(),
                          environmentPointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0) reapWhenDone(child);
  return error;
}

int runToCompletion(const std::vector<std::string> &argv, std::string &output, size_t limit, int *startError) {
  output.clear();
  if (startError) *startError = 0;
  int pipeEnds[2];
  // argv is tested first, so an empty one opens no pipe that would need closing.
  if (argv.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
    if (startError) *startError = argv.empty() ? ENOENT : errno;
    return -1;
  }
  std::vector<std::string> arguments = argv;
  std::vector<char *> argumentPointers = pointersOf(arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  // File actions run in the order added, so this must follow the dup2 calls, which still need the
  // pipe's descriptor.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t child = 0;
  int error = posix_spawn(&child, argumentPointers[0], &actions, nullptr, argumentPointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must be closed, or the read loop would never see the end of the
  // output.
  close(pipeEnds[1]);
  if (error != 0) {
    close(pipeEnds[0]);
    if (startError) *startError = error;
    return -1;
  }
  char chunk[4096];
  while (true) {
    ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // Reading goes on past the limit so the child does not block on a full pipe. With a limit of
    // 5000 and two full chunks, the second adds 904 bytes.
    if (output.size() < limit) output.append(chunk, std::min(size_t(got), limit - output.size()));
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal also gives -1, but *startError is then still 0, which tells it from
  // a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace shell32
