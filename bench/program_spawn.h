// Starting another program from a benchmark of the whole program (the X server, the program).
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

extern char **environ;

namespace bench {

// Starts a program with this environment, NAME=value entries of `extraEnvironment`
// replacing this process's values of NAME; -1 if it could not be started.
inline pid_t spawnProgram(const std::vector<std::string> &arguments, const std::vector<std::string> &extraEnvironment) {
  std::vector<char *> argv, envp;
  for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  for (char **e = environ; *e; ++e) {
    std::string_view entry = *e;
    bool replaced = false;
    for (const std::string &extra : extraEnvironment)
      replaced = replaced || entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
    if (!replaced) envp.push_back(*e);
  }
  for (const std::string &e : extraEnvironment) envp.push_back(const_cast<char *>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

}  // namespace bench
