// Start-up on an X display (a virtual one, Xvfb): from the program's start until its first
// frame shows in its window, for the gallery and for virurirar opened on a folder of 1,000
// entries; goal <= 100 ms. The X server is watched from outside: the window's map, then its
// pixels, until the frame's pixels have replaced the empty window's black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "program_spawn.h"

namespace {

using Clock = std::chrono::steady_clock;


// Ends a process at once: only its start is measured.
void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The next window mapped on the root, waiting at most until `deadline`; 0 when none.
Window nextMapped(Display *x, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    while (XPending(x)) {
      XEvent e;
      XNextEvent(x, &e);
      if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(x)) return e.xmap.window;
    }
    pollfd fd{ConnectionNumber(x), POLLIN, 0};
    poll(&fd, 1, 5);
  }
  return 0;
}

// Whether the window shows anything but black at a few points spread over it.
bool showsFrame(Display *x, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(x, w, &a) || a.width < 4 || a.height < 4) return false;
  for (int i = 1; i <= 3; ++i) {
    XImage *image = XGetImage(x, w, a.width * i / 4, a.height * i / 4, 1, 1, AllPlanes, ZPixmap);
    if (!image) continue;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    if (pixel & 0xFFFFFF) return true;
  }
  return false;
}

// One start of the program: milliseconds to its first frame, or -1.
double timeToFirstFrame(Display *x, const std::vector<std::string> &command, const std::vector<std::string> &env) {
  XSync(x, True);  // forget the maps of earlier runs
  auto start = Clock::now();
  pid_t program = bench::spawnProgram(command, env);
  if (program < 0) return -1;
  auto deadline = start + std::chrono::seconds(10);
  double shown = -1;
  if (Window w = nextMapped(x, deadline)) {
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });  // the window may go away under us
    while (Clock::now() < deadline && shown < 0) {
      if (showsFrame(x, w)) shown = msSince(start);
      else std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  stop(program);
  return shown;
}

struct Figures {
  double median = -1, best = -1;
};

Figures measure(Display *x, const std::vector<std::string> &command, const std::vector<std::string> &env, int runs) {
  timeToFirstFrame(x, command, env);  // warm the caches
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    double t = timeToFirstFrame(x, command, env);
    if (t < 0) return {};
    times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front()};
}

void makeFolder(const std::string &dir, int count) {
  std::filesystem::create_directories(dir);
  for (int i = 0; i < count; ++i) {
    std::string path = dir + "/entry_" + std::to_string(i);
    if (i % 10 == 0) std::filesystem::create_directory(path);
    else close(open((path + ".txt").c_str(), O_CREAT | O_WRONLY, 0644));
  }
}

}  // namespace

int main() {
  const std::string xvfb = "/usr/bin/Xvfb";
  std::string gallery = std::string(VIRURIRAR_BINARY_DIR) + "/tests/gallery";
  std::string program = std::string(VIRURIRAR_BINARY_DIR) + "/virurirar";
  if (access(xvfb.c_str(), X_OK) != 0 || access(gallery.c_str(), X_OK) != 0 || access(program.c_str(), X_OK) != 0) {
    printf("display_start: skipped (needs %s, %s and %s)\n", xvfb.c_str(), gallery.c_str(), program.c_str());
    return 0;
  }
  std::string display = ":" + std::to_string(100 + getpid() % 400);
  pid_t server = bench::spawnProgram({xvfb, display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
  Display *x = nullptr;
  for (int i = 0; i < 200 && !x; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    x = XOpenDisplay(display.c_str());
  }
  if (server < 0 || !x) {
    fprintf(stderr, "display_start: no X server\n");
    stop(server);
    return 1;
  }
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);

  char pattern[] = "/tmp/virurirar-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string root = pattern;
  makeFolder(root + "/folder", 1000);
  std::filesystem::create_directories(root + "/home");
  std::vector<std::string> env = {"DISPLAY=" + display, "VIRURIRAR_SCREEN=sdl", "VIRURIRAR_SCALE=1", "LC_ALL=C.UTF-8",
                                  "HOME=" + root + "/home", "VIRURIRAR_DRIVES=C=" + root};
  const int runs = 15;
  Figures galleryFigures = measure(x, {gallery}, env, runs);
  Figures programFigures = measure(x, {program, "C:\\folder"}, env, runs);
  printf("first frame on X, gallery: %.1f ms (median of %d; best %.1f), goal <= 100 ms\n", galleryFigures.median,
         runs, galleryFigures.best);
  printf("first frame on X, virurirar on 1,000 entries: %.1f ms (median of %d; best %.1f), goal <= 100 ms\n",
         programFigures.median, runs, programFigures.best);
  XCloseDisplay(x);
  stop(server);
  std::filesystem::remove_all(root);
  return galleryFigures.median < 0 || programFigures.median < 0 ? 1 : 0;
}
