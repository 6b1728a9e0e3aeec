// Reading and writing bitmap pixels in DIB formats: GetDIBits, SetDIBits, CreateDIBitmap.
#include <cstring>
#include <memory>

#include "gdi32/dc.h"

using namespace gdi;

namespace {

// A depth of 0 fails this test, so GetDIBits has to answer its "describe the bitmap" query before
// calling it.
bool supportedDepth(int bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// The colour table starts where the header ends. The header's own biSize is used instead of
// sizeof(BITMAPINFOHEADER), so the table is also found behind longer headers such as
// BITMAPV5HEADER.
RGBQUAD *colorTable(BITMAPINFO *info) {
  return reinterpret_cast<RGBQUAD *>(reinterpret_cast<uint8_t *>(info) + info->bmiHeader.biSize);
}

// The palette a bitmap's pixels are written with at a depth of 8 bits or fewer: its own
// when it has one of that size, else an even spread of greys (black and white for 1 bit).
std::vector<uint32_t> paletteFor(const Bitmap &bitmap, int bpp) {
  size_t n = size_t(1) << bpp;
  if (bitmap.palette.size() == n) return bitmap.palette;
  std::vector<uint32_t> palette(n);
  for (size_t i = 0; i < n; ++i) {
    // At 4 bits the divisor is 15 and the greys are 0, 17, 34 and so on up to 255; at 1 bit it is
    // 1, which gives just 0 and 255.
    uint32_t v = uint32_t(i * 255 / (n - 1));
    palette[i] = (v << 16) | (v << 8) | v;
  }
  return palette;
}

}  // namespace

extern "C" {

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage) {
  Bitmap *bitmap = findBitmap(hbm);
  // The DC only has to exist: none of its state affects the result.
  if (!findDC(hdc) || !bitmap || !lpbmi || usage != DIB_RGB_COLORS ||
      lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER &h = lpbmi->bmiHeader;
  // No buffer and a bit count of 0 is a query. Only header fields are written and no colour table,
  // so a bare BITMAPINFOHEADER is enough room here.
  if (!lpvBits && h.biBitCount == 0) {
    // Describe the bitmap in its own format.
    h.biWidth = bitmap->width;
    h.biHeight = bitmap->height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bitmap->bitsPerPixel);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(dibRowBytes(bitmap->width, bitmap->bitsPerPixel)) * DWORD(bitmap->height);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return bitmap->height;
  }
  int bpp = h.biBitCount;
  if (!supportedDepth(bpp) || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)) return 0;
  // The sign is read before biHeight is overwritten below, so the caller's choice of direction
  // survives in the returned header.
  bool topDown = h.biHeight < 0;
  h.biWidth = bitmap->width;
  h.biHeight = topDown ? -bitmap->height : bitmap->height;
  h.biPlanes = 1;
  h.biSizeImage = DWORD(dibRowBytes(bitmap->width, bpp)) * DWORD(bitmap->height);
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // All 1 << bpp entries are written, even when lpvBits is null, so the caller's BITMAPINFO
    // needs room for 2, 16 or 256 of them. A palette value holds blue in its low byte, which
    // RGBQUAD stores first.
    palette = paletteFor(*bitmap, bpp);
    RGBQUAD *table = colorTable(lpbmi);
    for (size_t i = 0; i < palette.size(); ++i)
      table[i] = RGBQUAD{BYTE(palette[i]), BYTE(palette[i] >> 8), BYTE(palette[i] >> 16), 0};
  }
  // Without a buffer the call ends here, with header and colour table filled in, and reports the
  // full height instead of a number of copied lines.
  if (!lpvBits) return bitmap->height;
  if (start >= UINT(bitmap->height)) return 0;
  // The check above keeps the subtraction from wrapping. With height 10, start 8 and cLines 5, two
  // lines remain.
  UINT lines = cLines < UINT(bitmap->height) - start ? cLines : UINT(bitmap->height) - start;
  // Write through a bitmap of the requested format over the caller's memory.
  Bitmap out;
  out.width = bitmap->width;
  out.height = int(lines);
  out.bitsPerPixel = bpp;
  out.topDown = true;
  out.rowBytes = dibRowBytes(bitmap->width, bpp);
  out.palette = palette;
  out.rgb565 = is565(lpbmi);
  out.bits = static_cast<uint8_t *>(lpvBits);
  for (UINT i = 0; i < lines; ++i) {
    // Scan line numbers count from the bottom for a bottom-up DIB, from the top otherwise.
    int scan = int(start + i);
    int y = topDown ? scan : bitmap->height - 1 - scan;
    int outRow = topDown ? int(i) : int(lines - 1 - i);
    for (int x = 0; x < bitmap->width; ++x) out.writePixel(x, outRow, bitmap->readPixel(x, y));
  }
  out.bits = nullptr;  // not ours to free
  return int(lines);
}

// Copies the area that the DIB and the bitmap share, without scaling. Stock bitmaps are refused.
// The result counts the scan lines taken from the DIB, including those that fall below the bitmap
// and are skipped.
int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void *lpBits, const BITMAPINFO *lpbmi,
                     UINT ColorUse) {
  (void)hdc;
  Bitmap *bitmap = findBitmap(hbm);
  if (!bitmap || bitmap->stock || !lpBits || !lpbmi || ColorUse != DIB_RGB_COLORS ||
      lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || !supportedDepth(lpbmi->bmiHeader.biBitCount) ||
      (lpbmi->bmiHeader.biCompression != BI_RGB && lpbmi->bmiHeader.biCompression != BI_BITFIELDS))
    return 0;
  const BITMAPINFOHEADER &h = lpbmi->bmiHeader;
  bool topDown = h.biHeight < 0;
  int height = topDown ? -h.biHeight : h.biHeight;
  if (start >= UINT(height)) return 0;
  UINT lines = cLines < UINT(height) - start ? cLines : UINT(height) - start;
  Bitmap in;
  in.width = h.biWidth;
  in.height = int(lines);
  in.bitsPerPixel = h.biBitCount;
  in.topDown = true;
  in.rowBytes = dibRowBytes(h.biWidth, h.biBitCount);
  in.palette = paletteOf(lpbmi);
  in.rgb565 = is565(lpbmi);
  // A colour table may hold fewer entries than the depth can address. Padding it with black gives
  // each possible pixel index an entry.
  if (h.biBitCount <= 8) in.palette.resize(size_t(1) << h.biBitCount, 0);
  // Bitmap holds a writable pointer, but `in` is only read from, so the caller's const data stays
  // unchanged.
  in.bits = static_cast<uint8_t *>(const_cast<void *>(lpBits));
  int width = h.biWidth < bitmap->width ? h.biWidth : bitmap->width;
  for (UINT i = 0; i < lines; ++i) {
    int scan = int(start + i);
    int y = topDown ? scan : height - 1 - scan;
    int inRow = topDown ? int(i) : int(lines - 1 - i);
    // Rows are counted from the top of the DIB, so a DIB of 12 rows over a bitmap of 10 loses rows
    // 10 and 11.
    if (y >= bitmap->height) continue;
    for (int x = 0; x < width; ++x) bitmap->writePixel(x, y, in.readPixel(x, inRow));
  }
  // The pixels belong to the caller, so `in` must let go of them before it is destroyed.
  in.bits = nullptr;
  return int(lines);
}

// Only the size comes from pbmih. The pixel format is that of the DC, or 1 bit per pixel when hdc
// is null, and pbmi describes the layout of pjBits alone.
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER *pbmih, DWORD flInit, const void *pjBits,
                              const BITMAPINFO *pbmi, UINT iUsage) {
  if (!pbmih) return nullptr;
  int height = pbmih->biHeight < 0 ? -pbmih->biHeight : pbmih->biHeight;
  HBITMAP bitmap = hdc ? CreateCompatibleBitmap(hdc, pbmih->biWidth, height)
                       : CreateBitmap(pbmih->biWidth, height, 1, 1, nullptr);
  if (bitmap && (flInit & CBM_INIT) && pjBits && pbmi) SetDIBits(hdc, bitmap, 0, UINT(height), pjBits, pbmi, iUsage);
  return bitmap;
}

}  // extern "C"
