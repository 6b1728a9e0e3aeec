// Block transfers between device contexts and from DIBs in memory: BitBlt, StretchBlt
// (nearest pixel), SetDIBitsToDevice, StretchDIBits.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi32/raster.h"

namespace gdi {
namespace {

// The pixels to read from and the two facts transfer needs to convert colours. The surface is
// borrowed, so whatever supplied it has to outlive the transfer.
struct Source {
  Surface surface{};
  // A monochrome device-dependent bitmap: 0 bits become the destination's text colour
  // and 1 bits its background colour.
  bool mono = false;
  COLORREF bkColor = 0;  // the source DC's background: colour to monochrome picks it as 1
};

// DIB sections are excluded even at 1 bit: they carry a palette of their own, so their pixels
// count as colours.
bool isMonoDdb(const DeviceContext &dc) {
  return dc.memory() && dc.state.bitmap->bitsPerPixel == 1 && !dc.state.bitmap->dibSection;
}

// The common transfer: same size, same kind of colour. Rows are copied straight from the
// source, or from a snapshot of it when source and destination share their pixels.
void copyUnscaled(DeviceContext &dst, const Surface &target, RECT rect, const Source &src, int srcLeft, int srcTop,
                  uint8_t code) {
  const Surface &from = src.surface;
  // Only where the source has pixels.
  int shiftX = srcLeft - rect.left, shiftY = srcTop - rect.top;
  // A destination pixel x reads source column x + shiftX, so source column 0 lands on -shiftX.
  // With rect.left 10 and srcLeft -3, shiftX is -13 and the left edge moves to 13: the three
  // columns without source pixels stay as they were.
  rect.left = std::max<LONG>(rect.left, -shiftX);
  rect.top = std::max<LONG>(rect.top, -shiftY);
  rect.right = std::min<LONG>(rect.right, from.width - shiftX);
  rect.bottom = std::min<LONG>(rect.bottom, from.height - shiftY);
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  int width = rect.right - rect.left;
  std::vector<uint32_t> snapshot;
  // Rows are written top to bottom, one clip piece after another, so moving an image down within
  // one surface would otherwise read rows already overwritten. The snapshot is sized from the
  // clamped rect, hence the clamping comes first.
  if (from.pixels == target.pixels) {
    snapshot.resize(size_t(width) * (rect.bottom - rect.top));
    for (int y = rect.top; y < rect.bottom; ++y)
      std::memcpy(&snapshot[size_t(y - rect.top) * width],
                  from.pixels + ptrdiff_t(y + shiftY) * from.stride + rect.left + shiftX, size_t(width) * 4);
  }
  // Snapshot positions count from the corner of the clamped rect, while direct reads add the shift
  // to surface coordinates. Both give the source pixel that belongs to destination (x, y).
  auto sourceRow = [&](int y, int x) -> const uint32_t * {
    if (!snapshot.empty()) return &snapshot[size_t(y - rect.top) * width + (x - rect.left)];
    return from.pixels + ptrdiff_t(y + shiftY) * from.stride + x + shiftX;
  };
  BrushPixels brush(dst, *dst.state.brush);
  bool pattern = usesPattern(code);
  // A hollow brush drops the whole transfer, even when the operation also uses the source.
  if (pattern && brush.hollow()) return;
  dst.effectiveClip().forEachIn(rect, [&](const RECT &r) {
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t *row = target.pixels + ptrdiff_t(y) * target.stride;
      const uint32_t *s = sourceRow(y, r.left);
      // 0xCC is SRCCOPY, where neither brush nor old destination matters, so whole spans can be
      // copied.
      if (code == 0xCC) {
        std::memcpy(row + r.left, s, size_t(r.right - r.left) * 4);
        continue;
      }
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = pattern ? (brush.solid() ? brush.solidPixel() : brush.at(x, y)) : 0;
        // Bit 24 lies above the colour bits and marks a brush pixel that leaves the destination
        // alone.
        if (p & 0x01000000) continue;
        row[x] = rop3(code, p, s[x - r.left] & 0xFFFFFF, row[x] & 0xFFFFFF);
      }
    }
  });
}

// Copies (and for StretchBlt, scales) `src` rectangle into dst rectangle with a ROP3.
// Rectangles are in surface pixels; negative sizes mirror.
void transfer(DeviceContext &dst, const Surface &target, int dx, int dy, int dw, int dh, const Source *src, int sx,
              int sy, int sw, int sh, uint8_t code) {
  if (dw == 0 || dh == 0) return;
  // For example dx 10, dw -4, sx 0, sw 4 becomes dx 6, dw 4, sx 4, sw -4. If both widths were
  // negative, the source width turns positive and the two mirrorings cancel.
  if (dw < 0) {  // mirror by flipping both the destination and the source
    dx += dw;
    dw = -dw;
    sx += sw;
    sw = -sw;
  }
  if (dh < 0) {
    dy += dh;
    dh = -dh;
    sy += sh;
    sh = -sh;
  }
  bool mirrorX = sw < 0, mirrorY = sh < 0;
  int absW = mirrorX ? -sw : sw, absH = mirrorY ? -sh : sh;
  // The lower edge of the source rectangle, whichever way it runs: sx 4 with sw -4 gives srcLeft
  // 0.
  int srcLeft = mirrorX ? sx + sw : sx, srcTop = mirrorY ? sy + sh : sy;

  bool needSource = usesSource(code) && src;
  bool dstMono = isMonoDdb(dst);
  uint32_t fore = toPixel(dst.state.textColor), back = toPixel(dst.state.bkColor);
  uint32_t srcBack = src ? toPixel(src->bkColor) : 0;

  // Equal sizes, no mirroring and the same kind of colour leave nothing to convert, so the
  // intermediate buffer can be skipped.
  if (needSource && absW == dw && absH == dh && !mirrorX && !mirrorY && src->mono == dstMono) {
    copyUnscaled(dst, target, RECT{dx, dy, dx + dw, dy + dh}, *src, srcLeft, srcTop, code);
    return;
  }

  // Gather the source first, so overlapping transfers on one surface read the old pixels.
  std::vector<uint32_t> gathered;
  // Marks destination pixels that have a source pixel. Without it, parts of the rectangle lying
  // outside the source would be drawn as black.
  std::vector<uint8_t> present;
  if (needSource) {
    gathered.resize(size_t(dw) * dh);
    present.assign(size_t(dw) * dh, 0);
    for (int y = 0; y < dh; ++y) {
      // The 64-bit product keeps large sizes from overflowing. Stretching 3 rows to 6 picks rows
      // 0, 0, 1, 1, 2, 2; shrinking 6 to 2 picks 0 and 3.
      int ry = int((int64_t(y) * absH) / dh);
      int py = srcTop + (mirrorY ? absH - 1 - ry : ry);
      if (py < 0 || py >= src->surface.height) continue;
      const uint32_t *row = src->surface.pixels + ptrdiff_t(py) * src->surface.stride;
      for (int x = 0; x < dw; ++x) {
        int rx = int((int64_t(x) * absW) / dw);
        int px = srcLeft + (mirrorX ? absW - 1 - rx : rx);
        if (px < 0 || px >= src->surface.width) continue;
        uint32_t p = row[px] & 0xFFFFFF;
        // Colours are converted before the raster operation, so rop3 works on values of the
        // destination's kind. Towards monochrome only an exact match with the source background
        // becomes white; every other colour becomes black.
        if (src->mono && !dstMono)
          p = p ? back : fore;
        else if (!src->mono && dstMono)
          p = p == srcBack ? 0xFFFFFF : 0;
        gathered[size_t(y) * dw + x] = p;
        present[size_t(y) * dw + x] = 1;
      }
    }
  }

  BrushPixels brush(dst, *dst.state.brush);
  bool pattern = usesPattern(code);
  if (pattern && brush.hollow()) return;
  dst.effectiveClip().forEachIn(RECT{dx, dy, dx + dw, dy + dh}, [&](const RECT &r) {
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t *row = target.pixels + ptrdiff_t(y) * target.stride;
      for (int x = r.left; x < r.right; ++x) {
        uint32_t s = 0;
        if (needSource) {
          // The index counts from the unclipped destination corner, so clipping hides parts of the
          // image without shifting it.
          size_t i = size_t(y - dy) * dw + (x - dx);
          if (!present[i]) continue;
          s = gathered[i];
        }
        uint32_t p = pattern ? (brush.solid() ? brush.solidPixel() : brush.at(x, y)) : 0;
        if (p & 0x01000000) continue;  // transparent hatch background
        row[x] = rop3(code, p, s, row[x] & 0xFFFFFF);
      }
    }
  });
}

BOOL stretch(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
             int hSrc, DWORD rop) {
  DeviceContext *dst = dcOrFail(hdcDest);
  if (!dst) return FALSE;
  uint8_t code = uint8_t(rop >> 16);
  DeviceContext *src = nullptr;
  // The source handle is looked up only when the raster operation reads a source, so a pattern
  // fill works with a null hdcSrc.
  if (usesSource(code)) {
    src = dcOrFail(hdcSrc);
    if (!src) return FALSE;
  }
  DrawScope scope(*dst);
  // Sizes are mapped like positions: a mapping that turns y upwards flips them.
  POINT d = dst->toSurface(xDest, yDest), dEnd = dst->toSurface(xDest + wDest, yDest + hDest);
  // Subtracting mapped corners keeps the scale and drops the origins. A negative result makes
  // transfer mirror, and when source and destination both turn y upwards the two flips cancel.
  wDest = dEnd.x - d.x;
  hDest = dEnd.y - d.y;
  if (!src) {
    transfer(*dst, scope.surface(), d.x, d.y, wDest, hDest, nullptr, 0, 0, 0, 0, code);
    return TRUE;
  }
  POINT s = src->toSurface(xSrc, ySrc), sEnd = src->toSurface(xSrc + wSrc, ySrc + hSrc);
  wSrc = sEnd.x - s.x;
  hSrc = sEnd.y - s.y;
  Source source;
  source.mono = isMonoDdb(*src);
  source.bkColor = src->state.bkColor;
  // A copy within one DC hands over the same surface for both sides, which is how copyUnscaled
  // notices that it needs a snapshot.
  if (src == dst) {
    source.surface = scope.surface();
    transfer(*dst, scope.surface(), d.x, d.y, wDest, hDest, &source, s.x, s.y, wSrc, hSrc, code);
  } else {
    DrawScope sourceScope(*src);
    source.surface = sourceScope.surface();
    transfer(*dst, scope.surface(), d.x, d.y, wDest, hDest, &source, s.x, s.y, wSrc, hSrc, code);
  }
  return TRUE;
}

// A DIB in caller memory, viewed as a bitmap of `lines` rows from scan line `firstScan`.
std::unique_ptr<Bitmap> dibFromMemory(const BITMAPINFO *info, const void *bits) {
  // The size test turns away the older, shorter core header, and the compression test turns away
  // run-length data, because the bits are taken below as plain rows.
  if (!info || !bits || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
      (info->bmiHeader.biCompression != BI_RGB && info->bmiHeader.biCompression != BI_BITFIELDS))
    return nullptr;
  const BITMAPINFOHEADER &h = info->bmiHeader;
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biWidth <= 0 || height <= 0 || h.biWidth > 32767 || height > 32767) return nullptr;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  auto dib = std::make_unique<Bitmap>();
  dib->width = h.biWidth;
  dib->height = height;
  dib->bitsPerPixel = h.biBitCount;
  dib->topDown = h.biHeight < 0;
  dib->dibSection = true;
  dib->rowBytes = dibRowBytes(h.biWidth, h.biBitCount);
  // Widened before multiplying: 32767 pixels of 32 bits give 131068 bytes a row, and 32767 such
  // rows exceed a signed 32-bit int.
  size_t bytes = size_t(dib->rowBytes) * height;
  dib->bits = static_cast<uint8_t *>(std::calloc(1, bytes + 4));
  if (!dib->bits) return nullptr;
  // Reads every row in full, padding included, so the caller's buffer must hold rowBytes * height
  // bytes. The Bitmap owns this copy and the caller's memory is not touched again.
  std::memcpy(dib->bits, bits, bytes);
  dib->palette = paletteOf(info);
  dib->rgb565 = is565(info);
  // Gives each possible pixel value an entry, 16 for 4 bits, with black for those the header
  // leaves out.
  if (h.biBitCount <= 8) dib->palette.resize(size_t(1) << h.biBitCount, 0);
  return dib;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

extern "C" {

// An empty or negative size draws nothing, yet succeeds if the destination DC is valid; hdcSrc is
// not checked then.
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  if (cx <= 0 || cy <= 0) return dcOrFail(hdc) != nullptr;
  return stretch(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
  return stretch(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop);
}

// Turns the caller's rows into a temporary DIB and transfers from its top-down view. In a
// bottom-up DIB of 100 rows, ySrc 10 with SrcHeight 20 starts at view row 70.
int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                         int SrcWidth, int SrcHeight, const void *lpBits, const BITMAPINFO *lpbmi, UINT iUsage,
                         DWORD rop) {
  DeviceContext *dc = dcOrFail(hdc);
  std::unique_ptr<Bitmap> dib = iUsage == DIB_RGB_COLORS ? dibFromMemory(lpbmi, lpBits) : nullptr;
  if (!dc || !dib) return 0;
  // Source coordinates of a bottom-up DIB count from its lower-left corner.
  int top = dib->topDown ? ySrc : dib->height - (ySrc + SrcHeight);
  DrawScope scope(*dc);
  // The mono flag stays false, so a 1-bit DIB shows its palette colours and not the DC's text and
  // background colours.
  Source source;
  source.surface = dib->view();
  POINT d = dc->toSurface(xDest, yDest);
  transfer(*dc, scope.surface(), d.x, d.y, DestWidth, DestHeight, &source, xSrc, top, SrcWidth, SrcHeight,
           uint8_t(rop >> 16));
  // The count is the source height asked for, made positive, however much of it was clipped.
  return SrcHeight < 0 ? -SrcHeight : SrcHeight;
}

// Draws one band of a larger image, placed as if the whole were drawn. For a bottom-up image of
// 100 rows with h 100, ySrc 0, StartScan 40 and 20 lines, top is -40, so only destination rows 40
// to 59 are painted and other calls can supply the rest.
int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                             UINT cLines, const void *lpvBits, const BITMAPINFO *lpbmi, UINT ColorUse) {
  if (!lpbmi || cLines == 0) return 0;
  // The bits hold cLines scan lines starting at StartScan; view them as a DIB of their own.
  BITMAPINFO *part = static_cast<BITMAPINFO *>(std::malloc(lpbmi->bmiHeader.biSize + 256 * sizeof(RGBQUAD)));
  if (!part) return 0;
  std::memcpy(part, lpbmi, lpbmi->bmiHeader.biSize + (lpbmi->bmiHeader.biBitCount <= 8 ? 
              (size_t(1) << lpbmi->bmiHeader.biBitCount) * sizeof(RGBQUAD) : 0));
  bool topDown = lpbmi->bmiHeader.biHeight < 0;
  int height = topDown ? -lpbmi->bmiHeader.biHeight : lpbmi->bmiHeader.biHeight;
  // Limits the band to the image: StartScan 90 with 20 lines of a 100-row image leaves 10. A start
  // at or past the end leaves none, and the call returns 0.
  int lines = int(cLines) < height - int(StartScan) ? int(cLines) : height - int(StartScan);
  part->bmiHeader.biHeight = topDown ? -lines : lines;
  std::unique_ptr<Bitmap> dib = ColorUse == DIB_RGB_COLORS && lines > 0 ? dibFromMemory(part, lpvBits) : nullptr;
  // The DIB has its own copy of the bits and palette by now, so the header can go before any
  // drawing.
  std::free(part);
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !dib) return 0;
  // ySrc counts from the lower-left of the whole image for a bottom-up DIB.
  int top = topDown ? ySrc - int(StartScan) : (int(StartScan) + lines) - (ySrc + int(h));
  DrawScope scope(*dc);
  Source source;
  source.surface = dib->view();
  POINT d = dc->toSurface(xDest, yDest);
  transfer(*dc, scope.surface(), d.x, d.y, int(w), int(h), &source, xSrc, top, int(w), int(h), 0xCC);
  return lines;
}

}  // extern "C"
