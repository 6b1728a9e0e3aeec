// Bitmaps: device-dependent bitmaps (monochrome or 32-bit) and DIB sections of 1, 4, 8,
// 16, 24 or 32 bits, bottom-up or top-down. Drawing always works on a 32-bit view; for
// the other formats the view is a shadow copy converted from and back to the bits.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi32/objects.h"
#include "gdi32/surface_dc.h"

namespace gdi {

struct Bitmap : GdiObject {
  Bitmap() : GdiObject(OBJ_BITMAP) {}
  ~Bitmap() override;

  int width = 0, height = 0;
  int bitsPerPixel = 32;
  bool dibSection = false;
  bool topDown = true;
  int rowBytes = 0;                 // bytes per stored row
  uint8_t *bits = nullptr;          // owned
  std::vector<uint32_t> palette;    // 0x00RRGGBB entries for 1, 4 and 8 bits
  std::vector<uint32_t> shadow;     // 32-bit view of a non-32-bit bitmap
  bool rgb565 = false;              // 16 bits as 5-6-5 (BI_BITFIELDS) rather than 5-5-5
  BITMAPINFOHEADER header{};        // as given, for DIBSECTION

  bool direct() const { return bitsPerPixel == 32; }
  // The 32-bit view of the pixels (rows top-down); converts the bits into the shadow
  // when the format is not 32-bit.
  Surface view();
  // Writes a modified shadow back into the bits (no-op for 32-bit bitmaps).
  void commit();
  // GetObjectA: BITMAP, or DIBSECTION for a DIB section when there is room.
  int describe(int size, void *out) const;

  uint32_t readPixel(int x, int y) const;  // 0x00RRGGBB from the bits
  void writePixel(int x, int y, uint32_t pixel);
};

inline Bitmap *findBitmap(HGDIOBJ h) { return find<Bitmap>(h, OBJ_BITMAP); }

// A new bitmap with zeroed bits. `palette` is used for 1, 4 and 8 bits (missing
// entries are black). Returns null when the size is unusable.
Bitmap *newBitmap(int width, int height, int bitsPerPixel, bool topDown, bool dibSection,
                  const std::vector<uint32_t> &palette);
// Bytes per row: DIB rows are DWORD aligned, device-dependent bitmap rows WORD aligned.
int dibRowBytes(int width, int bitsPerPixel);

// The palette of a BITMAPINFO as 0x00RRGGBB.
std::vector<uint32_t> paletteOf(const BITMAPINFO *info);
// Whether a 16-bit BITMAPINFO has the 5-6-5 masks.
bool is565(const BITMAPINFO *info);

}  // namespace gdi
