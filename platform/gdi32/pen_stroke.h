// The pen as drawn on a surface: solid, styled (dashes and dots) and wide strokes.
#pragma once
#include <cstdlib>

#include "gdi32/raster.h"

namespace gdi {

// On/off run lengths of the cosmetic pen styles, starting with "on".
struct DashPattern {
  const int *runs;
  int count;
};

inline DashPattern dashesOf(UINT style) {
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

// One stroke with the DC's current pen, its clip and its ROP2.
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

}  // namespace gdi
