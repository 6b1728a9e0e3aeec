/*
 * Starts a program with an environment and arguments built from a ProgramRun, waits until it ends
 * and turns its wait status into one number. The short form of the call only fills in a ProgramRun
 * and passes it on. The run's settings enter the environment first, and this process's variables
 * fill in the names still free.
 */
#include "support/headless_run.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <vector>

extern char **environ;

namespace testing_support {
namespace {

// An entry "HOME=/x" gives "HOME"; one without '=' gives itself whole.
std::string variableName(const std::string &entry) { return entry.substr(0, entry.find('=')); }

// The run's own variables, then every other variable of this process.
std::vector<std::string> environmentOf(const ProgramRun &run) {
  std::vector<std::string> env = {"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCREEN_SIZE=" + run.screenSize,
                                  "VIRURIRAR_SCRIPT=" + run.script};
  env.insert(env.end(), run.environment.begin(), run.environment.end());
  for (char **e = environ; *e; ++e) {
    std::string entry = *e, name = variableName(entry);
    bool replaced = false;
    // The search also covers entries already copied, so a name that environ holds twice is taken
    // over once.
    for (const std::string &own : env) replaced = replaced || variableName(own) == name;
    if (!replaced) env.push_back(entry);
  }
  return env;
}

}  // namespace

int runOnHeadlessScreen(const std::string &program, const std::string &script) {
  ProgramRun run;
  run.program = "tests/" + program;
  run.script = script;
  return runOnHeadlessScreen(run);
}

int runOnHeadlessScreen(const ProgramRun &run) {
  // An absolute path is used as it stands, and any other is looked up below the build tree.
  std::string path = run.program[0] == '/' ? run.program : std::string(VIRURIRAR_BINARY_DIR) + "/" + run.program;
  std::vector<std::string> env = environmentOf(run), args = {path};
  args.insert(args.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char *> envp, argv;
  // The pointers lead into the strings of env and args, so neither vector may change until the
  // program is spawned. Both pointer arrays end with a null.
  for (auto &v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!run.workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.workingDirectory.c_str());
  pid_t pid;
  int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number instead of setting errno, and pid holds no child then.
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A program killed by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
