// Update regions and WM_PAINT; the client, window and paint DCs drawn straight into the
// screen framebuffer, clipped to what of the window is visible.
#include "user32/painting.h"

#include <set>

#include "gdi32/dc.h"
#include "gdi32/objects.h"
#include "screen/screen.h"
#include "user32/caret.h"
#include "user32/classes.h"
#include "user32/dispatch.h"
#include "user32/geometry.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

// Keeps track of what each window must repaint and hands out DCs that draw on the screen's
// framebuffer. Invalidation gathers in a window's update region and its erase, frame and
// internal-paint flags; windowNeedingPaint finds such a window, and BeginPaint takes the region
// and clips a DC to it. makeDC lists each DC as live, and releaseDC reports its area as damaged
// and keeps it for reuse. A sent message may destroy its window, so most paths keep the handle and
// look the window up again afterwards.
struct LiveDC {
  HDC dc;
  HWND hwnd;
  bool classDC;
  RECT bounds;  // screen area the DC may have drawn on
};

// A class DC can be listed several times, once for each time it was handed out; releaseDC takes
// off one entry per call.
std::vector<LiveDC> &liveDCs() {
  static std::vector<LiveDC> dcs;
  return dcs;
}

// Released DCs waiting for reuse. Class DCs don't come here: they stay with their class.
std::vector<HDC> &spareDCs() {
  static std::vector<HDC> dcs;
  return dcs;
}

RECT screenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// The caller owns the returned handle and must delete it.
HRGN toHrgn(const gdi::Region &region) {
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  if (gdi::RegionObject *r = gdi::findRegion(h)) r->region = region;
  return h;
}

// An unknown handle gives an empty region, so invalidating with it changes nothing.
gdi::Region fromHrgn(HRGN h) {
  gdi::RegionObject *r = gdi::findRegion(h);
  return r ? r->region : gdi::Region();
}

// Without a window the DC covers the whole screen. `whole` picks the window rectangle instead of
// the client area, for both the origin and the clipping. `limit` is in screen coordinates and can
// only narrow the visible region.
HDC makeDC(Window *w, bool whole, const gdi::Region *limit) {
  screen::Framebuffer &frame = screen::Screen::get().frame();
  bool clipChildren = w && (w->style & WS_CLIPCHILDREN);
  gdi::Region visible = w ? visibleRegion(w, !whole, clipChildren) : gdi::Region(screenRect());
  if (limit) visible = gdi::Region::intersect(visible, *limit);
  POINT origin{0, 0};
  if (w) {
    RECT r = whole ? windowRectOnScreen(w) : clientRectOnScreen(w);
    origin = POINT{r.left, r.top};
  }
  HRGN rgn = toHrgn(visible);
  HDC dc = nullptr;
  bool classDC = w && (w->cls->info.style & CS_CLASSDC);
  // A class DC is made on first use and then kept. Just its surface, origin and clipping are
  // renewed, so what the program selected into it stays, as CS_CLASSDC promises.
  if (classDC) {
    if (!w->cls->classDC) w->cls->classDC = gdi::createSurfaceDC(frame.surface(), origin, rgn);
    else {
      gdi::setSurfaceDCSurface(w->cls->classDC, frame.surface());  // the screen may have been resized
      gdi::setSurfaceDCGeometry(w->cls->classDC, origin, rgn);
    }
    dc = w->cls->classDC;
  } else if (!spareDCs().empty()) {
    dc = spareDCs().back();
    spareDCs().pop_back();
    // The previous user's settings must go before the DC is handed out again, and the surface is
    // set anew as the screen may have changed since.
    gdi::resetSurfaceDC(dc);
    gdi::setSurfaceDCSurface(dc, frame.surface());
    gdi::setSurfaceDCGeometry(dc, origin, rgn);
  } else {
    dc = gdi::createSurfaceDC(frame.surface(), origin, rgn);
  }
  // The region was a temporary handle; without this each DC request would leak one.
  DeleteObject(rgn);
  liveDCs().push_back(LiveDC{dc, w ? w->handle : nullptr, classDC, visible.box()});
  return dc;
}

// Drawing isn't tracked in detail, so the box of all the DC could reach is reported as damaged. An
// unlisted DC, such as one already released, gives false and can't enter the spare list twice.
bool releaseDC(HDC dc) {
  auto &live = liveDCs();
  for (auto it = live.begin(); it != live.end(); ++it) {
    if (it->dc != dc) continue;
    screen::Screen::get().addDamage(it->bounds);
    if (!it->classDC) spareDCs().push_back(dc);
    live.erase(it);
    return true;
  }
  return false;
}

// `area` and the child's rectangles are in the parent's client coordinates; `part` is moved into
// the child's own. Take a child at (10,10) with its client area at (12,12), and an area from (0,0)
// to (20,20): the part becomes (-2,-2) to (8,8). The client area holds just (0,0) to (8,8) of it,
// so the frame was touched too and is marked.
void invalidateChildren(Window *w, const gdi::Region &area, bool erase) {
  for (Window *c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    gdi::Region part = gdi::Region::intersect(area, gdi::Region(c->rect));
    if (part.empty()) continue;
    part.offset(-c->client.left, -c->client.top);
    RECT client{0, 0, c->client.right - c->client.left, c->client.bottom - c->client.top};
    gdi::Region inside = gdi::Region::intersect(part, gdi::Region(client));
    if (!(inside == part)) invalidateFrame(c);
    invalidateClient(c, inside, erase, true);
  }
}

}  // namespace

// The result is in screen coordinates, and empty when the window is hidden or off the screen.
gdi::Region visibleRegion(const Window *w, bool clientOnly, bool clipChildren) {
  if (!isVisibleOnScreen(w)) return gdi::Region();
  RECT start = clientOnly ? clientRectOnScreen(w) : windowRectOnScreen(w);
  RECT bounded;
  RECT screen = screenRect();
  if (!IntersectRect(&bounded, &start, &screen)) return gdi::Region();
  gdi::Region r(bounded);
  for (const Window *a = w;; a = a->parent) {
    // Top-level windows always clip each other; a child only with WS_CLIPSIBLINGS (so the
    // controls inside a group box show through it).
    bool clipSiblings = !a->parent || (a->style & WS_CLIPSIBLINGS);
    // Siblings come front to back, so the loop stops at the window itself: those after it are
    // behind and cover nothing.
    for (Window *s : siblingsOf(const_cast<Window *>(a))) {
      if (s == a || !clipSiblings) break;
      if (s->style & WS_VISIBLE) r = gdi::Region::subtract(r, gdi::Region(windowRectOnScreen(s)));
    }
    if (!a->parent) break;
    // Each step up also cuts the region to the parent's client area, so a nested child can't draw
    // outside any ancestor.
    r = gdi::Region::intersect(r, gdi::Region(clientRectOnScreen(a->parent)));
    if (r.empty()) return r;
  }
  if (clipChildren) {
    // A child shows only inside its parent's client area: the frame around it (an MDI
    // client's scroll bars, say) is never covered by a child that reaches over it.
    RECT inside = clientRectOnScreen(w);
    for (Window *c : w->children) {
      RECT child = windowRectOnScreen(c), covered;
      if ((c->style & WS_VISIBLE) && IntersectRect(&covered, &child, &inside))
        r = gdi::Region::subtract(r, gdi::Region(covered));
    }
  }
  return r;
}

// A hidden window keeps its pending update but doesn't ask for painting until it is visible.
bool needsPaint(const Window *w) {
  return isVisibleOnScreen(w) && (!w->update.empty() || w->frameDirty || w->internalPaint);
}

// With a filter, only that window and its descendants are considered; a null filter admits every
// window. The first match from the top is returned.
Window *windowNeedingPaint(HWND filter) {
  Window *f = findWindow(filter);
  for (Window *w : allWindowsTopDown()) {
    if (f && w != f && !isDescendant(f, w)) continue;
    if (needsPaint(w)) return w;
  }
  return nullptr;
}

// `area` is in client coordinates and is cut to the client area. The erase flag only accumulates:
// a later call without erase doesn't withdraw an earlier request. WS_CLIPCHILDREN stops the spread
// to children even when it is asked for.
void invalidateClient(Window *w, const gdi::Region &area, bool erase, bool children) {
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  gdi::Region part = gdi::Region::intersect(area, gdi::Region(client));
  if (!part.empty()) {
    w->update = gdi::Region::unite(w->update, part);
    if (erase) w->erasePending = true;
  }
  if (children && !(w->style & WS_CLIPCHILDREN) && !part.empty()) invalidateChildren(w, part, erase);
}

void invalidateFrame(Window *w) {
  // Equal rectangles mean there is no frame, and so nothing to mark.
  if (!EqualRect(&w->rect, &w->client)) w->frameDirty = true;
}

// `area` is in screen coordinates. Each visible window gets the part it shows itself, with its
// children cut out; they have their own turn in the loop, so invalidateClient is told not to
// descend.
void exposeScreenArea(const gdi::Region &area) {
  if (area.empty()) return;
  gdi::Region uncovered = area;
  for (Window *w : allWindowsTopDown()) {
    if (!isVisibleOnScreen(w)) continue;
    RECT wr = windowRectOnScreen(w);
    if (!area.intersects(wr)) continue;
    // Taking off the top-level windows is enough, since children show only inside them. What is
    // left belongs to the desktop.
    if (!w->parent) uncovered = gdi::Region::subtract(uncovered, gdi::Region(wr));
    gdi::Region part = gdi::Region::intersect(visibleRegion(w, false, true), area);
    if (part.empty()) continue;
    RECT cr = clientRectOnScreen(w);
    gdi::Region inClient = gdi::Region::intersect(part, gdi::Region(cr));
    if (!(inClient == part)) invalidateFrame(w);
    inClient.offset(-cr.left, -cr.top);
    invalidateClient(w, inClient, true, false);
  }
  paintDesktop(uncovered);
}

void paintDesktop(const gdi::Region &area) {
  if (area.empty()) return;
  HDC dc = makeDC(nullptr, true, &area);
  RECT all = screenRect();
  FillRect(dc, &all, GetSysColorBrush(COLOR_DESKTOP));
  releaseDC(dc);
}

void paintFrameIfNeeded(Window *w) {
  if (!w->frameDirty) return;
  // Cleared before sending, so that a frame invalidated by the handler stays marked. The 1 in
  // WM_NCPAINT means the whole frame.
  w->frameDirty = false;
  send(w, WM_NCPAINT, 1, 0);
}

// For a program that handled WM_PAINT without BeginPaint. If the update stayed pending,
// windowNeedingPaint would find the same window again and again.
void validateAfterUnhandledPaint(Window *w) {
  if (!needsPaint(w)) return;
  HWND h = w->handle;
  paintFrameIfNeeded(w);
  if (!(w = findWindow(h))) return;
  w->update = gdi::Region();
  w->erasePending = false;
  w->internalPaint = false;
}

void updateNow(Window *w, bool children) {
  HWND h = w->handle;
  if (needsPaint(w)) {
    send(w, WM_PAINT, 0, 0);
    if (!(w = findWindow(h))) return;
    validateAfterUnhandledPaint(w);
    if (!(w = findWindow(h))) return;
  }
  if (!children) return;
  // Handles are collected first because a paint handler may create, destroy or reorder children,
  // which would upset a walk over the list itself. Those gone by their turn are skipped.
  std::vector<HWND> kids;
  for (Window *c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    if (Window *c = findWindow(k)) updateNow(c, true);
  }
}

void releaseWindowDCs(Window *w) {
  auto &live = liveDCs();
  // Goes backwards, because releaseDC removes entries from the same list.
  for (size_t i = live.size(); i-- > 0;) {
    if (live[i].hwnd == w->handle) releaseDC(live[i].dc);
  }
}

// Deletes the idle DCs and the class DCs; entries still in the live list are not touched.
void forgetScreenDCs() {
  for (HDC dc : spareDCs()) gdi::deleteSurfaceDC(dc);
  spareDCs().clear();
  releaseAllClassDCs();
}

void releaseClassDC(WindowClass *c) {
  gdi::deleteSurfaceDC(c->classDC);
  // Cleared so that makeDC creates a new one the next time the class needs it.
  c->classDC = nullptr;
}

// The client area is cut out of the clipping, so frame drawing can't spill over the program's own
// content.
HDC nonClientDC(Window *w) {
  gdi::Region frame = gdi::Region::subtract(gdi::Region(windowRectOnScreen(w)), gdi::Region(clientRectOnScreen(w)));
  return makeDC(w, true, &frame);
}


}  // namespace user32

using namespace user32;

namespace {

gdi::Region clientArea(Window *w) {
  return gdi::Region(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
}

// Uses the same change of coordinates as invalidateChildren. The erase request is dropped only
// once nothing is left to paint; a partial validation keeps it.
void validate(Window *w, const gdi::Region &area, bool children) {
  w->update = gdi::Region::subtract(w->update, area);
  if (w->update.empty()) w->erasePending = false;
  if (!children) return;
  for (Window *c : w->children) {
    gdi::Region part = gdi::Region::intersect(area, gdi::Region(c->rect));
    if (part.empty()) continue;
    part.offset(-c->client.left, -c->client.top);
    validate(c, part, true);
  }
}

}  // namespace

extern "C" {

// No window, or the desktop, means the whole screen. The DC stays listed as live, and its area
// isn't reported as damaged, until it is released.
HDC WINAPI GetDC(HWND hwnd) {
  if (!hwnd || hwnd == GetDesktopWindow()) return makeDC(nullptr, true, nullptr);
  Window *w = checkWindow(hwnd);
  return w ? makeDC(w, false, nullptr) : nullptr;
}

// "DISPLAY" is the one device: its DC draws on the whole screen until DeleteDC, and its
// information context is a DC to ask about it.
HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void *) {
  bool display = (driver && lstrcmpiA(driver, "DISPLAY") == 0) || (!driver && device && lstrcmpiA(device, "DISPLAY") == 0);
  if (!display) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Remembers the DCs made here, so that the deleter accepts those alone. Erasing the entry first
  // makes a second delete of the same DC fail.
  static std::set<HDC> made;
  gdi::setDisplayDCDeleter([](HDC dc) { return made.erase(dc) == 1 && releaseDC(dc); });
  HDC dc = makeDC(nullptr, true, nullptr);
  made.insert(dc);
  return dc;
}

HDC WINAPI CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void *mode) {
  return CreateDCA(driver, device, port, mode);
}

HDC WINAPI GetWindowDC(HWND hwnd) {
  if (!hwnd || hwnd == GetDesktopWindow()) return makeDC(nullptr, true, nullptr);
  Window *w = checkWindow(hwnd);
  return w ? makeDC(w, true, nullptr) : nullptr;
}

HDC WINAPI GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  if (!hwnd || hwnd == GetDesktopWindow()) return makeDC(nullptr, true, nullptr);
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  bool whole = flags & DCX_WINDOW;
  RECT origin = whole ? windowRectOnScreen(w) : clientRectOnScreen(w);
  gdi::Region limit = visibleRegion(w, !whole, (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN));
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    gdi::Region r = fromHrgn(clip);
    // The caller's region is relative to the window's or client area's corner, while `limit` is in
    // screen coordinates.
    r.offset(origin.left, origin.top);
    limit = (flags & DCX_INTERSECTRGN) ? gdi::Region::intersect(limit, r) : gdi::Region::subtract(limit, r);
  }
  return makeDC(w, whole, &limit);
}

// The window argument isn't needed: the DC is found by its handle.
int WINAPI ReleaseDC(HWND, HDC dc) { return releaseDC(dc) ? 1 : 0; }

// A screen DC is listed with a null window, so it gives the same answer as an unknown DC.
HWND WINAPI WindowFromDC(HDC dc) {
  for (const auto &l : liveDCs()) {
    if (l.dc == dc) return l.hwnd;
  }
  return nullptr;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window *w = checkWindow(hwnd);
  if (!w || !ps) return nullptr;
  paintFrameIfNeeded(w);
  if (!(w = findWindow(hwnd))) return nullptr;
  // The pending state is taken and cleared before WM_ERASEBKGND is sent, so whatever the handler
  // invalidates is kept for the next WM_PAINT. With an empty update region the DC is clipped to
  // nothing.
  gdi::Region area = w->update;
  bool erase = w->erasePending;
  w->update = gdi::Region();
  w->erasePending = false;
  w->internalPaint = false;
  POINT o = clientOrigin(w);
  gdi::Region onScreen = area;
  onScreen.offset(o.x, o.y);
  HDC dc = makeDC(w, false, &onScreen);
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = area.box();
  ps->fErase = FALSE;
  // The caret is hidden before the background is erased. The result travels in fRestore, which
  // tells EndPaint whether to show it again.
  ps->fRestore = hideCaretForPaint(hwnd);
  // A handler that returns 0 hasn't erased, and fErase then tells the program to do it.
  if (erase) ps->fErase = send(w, WM_ERASEBKGND, WPARAM(dc), 0) == 0;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT *ps) {
  if (!ps) return FALSE;
  // Releasing the DC reports the painted area to the screen; the caret returns after that, on top
  // of the new content.
  releaseDC(ps->hdc);
  if (ps->fRestore) showCaretAfterPaint(hwnd);
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase) {
  // Without a window the rectangle is in screen coordinates, and every window it touches is
  // invalidated, as is the desktop.
  if (!hwnd) {
    exposeScreenArea(gdi::Region(rect ? *rect : screenRect()));
    return TRUE;
  }
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  invalidateClient(w, rect ? gdi::Region(*rect) : clientArea(w), erase, true);
  return TRUE;
}

BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  invalidateClient(w, rgn ? fromHrgn(rgn) : clientArea(w), erase, true);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT *rect) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  validate(w, rect ? gdi::Region(*rect) : clientArea(w), !(w->style & WS_CLIPCHILDREN));
  // Validating everything also withdraws a paint request made without an area; a partial rectangle
  // leaves it standing.
  if (!rect) w->internalPaint = false;
  return TRUE;
}

BOOL WINAPI ValidateRgn(HWND hwnd, HRGN rgn) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  validate(w, rgn ? fromHrgn(rgn) : clientArea(w), !(w->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.box();
  // Erases at once but leaves the update region as it is, so WM_PAINT still follows. If the
  // handler returns 0 the erase stays pending.
  if (erase && w->erasePending && !w->update.empty()) {
    gdi::Region area = w->update;
    POINT o = clientOrigin(w);
    area.offset(o.x, o.y);
    HDC dc = makeDC(w, false, &area);
    w->erasePending = send(w, WM_ERASEBKGND, WPARAM(dc), 0) == 0;
    releaseDC(dc);
  }
  return !w->update.empty();
}

int WINAPI GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window *w = checkWindow(hwnd);
  if (!w || !rgn) return ERROR;
  RECT box;
  // Called for its erase step; the box itself isn't used. The region is copied after that, so it
  // includes what the handler invalidated.
  GetUpdateRect(hwnd, &box, erase);
  if (gdi::RegionObject *r = gdi::findRegion(rgn)) {
    r->region = w->update;
    return r->region.complexity();
  }
  return ERROR;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  updateNow(w, true);
  return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT *rect, HRGN rgn, UINT flags) {
  if (!hwnd) return InvalidateRect(nullptr, rect, TRUE);
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  // A region takes precedence over a rectangle, and with neither the whole client area is meant.
  gdi::Region area = rgn ? fromHrgn(rgn) : rect ? gdi::Region(*rect) : clientArea(w);
  // With neither child flag given, WS_CLIPCHILDREN decides: a window that clips its children
  // leaves them out.
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (flags & RDW_INVALIDATE) {
    if (flags & RDW_FRAME) invalidateFrame(w);
    bool erase = (flags & RDW_ERASE) && !(flags & RDW_NOERASE);
    if (flags & RDW_ALLCHILDREN) {
      invalidateClient(w, area, erase, false);
      // The list already holds descendants of every depth, so each is invalidated without
      // descending further.
      for (Window *c : allWindowsTopDown()) {
        if (!isDescendant(w, c)) continue;
        if (flags & RDW_FRAME) invalidateFrame(c);
        invalidateClient(c, gdi::Region(RECT{0, 0, c->client.right - c->client.left, c->client.bottom - c->client.top}),
                         erase, false);
      }
    } else {
      invalidateClient(w, area, erase, children);
    }
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  }
  // Invalidating, validating and updating run in this order, so an immediate update sees the
  // result of the first two.
  if (flags & RDW_VALIDATE) {
    validate(w, area, children);
    if (flags & RDW_NOFRAME) w->frameDirty = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if (flags & RDW_UPDATENOW) {
    updateNow(w, children);
  } else if (flags & RDW_ERASENOW) {
    paintFrameIfNeeded(w);
    // WM_NCPAINT may have destroyed the window, hence the new lookup. Only the background is
    // erased now: the update region remains for a later WM_PAINT.
    if ((w = findWindow(hwnd)) && w->erasePending) {
      gdi::Region onScreen = w->update;
      POINT o = clientOrigin(w);
      onScreen.offset(o.x, o.y);
      HDC dc = makeDC(w, false, &onScreen);
      w->erasePending = send(w, WM_ERASEBKGND, WPARAM(dc), 0) == 0;
      releaseDC(dc);
    }
  }
  return TRUE;
}

// Takes the area still waiting for WM_PAINT out of the DC's clipping, so the program doesn't draw
// there twice. The update region itself is unchanged.
int WINAPI ExcludeUpdateRgn(HDC dc, HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return ERROR;
  HRGN r = toHrgn(w->update);
  int result = ExtSelectClipRgn(dc, r, RGN_DIFF);
  DeleteObject(r);
  return result;
}

}  // extern "C"
