// Pens: lines that leave out their end point, polylines, rectangles, single pixels.
#include <cstdlib>
#include <utility>

#include "gdi32/raster.h"

namespace gdi {
namespace {

// On/off run lengths of the cosmetic pen styles, starting with "on".
struct DashPattern {
  const int *runs;
  int count;
};

DashPattern dashesOf(UINT style) {
  static const int dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3},
                   alternate[] = {1, 1};
  switch (style) {
    case PS_DASH: return {dash, 2};
    case PS_DOT: return {dot, 2};
    case PS_DASHDOT: return {dashDot, 4};
    case PS_DASHDOTDOT: return {dashDotDot, 6};
    case PS_ALTERNATE: return {alternate, 2};
    default: return {nullptr, 0};
  }
}

class PenStroke {
 public:
  // `strokeWidth` 0 takes the pen's width.
  PenStroke(DeviceContext &dc, const Surface &surface, int strokeWidth = 0)
      : dc_(dc), surface_(surface), clip_(dc.effectiveClip()), pen_(*dc.state.pen) {
    style_ = pen_.logical.lopnStyle & PS_STYLE_MASK;
    penWidth_ = pen_.logical.lopnWidth.x > 1 ? int(pen_.logical.lopnWidth.x) : 1;
    width_ = strokeWidth ? strokeWidth : penWidth_;
    pixel_ = toPixel(pen_.dcPen ? dc.state.dcPenColor : pen_.logical.lopnColor);
    back_ = toPixel(dc.state.bkColor);
    dashes_ = width_ == 1 ? dashesOf(style_) : DashPattern{nullptr, 0};
  }

  bool hollow() const { return style_ == PS_NULL; }
  int width() const { return penWidth_; }

  // A line in surface pixels from a to b, b itself not drawn.
  void line(POINT a, POINT b) {
    if (hollow()) return;
    if (!dashes_.runs && width_ == 1 && dc_.state.rop2 == R2_COPYPEN && (a.y == b.y || a.x == b.x)) {
      straight(a, b);
      return;
    }
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy, x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
      point(x, y);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }

 private:
  // Horizontal and vertical solid lines as a rectangle fill, the common case.
  void straight(POINT a, POINT b) {
    RECT r = a.y == b.y ? RECT{a.x < b.x ? a.x : b.x + 1, a.y, a.x < b.x ? b.x : a.x + 1, a.y + 1}
                        : RECT{a.x, a.y < b.y ? a.y : b.y + 1, a.x + 1, a.y < b.y ? b.y : a.y + 1};
    clip_.forEachIn(r, [&](const RECT &c) {
      for (int y = c.top; y < c.bottom; ++y) {
        uint32_t *row = surface_.pixels + ptrdiff_t(y) * surface_.stride;
        for (int x = c.left; x < c.right; ++x) row[x] = pixel_;
      }
    });
  }

  void point(int x, int y) {
    bool on = true;
    if (dashes_.runs) {
      on = (run_ % 2) == 0;
      if (++inRun_ >= dashes_.runs[run_]) {
        inRun_ = 0;
        run_ = (run_ + 1) % dashes_.count;
      }
      if (!on) {
        // The gaps of a styled line take the background colour in OPAQUE mode.
        if (dc_.state.bkMode == OPAQUE) plot(surface_, clip_, x, y, back_, dc_.state.rop2);
        return;
      }
    }
    if (width_ == 1) {
      plot(surface_, clip_, x, y, pixel_, dc_.state.rop2);
      return;
    }
    int half = width_ / 2;
    for (int py = y - half; py < y - half + width_; ++py)
      for (int px = x - half; px < x - half + width_; ++px) plot(surface_, clip_, px, py, pixel_, dc_.state.rop2);
  }

  DeviceContext &dc_;
  const Surface &surface_;
  const Region &clip_;
  const Pen &pen_;
  UINT style_;
  int penWidth_, width_;
  uint32_t pixel_, back_;
  DashPattern dashes_;
  int run_ = 0, inRun_ = 0;
};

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
  PenStroke stroke(*dc, scope.surface());
  strokeTo(*dc, stroke, x, y);
  return TRUE;
}

BOOL WINAPI PolylineTo(HDC hdc, const POINT *apt, DWORD cpt) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || (!apt && cpt)) return FALSE;
  DrawScope scope(*dc);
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
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  DrawScope scope(*dc);
  PenStroke outline(*dc, scope.surface(), 1);
  POINT a = dc->toSurface(left, top), b = dc->toSurface(right, bottom);
  // The figure covers left..right-1 and top..bottom-1, a wide pen drawing inside that
  // frame; without a pen the interior alone covers one pixel less each way.
  int penWidth = outline.hollow() ? 0 : outline.width();
  RECT interior = outline.hollow() ? RECT{a.x, a.y, b.x - 1, b.y - 1}
                                   : RECT{a.x + penWidth, a.y + penWidth, b.x - penWidth, b.y - penWidth};
  if (interior.right > interior.left && interior.bottom > interior.top)
    patternFill(*dc, scope.surface(), interior, *dc->state.brush, 0xF0);
  for (int i = 0; i < penWidth && a.x + i < b.x - i && a.y + i < b.y - i; ++i) {
    int l = a.x + i, t = a.y + i, r = b.x - 1 - i, btm = b.y - 1 - i;
    if (l == r && t == btm) {
      outline.line(POINT{l, t}, POINT{l + 1, t});
      continue;
    }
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
