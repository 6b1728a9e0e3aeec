// Runs a program of the build on the headless screen under a script, as the e2e-style
// tests do, and reads back what it wrote.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

// Starts tests/<program> of the build with VIRURIRAR_SCRIPT=script on a 1024x768 headless
// screen and the rest of this process's environment; waits for it. Returns its exit
// status, or -1 when it could not start or did not end normally.
int runOnHeadlessScreen(const std::string &program, const std::string &script);

// One run of a program of the build with its own arguments, environment and directory.
struct ProgramRun {
  std::string program;  // below the build tree: "virurirar", "tests/gallery"; or an absolute path
  std::string script;
  std::vector<std::string> arguments;
  // NAME=value entries that replace this process's value of NAME (or add it).
  std::vector<std::string> environment;
  std::string workingDirectory;  // empty: this process's
  std::string screenSize = "1024x768";
};
int runOnHeadlessScreen(const ProgramRun &run);

// The whole content of a file; empty when it cannot be read.
std::string readFile(const std::string &path);

}  // namespace testing_support
