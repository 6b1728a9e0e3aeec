// TrackMouseEvent: WM_MOUSELEAVE when the mouse leaves the tracked window, WM_MOUSEHOVER
// when it rests within a small rectangle of it for the hover time. Each request is
// answered once, as documented; the program asks again to keep tracking.
#include <cstdlib>

#include "user32/input.h"
#include "user32/message_queue.h"

namespace user32 {
namespace {

// Remembers which window asked to hear that the mouse left or rested, and posts the answer.
// TrackMouseEvent records or cancels requests in the shared `tracking`; mouseTrackingMoved
// compares each reported position with it, and the hover timer ends in hoverElapsed. There is one
// record, so a new request replaces an earlier one of the same kind, even from another window.
constexpr DWORD defaultHoverTime = 400;
constexpr int hoverRectangle = 4;  // the mouse may wander this far (in all) and still rest

// Leave and hover are separate requests and may name different windows. A null handle means no
// such request, and timer 0 means none is running.
struct Tracking {
  HWND leave = nullptr;
  HWND hover = nullptr;
  DWORD hoverTime = defaultHoverTime;
  POINT hoverFrom{0, 0};
  UINT_PTR timer = 0;
};

Tracking tracking;

// The high bit of GetKeyState means the key is down; the low bit is the toggle state and must not
// count.
WPARAM keysDown() {
  WPARAM k = 0;
  if (GetKeyState(VK_LBUTTON) & 0x8000) k |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) & 0x8000) k |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) & 0x8000) k |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) & 0x8000) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) k |= MK_CONTROL;
  return k;
}

void stopHover() {
  if (tracking.timer) KillTimer(nullptr, tracking.timer);
  tracking.timer = 0;
  tracking.hover = nullptr;
}

// A timer repeats until it is killed, so the request is ended first to answer once. The handle is
// copied before stopHover clears it, and the window may have been destroyed during the wait.
void CALLBACK hoverElapsed(HWND, UINT, UINT_PTR, DWORD) {
  HWND h = tracking.hover;
  stopHover();
  if (!IsWindow(h)) return;
  POINT p = cursorPosition();
  ScreenToClient(h, &p);
  postMessage(h, WM_MOUSEHOVER, keysDown(), MAKELPARAM(SHORT(p.x), SHORT(p.y)));
}

void startHover(HWND hwnd, DWORD time) {
  tracking.hover = hwnd;
  tracking.hoverTime = time == HOVER_DEFAULT ? defaultHoverTime : time;
  tracking.hoverFrom = cursorPosition();
  // Passing the previous timer's id replaces that timer instead of adding a second one; with id 0
  // a new timer is made.
  tracking.timer = SetTimer(nullptr, tracking.timer, tracking.hoverTime, hoverElapsed);
}

}  // namespace

void mouseTrackingMoved(HWND under, POINT screen) {
  if (tracking.leave && under != tracking.leave) {
    postMessage(tracking.leave, WM_MOUSELEAVE, 0, 0);
    tracking.leave = nullptr;
  }
  if (!tracking.hover) return;
  if (under != tracking.hover) {
    // Leaving the window drops the hover request without a message.
    stopHover();
  } else if (std::abs(screen.x - tracking.hoverFrom.x) > hoverRectangle / 2 ||
             std::abs(screen.y - tracking.hoverFrom.y) > hoverRectangle / 2) {
    // The limit is 2 pixels each way: a rest begun at x 100 lasts from 98 to 102, and 103 restarts
    // the full wait from there.
    startHover(tracking.hover, tracking.hoverTime);  // it moved: the rest starts again
  }
}

}  // namespace user32

using namespace user32;

extern "C" BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) ||
      (track->dwFlags & ~DWORD(TME_HOVER | TME_LEAVE | TME_CANCEL | TME_QUERY))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Handled before the window check, because hwndTrack is an output here. There is room for one
  // window, so the leave request's window is preferred.
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = 0;
    track->hwndTrack = tracking.leave ? tracking.leave : tracking.hover;
    if (tracking.leave) track->dwFlags |= TME_LEAVE;
    if (tracking.hover) {
      track->dwFlags |= TME_HOVER;
      track->dwHoverTime = tracking.hoverTime;
    }
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool cancel = track->dwFlags & TME_CANCEL;
  if (cancel) {
    if ((track->dwFlags & TME_LEAVE) && tracking.leave == track->hwndTrack) tracking.leave = nullptr;
    if ((track->dwFlags & TME_HOVER) && tracking.hover == track->hwndTrack) stopHover();
    return TRUE;
  }
  // The window directly under the mouse must be the tracked one: over one of its children the
  // mouse counts as outside. A hover request from outside is ignored, while a leave request is
  // answered at once.
  bool inside = WindowFromPoint(cursorPosition()) == track->hwndTrack;
  if (track->dwFlags & TME_LEAVE) {
    if (inside) tracking.leave = track->hwndTrack;
    else postMessage(track->hwndTrack, WM_MOUSELEAVE, 0, 0);  // it has already left
  }
  if ((track->dwFlags & TME_HOVER) && inside) startHover(track->hwndTrack, track->dwHoverTime);
  return TRUE;
}
