// The shell reader against the disk reader on the same folders of 10,000 and 100,000
// entries (one in ten a folder): readShellLevel pays an attribute query, the find data,
// a bound folder or an icon per item; readDiskLevel the find data and handle information.
#include <windows.h>
#include <fcntl.h>
#include <objbase.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "tree/paths.h"
#include "tree/readers.h"

namespace {

// A folder of `count` entries below a drive root, made once per size; C: is the root.
std::string driveOf(int count) {
  std::string root = "/tmp/virurirar-bench-shell-" + std::to_string(count);
  std::string folder = root + "/big";
  std::string done = root + "/.complete";
  if (access(done.c_str(), F_OK) != 0) {
    mkdir(root.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    for (int i = 0; i < count; ++i) {
      std::string name = folder + "/Entry " + std::to_string(i) + (i % 3 ? ".txt" : ".dat");
      if (i % 10 == 0) mkdir(name.c_str(), 0755);
      else close(open(name.c_str(), O_WRONLY | O_CREAT, 0644));
    }
    close(open(done.c_str(), O_WRONLY | O_CREAT, 0644));
  }
  return root;
}

void startShell() {
  if (app.desktopFolder) return;
  CoGetMalloc(MEMCTX_TASK, &app.shellAllocator);
  SHGetDesktopFolder(&app.desktopFolder);
  app.fileNameFormat = RegisterClipboardFormatA("FileName");
}

void ShellLevel(benchmark::State &state) {
  setenv("VIRURIRAR_DRIVES", ("C=" + driveOf(int(state.range(0)))).c_str(), 1);
  startShell();
  LPITEMIDLIST id = pathToItemId("C:\\big", nullptr);
  FileNode node{};
  node.source = NodeSource::Shell;
  app.desktopFolder->BindToObject(id, nullptr, IID_IShellFolder, reinterpret_cast<void **>(&node.shellFolder));
  size_t children = 0;
  for (auto _ : state) {
    readShellLevel(&node, nullptr);
    children = 0;
    for (FileNode *child = node.firstChild; child; child = child->nextSibling) ++children;
    state.PauseTiming();
    releaseChildren(&node);
    state.ResumeTiming();
  }
  if (children != size_t(state.range(0))) state.SkipWithError("not every entry was read");
  node.shellFolder->Release();
  app.shellAllocator->Free(id);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void DiskLevel(benchmark::State &state) {
  setenv("VIRURIRAR_DRIVES", ("C=" + driveOf(int(state.range(0)))).c_str(), 1);
  startShell();
  FileNode node{};
  size_t children = 0;
  for (auto _ : state) {
    readDiskLevel(&node, "C:\\big");
    children = 0;
    for (FileNode *child = node.firstChild; child; child = child->nextSibling) ++children;
    state.PauseTiming();
    releaseChildren(&node);
    state.ResumeTiming();
  }
  if (children != size_t(state.range(0)) + 2) state.SkipWithError("not every entry was read");
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(ShellLevel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DiskLevel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
