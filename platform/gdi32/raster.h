// Pixel arithmetic shared by the drawing operations: raster operations and brushes.
#pragma once
#include <windows.h>

#include <cstdint>

#include "gdi32/dc.h"

namespace gdi {

// A ternary raster operation (the index byte of a ROP3 code) on pattern, source, destination.
inline uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x5A: return p ^ d;
    default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFF;
}

// A binary raster operation (R2_*) on pen and destination.
inline uint32_t rop2(int mode, uint32_t p, uint32_t d) {
  if (mode == R2_COPYPEN) return p;
  unsigned t = unsigned(mode - 1);
  uint32_t r = 0;
  if (t & 8) r |= p & d;
  if (t & 4) r |= p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 1) r |= ~p & ~d;
  return r & 0xFFFFFF;
}

inline bool usesPattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }
inline bool usesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// The pixels of a brush as seen from one device context.
class BrushPixels {
 public:
  BrushPixels(const DeviceContext &dc, const Brush &brush);
  bool hollow() const { return hollow_; }
  bool solid() const { return solid_; }
  uint32_t solidPixel() const { return solidPixel_; }
  // The pattern pixel at a surface position (aligned to the brush origin).
  uint32_t at(int x, int y) const;

 private:
  const Brush &brush_;
  bool hollow_ = false, solid_ = true;
  uint32_t solidPixel_ = 0, fore_ = 0, back_ = 0;
  bool backTransparent_ = false;
  int originX_ = 0, originY_ = 0;
  int hatch_ = -1;
};

// Applies a ROP3 with a brush (no source) to a rectangle in surface pixels, clipped
// by the DC's clip.
void patternFill(DeviceContext &dc, const Surface &surface, RECT rect, const Brush &brush, uint8_t code);

// Writes one pixel through the DC's clip and ROP2 (used by pens).
inline void plot(const Surface &s, const Region &clip, int x, int y, uint32_t pixel, int mode) {
  if (!clip.contains(x, y)) return;
  uint32_t &d = s.pixels[ptrdiff_t(y) * s.stride + x];
  d = rop2(mode, pixel, d & 0xFFFFFF);
}

}  // namespace gdi
