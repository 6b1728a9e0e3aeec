// Copying through SHFileOperationA (silent) against cp -r in the same run, on the same disk:
// one file of 1 GiB and a tree of 10,000 small files; and moving a folder within one file
// system, which is one rename whatever its size.
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Times shell file operations against the cp program and prints both medians with their ratio. The
// test data lies under one root folder, which main also names as drive C: through the environment,
// so cp gets a Unix path and the shell a C: path to the same files. Every timed copy starts with
// the target removed. The move is timed last and only once, because it takes the source tree away.
extern char **environ;

namespace {

const std::string root = "/tmp/virurirar-bench-copy";

void runProgram(std::vector<std::string> arguments) {
  std::vector<char *> argv;
  // The pointers refer into `arguments`, which is a copy owned by this call and stays alive until
  // the child has been waited for.
  for (std::string &a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, nullptr, 0);
}

void removeTree(const std::string &path) { runProgram({"rm", "-rf", "--", path}); }

double seconds(const std::function<void()> &work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of `runs` timings of work(), each after prepare().
double median(int runs, const std::function<void()> &prepare, const std::function<void()> &work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    prepare();
    // Flushes what prepare() and earlier runs left to be written, outside the timing, so that it
    // does not slow the next run.
    sync();
    times.push_back(seconds(work));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void writeFile(const std::string &path, size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 2654435761u >> 13);
  // A file of 1,024 bytes takes one short write from the block; 1 GiB takes 1,024 full blocks of 1
  // MiB.
  for (size_t done = 0; done < size; done += block.size())
    if (write(fd, block.data(), std::min(block.size(), size - done)) < 0) break;
  close(fd);
}

int shellCopy(const std::string &from, const std::string &to, UINT function = FO_COPY) {
  // SHFileOperationA reads a list of names that ends with an empty one, so the zero bytes must be
  // part of the string; a single terminator would let it read on.
  std::string source = "C:\\" + from + '\0' + '\0', target = "C:\\" + to + '\0' + '\0';
  SHFILEOPSTRUCTA op{};
  op.wFunc = function;
  op.pFrom = source.c_str();
  op.pTo = target.c_str();
  // No progress window, question or error box may appear, as it would hold up the timing; failure
  // shows only in the return value.
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  return SHFileOperationA(&op);
}

void compare(const char *what, const std::string &source) {
  const std::string target = root + "/target";
  // The target must be gone each time: cp -r into an existing folder would create target/tree
  // inside it.
  double cp = median(3, [&] { removeTree(target); }, [&] { runProgram({"cp", "-r", "--", source, target}); });
  int failed = 0;
  // Cutting off root and its slash turns root + "/big" into "big", the name below C:. One failure
  // in the three runs is enough to mark the line.
  double shell = median(3, [&] { removeTree(target); }, [&] { failed |= shellCopy(source.substr(root.size() + 1), "target"); });
  std::printf("%-22s %10.3f %10.3f %8.2f%s\n", what, cp, shell, shell / cp, failed ? "  (a copy failed)" : "");
  removeTree(target);
}

}  // namespace

int main() {
  removeTree(root);
  mkdir(root.c_str(), 0755);
  setenv("VIRURIRAR_DRIVES", ("C=" + root).c_str(), 1);
  writeFile(root + "/big", size_t(1) << 30);
  mkdir((root + "/tree").c_str(), 0755);
  for (int folder = 0; folder < 100; ++folder) {
    std::string path = root + "/tree/f" + std::to_string(folder);
    mkdir(path.c_str(), 0755);
    for (int file = 0; file < 100; ++file) writeFile(path + "/file" + std::to_string(file), 1024);
  }
  std::printf("%-22s %10s %10s %8s\n", "copy", "cp -r s", "shell s", "shell/cp");
  compare("one file of 1 GiB", root + "/big");
  compare("10,000 files of 1 KiB", root + "/tree");
  double move = seconds([&] { shellCopy("tree", "moved", FO_MOVE); });
  std::printf("%-22s %10s %10.6f\n", "move 10,000 files", "", move);
  removeTree(root);
  return 0;
}
