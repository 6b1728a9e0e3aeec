// `make run`'s starter script: without a display it says how to run instead of showing
// nothing; the headless screen chosen on purpose still runs the program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

// status is the starter's exit code, or -1 when it could not be spawned or did not exit by itself,
// as when a signal ended it.
struct Outcome {
  int status;
  std::string errors;
};

// scripts/run on this build with exactly the given environment (plus PATH and HOME).
Outcome runStarter(std::vector<std::string> environment, const std::string &errorsPath) {
  std::string script = std::string(VIRURIRAR_FIXTURES) + "/../../scripts/run";
  std::string build = VIRURIRAR_BINARY_DIR;
  std::string bash = "/bin/bash";
  // Nothing else is inherited, so a DISPLAY set where the tests run does not reach the script and
  // the case without a display stays one.
  for (const char *name : {"PATH", "HOME"})
    if (const char *value = getenv(name)) environment.push_back(std::string(name) + "=" + value);
  std::vector<char *> argv{bash.data(), script.data(), build.data(), nullptr};
  std::vector<char *> envp;
  // The pointers lead into the strings of environment, so they are taken only after its last
  // push_back, which could move them.
  for (std::string &entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC matters as one path serves several runs: without it, text of a longer earlier run
  // could remain behind a shorter one.
  posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child;
  int spawned = posix_spawn(&child, bash.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-1, {}};
  int status = 0;
  waitpid(child, &status, 0);
  // Read only after waitpid, when the starter has written all its messages.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errorsPath)};
}

TEST(RunCommand, WithoutADisplayItSaysHowToRunAndFails) {
  ScratchFolder scratch;
  for (std::vector<std::string> environment : {std::vector<std::string>{}, std::vector<std::string>{"VIRURIRAR_SCREEN=sdl"}}) {
    Outcome outcome = runStarter(environment, scratch / "errors");
    // A failed spawn, -1 with empty errors, passes here but not the message checks below.
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.errors.find("no display"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("VIRURIRAR_SCREEN=headless VIRURIRAR_SCRIPT="), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("xvfb-run"), std::string::npos) << outcome.errors;
  }
}

TEST(RunCommand, TheHeadlessScreenChosenOnPurposeRunsTheProgram) {
  ScratchFolder scratch;
  scratch.makeFile("script", "dump " + (scratch / "tree") + "\n");
  Outcome outcome = runStarter({"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCRIPT=" + (scratch / "script")}, scratch / "errors");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  std::string tree = readFile(scratch / "tree");
  // The exit code alone would not show that the script's dump was carried out.
  EXPECT_NE(tree.find("[visible]"), std::string::npos) << tree;
}

}  // namespace
