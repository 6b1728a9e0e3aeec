// A window class whose procedure records the messages it is asked to watch, for tests of
// message order.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const LoggedMessage &) const = default;
};

class MessageLog {
 public:
  static MessageLog &instance() {
    static MessageLog log;
    return log;
  }
  void watch(std::vector<UINT> messages) { watched_ = std::move(messages); }
  void record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::find(watched_.begin(), watched_.end(), message) != watched_.end())
      entries_.push_back({hwnd, message, wParam, lParam});
  }
  void clear() { entries_.clear(); }
  const std::vector<LoggedMessage> &entries() const { return entries_; }
  // Message numbers only, in order.
  std::vector<UINT> messages() const {
    std::vector<UINT> out;
    for (auto &e : entries_) out.push_back(e.message);
    return out;
  }
  // (window, message) pairs, with windows named by the caller.
  std::vector<std::pair<HWND, UINT>> pairs() const {
    std::vector<std::pair<HWND, UINT>> out;
    for (auto &e : entries_) out.emplace_back(e.hwnd, e.message);
    return out;
  }

 private:
  std::vector<UINT> watched_;
  std::vector<LoggedMessage> entries_;
};

inline LRESULT CALLBACK loggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::instance().record(hwnd, message, wParam, lParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline void registerLoggingClass(const char *name, UINT style = 0, WNDPROC proc = loggingProc) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// Dispatches everything queued (paint and timers included) without waiting.
inline void pumpMessages() {
  MSG msg;
  for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Dispatches what comes, timers included, for `ms` milliseconds of the screen's clock (on the
// headless screen time passes while the queue waits).
inline void runMessagesFor(UINT ms) {
  static bool timeIsUp;
  timeIsUp = false;
  SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    timeIsUp = true;
  });
  MSG msg;
  while (!timeIsUp && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
