// The "ScrollBar" class: a scroll bar as a child control, notifying its parent with
// WM_HSCROLL / WM_VSCROLL (lParam: the control). With the focus its thumb blinks, inverted
// at the caret's blink rate; the blink timer runs only while the bar has the focus.
#include <algorithm>

#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/scrollbars.h"

namespace user32 {
namespace {

// Both timers belong to the bar's window, so setting one again under its id replaces it; WM_TIMER
// tells them apart by wParam.
constexpr UINT_PTR kBlinkTimer = 1, kRepeatTimer = 2;

// State of one bar between messages. Nothing is held while pressed is None, and tracking is true
// only while the thumb is dragged; bar.trackPos then holds the dragged position and bar.pos stays
// as last set.
struct ScrollControl {
  ScrollBar bar;
  ScrollPart pressed = ScrollPart::None;
  POINT mouse{0, 0};    // where the mouse is while a part is held
  int trackOffset = 0;  // where on the thumb the drag grabbed it
  bool tracking = false;
  bool thumbInverted = false;  // the focus blink's phase
};

bool vertical(HWND hwnd) { return GetWindowLongA(hwnd, GWL_STYLE) & SBS_VERT; }

// The last reachable position leaves one full page in view: range 0..99 with page 10 gives 99 - 9
// = 90. Pages 0 and 1 both give max, and the result never falls below min, which std::clamp in
// clampPos depends on.
int maxPos(const ScrollBar &b) { return std::max(b.min, b.max - std::max(0, int(b.page) - 1)); }

void clampPos(ScrollBar &b) { b.pos = std::clamp(b.pos, b.min, maxPos(b)); }

// The position travels in the high word of wParam, so it is limited to 16 bits: 70000 arrives as
// 65535 and a negative one as 0. The call returns only after the parent has handled it, and by
// then the parent may have moved or destroyed the bar.
void notify(HWND hwnd, WORD code, int pos = 0) {
  HWND parent = GetParent(hwnd);
  if (parent)
    SendMessageA(parent, vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, std::clamp(pos, 0, 0xFFFF)),
                 LPARAM(hwnd));
}

// Applies range, page and position in that order, since the page is limited by the range and the
// position by both: range 0..99 allows a page of at most 100. The final clamp also runs when only
// the range or page changed. A null si changes nothing, and the parent is not notified.
int setInfo(HWND hwnd, ScrollControl &s, const SCROLLINFO *si, BOOL redraw) {
  if (!si) return s.bar.pos;
  if (si->fMask & SIF_RANGE) {
    s.bar.min = si->nMin;
    s.bar.max = std::max(si->nMin, si->nMax);
  }
  if (si->fMask & SIF_PAGE) s.bar.page = std::min(UINT(s.bar.max - s.bar.min + 1), si->nPage);
  if (si->fMask & SIF_POS) s.bar.pos = si->nPos;
  clampPos(s.bar);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return s.bar.pos;
}

BOOL getInfo(const ScrollControl &s, SCROLLINFO *si) {
  if (!si) return FALSE;
  if (si->fMask & SIF_RANGE) {
    si->nMin = s.bar.min;
    si->nMax = s.bar.max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = s.bar.page;
  if (si->fMask & SIF_POS) si->nPos = s.bar.pos;
  // The tracking position differs from the position only during a drag, and here it is not cut to
  // 16 bits as in the notification.
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = s.tracking ? s.bar.trackPos : s.bar.pos;
  return TRUE;
}

// The position a thumb whose leading edge is at `offset` pixels stands for.
int positionForThumb(HWND hwnd, const ScrollControl &s, int offset) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool v = vertical(hwnd);
  int length = v ? rc.bottom : rc.right, thickness = v ? rc.right : rc.bottom;
  // The position affects only where the thumb starts, which is not used here, so bar.pos serves
  // even in the middle of a drag.
  ScrollGeometry g = scrollGeometry(s.bar, length, thickness, s.bar.pos);
  int travel = length - 2 * g.arrow - g.thumbLength;
  // Without room to move there is nothing to divide by, so the thumb stands for the minimum.
  if (travel <= 0) return s.bar.min;
  int range = maxPos(s.bar) - s.bar.min;
  // Pixels of travel map linearly to positions, rounded to the nearest. With length 132, arrows of
  // 16 and a thumb of 10, travel is 90; for range 0..99 and page 10, offset 61 gives 45 * 90 / 90
  // = 45.
  return s.bar.min + MulDiv(std::clamp(offset - g.arrow, 0, travel), range, travel);
}

ScrollPart partAt(HWND hwnd, const ScrollControl &s, POINT pt) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return scrollPartAt(s.bar, rc, vertical(hwnd), pt, s.bar.pos);
}

// The default case stands for PageDown: the repeat timer is started only for arrows and page
// areas.
WORD stepOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

// The held part's next step, while the mouse is over it; a page area stops once the thumb
// has reached the mouse.
void repeatStep(HWND hwnd, ScrollControl &s) {
  // The hit test uses the current position, which the parent may have changed in answer to the
  // last step; once the thumb lies under the mouse the part is Thumb and no step is sent.
  if (partAt(hwnd, s, s.mouse) == s.pressed) {
    notify(hwnd, stepOf(s.pressed));
    if (!IsWindow(hwnd)) return;  // the parent may destroy the bar as it scrolls
  }
  // Set again even when no step was sent, so that stepping resumes if the mouse returns. The first
  // call replaces the longer initial delay; a release during the notification leaves pressed at
  // None and ends the repetition.
  if (s.pressed != ScrollPart::None) SetTimer(hwnd, kRepeatTimer, kScrollRepeatInterval, nullptr);
}

void press(HWND hwnd, ScrollControl &s, POINT pt) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool v = vertical(hwnd);
  s.pressed = scrollPartAt(s.bar, rc, v, pt, s.bar.pos);
  s.mouse = pt;
  // A bar without a range, or a disabled arrow, takes no press.
  if (s.bar.max <= s.bar.min || (s.pressed == ScrollPart::LineUp && (s.bar.disabledArrows & ESB_DISABLE_LTUP)) ||
      (s.pressed == ScrollPart::LineDown && (s.bar.disabledArrows & ESB_DISABLE_RTDN)))
    s.pressed = ScrollPart::None;
  switch (s.pressed) {
    case ScrollPart::LineUp:
    case ScrollPart::LineDown:
    case ScrollPart::PageUp:
    case ScrollPart::PageDown:
      // The first step is sent at once, and the timer only adds the later ones.
      notify(hwnd, stepOf(s.pressed));
      SetTimer(hwnd, kRepeatTimer, kScrollFirstRepeatDelay, nullptr);
      break;
    case ScrollPart::Thumb: {
      ScrollGeometry g = scrollGeometry(s.bar, v ? rc.bottom : rc.right, v ? rc.right : rc.bottom, s.bar.pos);
      // Remembering the grabbed point keeps the thumb from jumping: a press at 70 on a thumb
      // starting at 61 stores 9, so moving to 80 puts its edge at 71.
      s.trackOffset = (v ? pt.y : pt.x) - g.thumbStart;
      s.tracking = true;
      s.bar.trackPos = s.bar.pos;
      break;
    }
    case ScrollPart::None: return;
  }
  // With the capture, moves and the button release arrive even outside the bar. An ignored press
  // has returned before this.
  SetCapture(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The part drawn pressed: the held arrow or page area while the mouse is over it.
ScrollPart shownPressed(HWND hwnd, const ScrollControl &s) {
  if (s.tracking || partAt(hwnd, s, s.mouse) == s.pressed) return s.pressed;
  return ScrollPart::None;
}

void drag(HWND hwnd, ScrollControl &s, POINT pt) {
  // Must be read before the mouse position changes, as the comparison below decides whether the
  // pressed look is to be redrawn.
  ScrollPart shown = shownPressed(hwnd, s);
  s.mouse = pt;
  if (shownPressed(hwnd, s) != shown) InvalidateRect(hwnd, nullptr, FALSE);
  if (!s.tracking) return;
  int pos = positionForThumb(hwnd, s, (vertical(hwnd) ? pt.y : pt.x) - s.trackOffset);
  // Moves within the same position send nothing, and neither does the press itself, since trackPos
  // starts equal to pos.
  if (pos == s.bar.trackPos) return;
  s.bar.trackPos = pos;
  InvalidateRect(hwnd, nullptr, FALSE);
  notify(hwnd, SB_THUMBTRACK, pos);
}

// Ends a press, whether by button or by loss of the capture. The state is cleared before
// ReleaseCapture because that sends WM_CAPTURECHANGED, which enters here again and must find
// nothing held. SB_THUMBPOSITION comes before SB_ENDSCROLL.
void release(HWND hwnd, ScrollControl &s) {
  if (s.pressed == ScrollPart::None) return;
  bool wasTracking = s.tracking;
  s.pressed = ScrollPart::None;
  s.tracking = false;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (wasTracking) notify(hwnd, SB_THUMBPOSITION, s.bar.trackPos);
  notify(hwnd, SB_ENDSCROLL);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The thumb is inverted as soon as the focus arrives. If the caret is set not to blink (INFINITE),
// no timer starts and the thumb stays inverted until the focus leaves.
void focusChanged(HWND hwnd, ScrollControl &s, bool focused) {
  s.thumbInverted = focused;
  UINT blink = GetCaretBlinkTime();
  if (focused && blink != INFINITE) SetTimer(hwnd, kBlinkTimer, blink, nullptr);
  if (!focused) KillTimer(hwnd, kBlinkTimer);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void blink(HWND hwnd, ScrollControl &s) {
  s.thumbInverted = !s.thumbInverted;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The thumb while the focus blink shows it: inverted, unless it is being dragged.
void invertThumb(HWND hwnd, HDC dc, const ScrollControl &s) {
  if (!s.thumbInverted || s.tracking || !IsWindowEnabled(hwnd)) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  bool v = vertical(hwnd);
  ScrollGeometry g = scrollGeometry(s.bar, v ? rc.bottom : rc.right, v ? rc.right : rc.bottom, s.bar.pos);
  if (!g.thumbLength) return;
  RECT thumb = v ? RECT{0, g.thumbStart, rc.right, g.thumbStart + g.thumbLength}
                 : RECT{g.thumbStart, 0, g.thumbStart + g.thumbLength, rc.bottom};
  InvertRect(dc, &thumb);
}

// Keys only notify the parent; the thumb moves when the parent sets a new position. Keys not
// listed return before SB_ENDSCROLL.
void key(HWND hwnd, WPARAM vk) {
  bool v = vertical(hwnd);
  switch (vk) {
    case VK_UP: if (v) notify(hwnd, SB_LINEUP); break;
    case VK_DOWN: if (v) notify(hwnd, SB_LINEDOWN); break;
    case VK_LEFT: if (!v) notify(hwnd, SB_LINELEFT); break;
    case VK_RIGHT: if (!v) notify(hwnd, SB_LINERIGHT); break;
    case VK_PRIOR: notify(hwnd, SB_PAGEUP); break;
    case VK_NEXT: notify(hwnd, SB_PAGEDOWN); break;
    case VK_HOME: notify(hwnd, SB_TOP); break;
    case VK_END: notify(hwnd, SB_BOTTOM); break;
    default: return;
  }
  notify(hwnd, SB_ENDSCROLL);
}

LRESULT CALLBACK scrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result;
  if (manageControlState<ScrollControl>(hwnd, msg, wp, lp, result)) return result;
  auto *s = controlState<ScrollControl>(hwnd);
  // Messages that arrive while no state is attached get default handling.
  if (!s) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      // During a drag the thumb is drawn at trackPos, so it follows the mouse even if the parent
      // leaves the position alone.
      drawScrollBar(dc, rc, vertical(hwnd), s->bar, IsWindowEnabled(hwnd), shownPressed(hwnd, *s),
                    s->tracking ? s->bar.trackPos : s->bar.pos);
      invertThumb(hwnd, dc, *s);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // WM_PAINT covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A bar the Tab key reaches takes the focus when it is clicked, and shows it by blinking.
      if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
      press(hwnd, *s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSEMOVE:
      drag(hwnd, *s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_LBUTTONUP:
      release(hwnd, *s);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture passing to the bar itself is no loss and must not end the press.
      if (HWND(lp) != hwnd) release(hwnd, *s);
      return 0;
    case WM_KEYDOWN:
      key(hwnd, wp);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focusChanged(hwnd, *s, msg == WM_SETFOCUS);
      return 0;
    case WM_TIMER:
      if (wp == kBlinkTimer) blink(hwnd, *s);
      else if (wp == kRepeatTimer) repeatStep(hwnd, *s);
      else break;
      return 0;
    // Keeps a dialog from using the arrow keys to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case SBM_SETPOS: {
      int old = s->bar.pos;
      s->bar.pos = int(wp);
      clampPos(s->bar);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETPOS: return s->bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s->bar.pos;
      s->bar.min = int(wp);
      // As in setInfo, a maximum below the minimum collapses to an empty range, which takes no
      // presses.
      s->bar.max = std::max(int(wp), int(lp));
      clampPos(s->bar);
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *reinterpret_cast<LPINT>(wp) = s->bar.min;
      if (lp) *reinterpret_cast<LPINT>(lp) = s->bar.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      s->bar.disabledArrows = UINT(wp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case SBM_SETSCROLLINFO: return setInfo(hwnd, *s, reinterpret_cast<const SCROLLINFO *>(lp), BOOL(wp));
    case SBM_GETSCROLLINFO: return getInfo(*s, reinterpret_cast<SCROLLINFO *>(lp));
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void dumpScrollBar(HWND hwnd, std::vector<std::string> &lines) {
  auto *s = controlState<ScrollControl>(hwnd);
  if (!s) return;
  lines.push_back("pos=" + std::to_string(s->bar.pos) + " range=" + std::to_string(s->bar.min) + "," +
                  std::to_string(s->bar.max) + " page=" + std::to_string(s->bar.page));
}

}  // namespace

void registerScrollBarClass() {
  // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which the procedure therefore
  // treats as another press.
  registerControlClass("ScrollBar", scrollBarProc, CS_DBLCLKS, IDC_ARROW, dumpScrollBar);
}

}  // namespace user32
