// Filling, framing and inverting rectangles with a brush that need not be selected.
#include <windows.h>

#include "gdi32/paint.h"

namespace {

// FillRect and FrameRect also take a system colour index plus one as a brush.
HBRUSH resolveBrush(HBRUSH brush) {
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(int(value - 1));
  return brush;
}

// A checker of white and black dots: PATINVERT with it inverts every other pixel.
HBRUSH focusBrush() {
  static HBRUSH brush = [] {
    static const uint32_t dots[4] = {0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF};
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, dots);
    HBRUSH b = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return b;
  }();
  return brush;
}

}  // namespace

extern "C" {

int WINAPI FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr) {
  if (!lprc) return FALSE;
  return gdi::paintRect(hDC, *lprc, resolveBrush(hbr), PATCOPY);
}

int WINAPI FrameRect(HDC hDC, const RECT *lprc, HBRUSH hbr) {
  if (!lprc) return FALSE;
  HBRUSH brush = resolveBrush(hbr);
  const RECT &r = *lprc;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                   {r.left, r.bottom - 1, r.right, r.bottom},
                   {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                   {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  for (const RECT &side : sides)
    if (!gdi::paintRect(hDC, side, brush, PATCOPY)) return FALSE;
  return TRUE;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT *lprc) {
  if (!lprc) return FALSE;
  return gdi::paintRect(hDC, *lprc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), DSTINVERT);
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT *lprc) {
  if (!lprc) return FALSE;
  const RECT &r = *lprc;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                   {r.left, r.bottom - 1, r.right, r.bottom},
                   {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                   {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  // Each pixel is inverted once, so drawing the same rectangle again erases it.
  int count = r.bottom - r.top > 1 ? 4 : 1;
  for (int i = 0; i < count; ++i)
    if (!gdi::paintRect(hDC, sides[i], focusBrush(), PATINVERT)) return FALSE;
  return TRUE;
}

}  // extern "C"
