// Scroll bars: the state and API of window scroll bars (WS_HSCROLL/WS_VSCROLL), their
// drawing and mouse tracking. The drawing and part geometry serve the scroll bar control too.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// A held arrow or page area repeats its step: first after a delay, then at a quicker pace.
constexpr UINT kScrollFirstRepeatDelay = 400, kScrollRepeatInterval = 50;

struct ScrollGeometry {
  int arrow = 0;       // length of each arrow button
  int thumbStart = 0;  // offset of the thumb from the bar's start (0 when there is no thumb)
  int thumbLength = 0;
};

ScrollGeometry scrollGeometry(const ScrollBar &bar, int length, int thickness, int position);
ScrollPart scrollPartAt(const ScrollBar &bar, const RECT &rect, bool vertical, POINT p, int position);
// Draws a bar into rect; `pressed` shows that part held down; `position` is where the thumb
// is drawn (the tracking position while it is dragged).
void drawScrollBar(HDC dc, const RECT &rect, bool vertical, const ScrollBar &bar, bool enabled,
                   ScrollPart pressed, int position);

void initWindowScrollBars(Window *w);
void paintWindowScrollBars(Window *w, HDC windowDC);
// A press on a window scroll bar (lParam: the screen point) until the button is released.
void trackWindowScrollBar(Window *w, int bar, LPARAM lParam);
}  // namespace user32
