// Starting a program: posix_spawn with an argument vector (never a shell), only the
// standard descriptors inherited, and the child reaped when it ends.
#pragma once
#include <string>
#include <vector>

namespace shell32 {

// Starts argv[0] (an absolute path) with the arguments in `directory` (empty: ours).
// `showCommand` reaches programs of this platform as their first window's show state.
// Returns 0 or the errno value of the failure (ENOENT, EACCES, ENOEXEC, ...).
int spawnProgram(const std::vector<std::string> &argv, const std::string &directory, int showCommand);

}  // namespace shell32
