// GetMessage and PeekMessage: posted messages first, then the quit request, then WM_PAINT,
// then WM_TIMER; when nothing is left the screen is presented and the backend asked for
// input. On the headless screen the clock is virtual and moves only when time must pass.
#include "user32/message_queue.h"

#include <atomic>
#include <climits>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "user32/dispatch.h"
#include "user32/input.h"
#include "user32/painting.h"
#include "user32/timers.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

struct Queue {
  std::mutex mutex;
  std::deque<MSG> posted;
  std::deque<MSG> input;  // mouse and key messages, read after the posted ones
  bool quitPending = false;
  int quitCode = 0;
  std::atomic<DWORD> virtualTime{0x10000};  // read by threads that post
  DWORD sleepUntil = 0;
  bool sleeping = false;
  bool closed = false;
  POINT currentPos{0, 0};
  DWORD currentTime = 0;
  std::thread::id guiThread = std::this_thread::get_id();
};

Queue &queue() {
  static Queue q;
  return q;
}

screen::Backend &backend() { return screen::Screen::get().backend(); }

bool matches(const MSG &m, HWND filter, UINT first, UINT last) {
  if (filter && filter != HWND(-1) && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (filter == HWND(-1) && m.hwnd) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

bool takeFrom(std::deque<MSG> &list, MSG &msg, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = list.begin(); it != list.end();) {
    if (it->hwnd && !findWindow(it->hwnd)) {  // its window was destroyed meanwhile
      it = list.erase(it);
      continue;
    }
    if (matches(*it, filter, first, last)) {
      if (it->time == 0) {  // posted by another thread: stamped on this one
        it->time = now();
        it->pt = cursorPosition();
      }
      msg = *it;
      if (remove) list.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool takePosted(MSG &msg, HWND filter, UINT first, UINT last, bool remove) {
  Queue &q = queue();
  std::lock_guard lock(q.mutex);
  return takeFrom(q.posted, msg, filter, first, last, remove) || takeFrom(q.input, msg, filter, first, last, remove);
}

bool takeQuit(MSG &msg, UINT first, UINT last, bool remove) {
  Queue &q = queue();
  if (!q.quitPending) return false;
  if ((first || last) && (WM_QUIT < first || WM_QUIT > last)) return false;
  msg = MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0, now(), cursorPosition()};
  if (remove) q.quitPending = false;
  return true;
}

bool takePaint(MSG &msg, HWND filter, UINT first, UINT last) {
  if ((first || last) && (WM_PAINT < first || WM_PAINT > last)) return false;
  Window *w = windowNeedingPaint(filter == HWND(-1) ? nullptr : filter);
  if (!w || filter == HWND(-1)) return false;
  msg = MSG{w->handle, WM_PAINT, 0, 0, now(), cursorPosition()};
  return true;
}

// Lets time pass while the thread is idle; false when nothing can happen any more.
void idle() {
  Queue &q = queue();
  screen::Screen::get().flush();
  screen::Backend &b = backend();
  long toTimer = msUntilNextTimer();
  if (b.virtualClock()) {
    if (q.sleeping) {
      DWORD left = q.sleepUntil - q.virtualTime;
      if (toTimer >= 0 && DWORD(toTimer) < left) {
        q.virtualTime += DWORD(toTimer);
      } else {
        q.virtualTime = q.sleepUntil;
        q.sleeping = false;
      }
      return;
    }
    if (!b.scripted() && toTimer >= 0 && !q.closed) {  // nobody is there to wait for: time flies
      q.virtualTime += DWORD(toTimer);
      return;
    }
  }
  if (q.closed) {
    q.quitPending = true;  // the screen is gone: the program ends as after PostQuitMessage(0)
    q.quitCode = 0;
    return;
  }
  screen::Event event;
  // A real screen sleeps until input, a wake() or the next timer is due: an idle program
  // does not wake up at all.
  int timeout = b.virtualClock() ? 50 : toTimer < 0 ? -1 : int(std::min<long>(toTimer, INT_MAX));
  if (b.nextEvent(event, timeout)) handleScreenEvent(event);
}

// An empty PeekMessage of the program is idleness too, as for input on Windows: a program
// that polls (a game loop) lets the headless script take its next step, and scripted
// sleeps pass their time there. It never blocks.
void idleBetweenPolls() {
  Queue &q = queue();
  screen::Backend &b = backend();
  if (!b.virtualClock() || !b.scripted()) return;
  if (q.sleeping || q.closed) {
    idle();
    return;
  }
  screen::Screen::get().flush();
  screen::Event event;
  if (b.nextEvent(event, 0)) handleScreenEvent(event);
}

bool inputQueued() {
  Queue &q = queue();
  std::lock_guard lock(q.mutex);
  return !q.input.empty();
}

// Screen input becomes messages only once the messages of the input before it were taken:
// a press's handler may capture the mouse first (a move loop, say), and the release that
// followed at once must then go where the capture sends it.
void pollScreen() {
  screen::Backend &b = backend();
  if (b.virtualClock()) return;  // scripted input waits for idleness
  screen::Event event;
  for (int i = 0; i < 64 && !inputQueued() && b.nextEvent(event, 0); ++i) handleScreenEvent(event);
}

enum class Wait { No, Block, PollIsIdle };

BOOL peek(MSG *msg, HWND filter, UINT first, UINT last, UINT flags, Wait wait) {
  if (filter && filter != HWND(-1) && !findWindow(filter)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  bool remove = flags & PM_REMOVE;
  for (;;) {
    freeRetiredWindows();
    MSG m;
    bool found = takePosted(m, filter, first, last, remove);
    if (!found && handleInjectedInput()) continue;  // input before paint and timers
    if (found || takeQuit(m, first, last, remove) || takePaint(m, filter, first, last) ||
        takeDueTimer(filter, m, remove)) {
      setCurrentMessageInfo(m.pt, m.time);
      *msg = m;
      return TRUE;
    }
    pollScreen();
    if (takePosted(m, filter, first, last, remove)) {
      setCurrentMessageInfo(m.pt, m.time);
      *msg = m;
      return TRUE;
    }
    if (wait == Wait::PollIsIdle) idleBetweenPolls();
    if (wait != Wait::Block) return FALSE;
    idle();
  }
}

}  // namespace

DWORD now() {
  Queue &q = queue();
  if (backend().virtualClock()) return q.virtualTime;
  using namespace std::chrono;
  return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue &q = queue();
  bool ownThread = std::this_thread::get_id() == q.guiThread;
  {
    std::lock_guard lock(q.mutex);
    q.posted.push_back(ownThread ? MSG{hwnd, message, wParam, lParam, now(), cursorPosition()}
                                 : MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
  }
  if (!ownThread) backend().wake();
}

void postInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue &q = queue();
  std::lock_guard lock(q.mutex);
  q.input.push_back(MSG{hwnd, message, wParam, lParam, now(), cursorPosition()});
}

void forgetWindowMessages(HWND hwnd) {
  Queue &q = queue();
  std::lock_guard lock(q.mutex);
  std::erase_if(q.posted, [hwnd](const MSG &m) { return m.hwnd == hwnd; });
  std::erase_if(q.input, [hwnd](const MSG &m) { return m.hwnd == hwnd; });
}

bool screenClosed() { return queue().closed; }
void markScreenClosed() { queue().closed = true; }

void startSleep(DWORD milliseconds) {
  Queue &q = queue();
  q.sleepUntil = q.virtualTime + milliseconds;
  q.sleeping = milliseconds > 0;
}

bool messageWaiting() {
  MSG m;
  return peek(&m, nullptr, 0, 0, PM_NOREMOVE, Wait::No) == TRUE;
}

void setCurrentMessageInfo(POINT pt, DWORD time) {
  queue().currentPos = pt;
  queue().currentTime = time;
}

}  // namespace user32

using namespace user32;

extern "C" {

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (Window *w : topLevelWindows()) postMessage(w->handle, message, wParam, lParam);
    return TRUE;
  }
  // Windows are checked on their own thread; another thread's post is checked on arrival.
  if (hwnd && std::this_thread::get_id() == queue().guiThread && !checkWindow(hwnd)) return FALSE;
  postMessage(hwnd, message, wParam, lParam);
  return TRUE;
}

BOOL WINAPI PostThreadMessageA(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
  postMessage(nullptr, message, wParam, lParam);
  return TRUE;
}

void WINAPI PostQuitMessage(int code) {
  queue().quitPending = true;
  queue().quitCode = code;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  BOOL r = peek(msg, hwnd, first, last, PM_REMOVE, Wait::Block);
  if (r == -1) return -1;
  return msg->message != WM_QUIT;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return peek(msg, hwnd, first, last, flags, Wait::PollIsIdle) == TRUE;
}

BOOL WINAPI WaitMessage(void) {
  MSG m;
  return peek(&m, nullptr, 0, 0, PM_NOREMOVE, Wait::Block) == TRUE;
}

DWORD WINAPI GetQueueStatus(UINT flags) {
  MSG m;
  DWORD status = 0;
  if (takePosted(m, nullptr, 0, 0, false)) status |= QS_POSTMESSAGE;
  if (windowNeedingPaint(nullptr)) status |= QS_PAINT;
  if (msUntilNextTimer() == 0) status |= QS_TIMER;
  status &= flags;
  return (status << 16) | status;
}

DWORD WINAPI GetMessagePos(void) {
  POINT p = queue().currentPos;
  return DWORD(MAKELONG(SHORT(p.x), SHORT(p.y)));
}

LONG WINAPI GetMessageTime(void) { return LONG(queue().currentTime); }
LPARAM WINAPI GetMessageExtraInfo(void) { return 0; }

UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
  static std::vector<std::string> names;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (lstrcmpiA(names[i].c_str(), name) == 0) return UINT(0xC000 + i);
  }
  names.push_back(name);
  return UINT(0xC000 + names.size() - 1);
}

}  // extern "C"
