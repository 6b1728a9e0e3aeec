/*
 * Stores bitmaps of 1 to 32 bits per pixel and implements the GDI calls that create them and copy
 * their bits and colour tables. Colours travel as 0x00RRGGBB; readPixel and writePixel translate
 * them to and from the stored format. Bitmaps are made through newBitmap, which hands ownership to
 * addObject, and the API functions then work on borrowed pointers. Drawing code takes a 32-bit
 * surface from view() and must call commit() afterwards, since the surface may be a shadow copy
 * instead of the stored rows.
 */
#include "gdi32/bitmap.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "gdi32/dc.h"
#include "gdi32/stock.h"

namespace gdi {
namespace {

// Device-dependent rows are padded to 16 bits: 3 pixels of 24 bits are 72 bits and take 10 bytes.
int ddbRowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 15) / 16) * 2; }

// Picks the smallest squared RGB distance. Equal distances go to the lowest index, and an empty
// palette gives 0. With black and white entries, 0x808080 is 49152 from black and 48387 from
// white, so it becomes index 1.
uint32_t nearestPaletteIndex(const std::vector<uint32_t> &palette, uint32_t pixel) {
  int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  uint32_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    uint32_t p = palette[i];
    long dr = r - int((p >> 16) & 0xFF), dg = g - int((p >> 8) & 0xFF), db = b - int(p & 0xFF);
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = uint32_t(i);
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace

// DIB rows are padded to 32 bits, so the 3 pixels of 24 bits that take 10 bytes in a
// device-dependent row take 12 here.
int dibRowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// Reads the colour table that follows the header, or returns an empty palette above 8 bits. A
// biClrUsed of 0 means the full table, and larger counts are cut to what the depth can index: 20
// entries at 4 bits become 16.
std::vector<uint32_t> paletteOf(const BITMAPINFO *info) {
  std::vector<uint32_t> palette;
  int bpp = info->bmiHeader.biBitCount;
  if (bpp > 8) return palette;
  size_t count = info->bmiHeader.biClrUsed ? info->bmiHeader.biClrUsed : size_t(1) << bpp;
  if (count > (size_t(1) << bpp)) count = size_t(1) << bpp;
  const RGBQUAD *colors = reinterpret_cast<const RGBQUAD *>(
      reinterpret_cast<const uint8_t *>(info) + info->bmiHeader.biSize);
  for (size_t i = 0; i < count; ++i)
    palette.push_back((uint32_t(colors[i].rgbRed) << 16) | (uint32_t(colors[i].rgbGreen) << 8) | colors[i].rgbBlue);
  return palette;
}

// The three masks are read directly behind the header, and only when BI_BITFIELDS says they exist.
// On false, 16-bit pixels are handled as 5-5-5.
bool is565(const BITMAPINFO *info) {
  if (info->bmiHeader.biBitCount != 16 || info->bmiHeader.biCompression != BI_BITFIELDS) return false;
  const DWORD *masks = reinterpret_cast<const DWORD *>(reinterpret_cast<const uint8_t *>(info) + info->bmiHeader.biSize);
  return masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
}

Bitmap *newBitmap(int width, int height, int bitsPerPixel, bool topDown, bool dibSection,
                  const std::vector<uint32_t> &palette) {
  // The upper limit also keeps the row arithmetic inside int: 32767 * 32 is 1048544 bits.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bitsPerPixel = bitsPerPixel;
  bitmap->topDown = topDown;
  bitmap->dibSection = dibSection;
  bitmap->rowBytes = dibSection ? dibRowBytes(width, bitsPerPixel) : ddbRowBytes(width, bitsPerPixel);
  // 32-bit rows are viewed in place as pixels, so keep them aligned for uint32_t.
  size_t bytes = size_t(bitmap->rowBytes) * size_t(height);
  // Zeroed memory makes a new bitmap start at index 0 or black. The destructor releases it with
  // free, so the allocation must stay in the malloc family.
  bitmap->bits = static_cast<uint8_t *>(std::calloc(1, bytes + 4));
  if (!bitmap->bits) return nullptr;
  if (bitsPerPixel <= 8) {
    bitmap->palette = palette;
    // Filling up to the full table with black keeps every index that stored bits can form in
    // range, so readPixel needs no check.
    bitmap->palette.resize(size_t(1) << bitsPerPixel, 0);
  }
  // Taken before the move, which empties the unique_ptr.
  Bitmap *raw = bitmap.get();
  addObject(std::move(bitmap));
  return raw;
}

Bitmap::~Bitmap() { std::free(bits); }

// Here y counts from the top, whatever the row order in memory. Neither coordinate is checked, so
// callers must stay within width and height.
uint32_t Bitmap::readPixel(int x, int y) const {
  const uint8_t *row = bits + size_t(topDown ? y : height - 1 - y) * rowBytes;
  switch (bitsPerPixel) {
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
    case 1: return palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4: return palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
    case 8: return palette[row[x]];
    case 16: {
      unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
      if (rgb565) {
        unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // Repeating the top bits at the bottom stretches each channel to the full range, so 31
        // becomes 248 | 7 = 255 and a green of 63 becomes 252 | 3 = 255.
        return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
      }
      unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      return (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
    }
    case 24: return (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    default: return reinterpret_cast<const uint32_t *>(row)[x] & 0xFFFFFF;
  }
}

// The inverse of readPixel, with the same row mapping and the same unchecked coordinates. Formats
// below 24 bits lose precision, so a colour may read back changed.
void Bitmap::writePixel(int x, int y, uint32_t pixel) {
  uint8_t *row = bits + size_t(topDown ? y : height - 1 - y) * rowBytes;
  switch (bitsPerPixel) {
    case 1: {
      uint8_t bit = uint8_t(0x80 >> (x & 7));
      if (nearestPaletteIndex(palette, pixel)) row[x >> 3] |= bit; else row[x >> 3] &= uint8_t(~bit);
      break;
    }
    case 4: {
      uint8_t index = uint8_t(nearestPaletteIndex(palette, pixel));
      uint8_t &b = row[x >> 1];
      // Two pixels share the byte, with the even x in the high half; the neighbour's half is kept.
      b = (x & 1) ? uint8_t((b & 0xF0) | index) : uint8_t((b & 0x0F) | (index << 4));
      break;
    }
    case 8: row[x] = uint8_t(nearestPaletteIndex(palette, pixel)); break;
    case 16: {
      // Keeps the top bits of each channel and drops the rest: a blue of 135 is stored as 16 and
      // reads back as 132.
      unsigned v = rgb565 ? (((pixel >> 19) & 31) << 11) | (((pixel >> 10) & 63) << 5) | ((pixel >> 3) & 31)
                          : (((pixel >> 19) & 31) << 10) | (((pixel >> 11) & 31) << 5) | ((pixel >> 3) & 31);
      row[2 * x] = uint8_t(v);
      row[2 * x + 1] = uint8_t(v >> 8);
      break;
    }
    case 24:
      row[3 * x] = uint8_t(pixel);
      row[3 * x + 1] = uint8_t(pixel >> 8);
      row[3 * x + 2] = uint8_t(pixel >> 16);
      break;
    default: reinterpret_cast<uint32_t *>(row)[x] = pixel & 0xFFFFFF; break;
  }
}

// The surface always has its top row first. It points into this bitmap's own memory, so it must
// not outlive the bitmap.
Surface Bitmap::view() {
  if (direct()) {
    int stride = rowBytes / 4;
    uint32_t *first = reinterpret_cast<uint32_t *>(bits);
    if (topDown) return Surface{first, width, height, stride};
    // A bottom-up bitmap has its top row last in memory, so the surface starts there and steps
    // backwards: with 3 rows it begins at row 2 and the negative stride leads to rows 1 and 0.
    return Surface{first + ptrdiff_t(height - 1) * stride, width, height, -stride};
  }
  // The shadow is refilled from the stored bits on each call, so changes not yet committed are
  // lost by another view().
  shadow.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) shadow[size_t(y) * width + x] = readPixel(x, y);
  return Surface{shadow.data(), width, height, width};
}

// Writes the whole shadow back, not just changed pixels. The shadow stays filled afterwards, so
// each commit belongs after a fresh view().
void Bitmap::commit() {
  if (direct() || shadow.empty()) return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) writePixel(x, y, shadow[size_t(y) * width + x]);
}

// Returns the number of bytes written, or the size to provide when `out` is null. A DIB section
// gives the full DIBSECTION only if the buffer has room for it, otherwise the plain BITMAP;
// anything smaller gets 0.
int Bitmap::describe(int size, void *out) const {
  BITMAP bm{0, width, height, rowBytes, 1, WORD(bitsPerPixel), dibSection ? bits : nullptr};
  if (!out) return dibSection && size >= int(sizeof(DIBSECTION)) ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
  if (dibSection && size >= int(sizeof(DIBSECTION))) {
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih = header;
    ds.dsBmih.biHeight = height;  // reported positive whatever the row order
    if (ds.dsBmih.biSizeImage == 0) ds.dsBmih.biSizeImage = DWORD(rowBytes) * DWORD(height);
    std::memcpy(out, &ds, sizeof ds);
    return sizeof(DIBSECTION);
  }
  if (size < int(sizeof(BITMAP))) return 0;
  std::memcpy(out, &bm, sizeof bm);
  return sizeof(BITMAP);
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void *lpBits) {
  if (nPlanes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A zero dimension yields the shared default bitmap, while a negative one fails in newBitmap.
  if (nWidth == 0 || nHeight == 0) return static_cast<HBITMAP>(defaultBitmap()->handle);
  // Device-dependent bitmaps are monochrome or of the display's 32-bit format.
  int bpp = nBitCount == 1 ? 1 : 32;
  Bitmap *bitmap = newBitmap(nWidth, nHeight, bpp, true, false, {0x000000, 0xFFFFFF});
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (lpBits) {
    if (int(nBitCount) == bpp) {
      // With equal depths the source has the same 16-bit padded rows, top row first, so one copy
      // does. The caller's buffer must hold rowBytes * nHeight bytes.
      std::memcpy(bitmap->bits, lpBits, size_t(bitmap->rowBytes) * nHeight);
    } else if (nBitCount == 24 || nBitCount == 16) {
      // Source rows are padded to 16 bits as well, so the next row cannot be found from the pixel
      // width alone.
      int srcRow = ((nWidth * int(nBitCount) + 15) / 16) * 2;
      const uint8_t *src = static_cast<const uint8_t *>(lpBits);
      for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
          const uint8_t *p = src + size_t(y) * srcRow + x * (nBitCount / 8);
          uint32_t pixel;
          if (nBitCount == 24) {
            pixel = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
          } else {
            unsigned v = p[0] | (p[1] << 8);
            // Each five-bit channel moves to the top of its byte, so 31 becomes 248.
            pixel = (((v >> 10) & 31) << 19) | (((v >> 5) & 31) << 11) | ((v & 31) << 3);
          }
          bitmap->writePixel(x, y, pixel);
        }
    }
  }
  return static_cast<HBITMAP>(bitmap->handle);
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP *pbm) {
  if (!pbm) return nullptr;
  // The row length is worked out again from width and depth; bmWidthBytes is not used.
  return CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  DeviceContext *dc = findDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A memory DC is compatible with the bitmap it holds: a fresh one, with its 1x1
  // monochrome bitmap, makes monochrome bitmaps.
  bool mono = dc->memory() && dc->state.bitmap && dc->state.bitmap->bitsPerPixel == 1;
  return CreateBitmap(cx, cy, 1, mono ? 1 : 32, nullptr);
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *pbmi, UINT usage, void **ppvBits, HANDLE hSection,
                                DWORD offset) {
  (void)hdc;
  (void)offset;
  // Cleared first, so that the caller sees null after any failure.
  if (ppvBits) *ppvBits = nullptr;
  // The size test refuses the older, shorter core header, whose fields are laid out differently. A
  // file mapping is refused because the pixels live in memory newBitmap allocates.
  if (!pbmi || hSection || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
      (pbmi->bmiHeader.biCompression != BI_RGB && pbmi->bmiHeader.biCompression != BI_BITFIELDS) ||
      usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER &h = pbmi->bmiHeader;
  // A negative height marks top-down rows: -480 means 480 rows with the top one first.
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  Bitmap *bitmap = newBitmap(h.biWidth, height, h.biBitCount, h.biHeight < 0, true, paletteOf(pbmi));
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bitmap->header = h;
  // Only the basic header is kept, so its size must say so. The palette and masks are located by
  // the original biSize, hence they are read from pbmi and not from this copy.
  bitmap->header.biSize = sizeof(BITMAPINFOHEADER);
  bitmap->rgb565 = is565(pbmi);
  // The bitmap keeps ownership of this memory, and the pointer is valid only as long as the bitmap
  // exists.
  if (ppvBits) *ppvBits = bitmap->bits;
  return static_cast<HBITMAP>(bitmap->handle);
}

// Gives the rows top first whatever their stored order, and may end inside a row. Without a buffer
// it returns the total size.
LONG WINAPI GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits) {
  Bitmap *bitmap = findBitmap(hbit);
  if (!bitmap) return 0;
  LONG size = LONG(bitmap->rowBytes) * bitmap->height;
  if (!lpvBits) return size;
  LONG n = cb < size ? cb : size;
  if (bitmap->topDown) {
    std::memcpy(lpvBits, bitmap->bits, size_t(n));
  } else {
    for (LONG at = 0; at < n; at += bitmap->rowBytes) {
      // The last piece may be partial: 20 bytes from 8-byte rows are copied as 8, 8 and 4.
      LONG row = at / bitmap->rowBytes, part = n - at < bitmap->rowBytes ? n - at : bitmap->rowBytes;
      std::memcpy(static_cast<uint8_t *>(lpvBits) + at,
                  bitmap->bits + size_t(bitmap->height - 1 - row) * bitmap->rowBytes, size_t(part));
    }
  }
  return n;
}

// Takes rows top first, as GetBitmapBits gives them, and places them in the stored order. Stock
// bitmaps are shared and stay unchanged.
LONG WINAPI SetBitmapBits(HBITMAP hbm, DWORD cb, const void *pvBits) {
  Bitmap *bitmap = findBitmap(hbm);
  if (!bitmap || !pvBits || bitmap->stock) return 0;
  LONG size = LONG(bitmap->rowBytes) * bitmap->height;
  LONG n = LONG(cb) < size ? LONG(cb) : size;
  for (LONG at = 0; at < n; at += bitmap->rowBytes) {
    LONG row = at / bitmap->rowBytes, part = n - at < bitmap->rowBytes ? n - at : bitmap->rowBytes;
    size_t stored = size_t(bitmap->topDown ? row : bitmap->height - 1 - row);
    std::memcpy(bitmap->bits + stored * bitmap->rowBytes, static_cast<const uint8_t *>(pvBits) + at, size_t(part));
  }
  return n;
}

BOOL WINAPI GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize) {
  if (!findBitmap(hbit) || !lpsize) return FALSE;
  *lpsize = SIZE{0, 0};  // no dimension was ever set
  return TRUE;
}

// Works on the DIB section selected into a memory DC. The count is cut at the end of the palette:
// 20 entries from index 10 of 16 give 6. Above 8 bits the palette is empty and the result is 0.
UINT WINAPI GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD *prgbq) {
  DeviceContext *dc = findDC(hdc);
  Bitmap *bitmap = dc && dc->memory() ? dc->state.bitmap : nullptr;
  if (!bitmap || !bitmap->dibSection || !prgbq || iStart >= bitmap->palette.size()) return 0;
  UINT n = 0;
  for (; n < cEntries && iStart + n < bitmap->palette.size(); ++n) {
    uint32_t p = bitmap->palette[iStart + n];
    // RGBQUAD starts with blue, which is the low byte of the stored colour.
    prgbq[n] = RGBQUAD{BYTE(p), BYTE(p >> 8), BYTE(p >> 16), 0};
  }
  return n;
}

// Changes colours but not the stored indices, so existing pixels take on the new colours when next
// read. A shadow filled earlier still holds the old ones, so call view() again after this.
UINT WINAPI SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD *prgbq) {
  DeviceContext *dc = findDC(hdc);
  Bitmap *bitmap = dc && dc->memory() ? dc->state.bitmap : nullptr;
  if (!bitmap || !bitmap->dibSection || !prgbq || iStart >= bitmap->palette.size()) return 0;
  UINT n = 0;
  for (; n < cEntries && iStart + n < bitmap->palette.size(); ++n)
    bitmap->palette[iStart + n] =
        (uint32_t(prgbq[n].rgbRed) << 16) | (uint32_t(prgbq[n].rgbGreen) << 8) | prgbq[n].rgbBlue;
  return n;
}

}  // extern "C"
