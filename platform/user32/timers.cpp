// SetTimer and KillTimer. A due timer gives one WM_TIMER when the queue is otherwise
// empty; a late timer does not pile up messages, it is simply rescheduled.
#include "user32/timers.h"

#include <algorithm>
#include <vector>

#include "user32/message_queue.h"

namespace user32 {
namespace {

// Keeps the timers in one list: SetTimer adds or changes an entry, and takeDueTimer turns the
// first due one into a WM_TIMER. Nothing fires by itself, so a timer yields a message only when
// takeDueTimer is called. An entry is found by window and id together, so the same id can serve
// several windows.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT interval;
  TIMERPROC proc;
  DWORD due;
};

std::vector<Timer> &timers() {
  static std::vector<Timer> t;
  return t;
}

UINT_PTR nextThreadTimerId = 0x7F00;

// The unsigned difference read as signed keeps the order right when the clock wraps: due 5 at time
// 0xFFFFFFFE gives -7, not yet due.
bool isDue(const Timer &t, DWORD time) { return LONG(time - t.due) >= 0; }

}  // namespace

bool takeDueTimer(HWND filter, MSG &msg, bool remove) {
  DWORD time = now();
  for (Timer &t : timers()) {
    if (!isDue(t, time)) continue;
    // HWND(-1) accepts only timers without a window, null accepts every timer, and a window
    // accepts its own and its children's.
    if (filter == HWND(-1) ? t.hwnd != nullptr : filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    if (t.hwnd && !findWindow(t.hwnd)) continue;
    msg = MSG{t.hwnd, WM_TIMER, t.id, LPARAM(t.proc), time, {0, 0}};
    GetCursorPos(&msg.pt);
    // Counting from now drops the missed ticks: interval 100, due at 1000 and taken at 1350 gives
    // 1450.
    if (remove) t.due = time + t.interval;
    return true;
  }
  return false;
}

long msUntilNextTimer() {
  long best = -1;
  DWORD time = now();
  for (const Timer &t : timers()) {
    long left = isDue(t, time) ? 0 : long(t.due - time);
    if (best < 0 || left < best) best = left;
  }
  return best;
}

bool isLiveTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  for (const Timer &t : timers()) {
    if (t.hwnd == hwnd && t.id == id && t.proc == proc) return true;
  }
  return false;
}

void killWindowTimers(HWND hwnd) {
  std::erase_if(timers(), [hwnd](const Timer &t) { return t.hwnd == hwnd; });
}

}  // namespace user32

using namespace user32;

extern "C" {

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !checkWindow(hwnd)) return 0;
  elapse = std::max<UINT>(elapse, USER_TIMER_MINIMUM);
  if (elapse > USER_TIMER_MAXIMUM) elapse = USER_TIMER_MAXIMUM;
  if (!hwnd) {
    // A thread timer: the id passed is ignored unless it names an existing thread timer.
    bool existing = false;
    for (const Timer &t : timers()) existing |= !t.hwnd && t.id == id;
    if (!existing) id = nextThreadTimerId++;
  }
  for (Timer &t : timers()) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = elapse;
      t.proc = proc;
      t.due = now() + elapse;
      return hwnd && !id ? 1 : id;
    }
  }
  timers().push_back(Timer{hwnd, id, elapse, proc, now() + elapse});
  return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  auto &list = timers();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->hwnd == hwnd && it->id == id) {
      list.erase(it);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // extern "C"
