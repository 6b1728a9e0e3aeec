// The repeat is a WM_MOUSEMOVE at the held point, sent on a timer of the control's own, so a
// control needs nothing beyond its usual drag handling to keep scrolling.
#include "user32/drag_scroll.h"

namespace user32 {
namespace {

constexpr UINT_PTR kDragScrollTimer = 0xD5C0;
constexpr UINT kRepeatInterval = 100;

struct HeldDrag {
  HWND control = nullptr;
  POINT point{0, 0};
};
HeldDrag held;

void stop(HWND control) {
  if (held.control != control) return;
  KillTimer(control, kDragScrollTimer);
  held = HeldDrag{};
}

WPARAM heldKeys() {
  WPARAM keys = MK_LBUTTON;
  if (GetKeyState(VK_SHIFT) & 0x8000) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) keys |= MK_CONTROL;
  return keys;
}

void CALLBACK repeatDrag(HWND control, UINT, UINT_PTR, DWORD) {
  if (control != held.control || GetCapture() != control) {
    KillTimer(control, kDragScrollTimer);
    stop(control);
    return;
  }
  SendMessageA(control, WM_MOUSEMOVE, heldKeys(), MAKELPARAM(SHORT(held.point.x), SHORT(held.point.y)));
}

}  // namespace

void dragMovedTo(HWND control, POINT client) {
  RECT rc;
  GetClientRect(control, &rc);
  if (PtInRect(&rc, client) || GetCapture() != control) {
    stop(control);
    return;
  }
  bool running = held.control == control;
  if (!running) stop(held.control);
  held = HeldDrag{control, client};
  // A move keeps the pace of the repeat: restarting the timer on every move would stall it
  // while the mouse moves.
  if (!running) SetTimer(control, kDragScrollTimer, kRepeatInterval, repeatDrag);
}

void endDragScroll(HWND control) { stop(control); }

}  // namespace user32
