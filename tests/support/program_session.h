// Runs of the program virurirar of the build on the headless screen in a world of scratch
// folders: drive C: is the folder c/ and drive D: the folder d/ of one scratch folder, and the
// home folder of the shell namespace lies in c/home.
#pragma once
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/window_dump.h"

namespace testing_support {

class ProgramSession {
 public:
  // Makes the folders (below the scratch folder: "c/work", "d/data") too.
  explicit ProgramSession(std::initializer_list<std::string> folders = {});

  // Script commands that write the dump or a screenshot under a name of the session.
  std::string dumpCommand(const std::string &name) const { return "dump " + dumpPath(name); }
  std::string shotCommand(const std::string &name) const { return "shot " + shotPath(name); }
  std::string dumpPath(const std::string &name) const { return scratch / (name + ".dump"); }
  std::string shotPath(const std::string &name) const { return scratch / (name + ".png"); }

  // Starts the program with the command-line tail `startPath` (none when empty) under the
  // script lines and waits for it; its exit status, -1 when it did not end normally.
  int run(const std::string &startPath, const std::vector<std::string> &script);
  WindowDump dump(const std::string &name) const;

  ScratchFolder scratch;
  std::string drives;                    // VIRURIRAR_DRIVES
  std::vector<std::string> environment;  // further NAME=value entries, such as LC_ALL
  std::string workingDirectory;          // empty: this process's
};

}  // namespace testing_support
