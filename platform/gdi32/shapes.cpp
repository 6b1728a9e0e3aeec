// Filled figures and curves: polygons, ellipses, rounded rectangles, arcs, pies, chords and
// Bézier curves. Curves are flattened into outlines in surface pixels; an outline is filled
// with the brush by scanlines (the DC's polygon fill mode) and then stroked with the pen.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gdi32/pen_stroke.h"

namespace gdi {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct PointF {
  double x, y;
};

// One or more closed outlines (or one open one), in surface pixels.
struct Figure {
  std::vector<PointF> points;
  std::vector<int> counts;  // points of each outline, in order

  void begin() { counts.push_back(0); }
  void add(double x, double y) {
    points.push_back({x, y});
    ++counts.back();
  }
};

// A pixel is filled when its top-left corner lies inside the outline, so a figure through
// (0,0) and (10,10) fills columns and rows 0 to 9, as a rectangle of those corners does.
void fillFigure(DeviceContext &dc, const Surface &surface, const Figure &figure, int fillMode) {
  struct Edge {
    double yTop, yBottom, xAtTop, slope;
    int direction;
  };
  std::vector<Edge> edges;
  double top = 1e18, bottom = -1e18;
  size_t start = 0;
  for (int count : figure.counts) {
    for (int i = 0; i < count; ++i) {
      PointF a = figure.points[start + i], b = figure.points[start + (i + 1) % count];
      if (a.y == b.y) continue;
      int direction = a.y < b.y ? 1 : -1;
      if (a.y > b.y) std::swap(a, b);
      edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), direction});
      top = std::min(top, a.y);
      bottom = std::max(bottom, b.y);
    }
    start += size_t(count);
  }
  if (edges.empty()) return;
  const Region &clip = dc.effectiveClip();
  RECT box = clip.box();
  int firstRow = std::max(int(std::ceil(top)), int(box.top));
  int lastRow = std::min(int(std::ceil(bottom)), int(box.bottom));
  std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.yTop < b.yTop; });
  std::vector<std::pair<double, int>> crossings;
  std::vector<const Edge *> active;
  size_t next = 0;
  for (int y = firstRow; y < lastRow; ++y) {
    while (next < edges.size() && edges[next].yTop <= y) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge *e) { return e->yBottom <= y; }),
                 active.end());
    crossings.clear();
    for (const Edge *e : active)
      if (e->yTop <= y) crossings.push_back({e->xAtTop + (y - e->yTop) * e->slope, e->direction});
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += fillMode == WINDING ? crossings[i].second : 1;
      bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      int left = int(std::ceil(crossings[i].first)), right = int(std::ceil(crossings[i + 1].first));
      if (left < right) patternFill(dc, surface, RECT{left, y, right, y + 1}, *dc.state.brush, 0xF0);
    }
  }
}

POINT rounded(PointF p) { return POINT{int(std::lround(p.x)), int(std::lround(p.y))}; }

// Strokes each outline of the figure; `closed` joins its last point back to its first.
void strokeFigure(DeviceContext &dc, const Surface &surface, const Figure &figure, bool closed) {
  PenStroke stroke(dc, surface);
  if (stroke.hollow()) return;
  size_t start = 0;
  for (int count : figure.counts) {
    for (int i = 0; i + 1 < count; ++i)
      stroke.line(rounded(figure.points[start + i]), rounded(figure.points[start + i + 1]));
    // Like a polyline, an open outline leaves out its end point.
    if (closed && count > 1) stroke.line(rounded(figure.points[start + count - 1]), rounded(figure.points[start]));
    start += size_t(count);
  }
}

void drawFigure(DeviceContext &dc, const Figure &figure, bool filled, bool closed) {
  DrawScope scope(dc);
  if (filled) fillFigure(dc, scope.surface(), figure, dc.state.polyFillMode);
  strokeFigure(dc, scope.surface(), figure, closed);
}

// An ellipse inscribed in a bounding box given in logical units (right and bottom outside).
struct Oval {
  double cx, cy, rx, ry;

  static Oval inBox(const DeviceContext &dc, int left, int top, int right, int bottom) {
    POINT a = dc.toSurface(left, top), b = dc.toSurface(right, bottom);
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    return {(a.x + b.x - 1) / 2.0, (a.y + b.y - 1) / 2.0, std::max(0.0, (b.x - a.x - 1) / 2.0),
            std::max(0.0, (b.y - a.y - 1) / 2.0)};
  }
  // Screen angles: counterclockwise as seen, with y growing downwards.
  PointF at(double angle) const { return {cx + rx * std::cos(angle), cy - ry * std::sin(angle)}; }
  double angleOf(const DeviceContext &dc, int x, int y) const {
    POINT p = dc.toSurface(x, y);
    return std::atan2(-(p.y - cy) * (rx ? rx : 1), (p.x - cx) * (ry ? ry : 1));
  }
  // About one point per pixel of the circumference, so the outline looks smooth at any size.
  int steps(double sweep) const {
    double length = std::abs(sweep) * std::max(rx, ry);
    return std::clamp(int(std::ceil(length)), 4, 8192);
  }
  void addArc(Figure &figure, double from, double sweep) const {
    int n = steps(sweep);
    for (int i = 0; i <= n; ++i) {
      PointF p = at(from + sweep * i / n);
      figure.add(p.x, p.y);
    }
  }
};

// The sweep from the start radial to the end radial in the DC's arc direction; equal
// radials make a whole ellipse.
double sweepBetween(const DeviceContext &dc, double from, double to) {
  double sweep = to - from;
  if (dc.state.arcDirection == AD_COUNTERCLOCKWISE) {
    while (sweep <= 0) sweep += 2 * kPi;
  } else {
    while (sweep >= 0) sweep -= 2 * kPi;
  }
  return sweep;
}

enum class ArcKind { Open, Pie, Chord };

BOOL arcFigure(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2, ArcKind kind,
               bool moveTo) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  Oval e = Oval::inBox(*dc, left, top, right, bottom);
  double from = e.angleOf(*dc, x1, y1);
  double sweep = sweepBetween(*dc, from, e.angleOf(*dc, x2, y2));
  Figure figure;
  figure.begin();
  if (moveTo) {
    POINT p = dc->toSurface(dc->state.position.x, dc->state.position.y);
    figure.add(p.x, p.y);
  }
  e.addArc(figure, from, sweep);
  if (kind == ArcKind::Pie) figure.add(e.cx, e.cy);
  drawFigure(*dc, figure, kind != ArcKind::Open, kind != ArcKind::Open);
  if (moveTo) {
    // The current position ends on the arc; logical units come back from the surface.
    PointF end = e.at(from + sweep);
    POINT shift = dc->toSurface(0, 0);
    dc->state.position = POINT{int(std::lround(end.x)) - shift.x, int(std::lround(end.y)) - shift.y};
  }
  return TRUE;
}

// Points of a cubic Bézier segment after its first point, in surface pixels.
void addBezier(Figure &figure, PointF p0, PointF p1, PointF p2, PointF p3) {
  double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                  std::hypot(p3.x - p2.x, p3.y - p2.y);
  int n = std::clamp(int(std::ceil(length / 2)), 1, 4096);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    figure.add(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
  }
}

PointF surfacePoint(const DeviceContext &dc, POINT p) {
  POINT s = dc.toSurface(p.x, p.y);
  return {double(s.x), double(s.y)};
}

BOOL bezierFigure(DeviceContext &dc, PointF first, const POINT *apt, DWORD cpt) {
  Figure figure;
  figure.begin();
  figure.add(first.x, first.y);
  for (DWORD i = 0; i + 3 <= cpt; i += 3) {
    PointF p0 = figure.points.back();
    addBezier(figure, p0, surfacePoint(dc, apt[i]), surfacePoint(dc, apt[i + 1]), surfacePoint(dc, apt[i + 2]));
  }
  drawFigure(dc, figure, false, false);
  return TRUE;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

extern "C" {

BOOL WINAPI PolyPolygon(HDC hdc, const POINT *apt, const INT *asz, int csz) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !apt || !asz || csz <= 0) return FALSE;
  Figure figure;
  const POINT *p = apt;
  for (int i = 0; i < csz; ++i) {
    if (asz[i] < 2) return FALSE;
    figure.begin();
    for (int j = 0; j < asz[i]; ++j, ++p) {
      PointF s = surfacePoint(*dc, *p);
      figure.add(s.x, s.y);
    }
  }
  drawFigure(*dc, figure, true, true);
  return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT *apt, int cpt) { return PolyPolygon(hdc, apt, &cpt, 1); }

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  Oval e = Oval::inBox(*dc, left, top, right, bottom);
  Figure figure;
  figure.begin();
  e.addArc(figure, 0, 2 * kPi);
  figure.counts.back() -= 1;  // the last point repeats the first
  figure.points.pop_back();
  drawFigure(*dc, figure, true, true);
  return TRUE;
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  POINT a = dc->toSurface(left, top), b = dc->toSurface(right, bottom);
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  // The corners' ellipse is given in logical units too.
  POINT origin = dc->toSurface(0, 0), corner = dc->toSurface(width, height);
  int cornerWidth = std::abs(int(corner.x - origin.x)), cornerHeight = std::abs(int(corner.y - origin.y));
  double rx = std::min(cornerWidth, int(b.x - a.x)) / 2.0, ry = std::min(cornerHeight, int(b.y - a.y)) / 2.0;
  double l = a.x, t = a.y, r = b.x - 1, btm = b.y - 1;
  // Four quarter ellipses, counterclockwise from the top right corner.
  const Oval corners[4] = {{r - rx, t + ry, rx, ry}, {l + rx, t + ry, rx, ry},
                                   {l + rx, btm - ry, rx, ry}, {r - rx, btm - ry, rx, ry}};
  Figure figure;
  figure.begin();
  for (int i = 0; i < 4; ++i) corners[i].addArc(figure, i * kPi / 2, kPi / 2);
  drawFigure(*dc, figure, true, true);
  return TRUE;
}

BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return arcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Open, false);
}

BOOL WINAPI ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
  return arcFigure(hdc, left, top, right, bottom, xr1, yr1, xr2, yr2, ArcKind::Open, true);
}

BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
  return arcFigure(hdc, left, top, right, bottom, xr1, yr1, xr2, yr2, ArcKind::Pie, false);
}

BOOL WINAPI Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return arcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Chord, false);
}

BOOL WINAPI PolyBezier(HDC hdc, const POINT *apt, DWORD cpt) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !apt || cpt < 4 || (cpt - 1) % 3) return FALSE;
  return bezierFigure(*dc, surfacePoint(*dc, apt[0]), apt + 1, cpt - 1);
}

BOOL WINAPI PolyBezierTo(HDC hdc, const POINT *apt, DWORD cpt) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !apt || cpt < 3 || cpt % 3) return FALSE;
  bezierFigure(*dc, surfacePoint(*dc, dc->state.position), apt, cpt);
  dc->state.position = apt[cpt - 1];
  return TRUE;
}

int WINAPI SetPolyFillMode(HDC hdc, int mode) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  return std::exchange(dc->state.polyFillMode, mode);
}

int WINAPI GetPolyFillMode(HDC hdc) {
  DeviceContext *dc = dcOrFail(hdc);
  return dc ? dc->state.polyFillMode : 0;
}

int WINAPI SetArcDirection(HDC hdc, int dir) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || (dir != AD_COUNTERCLOCKWISE && dir != AD_CLOCKWISE)) return 0;
  return std::exchange(dc->state.arcDirection, dir);
}

int WINAPI GetArcDirection(HDC hdc) {
  DeviceContext *dc = dcOrFail(hdc);
  return dc ? dc->state.arcDirection : 0;
}

}  // extern "C"
