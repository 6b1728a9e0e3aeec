#include "support/headless_run.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <vector>

extern char **environ;

namespace testing_support {

int runOnHeadlessScreen(const std::string &program, const std::string &script) {
  std::string path = std::string(VIRURIRAR_BINARY_DIR) + "/tests/" + program;
  std::vector<std::string> env = {"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCREEN_SIZE=1024x768",
                                  "VIRURIRAR_SCRIPT=" + script};
  for (char **e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("VIRURIRAR_SCREEN", 0) != 0 && v.rfind("VIRURIRAR_SCRIPT", 0) != 0) env.push_back(v);
  }
  std::vector<char *> envp, argv{path.data(), nullptr};
  for (auto &v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
