// The whole program from its start to the frame's first paint: virurirar on the headless
// screen, opened on a folder of 1,000 entries, under a script that dumps the window tree into
// a named pipe once everything has painted and then ends. The time to the first byte through
// the pipe is the start-up; the goal is 60 ms. The time until the process has gone is shown
// beside it.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

void makeFolder(const std::string &dir, int count) {
  std::filesystem::create_directories(dir);
  for (int i = 0; i < count; ++i) {
    std::string path = dir + "/entry_" + std::to_string(i);
    if (i % 10 == 0) {
      mkdir(path.c_str(), 0755);
    } else {
      int fd = open((path + (i % 3 ? ".txt" : ".dat")).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) close(fd);
    }
  }
}

struct Timing {
  double firstPaint;  // seconds; -1 when the run failed
  double exit;
};

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One run of the program, timed until the dump arrives through `pipe` and until it ends.
Timing runProgram(const std::string &program, const std::string &folder, const std::string &pipe) {
  std::vector<char *> argv = {const_cast<char *>(program.c_str()), const_cast<char *>(folder.c_str()), nullptr};
  Timing timing = {-1, -1};
  auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return timing;
  int fd = open(pipe.c_str(), O_RDONLY);  // returns once the program opens it to write the dump
  char buffer[65536];
  ssize_t got = fd >= 0 ? read(fd, buffer, sizeof buffer) : -1;
  double firstPaint = since(start);
  while (got > 0) got = read(fd, buffer, sizeof buffer);
  if (fd >= 0) close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && firstPaint > 0) timing = {firstPaint, since(start)};
  return timing;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  std::string program = std::string(VIRURIRAR_BINARY_DIR) + "/virurirar";
  if (access(program.c_str(), X_OK) != 0) {
    fprintf(stderr, "frame_start: %s is not built\n", program.c_str());
    return 1;
  }
  char pattern[] = "/tmp/virurirar-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string root = pattern;
  makeFolder(root + "/folder", 1000);
  std::string pipe = root + "/dump", script = root + "/script";
  if (mkfifo(pipe.c_str(), 0600) != 0) return 1;
  FILE *scriptFile = fopen(script.c_str(), "w");
  if (!scriptFile) return 1;
  fprintf(scriptFile, "dump %s\n", pipe.c_str());
  fclose(scriptFile);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("VIRURIRAR_SCREEN", "headless", 1);
  setenv("VIRURIRAR_SCRIPT", script.c_str(), 1);
  setenv("VIRURIRAR_DRIVES", ("C=" + root).c_str(), 1);

  std::vector<double> firstPaints, exits;
  runProgram(program, "C:\\folder", pipe);  // warm the caches
  for (int i = 0; i < 21; ++i) {
    Timing t = runProgram(program, "C:\\folder", pipe);
    if (t.firstPaint < 0) {
      fprintf(stderr, "frame_start: the program failed\n");
      std::filesystem::remove_all(root);
      return 1;
    }
    firstPaints.push_back(t.firstPaint);
    exits.push_back(t.exit);
  }
  printf("1,000 entries: start to first paint %.1f ms (median of 21; goal <= 60 ms), to the end of the process %.1f ms\n",
         median(firstPaints) * 1e3, median(exits) * 1e3);
  std::filesystem::remove_all(root);
  return 0;
}
