/*
 * Turns a list of script lines into one run of the program: the lines go to a file, and the file,
 * the drive map and the home folder go to the headless runner. Dumps are read back from the
 * session's scratch folder, so dump finds only what an earlier run has written there.
 */
#include "support/program_session.h"

#include <fstream>

#include "support/headless_run.h"

namespace testing_support {

ProgramSession::ProgramSession(std::initializer_list<std::string> folders) {
  scratch.makeFolder("c");
  scratch.makeFolder("d");
  scratch.makeFolder("c/home");
  // makeFolder makes a single level and throws when the folder exists, so "c/work/sub" needs
  // "c/work" listed before it.
  for (const std::string &folder : folders) scratch.makeFolder(folder);
  drives = "C=" + (scratch / "c") + ";D=" + (scratch / "d");
}

int ProgramSession::run(const std::string &startPath, const std::vector<std::string> &script) {
  std::string scriptPath = scratch / "script";
  {
    // The inner block closes the stream, which puts the whole script on disk before the program
    // starts.
    std::ofstream out(scriptPath);
    for (const std::string &line : script) out << line << "\n";
  }
  ProgramRun run;
  run.program = "virurirar";
  run.script = scriptPath;
  if (!startPath.empty()) run.arguments = {startPath};
  std::string home = scratch / "c/home";
  run.environment = {"VIRURIRAR_DRIVES=" + drives, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                     "XDG_DATA_HOME=" + home + "/.local/share"};
  run.environment.insert(run.environment.end(), environment.begin(), environment.end());
  run.workingDirectory = workingDirectory;
  return runOnHeadlessScreen(run);
}

WindowDump ProgramSession::dump(const std::string &name) const { return WindowDump(readFile(dumpPath(name))); }

}  // namespace testing_support
