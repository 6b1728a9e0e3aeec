// Window procedure calls: SendMessage, CallWindowProc, DispatchMessage, the WH_CALLWNDPROC hook.
#include "user32/dispatch.h"

#include "user32/hooks.h"
#include "user32/message_queue.h"
#include "user32/painting.h"
#include "user32/timers.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

int depth = 0;

struct CallScope {
  CallScope() { ++depth; }
  ~CallScope() { --depth; }
};

}  // namespace

int callDepth() { return depth; }

LRESULT send(Window *w, UINT message, WPARAM wParam, LPARAM lParam) {
  CallScope scope;
  if (hasHook(WH_CALLWNDPROC)) {
    CWPSTRUCT cwp{lParam, wParam, message, w->handle};
    callHooks(WH_CALLWNDPROC, HC_ACTION, 0, LPARAM(&cwp));
    if (!findWindow(cwp.hwnd)) return 0;
  }
  return w->proc(w->handle, message, wParam, lParam);
}

}  // namespace user32

using namespace user32;

extern "C" {

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> targets;
    for (Window *w : topLevelWindows()) targets.push_back(w->handle);
    for (HWND h : targets) {
      if (Window *w = findWindow(h)) send(w, message, wParam, lParam);
    }
    return 1;
  }
  Window *w = checkWindow(hwnd);
  return w ? send(w, message, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT,
                                   PDWORD_PTR result) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  LRESULT r = send(w, message, wParam, lParam);
  if (result) *result = DWORD_PTR(r);
  return 1;
}

BOOL WINAPI SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  send(w, message, wParam, lParam);
  return TRUE;
}

BOOL WINAPI InSendMessage(void) { return FALSE; }

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  CallScope scope;
  return proc(hwnd, message, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER) {
    if (msg->lParam) {
      // The TIMERPROC in lParam runs instead of the window procedure, but only one that a
      // live timer names: a posted WM_TIMER must not make us call an arbitrary address.
      if (isLiveTimer(msg->hwnd, msg->wParam, TIMERPROC(msg->lParam))) {
        CallScope scope;
        TIMERPROC(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, DWORD(msg->time));
      }
      return 0;
    }
  }
  if (!msg->hwnd) return 0;
  Window *w = checkWindow(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_PAINT) {
    LRESULT r = send(w, WM_PAINT, msg->wParam, msg->lParam);
    // A window that does not validate would be asked to paint forever.
    if (Window *again = findWindow(msg->hwnd)) validateAfterUnhandledPaint(again);
    return r;
  }
  return send(w, msg->message, msg->wParam, msg->lParam);
}

}  // extern "C"
