// The gallery at rest on an X display (a virtual one, Xvfb): how often it wakes up (its
// threads' context switches over 10 s; goal 0 a second), how much it holds resident (goal
// <= 40 MB) and how many threads it runs (goal: no renderer threads, so 1).
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_spawn.h"

namespace {

// A number from a /proc status file ("VmRSS:  1234 kB").
long statusValue(const std::string &file, const std::string &key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return -1;
}

// Context switches of all of the process's threads.
long contextSwitches(pid_t pid) {
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  long total = 0;
  DIR *dir = opendir(tasks.c_str());
  if (!dir) return -1;
  while (dirent *entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string status = tasks + "/" + entry->d_name + "/status";
    total += statusValue(status, "voluntary_ctxt_switches") + statusValue(status, "nonvoluntary_ctxt_switches");
  }
  closedir(dir);
  return total;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main() {
  const std::string xvfb = "/usr/bin/Xvfb";
  std::string gallery = std::string(VIRURIRAR_BINARY_DIR) + "/tests/gallery";
  if (access(xvfb.c_str(), X_OK) != 0 || access(gallery.c_str(), X_OK) != 0) {
    printf("display_idle: skipped (needs %s and %s)\n", xvfb.c_str(), gallery.c_str());
    return 0;
  }
  std::string display = ":" + std::to_string(100 + getpid() % 400);
  pid_t server = bench::spawnProgram({xvfb, display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
  std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  pid_t program = bench::spawnProgram({gallery}, {"DISPLAY=" + display, "VIRURIRAR_SCREEN=sdl", "VIRURIRAR_SCALE=1"});
  if (server < 0 || program < 0) {
    fprintf(stderr, "display_idle: could not start\n");
    stop(program);
    stop(server);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // started and painted: now at rest
  long before = contextSwitches(program);
  std::this_thread::sleep_for(std::chrono::seconds(10));
  long after = contextSwitches(program);
  std::string status = "/proc/" + std::to_string(program) + "/status";
  long resident = statusValue(status, "VmRSS"), threads = statusValue(status, "Threads");
  printf("idle gallery on X: %.1f wake-ups a second (goal 0), %.1f MB resident (goal <= 40), %ld threads\n",
         double(after - before) / 10.0, double(resident) / 1024.0, threads);
  stop(program);
  stop(server);
  return 0;
}
