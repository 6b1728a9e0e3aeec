// The headless screen: memory only, a virtual clock, input from VIRURIRAR_SCRIPT. The
// window manager asks for input only when it is idle, which gives each command its wait.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

#include "screen/headless/script.h"
#include "screen/screen.h"
#include "screen/termination.h"

namespace screen {
namespace {

class Headless : public Backend {
 public:
  explicit Headless(SIZE size) : size_(size) {
    if (const char *path = std::getenv("VIRURIRAR_SCRIPT"); path && *path) {
      script_.open(path);
      if (!script_) std::fprintf(stderr, "screen: cannot read the script %s\n", path);
    }
  }

  void present(const Framebuffer &, const std::vector<RECT> &) override {}

  bool nextEvent(Event &event, int timeoutMs) override {
    // Its waits are short (the clock is virtual): a signal is seen at the next look.
    if (takeTerminationRequest()) {
      event.kind = EventKind::EndSession;
      return true;
    }
    while (pending_.empty() && !closed_) {
      std::string line;
      if (!script_.is_open() || !std::getline(script_, line)) {
        // A message posted by another thread meanwhile keeps the session going.
        if (timeoutMs > 0 && waitForWake(timeoutMs)) return false;
        Event close;
        close.kind = EventKind::Close;
        pending_.push_back(close);
        closed_ = true;
        break;
      }
      ++lineNumber_;
      std::string error;
      if (!parseScriptLine(line, pending_, error))
        std::fprintf(stderr, "script line %d: %s\n", lineNumber_, error.c_str());
    }
    if (pending_.empty()) {
      if (timeoutMs > 0) waitForWake(timeoutMs);
      return false;
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
  }

  void wake() override {
    std::lock_guard lock(mutex_);
    woken_ = true;
    wakeup_.notify_all();
  }

  void setCursor(LPCSTR) override {}
  std::string clipboardText() override { return clipboard_; }
  void setClipboardText(const std::string &text) override { clipboard_ = text; }
  bool virtualClock() const override { return true; }
  bool scripted() const override { return script_.is_open(); }
  SIZE initialSize() const override { return size_; }

 private:
  // Only another thread posting can end an idle wait here; time itself is virtual.
  bool waitForWake(int timeoutMs) {
    std::unique_lock lock(mutex_);
    bool woken = wakeup_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return woken_; });
    woken_ = false;
    return woken;
  }

  SIZE size_;
  std::ifstream script_;
  int lineNumber_ = 0;
  std::deque<Event> pending_;
  bool closed_ = false;
  std::string clipboard_;
  std::mutex mutex_;
  std::condition_variable wakeup_;
  bool woken_ = false;
};

}  // namespace

std::unique_ptr<Backend> createHeadless(SIZE requested, StartupWork) {
  if (requested.cx <= 0) requested = SIZE{1024, 768};
  return std::make_unique<Headless>(requested);
}

}  // namespace screen
