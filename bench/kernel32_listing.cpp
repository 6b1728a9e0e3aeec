// What the tree reader asks of kernel32 for one folder: FindFirstFileA/FindNextFileA, and
// for every entry CreateFileA (information only) + GetFileInformationByHandle + CloseHandle.
// Compared with the floor of a plain getdents + statx loop over the same folder.
#include <windows.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// A folder of `count` entries (one in ten a folder), made once per size.
std::string folderOf(int count) {
  std::string path = "/tmp/virurirar-bench-listing-" + std::to_string(count);
  // This marker is created last, so a run broken off halfway leaves none and the next run goes
  // through all the names again; entries that already exist do no harm.
  std::string done = path + "/.complete";
  if (access(done.c_str(), F_OK) == 0) return path;
  mkdir(path.c_str(), 0755);
  for (int i = 0; i < count; ++i) {
    // Every third name ends in two bytes outside ASCII, so name conversion is part of the work.
    // The ending does not tell the kind: entry 10 is a folder named "Entry 10.txt".
    std::string name = path + "/Entry " + std::to_string(i) + (i % 3 ? ".txt" : "_\xC3\xA9");
    if (i % 10 == 0) mkdir(name.c_str(), 0755);
    else close(open(name.c_str(), O_WRONLY | O_CREAT, 0644));
  }
  close(open(done.c_str(), O_WRONLY | O_CREAT, 0644));
  return path;
}

// Makes the folder the root of C:, so the same search pattern serves every size. It has to run
// before the search.
void useDrive(const std::string &root) { setenv("VIRURIRAR_DRIVES", ("C=" + root).c_str(), 1); }

void FindOnly(benchmark::State &state) {
  useDrive(folderOf(int(state.range(0))));
  for (auto _ : state) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("C:\\\\*", &data);
    size_t entries = 0;
    if (search != INVALID_HANDLE_VALUE) {
      // FindFirstFileA has already delivered an entry, so it is counted before the next one is
      // asked for.
      do ++entries;
      while (FindNextFileA(search, &data));
      FindClose(search);
    }
    benchmark::DoNotOptimize(entries);
  }
}

void FindAndOpenEach(benchmark::State &state) {
  useDrive(folderOf(int(state.range(0))));
  for (auto _ : state) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("C:\\\\*", &data);
    size_t informed = 0;
    if (search != INVALID_HANDLE_VALUE) {
      do {
        std::string path = std::string("C:\\\\") + data.cFileName;
        // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS; without it the one entry in ten that
        // is a folder would fail and go unmeasured.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
          BY_HANDLE_FILE_INFORMATION info;
          informed += GetFileInformationByHandle(file, &info);
          CloseHandle(file);
        }
      } while (FindNextFileA(search, &data));
      FindClose(search);
    }
    benchmark::DoNotOptimize(informed);
  }
}

void ReaddirStatxFloor(benchmark::State &state) {
  std::string folder = folderOf(int(state.range(0)));
  for (auto _ : state) {
    DIR *dir = opendir(folder.c_str());
    size_t entries = 0;
    while (dirent *entry = readdir(dir)) {
      struct statx status;
      // The name is resolved from the open folder, which spares a walk down the whole path, and a
      // link is examined itself. Successes are counted, including ".", ".." and the marker, so
      // 1,000 entries give 1,003.
      entries += statx(dirfd(dir), entry->d_name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, STATX_BASIC_STATS | STATX_BTIME,
                       &status) == 0;
    }
    closedir(dir);
    benchmark::DoNotOptimize(entries);
  }
}

}  // namespace

// Whichever benchmark first needs a size builds its folder before its timed loop, and the others
// reuse it.
BENCHMARK(ReaddirStatxFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindAndOpenEach)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
