// Brush fills: PatBlt and the region painting calls.
#include "gdi32/paint.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi32/raster.h"
#include "gdi32/stock.h"

namespace gdi {
namespace {

// This bit lies above the 24 colour bits, so the marker cannot be mistaken for a brush pixel.
constexpr uint32_t kTransparent = 0x01000000;

// Tests one pixel of the 8 by 8 hatch cell; x and y must already be wrapped to 0..7.
bool hatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x == 7 - y;
    case HS_CROSS: return x == 7 || y == 7;
    default: return x == y || x == 7 - y;  // HS_DIAGCROSS
  }
}

// The % operator keeps the sign of v, so positions left of or above the origin need correcting: -3
// in a cell of 8 gives 5. n must be positive.
int wrap(int v, int n) {
  int m = v % n;
  return m < 0 ? m + n : m;
}

}  // namespace

// Resolves the DC's colours, background mode and origin once, so that at() does little work per
// pixel. The brush is held by reference and must outlive this object.
BrushPixels::BrushPixels(const DeviceContext &dc, const Brush &brush) : brush_(brush) {
  // Adding the DC's origin puts the brush origin in surface coordinates, the units at() receives.
  originX_ = dc.state.brushOrg.x + dc.origin.x;
  originY_ = dc.state.brushOrg.y + dc.origin.y;
  switch (brush.logical.lbStyle) {
    // solid_ stays true for a null brush, so hollow() has to be tested before solidPixel() is
    // used.
    case BS_NULL: hollow_ = true; break;
    case BS_SOLID:
      solidPixel_ = toPixel(brush.dcBrush ? dc.state.dcBrushColor : brush.logical.lbColor);
      break;
    case BS_HATCHED:
      solid_ = false;
      hatch_ = int(brush.logical.lbHatch);
      fore_ = toPixel(brush.logical.lbColor);
      back_ = toPixel(dc.state.bkColor);
      backTransparent_ = dc.state.bkMode == TRANSPARENT;
      break;
    default:  // BS_PATTERN
      solid_ = false;
      fore_ = toPixel(dc.state.textColor);
      back_ = toPixel(dc.state.bkColor);
      break;
  }
}

uint32_t BrushPixels::at(int x, int y) const {
  // hatch_ stays -1 for a bitmap pattern, so its sign picks the branch. Solid and null brushes
  // must not come here, as they have no pattern to index.
  if (hatch_ >= 0) {
    bool on = hatchBit(hatch_, wrap(x - originX_, 8), wrap(y - originY_, 8));
    return on ? fore_ : backTransparent_ ? kTransparent : back_;
  }
  int w = brush_.patternWidth, h = brush_.patternHeight;
  uint32_t p = brush_.pattern[size_t(wrap(y - originY_, h)) * w + wrap(x - originX_, w)];
  // A monochrome pattern's 0 bits take the text colour and 1 bits the background.
  return brush_.monoPattern ? (p ? back_ : fore_) : p;
}

void patternFill(DeviceContext &dc, const Surface &surface, RECT rect, const Brush &brush, uint8_t code) {
  bool pattern = usesPattern(code);
  BrushPixels pixels(dc, brush);
  // A null brush stops only operations that read the pattern; inverting the destination still goes
  // ahead.
  if (pattern && pixels.hollow()) return;
  dc.effectiveClip().forEachIn(rect, [&](const RECT &r) {
    if (pixels.solid() && code == 0xF0) {
      // One row filled, the others copied from it: copies are the fastest stores.
      uint32_t *first = surface.pixels + ptrdiff_t(r.top) * surface.stride + r.left;
      std::fill(first, first + (r.right - r.left), pixels.solidPixel());
      for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(surface.pixels + ptrdiff_t(y) * surface.stride + r.left, first, size_t(r.right - r.left) * 4);
      // This leaves the callback for the current clip rectangle only; the remaining ones are still
      // filled.
      return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t *row = surface.pixels + ptrdiff_t(y) * surface.stride;
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = pattern ? (pixels.solid() ? pixels.solidPixel() : pixels.at(x, y)) : 0;
        // The gaps of a hatch in TRANSPARENT mode keep the destination pixel, whatever the raster
        // operation.
        if (p & kTransparent) continue;
        row[x] = rop3(code, p, 0, row[x] & 0xFFFFFF);
      }
    }
  });
}

}  // namespace gdi

namespace {

using namespace gdi;

// A region's rectangles do not overlap, so each pixel is treated once; with an inverting code a
// second pass would undo the first. One DrawScope spans them all.
void fillRegion(DeviceContext &dc, const Region &logical, const Brush &brush, uint8_t code) {
  DrawScope scope(dc);
  for (const RECT &r : logical.rects())
    patternFill(dc, scope.surface(), dc.toSurfaceRect(r.left, r.top, r.right, r.bottom), brush, code);
}

}  // namespace

namespace gdi {

BOOL paintRect(HDC hdc, const RECT &rect, HBRUSH hbr, DWORD rop) {
  DeviceContext *dc = dcOrFail(hdc);
  Brush *brush = findBrush(hbr);
  if (!dc || !brush) return FALSE;
  // Unlike PatBlt, a rectangle with its corners swapped paints nothing.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return TRUE;
  DrawScope scope(*dc);
  patternFill(*dc, scope.surface(), dc->toSurfaceRect(rect.left, rect.top, rect.right, rect.bottom), *brush,
              uint8_t(rop >> 16));
  return TRUE;
}

}  // namespace gdi

extern "C" {

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  uint8_t code = uint8_t(rop >> 16);
  // SRCCOPY (0x00CC0020) yields code 0xCC, which depends on a source and is refused; PATCOPY
  // (0x00F00021) yields 0xF0 and passes.
  if (usesSource(code)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DrawScope scope(*dc);
  patternFill(*dc, scope.surface(), dc->toSurfaceRect(x, y, x + w, y + h), *dc->state.brush, code);
  return TRUE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  DeviceContext *dc = dcOrFail(hdc);
  RegionObject *region = findRegion(hrgn);
  Brush *brush = findBrush(hbr);
  if (!dc || !region || !brush) return FALSE;
  fillRegion(*dc, region->region, *brush, 0xF0);
  return TRUE;
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn) {
  DeviceContext *dc = dcOrFail(hdc);
  // A selected brush awaiting deletion stays in the object table, so its handle still resolves in
  // FillRgn.
  return dc ? FillRgn(hdc, hrgn, static_cast<HBRUSH>(dc->state.brush->handle)) : FALSE;
}

BOOL WINAPI InvertRgn(HDC hdc, HRGN hrgn) {
  DeviceContext *dc = dcOrFail(hdc);
  RegionObject *region = findRegion(hrgn);
  if (!dc || !region) return FALSE;
  // Code 0x55 inverts the destination and ignores the pattern, so the black brush merely fills the
  // parameter.
  fillRegion(*dc, region->region, *stockBrush(BLACK_BRUSH), 0x55);
  return TRUE;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
  DeviceContext *dc = dcOrFail(hdc);
  RegionObject *region = findRegion(hrgn);
  Brush *brush = findBrush(hbr);
  if (!dc || !region || !brush || w <= 0 || h <= 0) return FALSE;
  // The frame is the region less the region shrunk by w and h on every side: the
  // intersection of its copies moved by ±w and ±h.
  const Region &r = region->region;
  // For a region of 0,0 to 10,10 with w = 2 and h = 1, the four intersections leave 2,1 to 8,9.
  // With w = 5 nothing is left, and the frame is the whole region.
  Region inner = r;
  for (auto [dx, dy] : {std::pair{w, 0}, std::pair{-w, 0}, std::pair{0, h}, std::pair{0, -h}}) {
    Region moved = r;
    moved.offset(dx, dy);
    inner = Region::intersect(inner, moved);
  }
  fillRegion(*dc, Region::subtract(r, inner), *brush, 0xF0);
  return TRUE;
}

}  // extern "C"
