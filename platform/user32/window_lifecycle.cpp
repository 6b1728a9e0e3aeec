// CreateWindowExA and DestroyWindow with their documented message order.
#include <algorithm>
#include <functional>
#include <memory>

#include "user32/classes.h"
#include "user32/dispatch.h"
#include "user32/focus.h"
#include "user32/geometry.h"
#include "user32/hooks.h"
#include "user32/message_queue.h"
#include "user32/painting.h"
#include "user32/timers.h"
#include "user32/window_tree.h"

using namespace user32;

namespace {

// Cascading default positions for CW_USEDEFAULT, as the shell staggers new windows.
POINT nextCascadePosition() {
  static int slot = 0;
  int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  // The offset returns to the start after eight windows: with a step of 30 they open at 20, 50 and
  // so on to 230, then at 20 again.
  POINT p{step * (slot % 8) + 20, step * (slot % 8) + 20};
  ++slot;
  return p;
}

DWORD adjustedStyle(DWORD style) {
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows
  return style;
}

DWORD adjustedExStyle(DWORD style, DWORD exStyle) {
  // The edge bit follows from the other styles, whatever the caller passed. WS_CAPTION contains
  // WS_DLGFRAME, so each overlapped window gets it.
  if ((style & WS_THICKFRAME) || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) exStyle |= WS_EX_WINDOWEDGE;
  else exStyle &= ~DWORD(WS_EX_WINDOWEDGE);
  return exStyle;
}

void defaultGeometry(CREATESTRUCTA &cs, bool child, int showCmd) {
  (void)showCmd;
  if (child) {
    // CW_USEDEFAULT in x settles y as well, and in cx it settles cy; the caller's y or cy is then
    // ignored.
    if (cs.x == CW_USEDEFAULT) cs.x = cs.y = 0;
    if (cs.cx == CW_USEDEFAULT) cs.cx = cs.cy = 0;
    return;
  }
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (cs.x == CW_USEDEFAULT) {
    POINT p = nextCascadePosition();
    cs.x = p.x;
    cs.y = p.y;
  }
  if (cs.cx == CW_USEDEFAULT) {
    // Three quarters of the screen: 1024 by 768 gives 768 by 576.
    cs.cx = sw * 3 / 4;
    cs.cy = sh * 3 / 4;
  }
}

void sendDestroyMessages(Window *w) {
  HWND h = w->handle;
  send(w, WM_DESTROY, 0, 0);
  // The children hear WM_DESTROY after their parent.
  Window *self = findWindow(h);
  if (!self) return;
  // Handles are copied because a WM_DESTROY handler may destroy other children, which changes the
  // list; each is looked up again before use.
  std::vector<HWND> children;
  for (Window *c : self->children) children.push_back(c->handle);
  for (HWND c : children) {
    if (Window *child = findWindow(c)) {
      // With this set, a DestroyWindow call on the child from its own handler returns at once
      // instead of starting a second teardown.
      child->destroying = true;
      sendDestroyMessages(child);
    }
  }
}

// Last step for one window. WM_NCDESTROY goes out while the handle still resolves, then timers,
// queued messages, DCs and owner links are dropped. retireWindow comes last, since it takes the
// handle out of the table.
void finishDestroy(Window *w) {
  HWND h = w->handle;
  if (w->created) send(w, WM_NCDESTROY, 0, 0);
  // A top-level window's menu goes with it.
  if (!(w->style & WS_CHILD) && w->menu && IsMenu(w->menu)) DestroyMenu(w->menu);
  killWindowTimers(h);
  forgetWindowMessages(h);
  releaseWindowDCs(w);
  for (Window *t : topLevelWindows()) {
    if (t->owner == w) t->owner = nullptr;
  }
  retireWindow(w);
}

void destroyTree(Window *w) {
  HWND h = w->handle;
  sendDestroyMessages(w);
  if (Window *self = findWindow(h)) {
    // Children first: their WM_NCDESTROY comes before the parent's.
    std::function<void(Window *)> finish = [&](Window *x) {
      while (!x->children.empty()) finish(x->children.front());
      finishDestroy(x);
    };
    // The loop over children ends because retireWindow unlinks each finished child from its
    // parent's list.
    finish(self);
  }
}

}  // namespace

extern "C" {

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  WindowClass *cls = findClass(className, instance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window *parent = nullptr;
  if (parentHandle && parentHandle != GetDesktopWindow() && parentHandle != HWND_MESSAGE) {
    parent = checkWindow(parentHandle);
    if (!parent) return nullptr;
  }
  bool child = style & WS_CHILD;
  if (child && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto record = std::make_unique<Window>();
  Window *w = record.get();
  w->cls = cls;
  // These three bits are held back while the window is being built; ShowWindow applies them at the
  // end from the caller's style.
  w->style = adjustedStyle(style) & ~DWORD(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  w->exStyle = adjustedExStyle(w->style, exStyle);
  w->proc = cls->info.lpfnWndProc;
  w->instance = instance;
  w->menu = menu;
  w->extra.assign(size_t(cls->info.cbWndExtra), 0);
  if (!child && !menu && cls->info.lpszMenuName) w->menu = LoadMenuA(cls->info.hInstance, cls->info.lpszMenuName);
  if (child) {
    w->parent = parent;
  } else if (parent) {
    w->owner = rootOf(parent);  // a top-level window is owned by the root of the "parent"
  }

  // The hook and the creation messages get a pointer to cs, and the rectangle is computed from it
  // after the hook, so a position or size the hook changes there takes effect.
  CREATESTRUCTA cs{param, instance, menu, parentHandle, height, width, y, x, LONG(style), windowName, className, exStyle};
  defaultGeometry(cs, child, y);
  // The record leaves the unique_ptr here. From now on it must be given up through finishDestroy,
  // not deleted, and the handle already resolves for the hook and the handlers below.
  HWND handle = addWindow(record.release());
  insertAmongSiblings(w, HWND_TOP);

  CBT_CREATEWNDA cbt{&cs, HWND_TOP};
  if (cbtVeto(HCBT_CREATEWND, WPARAM(handle), LPARAM(&cbt))) {
    finishDestroy(w);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The hook, like each message sent below, can destroy the window, so the handle is checked again
  // before going on.
  if (!findWindow(handle)) return nullptr;

  if ((w->style & WS_THICKFRAME) || !child) {
    MINMAXINFO mmi = minMaxInfo(w);
    if (!findWindow(handle)) return nullptr;
    // The size is cut to the maximum but not raised to the minimum: with limits 120 and 1000, a
    // request of 1500 becomes 1000, while 50 stays 50.
    cs.cx = std::clamp<int>(cs.cx, std::min<int>(mmi.ptMinTrackSize.x, cs.cx), mmi.ptMaxTrackSize.x);
    cs.cy = std::clamp<int>(cs.cy, std::min<int>(mmi.ptMinTrackSize.y, cs.cy), mmi.ptMaxTrackSize.y);
  }
  cs.cx = std::max(cs.cx, 0);
  cs.cy = std::max(cs.cy, 0);
  w->rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  w->normalRect = w->rect;
  // Until calcClientRect runs after WM_NCCREATE, the client area stands for the whole window.
  w->client = w->rect;

  if (!send(w, WM_NCCREATE, 0, LPARAM(&cs))) {
    if (Window *self = findWindow(handle)) {
      // finishDestroy sends WM_NCDESTROY only when this is set, so a window that refused
      // WM_NCCREATE still hears it, though no WM_DESTROY.
      self->created = true;
      finishDestroy(self);
    }
    return nullptr;
  }
  if (!findWindow(handle)) return nullptr;
  w->created = true;
  w->client = calcClientRect(w, w->rect);
  if (!findWindow(handle)) return nullptr;

  if (send(w, WM_CREATE, 0, LPARAM(&cs)) == -1) {
    // Unlike a refused WM_NCCREATE, this takes the full path, with WM_DESTROY to the window and to
    // children it has already made.
    DestroyWindow(handle);
    return nullptr;
  }
  if (!findWindow(handle)) return nullptr;
  send(w, WM_SIZE, SIZE_RESTORED,
       MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (!findWindow(handle)) return nullptr;

  if (child && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    // Each ancestor is told in turn, up to and including the first that is not a child itself or
    // has WS_EX_NOPARENTNOTIFY.
    for (Window *p = w->parent; p; p = p->parent) {
      send(p, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(ULONG_PTR(menu))), LPARAM(handle));
      if (!findWindow(handle) || !(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    }
    if (!findWindow(handle)) return nullptr;
  }

  if (style & WS_MINIMIZE) ShowWindow(handle, SW_SHOWMINNOACTIVE);
  else if (style & WS_MAXIMIZE) ShowWindow(handle, SW_SHOWMAXIMIZED);
  if (findWindow(handle) && (style & WS_VISIBLE)) ShowWindow(handle, SW_SHOW);
  return findWindow(handle) ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (isDesktop(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;  // already on its way out (destroyed from its own handler)
  // Asked before anything is changed, so a veto leaves the window as it was.
  if (cbtVeto(HCBT_DESTROYWND, WPARAM(hwnd), 0)) return FALSE;
  w->destroying = true;

  // Owned windows go first, as on Windows.
  std::vector<HWND> owned;
  // Collected first, because destroying an owned window alters the top-level list being walked.
  for (Window *t : topLevelWindows()) {
    if (t->owner == w) owned.push_back(t->handle);
  }
  for (HWND o : owned) DestroyWindow(o);
  if (!findWindow(hwnd)) return TRUE;

  if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent) {
    send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, LOWORD(ULONG_PTR(w->menu))), LPARAM(hwnd));
    if (!findWindow(hwnd)) return TRUE;
  }
  if (w->style & WS_VISIBLE) {
    // Hidden while the whole subtree still exists and before any WM_DESTROY is sent.
    setWindowPos(w, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!findWindow(hwnd)) return TRUE;
  }
  windowGoingAway(w);
  if (!findWindow(hwnd)) return TRUE;
  destroyTree(w);
  return TRUE;
}

}  // extern "C"
