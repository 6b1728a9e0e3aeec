// The clip region of a device context, in device units, below the visible region that
// the window manager gives a screen DC.
#include "gdi32/dc.h"

using namespace gdi;

namespace {

// The current clip region, or the whole surface when none is set.
Region currentClip(DeviceContext &dc) {
  // Returned by value, so callers can combine it and assign the result back to the same field.
  if (dc.state.clip) return *dc.state.clip;
  Surface surface = dc.memory() ? Surface{nullptr, dc.state.bitmap->width, dc.state.bitmap->height, 0} : dc.surface;
  // Clip regions are stored relative to the DC origin, which effectiveClip adds again. An 800 by
  // 600 surface with origin (20, 30) becomes (-20, -30, 780, 570).
  return Region(RECT{-dc.origin.x, -dc.origin.y, surface.width - dc.origin.x, surface.height - dc.origin.y});
}

// Describes what can really be drawn on, after surface bounds and visible region, so it may differ
// from the complexity of the stored clip.
int clipResult(DeviceContext &dc) { return dc.effectiveClip().complexity(); }

// Logical corners to device units: the mapping yields surface pixels, and the origin is taken off
// to match the stored clip.
RECT deviceRect(DeviceContext &dc, int left, int top, int right, int bottom) {
  RECT r = dc.toSurfaceRect(left, top, right, bottom);
  return RECT{r.left - dc.origin.x, r.top - dc.origin.y, r.right - dc.origin.x, r.bottom - dc.origin.y};
}

}  // namespace

extern "C" {

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (!hrgn) {
    // A null region removes the clip, which makes sense only for a copy; the combining modes need
    // an operand.
    if (mode != RGN_COPY) return ERROR;
    dc->state.clip.reset();
  } else {
    RegionObject *region = findRegion(hrgn);
    if (!region) return ERROR;
    const Region &r = region->region;
    switch (mode) {
      // The region is copied, so the caller keeps the handle and may change or delete it.
      case RGN_COPY: dc->state.clip = r; break;
      case RGN_AND: dc->state.clip = Region::intersect(currentClip(*dc), r); break;
      case RGN_OR: dc->state.clip = Region::unite(currentClip(*dc), r); break;
      case RGN_XOR: dc->state.clip = Region::exclusiveOr(currentClip(*dc), r); break;
      // The range check above leaves only RGN_DIFF for this case.
      default: dc->state.clip = Region::subtract(currentClip(*dc), r); break;
    }
  }
  // Must precede clipResult, because effectiveClip returns its cached region until told of a
  // change.
  dc->clipChanged();
  return clipResult(*dc);
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

// Returns 1 with the clip copied into the caller's existing region, 0 when none is set, leaving
// that region alone, and -1 for a bad handle.
int WINAPI GetClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext *dc = dcOrFail(hdc);
  RegionObject *region = findRegion(hrgn);
  if (!dc || !region) return -1;
  if (!dc->state.clip) return 0;
  region->region = *dc->state.clip;
  return 1;
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return ERROR;
  dc->state.clip = Region::intersect(currentClip(*dc), Region(deviceRect(*dc, left, top, right, bottom)));
  dc->clipChanged();
  return clipResult(*dc);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return ERROR;
  dc->state.clip = Region::subtract(currentClip(*dc), Region(deviceRect(*dc, left, top, right, bottom)));
  dc->clipChanged();
  return clipResult(*dc);
}

int WINAPI OffsetClipRgn(HDC hdc, int x, int y) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return ERROR;
  // With no clip set there is nothing to move, and none is created.
  if (dc->state.clip) {
    dc->state.clip->offset(x, y);
    dc->clipChanged();
  }
  return clipResult(*dc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !lprect) return ERROR;
  const Region &clip = dc->effectiveClip();
  RECT box = clip.box();
  // Surface pixels back to logical units, ordered again where the mapping turns y upwards.
  POINT a = dc->fromSurface(box.left, box.top), b = dc->fromSurface(box.right, box.bottom);
  *lprect = RECT{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
  return clip.complexity();
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return -1;
  POINT p = dc->toSurface(x, y);
  // effectiveClip is in surface pixels, so the point is mapped all the way there.
  return dc->effectiveClip().contains(p.x, p.y);
}

BOOL WINAPI RectVisible(HDC hdc, const RECT *lprect) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !lprect) return FALSE;
  RECT r = deviceRect(*dc, lprect->left, lprect->top, lprect->right, lprect->bottom);
  // deviceRect took the origin off; it goes back on to compare in surface pixels.
  OffsetRect(&r, dc->origin.x, dc->origin.y);
  return dc->effectiveClip().intersects(r);
}

}  // extern "C"
