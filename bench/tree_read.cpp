// Reading and sorting one level of 1,000, 10,000 and 100,000 entries against ls -l, ls -lU and
// a plain readdir + statx loop (the floor), in the same locale. Prints medians and ratios.
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tree/readers.h"
#include "tree/sorting.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// 90% files, 10% folders; mixed case, every seventh name non-ASCII, in no sorted order.
void makeLevel(const std::string &dir, int count) {
  std::filesystem::create_directories(dir);
  static const char *const words[] = {"Report", "alpha", "ZULU", "budget", "Notes", "image", "Draft", "data"};
  static const char *const accents[] = {"\xC3\xA9t\xC3\xA9", "\xC3\x84pfel", "\xC3\xB8re", "na\xC3\xAFve"};
  // A fixed seed gives the same names on each run, so results can be compared between runs.
  unsigned seed = 12345;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string name = words[(seed >> 16) % 8];
    if (i % 7 == 0) name += accents[(seed >> 8) % 4];
    // The index at the end keeps names unique even when the word and the random number repeat.
    name += "_" + std::to_string((seed >> 4) % 100000) + "_" + std::to_string(i);
    std::string path = dir + "/" + name;
    if (i % 10 == 0) {
      mkdir(path.c_str(), 0755);
    } else {
      int fd = open((path + (i % 3 ? ".txt" : ".DAT")).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) close(fd);
    }
  }
}

double seconds(const std::function<void()> &work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first call is not timed. The run count must be at least 1, and an odd one has a true middle
// value: with 5 runs the sorted times are indexed at 2, the third.
double median(int runs, const std::function<void()> &work) {
  work();  // warm the caches
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(seconds(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void runLs(const char *option, const std::string &dir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The listing goes to /dev/null, so the speed of a terminal does not enter the time.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char *argv[] = {const_cast<char *>("ls"), const_cast<char *>(option), const_cast<char *>(dir.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

// Counts the entries whose status could be read, including . and .., and returns 0 if the folder
// cannot be opened.
size_t readdirStatx(const std::string &dir) {
  DIR *stream = opendir(dir.c_str());
  if (!stream) return 0;
  size_t entries = 0;
  while (dirent *entry = readdir(stream)) {
    struct statx status;
    // The name is resolved against the open folder, which saves building a full path, and a
    // symbolic link is examined itself rather than its target.
    if (statx(dirfd(stream), entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status) == 0)
      ++entries;
  }
  closedir(stream);
  return entries;
}

void readTree(const std::string &levelText, size_t *bytesPerNode) {
  FileNode node{};
  // Heap use is taken before the read and again while the nodes are still alive; the growth
  // divided by the number of children gives the bytes per node.
  size_t before = mallinfo2().uordblks;
  readDiskLevel(&node, levelText.c_str());
  sortChildren(&node, ByName);
  if (bytesPerNode) {
    size_t count = 0;
    for (FileNode *child = node.firstChild; child; child = child->nextSibling) ++count;
    *bytesPerNode = count ? (mallinfo2().uordblks - before) / count : 0;
  }
  releaseChildren(&node);
}

}  // namespace

int main() {
  setenv("LC_ALL", "C.UTF-8", 1);  // the platform, ls and the floor all in one locale
  char pattern[] = "/tmp/virurirar-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string root = pattern;
  setenv("VIRURIRAR_DRIVES", ("C=" + root).c_str(), 1);

  printf("%8s %10s %10s %10s %10s %9s %9s %8s\n", "entries", "floor ms", "ls -lU ms", "ls -l ms", "tree ms",
         "tree/ls-l", "tree/flr", "B/node");
  double previous = 0;
  for (int count : {1000, 10000, 100000}) {
    std::string name = "level" + std::to_string(count);
    std::string dir = root + "/" + name;
    makeLevel(dir, count);
    int runs = count >= 100000 ? 5 : count >= 10000 ? 11 : 31;
    double floor = median(runs, [&] { readdirStatx(dir); });
    double lsU = median(runs, [&] { runLs("-lU", dir); });
    double ls = median(runs, [&] { runLs("-l", dir); });
    // The timed runs pass null to skip the counting; a separate run afterwards measures the
    // memory.
    double tree = median(runs, [&] { readTree("C:\\" + name, nullptr); });
    size_t bytesPerNode = 0;
    readTree("C:\\" + name, &bytesPerNode);
    printf("%8d %10.1f %10.1f %10.1f %10.1f %9.2f %9.2f %8zu\n", count, floor * 1e3, lsU * 1e3, ls * 1e3, tree * 1e3,
           tree / ls, tree / floor, bytesPerNode);
    // There is nothing to compare with for the first size. Later sizes hold ten times the entries,
    // so linear cost would show as about x10.
    if (previous > 0) printf("%8s growth x%.1f for x10 entries\n", "", tree / previous);
    previous = tree;
  }
  std::filesystem::remove_all(root);
  return 0;
}
