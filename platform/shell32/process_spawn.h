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

namespace shell32 {

// Runs argv[0] to its end with no standard input and its output and errors collected
// (at most `limit` bytes); returns its exit status, or -1 when it could not start (errno
// in *startError) or did not exit normally.
int runToCompletion(const std::vector<std::string> &argv, std::string &output, size_t limit, int *startError);

}  // namespace shell32
