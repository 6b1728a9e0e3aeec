// Window scroll bars: SetScrollInfo and friends, drawing in the non-client area, and the
// mouse: arrows and page areas repeat while held, the thumb sends SB_THUMBTRACK while dragged
// and SB_THUMBPOSITION when dropped; every action ends with SB_ENDSCROLL.
#include "user32/scrollbars.h"

#include <algorithm>

#include "user32/capture_loop.h"
#include "user32/dispatch.h"
#include "user32/geometry.h"
#include "user32/nonclient.h"
#include "user32/painting.h"

namespace user32 {
namespace {

// Least thumb length in pixels; a track shorter than this gets no thumb.
constexpr int minThumb = 8;

// Both ends count, so 0..99 has 100 positions.
int scrollRange(const ScrollBar &b) { return b.max - b.min + 1; }

// The largest position the thumb can take (a page short of the end when there is a page).
int maxPosition(const ScrollBar &b) {
  // Range 0..99 with page 10 ends at 90, and with page 0 at 99.
  int top = b.page ? b.max - int(b.page) + 1 : b.max;
  return std::max(b.min, top);
}

// Gives null for values other than SB_VERT and SB_HORZ, SB_BOTH included. The pointer leads into
// the Window, so it must be fetched again after a message that may have destroyed the window.
ScrollBar *barOf(Window *w, int bar) { return bar == SB_VERT ? &w->vscroll : bar == SB_HORZ ? &w->hscroll : nullptr; }

// Made on first use and kept. The pattern is monochrome, so its two colours come from the text and
// background colours of the DC at the time of the fill; drawScrollBar sets them first.
HBRUSH trackBrush() {
  // The track is a checker of face and highlight pixels, as the classic look draws it.
  static HBRUSH brush = [] {
    // CreateBitmap expects rows aligned to words, hence one WORD for each row of 8 pixels.
    WORD bits[8];
    for (int i = 0; i < 8; ++i) bits[i] = (i % 2) ? 0xAA : 0x55;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    return CreatePatternBrush(pattern);
  }();
  return brush;
}

// Draws at once, without waiting for WM_NCPAINT, and covers both bars and the size box.
void redrawBar(Window *w) {
  HDC dc = nonClientDC(w);
  paintWindowScrollBars(w, dc);
  ReleaseDC(w->handle, dc);
}

// A page as large as the range leaves nothing to scroll: 0..99 needs a bar with page 99 but not
// with page 100. Page 0 means no page was given, so a range of more than one position is enough.
bool needsBar(const ScrollBar &b) { return b.max > b.min && (b.page == 0 || int(b.page) < scrollRange(b)); }

void showBar(Window *w, int bar, bool show) {
  DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  // Leaving early when nothing changes spares the window a frame change on each scroll update.
  if (bool(w->style & bit) == show) return;
  if (show) w->style |= bit;
  else w->style &= ~bit;
  // The bar takes space from the client area, so the frame has to be laid out again after the
  // style bit changes.
  setWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The layout is relative to the window; the offset makes it comparable with the screen coordinates
// of the mouse.
RECT barRectOnScreen(Window *w, int bar) {
  NonClientLayout l = layoutNonClient(w, w->rect);
  RECT r = bar == SB_VERT ? l.vscroll : l.hscroll;
  RECT wr = windowRectOnScreen(w);
  OffsetRect(&r, wr.left, wr.top);
  return r;
}

// The press in progress on a window's own scroll bar, with a null hwnd when there is none. It is
// shared by the capture loop, the repeat timer and the painting. The window is kept as a handle
// since it may be destroyed meanwhile; timer stays 0 for a thumb drag.
struct Tracking {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  ScrollPart part = ScrollPart::None;
  bool over = false;
  UINT_PTR timer = 0;
};
Tracking tracking;

WPARAM codeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// A zero lParam marks a window's own bar; the ScrollBar control passes its handle there.
void sendScroll(Window *w, int bar, WPARAM code) { send(w, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, 0); }

void CALLBACK repeatScroll(HWND, UINT, UINT_PTR, DWORD) {
  Window *w = findWindow(tracking.hwnd);
  // Returning does not stop the timer, which keeps firing, so the steps resume when the mouse
  // comes back over the part.
  if (!w || !tracking.over) return;
  // Page presses stop once the thumb has reached the mouse.
  if (tracking.part == ScrollPart::PageUp || tracking.part == ScrollPart::PageDown) {
    ScrollBar &b = *barOf(w, tracking.bar);
    RECT r = barRectOnScreen(w, tracking.bar);
    if (scrollPartAt(b, r, tracking.bar == SB_VERT, cursorPosition(), b.pos) != tracking.part) return;
  }
  sendScroll(w, tracking.bar, codeOf(tracking.part));
  // Setting the same timer id again replaces the longer first delay with the repeat interval.
  SetTimer(nullptr, tracking.timer, kScrollRepeatInterval, repeatScroll);
}

}  // namespace

// Measures along the bar, in pixels from its start, shared by drawing, hit tests and drags of both
// window bars and controls. A zero thumbLength tells callers that there is no thumb.
ScrollGeometry scrollGeometry(const ScrollBar &b, int length, int thickness, int position) {
  ScrollGeometry g;
  // Arrows are as long as the bar is thick, but share a bar too short for both: thickness 16 and
  // length 20 give two arrows of 10 and no track.
  g.arrow = std::min(thickness, length / 2);
  int track = length - 2 * g.arrow;
  int range = scrollRange(b);
  if (b.max <= b.min || track <= 0) return g;
  // The thumb takes the page's share of the track: length 132 and thickness 16 leave 100 pixels,
  // so page 10 of 0..99 gives 10, while page 2 gives 2, raised to 8 below. Without a page it is as
  // long as the bar is thick. The 64-bit product avoids overflow on large ranges.
  int thumb = b.page ? int(int64_t(track) * b.page / std::max(range, 1)) : thickness;
  thumb = std::clamp(thumb, std::min(minThumb, track), track);
  // A thumb that fills the track could not move, so none is shown.
  if (track < minThumb || thumb >= track) return g;
  int span = maxPosition(b) - b.min;
  int pos = std::clamp(position, b.min, maxPosition(b)) - b.min;
  g.thumbLength = thumb;
  // Spreads the positions over the track left free by the thumb. In the example above, position 45
  // of 0..90 starts at 16 + 90 * 45 / 90 = 61, and position 90 at 106, touching the far arrow.
  g.thumbStart = g.arrow + (span > 0 ? int(int64_t(track - thumb) * pos / span) : 0);
  return g;
}

// The point and rectangle only have to share a coordinate system: controls pass client
// coordinates, window bars screen ones. Disabled arrows are still reported, and the callers refuse
// them.
ScrollPart scrollPartAt(const ScrollBar &b, const RECT &rect, bool vertical, POINT p, int position) {
  if (!PtInRect(&rect, p)) return ScrollPart::None;
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  int at = vertical ? p.y - rect.top : p.x - rect.left;
  ScrollGeometry g = scrollGeometry(b, length, thickness, position);
  if (at < g.arrow) return ScrollPart::LineUp;
  if (at >= length - g.arrow) return ScrollPart::LineDown;
  // The arrows are tested first because they exist without a thumb; the bare track between them
  // belongs to no part.
  if (!g.thumbLength) return ScrollPart::None;
  if (at < g.thumbStart) return ScrollPart::PageUp;
  if (at < g.thumbStart + g.thumbLength) return ScrollPart::Thumb;
  return ScrollPart::PageDown;
}

// The position is passed apart from b.pos so that a dragged thumb can be drawn where the mouse
// holds it.
void drawScrollBar(HDC dc, const RECT &rect, bool vertical, const ScrollBar &b, bool enabled, ScrollPart pressed,
                   int position) {
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  if (length <= 0 || thickness <= 0) return;
  ScrollGeometry g = scrollGeometry(b, length, thickness, position);
  // Turns a stretch along the bar into a rectangle, so one drawing path serves both directions.
  auto span = [&](int from, int to) {
    return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                    : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
  };
  // A disabled bar or one with an empty range shows inactive arrows and a plain track without a
  // thumb.
  bool active = enabled && b.max > b.min;
  RECT up = span(0, g.arrow), down = span(length - g.arrow, length);
  UINT upState = (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) |
                 (pressed == ScrollPart::LineUp ? DFCS_PUSHED | DFCS_FLAT : 0) |
                 (!active || (b.disabledArrows & ESB_DISABLE_LTUP) ? DFCS_INACTIVE : 0);
  UINT downState = (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) |
                   (pressed == ScrollPart::LineDown ? DFCS_PUSHED | DFCS_FLAT : 0) |
                   (!active || (b.disabledArrows & ESB_DISABLE_RTDN) ? DFCS_INACTIVE : 0);
  DrawFrameControl(dc, &up, DFC_SCROLL, upState);
  DrawFrameControl(dc, &down, DFC_SCROLL, downState);
  // These two colours fill in the track's pattern brush; the old ones are put back at the end, as
  // the DC belongs to the caller.
  COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
  COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  auto track = [&](int from, int to, bool isPressed) {
    if (to <= from) return;
    RECT r = span(from, to);
    FillRect(dc, &r, isPressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : trackBrush());
  };
  if (g.thumbLength && active) {
    track(g.arrow, g.thumbStart, pressed == ScrollPart::PageUp);
    track(g.thumbStart + g.thumbLength, length - g.arrow, pressed == ScrollPart::PageDown);
    RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbLength);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  } else {
    track(g.arrow, length - g.arrow, false);
  }
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
}

void initWindowScrollBars(Window *w) {
  w->vscroll = ScrollBar{};
  w->hscroll = ScrollBar{};
}

void paintWindowScrollBars(Window *w, HDC dc) {
  NonClientLayout l = layoutNonClient(w, w->rect);
  bool enabled = !(w->style & WS_DISABLED);
  // An arrow or page area looks pressed only while the mouse is on it. A thumb drag leaves over
  // set throughout.
  auto pressedOf = [&](int bar) { return tracking.hwnd == w->handle && tracking.bar == bar && tracking.over ? tracking.part : ScrollPart::None; };
  if (!IsRectEmpty(&l.vscroll)) {
    // The dragged bar is painted at trackPos, so a repaint in the middle of a drag does not throw
    // the thumb back to the old position.
    int pos = tracking.hwnd == w->handle && tracking.bar == SB_VERT && tracking.part == ScrollPart::Thumb ? w->vscroll.trackPos : w->vscroll.pos;
    drawScrollBar(dc, l.vscroll, true, w->vscroll, enabled, pressedOf(SB_VERT), pos);
  }
  if (!IsRectEmpty(&l.hscroll)) {
    int pos = tracking.hwnd == w->handle && tracking.bar == SB_HORZ && tracking.part == ScrollPart::Thumb ? w->hscroll.trackPos : w->hscroll.pos;
    drawScrollBar(dc, l.hscroll, false, w->hscroll, enabled, pressedOf(SB_HORZ), pos);
  }
  if (!IsRectEmpty(&l.sizeBox)) {
    FillRect(dc, &l.sizeBox, GetSysColorBrush(COLOR_BTNFACE));
    if (hasThickFrame(w) && !(w->style & WS_MAXIMIZE)) DrawFrameControl(dc, &l.sizeBox, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}

// Handles a whole press and returns when the capture loop ends. lParam holds screen coordinates.
// Each message sent may destroy the window, so it is looked up again by handle before further use.
void trackWindowScrollBar(Window *w, int bar, LPARAM lParam) {
  HWND h = w->handle;
  ScrollBar *b = barOf(w, bar);
  if (!b || (w->style & WS_DISABLED)) return;
  bool vertical = bar == SB_VERT;
  POINT start{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT rect = barRectOnScreen(w, bar);
  ScrollPart part = scrollPartAt(*b, rect, vertical, start, b->pos);
  if (part == ScrollPart::None || b->max <= b->min) return;
  if ((part == ScrollPart::LineUp && (b->disabledArrows & ESB_DISABLE_LTUP)) ||
      (part == ScrollPart::LineDown && (b->disabledArrows & ESB_DISABLE_RTDN)))
    return;
  // Set before redrawBar, which reads it to show the part pressed.
  tracking = Tracking{h, bar, part, true, 0};
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  ScrollGeometry g = scrollGeometry(*b, length, thickness, b->pos);
  // Distance from the thumb's leading edge to the mouse, kept constant during the drag.
  int grab = (vertical ? start.y - rect.top : start.x - rect.left) - g.thumbStart;
  b->trackPos = b->pos;
  redrawBar(w);
  // An arrow or page area steps once at once and then by timer; a thumb sends nothing until it
  // moves.
  if (part != ScrollPart::Thumb) {
    sendScroll(w, bar, codeOf(part));
    tracking.timer = SetTimer(nullptr, 0, kScrollFirstRepeatDelay, repeatScroll);
  }
  captureLoop(h, [&](POINT p) {
    Window *self = findWindow(h);
    if (!self) return;
    ScrollBar &sb = *barOf(self, bar);
    if (part == ScrollPart::Thumb) {
      // Offset of the thumb's edge from the start of the track. With an arrow of 16 and a grab of
      // 9, the mouse at 80 gives 55; with 90 pixels of travel and a span of 90, that is position
      // 55.
      int at = (vertical ? p.y - rect.top : p.x - rect.left) - grab - g.arrow;
      int trackLength = length - 2 * g.arrow - g.thumbLength;
      // Taken anew on each move, since the window may change its range while it handles
      // SB_THUMBTRACK.
      int span = maxPosition(sb) - sb.min;
      int pos = trackLength > 0 ? sb.min + int(int64_t(std::clamp(at, 0, trackLength)) * span / trackLength) : sb.min;
      if (pos != sb.trackPos) {
        sb.trackPos = pos;
        redrawBar(self);
        // Only the low 16 bits of the position fit: 70000 arrives as 4464. GetScrollInfo with
        // SIF_TRACKPOS gives the full value during the drag.
        sendScroll(self, bar, MAKEWPARAM(SB_THUMBTRACK, pos));
      }
    } else {
      // Sliding off the held part pauses the repetition and shows it released; sliding back undoes
      // both.
      bool over = scrollPartAt(sb, rect, vertical, p, sb.pos) == part;
      if (over != tracking.over) {
        tracking.over = over;
        redrawBar(self);
      }
    }
  });
  // Must come before tracking is reset, which would lose the timer id.
  if (tracking.timer) KillTimer(nullptr, tracking.timer);
  Window *self = findWindow(h);
  tracking = Tracking{};
  if (!self) return;
  if (part == ScrollPart::Thumb) sendScroll(self, bar, MAKEWPARAM(SB_THUMBPOSITION, barOf(self, bar)->trackPos));
  if ((self = findWindow(h))) sendScroll(self, bar, SB_ENDSCROLL);
  // With tracking cleared, this shows nothing pressed and the thumb at pos, so it stays where it
  // was dropped only if the window has set that position.
  if ((self = findWindow(h))) redrawBar(self);
}

}  // namespace user32

using namespace user32;

namespace {

// Fills w and b for the functions below; both may be used only when it returns true. A bar other
// than SB_HORZ or SB_VERT sets ERROR_INVALID_PARAMETER.
bool windowBar(HWND hwnd, int bar, Window *&w, ScrollBar *&b) {
  w = checkWindow(hwnd);
  if (!w) return false;
  b = barOf(w, bar);
  if (!b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
  if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, LPARAM(si)));
  Window *w;
  ScrollBar *b;
  if (!si || !windowBar(hwnd, bar, w, b)) return 0;
  // Also accepts the structure without its last field, nTrackPos, which is not read here.
  if (si->cbSize != sizeof(SCROLLINFO) && si->cbSize != sizeof(SCROLLINFO) - sizeof(int)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (si->fMask & SIF_RANGE) {
    b->min = si->nMin;
    b->max = std::max(si->nMin, si->nMax);
  }
  if (si->fMask & SIF_PAGE) b->page = si->nPage;
  // Runs even if only the range changed, as a smaller range may no longer hold the old page. The
  // position is clamped last, since its limit depends on both.
  if (b->page > UINT(scrollRange(*b))) b->page = UINT(scrollRange(*b));
  if (si->fMask & SIF_POS) b->pos = si->nPos;
  b->pos = std::clamp(b->pos, b->min, maxPosition(*b));
  // A new position alone never shows or hides the bar.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = needsBar(*b);
    // With SIF_DISABLENOSCROLL an unneeded bar stays visible with both arrows disabled. They are
    // enabled again only if both were disabled, so a single arrow turned off by EnableScrollBar
    // stays off.
    if (si->fMask & SIF_DISABLENOSCROLL) {
      if (!needed) b->disabledArrows = ESB_DISABLE_BOTH;
      else if (b->disabledArrows == ESB_DISABLE_BOTH) b->disabledArrows = ESB_ENABLE_BOTH;
      showBar(w, bar, true);
    } else {
      showBar(w, bar, needed);
    }
  }
  if (redraw && (w = findWindow(hwnd)) && isVisibleOnScreen(w)) redrawBar(w);
  return b->pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si) {
  if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, LPARAM(si)));
  Window *w;
  ScrollBar *b;
  if (!si || !windowBar(hwnd, bar, w, b)) return FALSE;
  if (!(si->fMask & SIF_ALL)) return FALSE;
  if (si->fMask & SIF_RANGE) {
    si->nMin = b->min;
    si->nMax = b->max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = b->page;
  if (si->fMask & SIF_POS) si->nPos = b->pos;
  // The drag position is reported only for the bar being dragged or held; otherwise it equals the
  // position.
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = tracking.hwnd == hwnd && tracking.bar == bar ? b->trackPos : b->pos;
  return TRUE;
}

// Returns the previous position, while the new one is clamped by SetScrollInfo.
int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_SETPOS, pos, redraw));
  Window *w;
  ScrollBar *b;
  if (!windowBar(hwnd, bar, w, b)) return 0;
  int old = b->pos;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return int(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
  Window *w;
  ScrollBar *b;
  // 0 can be a real position as well as a failure.
  return windowBar(hwnd, bar, w, b) ? b->pos : 0;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, minPos, maxPos));
  Window *w;
  ScrollBar *b;
  if (!windowBar(hwnd, bar, w, b)) return FALSE;
  // Going through SetScrollInfo also refits page and position and shows or hides the bar: a range
  // of 0..0 hides it.
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, SBM_GETRANGE, WPARAM(minPos), LPARAM(maxPos)));
  Window *w;
  ScrollBar *b;
  // Both pointers are required here, whereas the control accepts either one as null.
  if (!windowBar(hwnd, bar, w, b) || !minPos || !maxPos) return FALSE;
  *minPos = b->min;
  *maxPos = b->max;
  return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return IsWindow(hwnd);
  }
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_VERT || bar == SB_BOTH) showBar(w, SB_VERT, show);
  // Changing the first bar may have run window code, so the window is looked up again before the
  // second.
  if ((w = findWindow(hwnd)) && (bar == SB_HORZ || bar == SB_BOTH)) showBar(w, SB_HORZ, show);
  return TRUE;
}

// The arrows value is a mask of what to disable, so ESB_ENABLE_BOTH clears it. For window bars the
// result tells whether anything changed: repeating the same call returns FALSE.
BOOL WINAPI EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return BOOL(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  bool changed = false;
  for (int which : {SB_HORZ, SB_VERT}) {
    if (bar != UINT(which) && bar != SB_BOTH) continue;
    ScrollBar &b = *barOf(w, which);
    changed |= b.disabledArrows != arrows;
    b.disabledArrows = arrows;
  }
  if (changed && isVisibleOnScreen(w)) redrawBar(w);
  return changed;
}

}  // extern "C"
