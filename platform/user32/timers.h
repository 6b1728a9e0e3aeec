// Timers: WM_TIMER is made when a timer is due and nothing else is queued.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// Fills msg with the first due timer's WM_TIMER for this filter; reschedules it.
bool takeDueTimer(HWND filter, MSG &msg, bool remove);
// Milliseconds until the next timer is due (0: one is due; -1: no timers).
long msUntilNextTimer();
bool isLiveTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void killWindowTimers(HWND hwnd);

}  // namespace user32
