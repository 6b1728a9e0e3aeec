// Whole-process time of the program opening a window on a big folder and painting it once
// (start, read, sort, fill, fit the columns, paint, close), against `ls -l` on the same folder
// in the same run. The counter vs_ls is the program's time over ls's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Compares the run time of two child processes on one generated folder: ls -l and the program
// itself, found one directory above the benchmark's own. BigFolder creates the files and deletes
// them again when the benchmark function returns. Each iteration runs ls and then the program
// through runProcess, reports the program's time as the iteration time and adds both to totals,
// from which the counters are made at the end.
extern char **environ;

namespace {

// Cuts the last two parts off the path of the running executable: /b/bench/x becomes /b/bench and
// then /b. If the link cannot be read, the current directory is used.
std::string buildDir() {
  char self[4096];
  // One byte is kept free because readlink does not terminate the text.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  self[n] = 0;
  std::string path = self;
  path = path.substr(0, path.rfind('/'));  // bench/
  return path.substr(0, path.rfind('/'));
}

// The walk uses FTW_DEPTH, so a folder is visited after its contents and rmdir finds it empty.
// Returning 0 keeps the walk going even when one entry could not be deleted.
int removeEntry(const char *path, const struct stat *, int type, struct FTW *) {
  if (type == FTW_DP || type == FTW_D) rmdir(path);
  else unlink(path);
  return 0;
}

// A scratch drive holding one folder of `count` entries: files of several kinds, one in
// twenty a folder, names in mixed case.
struct BigFolder {
  std::string drive;
  explicit BigFolder(int count) {
    const char *base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/virurirar-bench-XXXXXX";
    drive = mkdtemp(pattern.data()) ? pattern : "";
    std::string folder = drive + "/big";
    mkdir(folder.c_str(), 0755);
    static const char *kinds[] = {".txt", ".c", ".exe", ".png", "", ".Doc", ".tar.gz"};
    for (int i = 0; i < count; ++i) {
      char name[64];
      // For the counts used here 7919 shares no factor with count, so the numbers are a shuffled 0
      // to count - 1. With 10000 entries, i = 1 gives entry_007919.c and i = 2 gives
      // entry_005838.exe.
      snprintf(name, sizeof name, "%s_%06d%s", (i % 3) ? "entry" : "Entry", (i * 7919) % count, kinds[i % 7]);
      std::string path = folder + "/" + name;
      if (i % 20 == 0) {
        mkdir(path.c_str(), 0755);
      } else {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
          // Files hold 0 to 12 bytes of their own name, which is at least 12 characters long.
          if (write(fd, name, size_t(i % 13)) < 0) perror("write");
          close(fd);
        }
      }
    }
  }
  ~BigFolder() { nftw(drive.c_str(), removeEntry, 16, FTW_PHYS | FTW_DEPTH); }
};

// Returns the seconds from start to exit, or -1 if the process could not be started, was ended by
// a signal or exited with a nonzero status.
double runProcess(std::vector<std::string> argv, const std::vector<std::string> &extraEnv) {
  std::vector<std::string> env = extraEnv;
  // The inherited entries follow the extra ones, so a lookup that takes the first match finds the
  // extra value.
  for (char **e = environ; *e; ++e) env.push_back(*e);
  std::vector<char *> envp, args;
  // The pointers refer into the strings, so env must be complete before this loop; a later
  // push_back could move them.
  for (auto &v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (auto &a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (!failed) waitpid(pid, &status, 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ? -1 : seconds;
}

void FirstPaintAgainstLs(benchmark::State &state) {
  BigFolder folder(int(state.range(0)));
  // The script lies beside the big folder, not in it, so it does not add to the entries being
  // listed.
  std::string script = folder.drive + "/first-paint.script";
  if (FILE *f = fopen(script.c_str(), "w")) {
    fputs("wait\n", f);
    fclose(f);
  }
  std::vector<std::string> env = {"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCREEN_SIZE=1024x768",
                                  "VIRURIRAR_SCRIPT=" + script, "VIRURIRAR_DRIVES=C=" + folder.drive,
                                  "LC_ALL=C.UTF-8"};
  std::string program = buildDir() + "/virurirar";
  double programTotal = 0, lsTotal = 0;
  for (auto _ : state) {
    double ls = runProcess({"ls", "-l", folder.drive + "/big"}, {"LC_ALL=C.UTF-8"});
    double shown = runProcess({program, "C:\\big"}, env);
    if (ls < 0 || shown < 0) {
      state.SkipWithError("a process failed");
      break;
    }
    lsTotal += ls;
    programTotal += shown;
    state.SetIterationTime(shown);
  }
  state.counters["ls_seconds"] = benchmark::Counter(lsTotal, benchmark::Counter::kAvgIterations);
  // A ratio of totals, not a mean of ratios: 1.5 s for the program against 0.5 s for ls gives 3.
  state.counters["vs_ls"] = lsTotal > 0 ? programTotal / lsTotal : 0;
}

}  // namespace

BENCHMARK(FirstPaintAgainstLs)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
