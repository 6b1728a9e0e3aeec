// The thread's message queue: posted messages, input from the screen, the clock, and the
// messages made when nothing else is queued (WM_PAINT, WM_TIMER).
#pragma once
#include "screen/screen.h"
#include "user32/window_impl.h"

namespace user32 {

// Milliseconds on the message clock (virtual on the headless screen).
DWORD now();
void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Drops queued messages of a destroyed window.
void forgetWindowMessages(HWND hwnd);
// The screen has closed: modal loops end as cancelled, GetMessage returns 0 once idle.
bool screenClosed();
// The current message's position and time, for GetMessagePos/GetMessageTime.
void setCurrentMessageInfo(POINT pt, DWORD time);

void markScreenClosed();
// Whether a message is there to take (PeekMessage without removing), without counting as the
// program's idleness: for the platform's own loops that wait for work of their own.
bool messageWaiting();
// Time passes by `milliseconds` (timers fire on the way) before the next input is read.
void startSleep(DWORD milliseconds);
// Queues a mouse or key message: input is read after every posted message, so the
// characters TranslateMessage posts come before the input that followed their key.
void postInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user32
