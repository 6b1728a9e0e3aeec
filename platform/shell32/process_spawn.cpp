#include "shell32/process_spawn.h"

#include <errno.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char **environ;

namespace shell32 {

namespace {

// The environment of the child: ours, with the show state for programs of this platform.
std::vector<std::string> childEnvironment(int showCommand) {
  static const char kShowVariable[] = "VIRURIRAR_SHOW_COMMAND=";
  std::vector<std::string> environment;
  for (char **entry = environ; entry && *entry; ++entry)
    if (strncmp(*entry, kShowVariable, sizeof kShowVariable - 1) != 0) environment.emplace_back(*entry);
  environment.push_back(kShowVariable + std::to_string(showCommand));
  return environment;
}

std::vector<char *> pointersOf(std::vector<std::string> &texts) {
  std::vector<char *> pointers;
  for (std::string &text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Waits for the child on a thread of its own, so it never lingers as a zombie, without
// taking SIGCHLD from the rest of the process.
void reapWhenDone(pid_t child) {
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
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  pid_t child = 0;
  int error = posix_spawn(&child, argumentPointers[0], &actions, &attributes, argumentPointers.data(),
                          environmentPointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0) reapWhenDone(child);
  return error;
}

}  // namespace shell32
