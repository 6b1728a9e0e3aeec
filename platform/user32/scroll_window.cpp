// ScrollWindowEx: moves the visible pixels of an area of the client and invalidates what
// the move uncovers (or could not bring along, being hidden); the update region already
// pending moves with the contents.
#include <algorithm>
#include <cstring>

#include "gdi32/objects.h"
#include "screen/screen.h"
#include "user32/painting.h"
#include "user32/window_tree.h"

using namespace user32;

namespace {

void copyPixels(const gdi::Region &destination, int dx, int dy) {
  screen::Framebuffer &f = screen::Screen::get().frame();
  // Rectangles are visited so that no source pixel is overwritten before it is copied.
  std::vector<RECT> rects = destination.rects();
  std::sort(rects.begin(), rects.end(), [&](const RECT &a, const RECT &b) {
    if (a.top != b.top) return dy > 0 ? a.top > b.top : a.top < b.top;
    return dx > 0 ? a.left > b.left : a.left < b.left;
  });
  for (const RECT &r : rects) {
    int w = r.right - r.left;
    if (w <= 0) continue;
    for (int i = 0; i < r.bottom - r.top; ++i) {
      int y = dy > 0 ? r.bottom - 1 - i : r.top + i;
      uint32_t *dst = &f.pixels[size_t(y) * f.width + r.left];
      const uint32_t *src = &f.pixels[size_t(y - dy) * f.width + (r.left - dx)];
      memmove(dst, src, size_t(w) * sizeof(uint32_t));
    }
    screen::Screen::get().addDamage(r);
  }
}

}  // namespace

extern "C" {

int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT *scroll, const RECT *clip, HRGN updateRgn,
                          LPRECT updateRect, UINT flags) {
  Window *w = checkWindow(hwnd);
  if (!w) return ERROR;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT area = scroll ? *scroll : client;
  RECT limit = clip ? *clip : client;
  RECT bounded;
  IntersectRect(&bounded, &area, &client);
  IntersectRect(&limit, &limit, &client);
  POINT o = clientOrigin(w);

  gdi::Region scrollArea(bounded);
  gdi::Region clipArea(limit);
  gdi::Region exposed = gdi::Region::intersect(scrollArea, clipArea);
  if (isVisibleOnScreen(w) && (dx || dy)) {
    gdi::Region visible = visibleRegion(w, true, true);
    visible.offset(-o.x, -o.y);
    // What can be copied: visible source pixels whose destination is visible and inside the clip.
    gdi::Region source = gdi::Region::intersect(scrollArea, visible);
    source = gdi::Region::subtract(source, w->update);  // pixels still to be painted are worthless
    gdi::Region destination = source;
    destination.offset(dx, dy);
    destination = gdi::Region::intersect(gdi::Region::intersect(destination, visible), exposed);
    gdi::Region onScreen = destination;
    onScreen.offset(o.x, o.y);
    copyPixels(onScreen, dx, dy);
    exposed = gdi::Region::subtract(exposed, destination);
  } else if (!dx && !dy) {
    exposed = gdi::Region();
  }
  // The pending update region travels with the contents it belongs to.
  gdi::Region moving = gdi::Region::intersect(w->update, scrollArea);
  if (!moving.empty()) {
    gdi::Region moved = moving;
    moved.offset(dx, dy);
    w->update = gdi::Region::unite(gdi::Region::subtract(w->update, moving), gdi::Region::intersect(moved, clipArea));
  }
  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> children;
    for (Window *c : w->children) {
      if (!scroll || IntersectRect(&bounded, &c->rect, &area)) children.push_back(c->handle);
    }
    for (HWND c : children) {
      if (Window *child = findWindow(c))
        SetWindowPos(c, nullptr, child->rect.left + dx, child->rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if ((flags & SW_INVALIDATE) && (w = findWindow(hwnd))) invalidateClient(w, exposed, flags & SW_ERASE, true);
  if (updateRgn) {
    if (gdi::RegionObject *r = gdi::findRegion(updateRgn)) r->region = exposed;
  }
  if (updateRect) *updateRect = exposed.box();
  return exposed.empty() ? NULLREGION : exposed.complexity();
}

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT *rect, const RECT *clip) {
  UINT flags = SW_INVALIDATE | SW_ERASE | (rect ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, rect, clip, nullptr, nullptr, flags) != ERROR;
}

}  // extern "C"
