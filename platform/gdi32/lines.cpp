// Pens: lines that leave out their end point, polylines, rectangles, single pixels.

#include "gdi32/pen_stroke.h"

namespace gdi {
namespace {

// Both ends are held in logical units and converted only for drawing. The end pixel is left out,
// so in a chain the next segment starts by painting it, and a one-pixel pen does not draw the
// joint twice.
void strokeTo(DeviceContext &dc, PenStroke &stroke, int x, int y) {
  stroke.line(dc.toSurface(dc.state.position.x, dc.state.position.y), dc.toSurface(x, y));
  dc.state.position = POINT{x, y};
}

}  // namespace
}  // namespace gdi

using namespace gdi;

extern "C" {

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  // The old position has to be copied out before the next line overwrites it; a null lppt only
  // skips the copy.
  if (lppt) *lppt = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->state.position;
  return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  DrawScope scope(*dc);
  // The stroke keeps a reference to the scope's surface, so the scope is declared first and
  // outlives it.
  PenStroke stroke(*dc, scope.surface());
  strokeTo(*dc, stroke, x, y);
  return TRUE;
}

BOOL WINAPI PolylineTo(HDC hdc, const POINT *apt, DWORD cpt) {
  DeviceContext *dc = dcOrFail(hdc);
  // A null array is accepted only with a count of zero, which succeeds and draws nothing.
  if (!dc || (!apt && cpt)) return FALSE;
  DrawScope scope(*dc);
  // One stroke serves all the segments, so a dash begun on one carries on into the next; separate
  // LineTo calls each start the pattern afresh.
  PenStroke stroke(*dc, scope.surface());
  for (DWORD i = 0; i < cpt; ++i) strokeTo(*dc, stroke, apt[i].x, apt[i].y);
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  // Polyline neither uses nor moves the current position.
  POINT saved = dc->state.position;
  dc->state.position = apt[0];
  BOOL ok = PolylineTo(hdc, apt + 1, DWORD(cpt - 1));
  dc->state.position = saved;
  return ok;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  DrawScope scope(*dc);
  // A wide pen is drawn as nested one-pixel rings. For a surface box of 0,0 to 10,8 and pen width
  // 2, the rings have corners 0,0 to 9,7 and 1,1 to 8,6, leaving 2,2 to 8,6 as the interior.
  PenStroke outline(*dc, scope.surface(), 1);
  RECT box = dc->toSurfaceRect(left, top, right, bottom);
  POINT a{box.left, box.top}, b{box.right, box.bottom};
  // The figure covers left..right-1 and top..bottom-1, a wide pen drawing inside that
  // frame; without a pen the interior alone covers one pixel less each way.
  int penWidth = outline.hollow() ? 0 : outline.width();
  RECT interior = outline.hollow() ? RECT{a.x, a.y, b.x - 1, b.y - 1}
                                   : RECT{a.x + penWidth, a.y + penWidth, b.x - penWidth, b.y - penWidth};
  if (interior.right > interior.left && interior.bottom > interior.top)
    patternFill(*dc, scope.surface(), interior, *dc->state.brush, 0xF0);
  for (int i = 0; i < penWidth && a.x + i < b.x - i && a.y + i < b.y - i; ++i) {
    int l = a.x + i, t = a.y + i, r = b.x - 1 - i, btm = b.y - 1 - i;
    // A line from a point to itself draws nothing, so a ring that has shrunk to one pixel needs a
    // line of length one.
    if (l == r && t == btm) {
      outline.line(POINT{l, t}, POINT{l + 1, t});
      continue;
    }
    // Each side omits its end point and the next side starts there, so a ring larger than one
    // pixel both ways gets each corner once, which matters for ROP2 modes that combine with the
    // destination.
    outline.line(POINT{l, t}, POINT{r, t});
    outline.line(POINT{r, t}, POINT{r, btm});
    outline.line(POINT{r, btm}, POINT{l, btm});
    outline.line(POINT{l, btm}, POINT{l, t});
  }
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return CLR_INVALID;
  DrawScope scope(*dc);
  POINT p = dc->toSurface(x, y);
  if (!dc->effectiveClip().contains(p.x, p.y)) return CLR_INVALID;
  const Surface &s = scope.surface();
  s.pixels[ptrdiff_t(p.y) * s.stride + p.x] = toPixel(color);
  // A bitmap of fewer colours keeps the nearest one it has.
  if (dc->memory() && !dc->state.bitmap->direct()) {
    dc->state.bitmap->commit();
    return toColor(dc->state.bitmap->readPixel(p.x, p.y));
  }
  return color & 0xFFFFFF;
}

// On success SetPixel returns a value of at most 24 bits, which cannot equal CLR_INVALID.
BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return CLR_INVALID;
  POINT p = dc->toSurface(x, y);
  if (!dc->effectiveClip().contains(p.x, p.y)) return CLR_INVALID;
  if (dc->memory()) return toColor(dc->state.bitmap->readPixel(p.x, p.y));
  return toColor(dc->surface.pixels[ptrdiff_t(p.y) * dc->surface.stride + p.x] & 0xFFFFFF);
}

}  // extern "C"
