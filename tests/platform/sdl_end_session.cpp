// A terminating signal on the SDL screen of an X display (a virtual one, Xvfb) is the
// session ending for the program: its top-level windows are asked with WM_QUERYENDSESSION,
// then told with WM_ENDSESSION, and closed when all agreed. It wakes the program's wait
// whichever thread takes the signal, as the system may hand it to any thread.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "message_log.h"

extern char **environ;

namespace {

const char *const xvfb = "/usr/bin/Xvfb";
pid_t xServer = -1;
HWND refusing = nullptr;  // the window that answers WM_QUERYENDSESSION with FALSE

// Starts the X server on a display of its choosing; the display's name, or empty.
std::string startXServer() {
  int fds[2];
  if (access(xvfb, X_OK) != 0 || pipe(fds) != 0) return "";
  // It ends when its last client, this process, has gone: the screen stays open until the
  // process's end.
  std::vector<std::string> args = {xvfb, "-displayfd", "3", "-terminate", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  if (posix_spawn(&xServer, xvfb, &actions, nullptr, argv.data(), environ) != 0) xServer = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  char c;
  while (xServer > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;  // written once it listens
  close(fds[0]);
  return number.empty() ? "" : ":" + number;
}

LRESULT CALLBACK sessionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::instance().record(hwnd, message, wParam, lParam);
  if (message == WM_QUERYENDSESSION && hwnd == refusing) return FALSE;
  if (message == WM_ENDSESSION) PostMessageA(hwnd, WM_NULL, 0, 0);  // the test's loop looks again
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Wakes the program after `limit` unless stopped first, and says whether it had to.
class Watchdog {
 public:
  Watchdog(HWND poke, std::chrono::milliseconds limit)
      : thread_([this, poke, limit] {
          std::unique_lock lock(mutex_);
          if (stopped_.wait_for(lock, limit, [this] { return stop_; })) return;
          fired_ = true;
          PostMessageA(poke, WM_NULL, 0, 0);
        }) {}
  ~Watchdog() { stop(); }
  bool stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false, fired_ = false;
  std::thread thread_;
};

class SdlEndSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string display = startXServer();
    if (display.empty()) return;
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("VIRURIRAR_SCREEN", "sdl", 1);
    setenv("VIRURIRAR_SCALE", "1", 1);
    registerLoggingClass("SessionWindow", 0, sessionProc);
  }
  void SetUp() override {
    if (xServer <= 0) GTEST_SKIP() << "needs " << xvfb;
    MessageLog::instance().watch({WM_QUERYENDSESSION, WM_ENDSESSION, WM_CLOSE});
    MessageLog::instance().clear();
  }

  HWND window(const char *title, int x) {
    HWND w = CreateWindowExA(0, "SessionWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 40, 300, 200, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(w, nullptr);
    UpdateWindow(w);
    return w;
  }

  // Once the program waits for input with nothing else to do, another thread takes SIGTERM.
  static std::thread signalFromAnotherThread() {
    return std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      raise(SIGTERM);  // to this thread only
    });
  }
};

TEST_F(SdlEndSession, AllWindowsAgreeingEndsTheProgram) {
  HWND first = window("First", 20), second = window("Second", 360);
  Watchdog watchdog(first, std::chrono::seconds(3));
  std::thread signaller = signalFromAnotherThread();
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  signaller.join();
  EXPECT_FALSE(watchdog.stop()) << "the signal was seen only when something else woke the program";

  std::vector<LoggedMessage> log = MessageLog::instance().entries();
  std::vector<UINT> order;
  for (const LoggedMessage &m : log) {
    order.push_back(m.message);
    EXPECT_TRUE(m.hwnd == first || m.hwnd == second);
    if (m.message == WM_QUERYENDSESSION) {
      EXPECT_EQ(m.lParam, LPARAM(ENDSESSION_CLOSEAPP));
    } else if (m.message == WM_ENDSESSION) {
      EXPECT_EQ(m.wParam, WPARAM(TRUE));
    }
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_QUERYENDSESSION, WM_QUERYENDSESSION, WM_ENDSESSION, WM_ENDSESSION, WM_CLOSE,
                                      WM_CLOSE}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second));
}

TEST_F(SdlEndSession, AWindowThatRefusesKeepsTheProgramGoing) {
  HWND agreeing = window("Agreeing", 20);
  refusing = window("Refusing", 360);
  Watchdog watchdog(agreeing, std::chrono::seconds(3));
  std::thread signaller = signalFromAnotherThread();
  auto toldOfTheEnd = [] {
    for (const LoggedMessage &m : MessageLog::instance().entries())
      if (m.message == WM_ENDSESSION) return true;
    return false;
  };
  MSG msg;
  while (!toldOfTheEnd() && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  signaller.join();
  EXPECT_FALSE(watchdog.stop()) << "the signal was seen only when something else woke the program";

  bool refuserAsked = false;
  std::vector<HWND> asked, told;
  for (const LoggedMessage &m : MessageLog::instance().entries()) {
    EXPECT_NE(m.message, UINT(WM_CLOSE)) << "a window was closed although the end was refused";
    if (m.message == WM_QUERYENDSESSION) asked.push_back(m.hwnd);
    if (m.message == WM_ENDSESSION) {
      EXPECT_EQ(m.wParam, WPARAM(FALSE));
      told.push_back(m.hwnd);
    }
    refuserAsked = refuserAsked || (m.message == WM_QUERYENDSESSION && m.hwnd == refusing);
  }
  EXPECT_TRUE(refuserAsked);
  EXPECT_EQ(told, asked) << "each window asked hears that the session goes on";
  EXPECT_TRUE(IsWindow(agreeing) && IsWindow(refusing));

  // The program goes on: its messages still come.
  PostMessageA(agreeing, WM_USER, 0, 0);
  bool gotIt = false;
  while (!gotIt && GetMessageA(&msg, nullptr, 0, 0) > 0) gotIt = msg.message == WM_USER;
  EXPECT_TRUE(gotIt);
  DestroyWindow(refusing);
  DestroyWindow(agreeing);
}

}  // namespace
