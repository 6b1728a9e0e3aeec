// Activation, focus and capture with their messages in the documented order:
// HCBT_ACTIVATE; WM_NCACTIVATE and WM_ACTIVATE to the window losing activation; the same to
// the window gaining it (whose DefWindowProc then sets the focus); WM_KILLFOCUS before
// WM_SETFOCUS; WM_CAPTURECHANGED to the window losing the capture.
#include "user32/focus.h"

#include "user32/dispatch.h"
#include "user32/geometry.h"
#include "user32/input.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

HWND active = nullptr;
HWND focus = nullptr;
HWND capture = nullptr;

bool canActivate(const Window *w) {
  return w && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying;
}

void changeFocus(Window *to) {
  HWND old = focus;
  HWND target = to ? to->handle : nullptr;
  if (old == target) return;
  focus = target;
  if (Window *o = findWindow(old)) send(o, WM_KILLFOCUS, WPARAM(target), 0);
  if (focus != target) return;  // WM_KILLFOCUS moved the focus elsewhere
  if (Window *t = findWindow(target)) send(t, WM_SETFOCUS, WPARAM(old), 0);
}

// Activation moving to or from another application reaches every top-level window of this
// one, shown or hidden, not only the one that gains or loses it (which gets it even while
// it is being destroyed, as the window losing activation does).
void sendActivateApp(BOOL activated, HWND changing) {
  std::vector<HWND> tops;
  for (Window *w : topLevelWindows()) tops.push_back(w->handle);
  for (HWND h : tops) {
    Window *w = findWindow(h);
    if (w && (!w->destroying || h == changing)) send(w, WM_ACTIVATEAPP, WPARAM(activated), 0);
  }
}

}  // namespace

Window *activeWindow() { return findWindow(active); }
Window *focusWindow() { return findWindow(focus); }
Window *captureWindow() { return findWindow(capture); }

bool activate(Window *top, bool mouse) {
  if (top) top = rootOf(top);
  HWND target = top ? top->handle : nullptr;
  if (target == active) return true;
  if (top && (top->style & WS_DISABLED)) return false;
  CBTACTIVATESTRUCT cbt{mouse, active};
  if (top && cbtVeto(HCBT_ACTIVATE, WPARAM(target), LPARAM(&cbt))) return false;

  HWND old = active;
  active = target;
  if (Window *o = findWindow(old)) {
    send(o, WM_NCACTIVATE, FALSE, 0);
    if (Window *again = findWindow(old))
      send(again, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (again->style & WS_MINIMIZE) ? 1 : 0), LPARAM(target));
  }
  if (!old && target) sendActivateApp(TRUE, target);
  if (active != target) return false;
  if (!target) {  // nothing active any more: nor is any window focused
    sendActivateApp(FALSE, old);
    changeFocus(nullptr);
    return true;
  }
  Window *t = findWindow(target);
  if (!t) return false;
  // Owned windows stay above their owner.
  setWindowPos(t, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!(t = findWindow(target))) return false;
  std::vector<HWND> owned;
  for (Window *o : topLevelWindows()) {
    if (o->owner == t && (o->style & WS_VISIBLE)) owned.push_back(o->handle);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (Window *o = findWindow(*it)) setWindowPos(o, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (!(t = findWindow(target))) return false;
  send(t, WM_NCACTIVATE, TRUE, 0);
  if (!(t = findWindow(target))) return false;
  send(t, WM_ACTIVATE, MAKEWPARAM(mouse ? WA_CLICKACTIVE : WA_ACTIVE, (t->style & WS_MINIMIZE) ? 1 : 0),
       LPARAM(old));
  // Focus left in another window's tree does not survive the change of activation.
  Window *f = focusWindow();
  if (f && active == target && rootOf(f) != findWindow(target)) changeFocus(nullptr);
  return true;
}

Window *nextActivationCandidate(Window *leaving) {
  if (leaving->owner && canActivate(leaving->owner)) return leaving->owner;
  for (Window *w : topLevelWindows()) {
    if (w != leaving && canActivate(w) && !(w->style & WS_MINIMIZE) && w->owner != leaving) return w;
  }
  return nullptr;
}

void windowGoingAway(Window *w) {
  HWND h = w->handle;
  if (Window *c = captureWindow(); c && (c == w || isDescendant(w, c))) ReleaseCapture();
  if (!findWindow(h)) return;
  if (Window *f = focusWindow(); f && (f == w || isDescendant(w, f))) {
    // The focus goes to the parent when a child goes away; activation handles top levels.
    Window *p = w->parent;
    changeFocus(p && isVisibleOnScreen(p) ? p : nullptr);
  }
  if (!findWindow(h)) return;
  if (active == h) {
    Window *next = nextActivationCandidate(w);
    if (!activate(next, false) && active == h) activate(nullptr, false);
  }
}

}  // namespace user32

using namespace user32;

extern "C" {

HWND WINAPI SetFocus(HWND hwnd) {
  HWND old = focus;
  if (!hwnd) {
    if (cbtVeto(HCBT_SETFOCUS, 0, LPARAM(old))) return nullptr;
    changeFocus(nullptr);
    return old;
  }
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  if (hwnd == focus) return old;
  for (Window *a = w; a; a = a->parent) {
    if (a->style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
  }
  if (cbtVeto(HCBT_SETFOCUS, WPARAM(hwnd), LPARAM(old))) return nullptr;
  Window *top = rootOf(w);
  if (top->handle != active) {
    activate(top, false);
    if (!findWindow(hwnd) || active != top->handle) return nullptr;
  }
  changeFocus(findWindow(hwnd));
  return old;
}

HWND WINAPI GetFocus(void) { return findWindow(focus) ? focus : nullptr; }

HWND WINAPI SetActiveWindow(HWND hwnd) {
  HWND old = active;
  Window *w = hwnd ? checkWindow(hwnd) : nullptr;
  if (hwnd && !w) return nullptr;
  if (w && (w->style & WS_CHILD)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return activate(w, false) ? old : nullptr;
}

HWND WINAPI GetActiveWindow(void) { return findWindow(active) ? active : nullptr; }

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  return activate(rootOf(w), false);
}

HWND WINAPI GetForegroundWindow(void) { return GetActiveWindow(); }

HWND WINAPI SetCapture(HWND hwnd) {
  HWND old = capture;
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  capture = hwnd;
  if (old && old != hwnd) {
    if (Window *o = findWindow(old)) send(o, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
  }
  return findWindow(old) ? old : nullptr;
}

BOOL WINAPI ReleaseCapture(void) {
  HWND old = capture;
  capture = nullptr;
  if (Window *o = findWindow(old)) {
    send(o, WM_CAPTURECHANGED, 0, 0);
    refreshCursor();
  }
  return TRUE;
}

HWND WINAPI GetCapture(void) { return findWindow(capture) ? capture : nullptr; }

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~DWORD(WS_DISABLED);
    send(w, WM_ENABLE, TRUE, 0);
  } else {
    send(w, WM_CANCELMODE, 0, 0);
    if (!(w = findWindow(hwnd))) return wasDisabled;
    w->style |= WS_DISABLED;
    if (Window *f = focusWindow(); f && (f == w || isDescendant(w, f))) changeFocus(nullptr);
    if (Window *c = captureWindow(); c == w) ReleaseCapture();
    if ((w = findWindow(hwnd))) send(w, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  return w && !(w->style & WS_DISABLED);
}

}  // extern "C"
