// ShowWindow with every SW_* command, minimise/maximise/restore, and the window placement.
#include "user32/dispatch.h"
#include "user32/focus.h"
#include "user32/geometry.h"
#include "user32/window_tree.h"

using namespace user32;

namespace {

// Moves a window between normal, minimised and maximised and shows or hides it. The state is held
// in the WS_MINIMIZE and WS_MAXIMIZE style bits, while the window also stores the rectangle and
// flag needed to get back. ShowWindow sends WM_SHOWWINDOW, then either calls setWindowPos itself
// or goes through changeState, which asks the hook, updates the bits in enterState and positions
// the window. Messages can run program code that destroys the window, so the handle is looked up
// again before the pointer is used further.
enum class State { Normal, Minimized, Maximized };

State stateOf(const Window *w) {
  if (w->style & WS_MINIMIZE) return State::Minimized;
  if (w->style & WS_MAXIMIZE) return State::Maximized;
  return State::Normal;
}

// Moves a window into a new state; returns the rectangle it takes there.
RECT enterState(Window *w, State to) {
  State from = stateOf(w);
  // Saved only on leaving Normal, so going from maximised to minimised keeps the earlier normal
  // rectangle instead of overwriting it with the maximised one.
  if (from == State::Normal) w->normalRect = w->rect;
  // Maximised, then minimised, sets the flag, and a later SW_RESTORE maximises again; entering
  // either other state clears it.
  if (from == State::Maximized && to == State::Minimized) w->restoreToMaximized = true;
  if (to != State::Minimized) w->restoreToMaximized = false;
  w->style &= ~DWORD(WS_MINIMIZE | WS_MAXIMIZE);
  switch (to) {
    case State::Minimized: {
      w->style |= WS_MINIMIZE;
      RECT r = minimizedRect(w);
      w->minPosition = POINT{r.left, r.top};
      return r;
    }
    case State::Maximized: w->style |= WS_MAXIMIZE; return maximizedRect(w);
    case State::Normal: return w->normalRect;
  }
  return w->rect;
}

// Owned windows disappear while their owner is minimised and come back with it.
void showOwnedWindows(Window *owner, bool show) {
  // Handles are gathered before anything is sent, since a handler may create or destroy windows
  // while the list is being walked.
  std::vector<HWND> owned;
  for (Window *t : topLevelWindows()) {
    // Hiding picks only visible windows and marks them; showing picks only marked ones, so a popup
    // that was already hidden stays hidden when its owner returns.
    if (t->owner == owner && (show ? t->hiddenWithOwner : bool(t->style & WS_VISIBLE))) owned.push_back(t->handle);
  }
  for (HWND h : owned) {
    Window *t = findWindow(h);
    if (!t) continue;
    t->hiddenWithOwner = !show;
    send(t, WM_SHOWWINDOW, show, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    if ((t = findWindow(h)))
      setWindowPos(t, nullptr, 0, 0, 0, 0,
                   (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// False means the hook refused or the window was destroyed on the way; true means it still exists.
bool changeState(Window *w, State to, UINT extraFlags) {
  HWND h = w->handle;
  if (stateOf(w) == to && !(extraFlags & SWP_SHOWWINDOW)) return true;
  int cbt = to == State::Minimized ? SW_MINIMIZE : to == State::Maximized ? SW_MAXIMIZE : SW_RESTORE;
  // The hook is asked only about a real change, and before enterState, so a refusal leaves the
  // style bits and stored rectangles untouched.
  if (stateOf(w) != to && cbtVeto(HCBT_MINMAX, WPARAM(h), cbt)) return false;
  // Read before enterState rewrites the style bits; afterwards the old state is lost.
  bool wasMinimized = stateOf(w) == State::Minimized;
  RECT r = stateOf(w) == to ? w->rect : enterState(w, to);
  if (!w->parent && to == State::Minimized && !wasMinimized) showOwnedWindows(w, false);
  if (!w->parent && to != State::Minimized && wasMinimized) showOwnedWindows(w, true);
  if (!findWindow(h)) return false;
  // The focus must not stay in a minimised window or one of its children.
  if (to == State::Minimized && GetFocus() && (GetFocus() == h || IsChild(h, GetFocus()))) SetFocus(nullptr);
  if (!findWindow(h)) return false;
  setWindowPos(w, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED | extraFlags);
  return findWindow(h) != nullptr;
}

}  // namespace

extern "C" {

// The result tells whether the window was visible before the call, not whether the command
// succeeded.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  Window *w = checkWindow(hwnd);
  if (!w || isDesktop(w)) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  bool child = w->style & WS_CHILD;
  // A child keeps its place among its siblings (a dialog's tab order); a top-level window
  // comes to the top as it is activated.
  UINT activation = child ? SWP_NOACTIVATE | SWP_NOZORDER : 0;
  UINT noActivate = SWP_NOACTIVATE | (child ? SWP_NOZORDER : 0);
  // WM_SHOWWINDOW goes out only when visibility changes. A false result means the window died in
  // its handler and w must not be touched.
  auto notifyShow = [&](bool show) {
    if (bool(wasVisible) != show) send(w, WM_SHOWWINDOW, show, 0);
    return findWindow(hwnd) != nullptr;
  };
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      if (!notifyShow(false)) return wasVisible;
      setWindowPos(w, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: {
      if (!notifyShow(true)) return wasVisible;
      bool activateIt = cmd == SW_SHOWMINIMIZED && !child;
      // Sampled before changeState, which may itself move the activation.
      bool wasActive = GetActiveWindow() == hwnd;
      changeState(w, State::Minimized, SWP_SHOWWINDOW | (activateIt ? 0 : noActivate));
      // A minimised window gives up the activation unless it was asked to keep it.
      if ((w = findWindow(hwnd)) && !activateIt && wasActive) {
        if (Window *next = nextActivationCandidate(w)) activate(next, false);
      }
      break;
    }
    case SW_SHOWMAXIMIZED:
      if (!notifyShow(true)) return wasVisible;
      changeState(w, State::Maximized, SWP_SHOWWINDOW | activation);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
      if (!notifyShow(true)) return wasVisible;
      UINT flags = SWP_SHOWWINDOW | (cmd == SW_SHOWNOACTIVATE ? noActivate : activation);
      // The flag counts only while minimised: SW_RESTORE on a maximised window goes to Normal.
      State to = (stateOf(w) == State::Minimized && w->restoreToMaximized) ? State::Maximized : State::Normal;
      changeState(w, to, flags);
      break;
    }
    case SW_SHOW:
    case SW_SHOWNA: {
      if (!notifyShow(true)) return wasVisible;
      UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (cmd == SW_SHOWNA ? noActivate : activation);
      // A window already on view keeps its place in the stacking order; HWND_TOP then has no
      // effect.
      if (wasVisible) flags |= SWP_NOZORDER;
      setWindowPos(w, HWND_TOP, 0, 0, 0, 0, flags);
      break;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  return wasVisible;
}

BOOL WINAPI ShowOwnedPopups(HWND hwnd, BOOL show) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  std::vector<HWND> owned;
  for (Window *t : topLevelWindows()) {
    if (t->owner == w) owned.push_back(t->handle);
  }
  // Unlike showOwnedWindows, this ignores hiddenWithOwner, and SW_SHOWNOACTIVATE also restores a
  // minimised popup.
  for (HWND o : owned) ShowWindow(o, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  return TRUE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  Window *w = findWindow(hwnd);
  return w && isVisibleOnScreen(w);
}

BOOL WINAPI IsIconic(HWND hwnd) {
  Window *w = findWindow(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  Window *w = findWindow(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// Minimises the window; it is not destroyed.
BOOL WINAPI CloseWindow(HWND hwnd) {
  if (!checkWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL WINAPI OpenIcon(HWND hwnd) {
  if (!checkWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return TRUE;
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT *wp) {
  Window *w = checkWindow(hwnd);
  if (!w || !wp) return FALSE;
  wp->flags = w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
  State s = stateOf(w);
  if (!(w->style & WS_VISIBLE)) wp->showCmd = SW_HIDE;
  else wp->showCmd = s == State::Minimized ? SW_SHOWMINIMIZED : s == State::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  wp->ptMinPosition = w->minPosition;
  wp->ptMaxPosition = w->maxPosition;
  // normalRect is refreshed only on leaving Normal, so in that state the current rectangle is the
  // accurate one.
  wp->rcNormalPosition = s == State::Normal ? w->rect : w->normalRect;
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT *wp) {
  Window *w = checkWindow(hwnd);
  if (!w || !wp) return FALSE;
  if (wp->flags & WPF_SETMINPOSITION) w->minPosition = wp->ptMinPosition;
  w->maxPosition = wp->ptMaxPosition;
  w->normalRect = wp->rcNormalPosition;
  // A normal window moves at once, so that if showCmd then minimises or maximises it, enterState
  // saves this new rectangle. In the other states normalRect waits for the next restore.
  if (stateOf(w) == State::Normal) {
    RECT r = wp->rcNormalPosition;
    setWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!findWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, int(wp->showCmd));
  // Set after ShowWindow because enterState changes the flag too. A normal window placed with
  // SW_SHOWMINIMIZED and WPF_RESTORETOMAXIMIZED thus maximises on its next SW_RESTORE.
  if ((w = findWindow(hwnd)) && stateOf(w) == State::Minimized) w->restoreToMaximized = wp->flags & WPF_RESTORETOMAXIMIZED;
  return TRUE;
}

}  // extern "C"

