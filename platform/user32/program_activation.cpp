// Another program of the desktop taking the keyboard is another application becoming
// active on Windows: the modes of this one are cancelled (WM_CANCELMODE to the active
// window, the menu loop ended, the capture released with WM_CAPTURECHANGED), then its
// active window gets WM_NCACTIVATE FALSE and WM_ACTIVATE WA_INACTIVE, each of its top-level
// windows WM_ACTIVATEAPP FALSE, and its focus window WM_KILLFOCUS. Coming back activates
// the same window and focus.
#include "user32/focus.h"

#include "user32/dispatch.h"
#include "user32/menu_tracking.h"
#include "user32/message_queue.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

HWND resumeWindow = nullptr;
HWND resumeFocus = nullptr;

bool activatable(const Window *w) {
  return w && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying;
}

// The window to activate when the program comes back: the one that was active, else the
// topmost that can be.
Window *windowToResume() {
  Window *w = findWindow(resumeWindow);
  if (activatable(w)) return w;
  for (Window *top : topLevelWindows())
    if (activatable(top) && !(top->style & WS_MINIMIZE)) return top;
  return nullptr;
}

}  // namespace

void programDeactivated() {
  cancelMenu();
  if (Window *a = activeWindow()) send(a, WM_CANCELMODE, 0, 0);
  if (GetCapture()) ReleaseCapture();  // a child's loop (a scroll-bar thumb, a drop-down list)
  if (Window *a = activeWindow()) {
    resumeWindow = a->handle;
    resumeFocus = GetFocus();
    activate(nullptr, false);
  }
  // Modal loops waiting for a message look at their state again and see that they ended.
  postMessage(nullptr, WM_NULL, 0, 0);
}

void programReactivated() {
  HWND focus = resumeFocus;
  Window *top = windowToResume();
  resumeWindow = resumeFocus = nullptr;
  if (activeWindow() || !top) return;  // a click activated a window first
  HWND handle = top->handle;
  if (!activate(top, false) || !(top = findWindow(handle))) return;
  Window *f = findWindow(focus);
  if (f && f != top && isDescendant(top, f) && GetFocus() != focus && IsWindowVisible(focus) &&
      IsWindowEnabled(focus))
    SetFocus(focus);
}

}  // namespace user32
