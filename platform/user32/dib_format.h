// Device-independent bitmaps as resources and files hold them: a BITMAPCOREHEADER or
// BITMAPINFOHEADER (or a later, longer one), the colour table, then the pixel rows.
// Pure functions over bytes, shared by bitmaps, icons and the shell's icon extraction.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace user32 {

// Decoded pixels 0xAARRGGBB, rows top-down. `hasAlpha` when the source was 32-bit with
// some non-zero alpha; other pictures are opaque (alpha 0xFF).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  bool hasAlpha = false;

  uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// The parts of a DIB header the decoders use.
struct DibHeader {
  int width = 0;
  int height = 0;  // negative: rows stored top-down
  int bitCount = 0;
  uint32_t compression = 0;
  size_t headerSize = 0;
  size_t paletteOffset = 0;  // from the header's start
  size_t paletteEntries = 0;
  size_t paletteEntrySize = 4;  // 3 in a BITMAPCOREHEADER DIB
  uint32_t masks[3] = {0, 0, 0};  // BI_BITFIELDS red, green, blue
  size_t bitsOffset = 0;          // from the header's start, past palette and masks
};

// Reads and checks a DIB header: 1, 4, 8, 16, 24 or 32 bits; BI_RGB, or BI_BITFIELDS for
// 16 and 32 bits; sizes up to 16384 by 16384 and a colour table that fits.
std::optional<DibHeader> readDibHeader(std::span<const uint8_t> dib);

// Bytes per row: rows are padded to 4 bytes.
size_t dibStride(int width, int bitCount);

// Decodes `rows` rows of pixels (height as the header says when rows is 0) from `dib`,
// whose bits start at `bitsOffset` (the header's own when 0).
std::optional<Picture> decodeDib(std::span<const uint8_t> dib, int rows = 0, size_t bitsOffset = 0);

// A .bmp file: a 14-byte "BM" file header, whose offset says where the bits are, then a DIB.
std::optional<Picture> decodeBmpFile(std::span<const uint8_t> file);

}  // namespace user32
