// Window rectangles: SetWindowPos with WM_WINDOWPOSCHANGING/CHANGED, WM_NCCALCSIZE and the
// repainting a change needs; coordinate mapping; hit testing of the window tree.
#include "user32/geometry.h"

#include <algorithm>
#include <memory>

#include "user32/dispatch.h"
#include "user32/focus.h"
#include "user32/hooks.h"
#include "user32/painting.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

// Rectangles are half-open, so the width is right minus left with no extra pixel: left 10 and
// right 30 give 20.
int width(const RECT &r) { return r.right - r.left; }
int height(const RECT &r) { return r.bottom - r.top; }

// Gives the list's size when w is not in it. setWindowPos compares the value before and after
// restacking to learn whether the order really changed.
size_t indexAmongSiblings(Window *w) {
  auto &list = siblingsOf(w);
  return size_t(std::find(list.begin(), list.end(), w) - list.begin());
}

// Marks the frame and the whole client area of w for repainting, then does the same for its
// children. A hidden child ends the descent, so nothing below it is touched. The client rectangle
// is shifted to a zero origin first: {10, 30, 210, 130} becomes {0, 0, 200, 100}.
void invalidateTree(Window *w) {
  invalidateFrame(w);
  RECT c{0, 0, width(w->client), height(w->client)};
  invalidateClient(w, gdi::Region(c), true, false);
  for (Window *child : w->children) {
    if (child->style & WS_VISIBLE) invalidateTree(child);
  }
}

}  // namespace

// Any non-zero answer from the hook chain is a veto; with no hook installed nothing is vetoed.
bool cbtVeto(int code, WPARAM wParam, LPARAM lParam) {
  return hasHook(WH_CBT) && callHooks(WH_CBT, code, wParam, lParam) != 0;
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set. Testing for non-zero
// would take a window with a plain border for a captioned one.
bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }
bool hasThickFrame(const Window *w) { return (w->style & WS_THICKFRAME) != 0; }

// The border kinds exclude each other and are tried in this order, so a thick frame hides the
// other two; the edges then add to whichever was chosen. With a frame of 4 and an edge of 2, a
// thick-framed window with a client edge gets 6. Both axes use the horizontal metrics, so cx
// equals cy.
SIZE frameSize(DWORD style, DWORD exStyle) {
  int b = 0;
  if (style & WS_THICKFRAME) b = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER) b = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) b += GetSystemMetrics(SM_CXBORDER);
  return SIZE{b, b};
}

SIZE parentClientSize(const Window *w) {
  if (w->parent) return SIZE{width(w->parent->client), height(w->parent->client)};
  return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The default maximised window is larger than its area by one frame on each side, which pushes the
// frame out of view: an 800 by 600 area with a frame of 4 gives 808 by 608 at (-4, -4). The client
// and static edges are masked out of that sum.
MINMAXINFO minMaxInfo(Window *w) {
  SIZE area = parentClientSize(w);
  SIZE frame = frameSize(w->style, w->exStyle & ~DWORD(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{area.cx + 2 * frame.cx, area.cy + 2 * frame.cy};
  mmi.ptMaxPosition = POINT{-frame.cx, -frame.cy};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  // The window procedure may overwrite any of these defaults, and callers get whatever it leaves.
  // It runs arbitrary code, so this is more than a plain query.
  send(w, WM_GETMINMAXINFO, 0, LPARAM(&mmi));
  return mmi;
}

RECT maximizedRect(Window *w) {
  MINMAXINFO mmi = minMaxInfo(w);
  return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

RECT minimizedRect(Window *w) {
  int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  // Only (-1, -1) means that no position is stored; one coordinate of -1 is still a usable
  // position.
  if (w->minPosition.x != -1 || w->minPosition.y != -1)
    return RECT{w->minPosition.x, w->minPosition.y, w->minPosition.x + cx, w->minPosition.y + cy};
  // Minimised windows line up along the bottom of their parent, left to right.
  SIZE area = parentClientSize(w);
  // A parent narrower than one minimised window would give 0 here, and the slot arithmetic below
  // divides by this number.
  int perRow = std::max<int>(1, area.cx / cx);
  int slot = 0;
  for (;; ++slot) {
    // Slots fill a row from the left and then start a new row above it. In a 500 by 400 area with
    // windows of 160 by 24, three fit per row, so slot 4 is column 1 of row 1: left 160, top 400 -
    // 48 = 352.
    RECT r{(slot % perRow) * cx, area.cy - cy * (1 + slot / perRow), 0, 0};
    r.right = r.left + cx;
    r.bottom = r.top + cy;
    bool taken = false;
    for (Window *s : siblingsOf(w)) {
      // A slot is taken only when a minimised sibling has exactly this top left corner. w itself
      // is passed over, so it can be given the place it already has.
      taken |= s != w && (s->style & WS_MINIMIZE) && s->rect.left == r.left && s->rect.top == r.top;
    }
    // The limit ends the search when everything is occupied; slot 257 is then returned even if it
    // is taken.
    if (!taken || slot > 256) return r;
  }
}

// With wParam FALSE the message carries a single rectangle: the window rectangle goes in and the
// procedure shrinks it in place to the client rectangle.
RECT calcClientRect(Window *w, const RECT &windowRect) {
  RECT r = windowRect;
  send(w, WM_NCCALCSIZE, FALSE, LPARAM(&r));
  return r;
}

// With wParam TRUE the procedure also sees the old window and client rectangles, and answers in
// the first one. The message's return value is ignored, as setWindowPos repaints the whole window
// after a move or resize.
static RECT calcClientRectMoving(Window *w, const RECT &newRect, const RECT &oldRect, const RECT &oldClient) {
  WINDOWPOS pos{w->handle, nullptr, newRect.left, newRect.top, width(newRect), height(newRect), 0};
  NCCALCSIZE_PARAMS params{{newRect, oldRect, oldClient}, &pos};
  send(w, WM_NCCALCSIZE, TRUE, LPARAM(&params));
  return params.rgrc[0];
}

// Runs a change in a fixed order: the window may edit the request, then geometry, stacking and
// visibility are applied, the screen is invalidated, and only then is the window told and
// activated. Handlers can destroy the window, so w may be used after a message only once
// findWindow still knows the handle. False means that the window died on the way.
bool setWindowPos(Window *w, HWND after, int x, int y, int cx, int cy, UINT flags) {
  HWND h = w->handle;
  WINDOWPOS wp{h, after, x, y, cx, cy, flags};
  // The current values replace the ignored arguments before WM_WINDOWPOSCHANGING goes out, so a
  // handler sees real coordinates. MoveWindow and BringWindowToTop rely on these flags to pass
  // placeholders.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = width(w->rect);
    wp.cy = height(w->rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    send(w, WM_WINDOWPOSCHANGING, 0, LPARAM(&wp));
    if (!findWindow(h)) return false;
  }
  // Clamped after the message, because a handler can write a negative size as well as a caller.
  wp.cx = std::max(wp.cx, 0);
  wp.cy = std::max(wp.cy, 0);

  // The covered region has to be taken before w->rect changes; afterwards there would be no way to
  // tell which part of the screen the window has left.
  bool wasVisible = isVisibleOnScreen(w);
  gdi::Region oldCover = wasVisible ? visibleRegion(w, false, false) : gdi::Region();
  RECT oldRect = w->rect, oldClient = w->client;
  RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  bool sized = width(newRect) != width(oldRect) || height(newRect) != height(oldRect);
  bool frameChanged = wp.flags & SWP_FRAMECHANGED;
  // Stored before WM_NCCALCSIZE is sent, so a handler asking for the window rectangle gets the new
  // one. A changed frame alone also recalculates the client area, even with the same rectangle.
  w->rect = newRect;
  if (moved || sized || frameChanged) {
    w->client = calcClientRectMoving(w, newRect, oldRect, oldClient);
    if (!findWindow(h)) return false;
  }
  bool restacked = false;
  // From here on the flags come from wp, so changes made by the WM_WINDOWPOSCHANGING handler
  // count. Inserting a window after itself leaves the order alone.
  if (!(wp.flags & SWP_NOZORDER) && wp.hwndInsertAfter != h) {
    size_t before = indexAmongSiblings(w);
    if (!w->parent) {
      if (wp.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (wp.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~DWORD(WS_EX_TOPMOST);
    }
    insertAmongSiblings(w, wp.hwndInsertAfter);
    // Judged by the resulting index, so raising a window that is already on top causes neither
    // repainting nor a message.
    restacked = indexAmongSiblings(w) != before;
  }
  // Both need a real transition: showing a visible window or hiding a hidden one counts as no
  // change.
  bool shown = (wp.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
  bool hidden = (wp.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
  if (shown) w->style |= WS_VISIBLE;
  if (hidden) w->style &= ~DWORD(WS_VISIBLE);

  if (!(wp.flags & SWP_NOREDRAW) && (moved || sized || frameChanged || restacked || shown || hidden)) {
    bool nowVisible = isVisibleOnScreen(w);
    gdi::Region newCover = nowVisible ? visibleRegion(w, false, false) : gdi::Region();
    // What the window covered before and no longer covers must be redrawn by whatever lies
    // beneath. A 100 by 100 window moved 30 to the right uncovers a strip 30 wide and 100 high.
    exposeScreenArea(gdi::Region::subtract(oldCover, newCover));
    if (nowVisible) {
      // A moved, resized, reframed or newly shown window is repainted in full. After a pure
      // restack its existing pixels are still right, so only the parts that have just come into
      // view are exposed.
      if (moved || sized || frameChanged || shown) invalidateTree(w);
      else exposeScreenArea(gdi::Region::subtract(newCover, oldCover));
    }
  }

  RECT c = w->client;
  // The client areas are compared, not the window rectangles. A plain move usually keeps the
  // client size but shifts its corner, since that rectangle is in parent coordinates; a frame
  // change can resize the client while the window stays put.
  if (width(c) == width(oldClient) && height(c) == height(oldClient)) wp.flags |= SWP_NOCLIENTSIZE_INTERNAL;
  if (c.left == oldClient.left && c.top == oldClient.top) wp.flags |= SWP_NOCLIENTMOVE_INTERNAL;
  if (moved || sized || frameChanged || restacked || shown || hidden) {
    send(w, WM_WINDOWPOSCHANGED, 0, LPARAM(&wp));
    if (!findWindow(h)) return false;
  }
  // WS_VISIBLE is already cleared here, so the window counts as hidden while activation and focus
  // are moved elsewhere. That too can run handlers, hence another check of the handle.
  if (hidden) {
    windowGoingAway(w);
    if (!findWindow(h)) return false;
  }
  if (!(flags & SWP_NOACTIVATE) && !w->parent && isVisibleOnScreen(w) && !(w->style & WS_DISABLED)) activate(w, false);
  return true;
}

// A child's rectangle is relative to its parent's client area, a top-level window's is already in
// screen coordinates. With the parent's client area at (50, 80), a child at (10, 5) lies at (60,
// 85).
RECT windowRectOnScreen(const Window *w) {
  RECT r = w->rect;
  if (w->parent) {
    POINT o = clientOrigin(w->parent);
    OffsetRect(&r, o.x, o.y);
  }
  return r;
}

RECT clientRectOnScreen(const Window *w) {
  RECT r = w->client;
  if (w->parent) {
    POINT o = clientOrigin(w->parent);
    OffsetRect(&r, o.x, o.y);
  }
  return r;
}

// Recurses through clientRectOnScreen, one parent at a time, up to the top-level window, so the
// cost grows with the nesting depth.
POINT clientOrigin(const Window *w) {
  RECT r = clientRectOnScreen(w);
  return POINT{r.left, r.top};
}

}  // namespace user32

using namespace user32;

namespace {

// Right and bottom are excluded, so two windows that touch never both claim a pixel, and an empty
// rectangle contains nothing.
bool contains(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The deepest visible, enabled child of w under the screen point, or w.
Window *deepestChildAt(Window *w, POINT screen) {
  // Goes down one level per round. A point on w's frame is outside its client area and belongs to
  // w itself, even if a child's rectangle reaches there. Among overlapping children the first in
  // the list wins.
  for (;;) {
    if (!contains(clientRectOnScreen(w), screen)) return w;
    Window *found = nullptr;
    for (Window *c : w->children) {
      if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && contains(windowRectOnScreen(c), screen)) {
        found = c;
        break;
      }
    }
    if (!found) return w;
    w = found;
  }
}

struct DeferredPositions {
  std::vector<WINDOWPOS> moves;
};

// Live HDWP handles, so that a stale or made-up one is refused rather than followed.
std::vector<std::unique_ptr<DeferredPositions>> &deferredBatches() {
  static std::vector<std::unique_ptr<DeferredPositions>> batches;
  return batches;
}

// The handle is only compared with live batches and not dereferenced, so any value may be passed
// in.
DeferredPositions *findBatch(HDWP dwp) {
  for (auto &b : deferredBatches()) {
    if (b.get() == dwp) return b.get();
  }
  SetLastError(ERROR_INVALID_DWP_HANDLE);
  return nullptr;
}

// Destroys the batch, so d must not be used afterwards.
void endBatch(DeferredPositions *d) {
  std::erase_if(deferredBatches(), [d](auto &b) { return b.get() == d; });
}

}  // namespace

namespace user32 {

// Unlike a child, a disabled top-level window still claims the point; it is not passed through to
// the window behind.
Window *windowAtPoint(POINT screen) {
  for (Window *w : topLevelWindows()) {
    if ((w->style & WS_VISIBLE) && contains(windowRectOnScreen(w), screen)) return deepestChildAt(w, screen);
  }
  return nullptr;
}

}  // namespace user32

extern "C" {

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  Window *w = checkWindow(hwnd);
  if (!w || !rect) return FALSE;
  *rect = windowRectOnScreen(w);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window *w = checkWindow(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, width(w->client), height(w->client)};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
  Window *w = checkWindow(hwnd);
  if (!w || !p) return FALSE;
  POINT o = clientOrigin(w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
  Window *w = checkWindow(hwnd);
  if (!w || !p) return FALSE;
  POINT o = clientOrigin(w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

// A null or desktop handle stands for screen coordinates and keeps the origin (0, 0). With origins
// (100, 50) and (30, 20), each point moves by (70, 30).
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) {
    Window *w = checkWindow(from);
    if (!w) return 0;
    a = clientOrigin(w);
  }
  if (to && to != GetDesktopWindow()) {
    Window *w = checkWindow(to);
    if (!w) return 0;
    b = clientOrigin(w);
  }
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // A result of 0 can mean failure or two windows with the same origin; the cleared error code
  // lets a caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(SHORT(dx), SHORT(dy));
}

// Works backwards from a wanted client rectangle to the window around it. With a frame of 3 and a
// caption of 18, {0, 0, 200, 100} becomes {-3, -21, 203, 103}. The menu adds a single row, however
// many its items would need.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  // A style that is neither child nor popup is an overlapped window, which has a caption. This
  // must precede frameSize, because the caption bits also select the border.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
  if ((style & WS_THICKFRAME) || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) exStyle |= WS_EX_WINDOWEDGE;
  SIZE f = frameSize(style, exStyle);
  InflateRect(rect, f.cx, f.cy);
  if (hasCaption(style))
    rect->top -= GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (isDesktop(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The special values are not window handles, so they must not reach checkWindow. Any other
  // handle has to be a sibling of the window, as the order is kept per parent.
  if (after && after != HWND_TOP && after != HWND_BOTTOM && after != HWND_TOPMOST && after != HWND_NOTOPMOST &&
      !(flags & SWP_NOZORDER)) {
    Window *a = checkWindow(after);
    if (!a) return FALSE;
    if (a->parent != w->parent) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  // Only top-level windows are activated, so moving a child must not ask for it.
  if (w->style & WS_CHILD) flags |= SWP_NOACTIVATE;
  setWindowPos(w, after, x, y, cx, cy, flags);
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

HDWP WINAPI BeginDeferWindowPos(int count) {
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto batch = std::make_unique<DeferredPositions>();
  // The count is only a hint for reserving memory; more moves may be added.
  batch->moves.reserve(size_t(count));
  deferredBatches().push_back(std::move(batch));
  // The handle is the batch's own address. It stays valid when the outer vector grows, because the
  // vector holds pointers.
  return HDWP(deferredBatches().back().get());
}

HDWP WINAPI DeferWindowPos(HDWP dwp, HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  DeferredPositions *d = findBatch(dwp);
  if (!d) return nullptr;
  if (!checkWindow(hwnd)) {
    endBatch(d);  // a failed DeferWindowPos ends the whole batch, as documented
    return nullptr;
  }
  // A window named twice keeps its first place in the order, but the later call replaces all its
  // values, flags included.
  for (WINDOWPOS &m : d->moves) {
    if (m.hwnd == hwnd) {
      m = WINDOWPOS{hwnd, after, x, y, cx, cy, flags};
      return dwp;
    }
  }
  d->moves.push_back(WINDOWPOS{hwnd, after, x, y, cx, cy, flags});
  return dwp;
}

BOOL WINAPI EndDeferWindowPos(HDWP dwp) {
  DeferredPositions *d = findBatch(dwp);
  if (!d) return FALSE;
  // The moves are taken out and the batch ended before anything is applied, because SetWindowPos
  // sends messages and their handlers may open or end batches themselves.
  std::vector<WINDOWPOS> moves = std::move(d->moves);
  endBatch(d);
  for (const WINDOWPOS &m : moves) {
    // An earlier move's handlers may have destroyed this window; the remaining moves still go
    // ahead.
    if (findWindow(m.hwnd)) SetWindowPos(m.hwnd, m.hwndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags);
  }
  return TRUE;
}

HWND WINAPI WindowFromPoint(POINT p) {
  Window *w = windowAtPoint(p);
  return w ? w->handle : nullptr;
}

// The point is in the parent's client coordinates, as are the children's rectangles, so no
// conversion is needed. Only direct children are searched: outside the client area the answer is
// null, and where no child matches it is the parent itself.
HWND WINAPI ChildWindowFromPointEx(HWND parent, POINT p, UINT flags) {
  Window *w = checkWindow(parent);
  if (!w) return nullptr;
  RECT c{0, 0, width(w->client), height(w->client)};
  if (!contains(c, p)) return nullptr;
  for (Window *child : w->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(child->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (child->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (child->exStyle & WS_EX_TRANSPARENT)) continue;
    if (contains(child->rect, p)) return child->handle;
  }
  return parent;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT p) { return ChildWindowFromPointEx(parent, p, CWP_ALL); }

HWND WINAPI RealChildWindowFromPoint(HWND parent, POINT p) {
  return ChildWindowFromPointEx(parent, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

}  // extern "C"
