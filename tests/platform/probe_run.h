// Runs the shell_dialogs probe program on the headless screen under a script and reads
// what it wrote and what the script dumped.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/scratch_folder.h"

namespace probe {

struct Point {
  int x = 0, y = 0;
};

// The centre of the first window line of a dump that holds `pattern`; {-1, -1} when none.
inline Point centreOf(const std::string &dump, const std::string &pattern) {
  std::istringstream lines(dump);
  std::string line;
  while (std::getline(lines, line)) {
    size_t at = line.find(pattern);
    if (at == std::string::npos) continue;
    size_t quote = line.find("\" ", line.find('"') + 1);
    int l, t, r, b;
    if (quote != std::string::npos && std::sscanf(line.c_str() + quote + 2, "%d,%d,%d,%d", &l, &t, &r, &b) == 4)
      return {(l + r) / 2, (t + b) / 2};
  }
  return {-1, -1};
}

inline std::string click(Point p) { return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

// Runs `program` (the probe below the build tree, or a copy of it at an absolute path)
// with PROBE_CALLS and the script; returns the probe's report.
inline std::string run(const testing_support::ScratchFolder &scratch, const std::string &calls,
                       const std::string &script, const std::string &program = "tests/shell_dialogs",
                       const std::vector<std::string> &environment = {}) {
  scratch.makeFile("script", script);
  unlink((scratch / "report").c_str());
  testing_support::ProgramRun run;
  run.program = program;
  run.script = scratch / "script";
  run.environment = {"PROBE_CALLS=" + calls, "PROBE_OUT=" + (scratch / "report")};
  run.environment.insert(run.environment.end(), environment.begin(), environment.end());
  int status = testing_support::runOnHeadlessScreen(run);
  std::string report = testing_support::readFile(scratch / "report");
  return status == 0 ? report : "exit status " + std::to_string(status) + "\n" + report;
}

}  // namespace probe
