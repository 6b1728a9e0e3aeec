/*
 * Turns the raw bytes of a bitmap into 0xAARRGGBB pixels. decodeBmpFile checks the file header and
 * hands the rest to decodeDib, which starts with readDibHeader. The header that comes back has its
 * dimensions, palette range and channel masks settled, and decodeDib then checks the row data once
 * as a whole, so its pixel loop can read rows without testing each byte. A failed check gives
 * nullopt, and nothing is kept between calls.
 */
#include "user32/dib_format.h"

#include <bit>

#include "kernel32/byte_reader.h"

namespace user32 {
namespace {

constexpr uint32_t biRgb = 0, biBitfields = 3;
constexpr int largestSide = 16384;

// One channel of a BI_BITFIELDS pixel scaled to 8 bits.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no lowest set bit: countr_zero would give 32, and shifting a 32-bit value by
  // 32 is undefined.
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  int width = std::popcount(mask >> shift);
  uint32_t value = (pixel & mask) >> shift;
  if (width >= 8) return value >> (width - 8);
  // With mask 0x7C00 the shift is 10 and the width 5: a value of 31 becomes 248, then 248 | 7 =
  // 255, and 16 becomes 128 | 4 = 132.
  uint32_t scaled = value << (8 - width);
  return scaled | (scaled >> width);  // fill the low bits so full scale stays full
}

}  // namespace

// Rounds the row's bits up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which take 8
// units or 32 bytes. The width must not be negative, since the cast would make it huge.
size_t dibStride(int width, int bitCount) { return ((size_t(width) * bitCount + 31) / 32) * 4; }

std::optional<DibHeader> readDibHeader(std::span<const uint8_t> dib) {
  kernel32::ByteReader in(dib);
  DibHeader h;
  uint32_t size = 0;
  if (!in.u32(size)) return std::nullopt;
  h.headerSize = size;
  uint16_t planes = 0, bitCount = 0;
  uint32_t used = 0;
  // The 12-byte header has 16-bit sizes and no compression or colour count, so those keep their
  // zero defaults: BI_RGB and a full palette.
  if (size == 12) {
    uint16_t w = 0, ht = 0;
    if (!in.u16(w) || !in.u16(ht) || !in.u16(planes) || !in.u16(bitCount)) return std::nullopt;
    h.width = w, h.height = ht;
    h.paletteEntrySize = 3;
  } else if (size >= 40 && size <= dib.size()) {
    int32_t w = 0, ht = 0;
    uint32_t imageSize = 0, xppm = 0, yppm = 0, important = 0;
    if (!in.i32(w) || !in.i32(ht) || !in.u16(planes) || !in.u16(bitCount) || !in.u32(h.compression) ||
        !in.u32(imageSize) || !in.u32(xppm) || !in.u32(yppm) || !in.u32(used) || !in.u32(important))
      return std::nullopt;
    h.width = w, h.height = ht;
    // Headers of 52 bytes or more hold the masks themselves, right after the 40 bytes read so far.
    if (size >= 52 && (!in.u32(h.masks[0]) || !in.u32(h.masks[1]) || !in.u32(h.masks[2]))) return std::nullopt;
  } else {
    return std::nullopt;
  }
  h.bitCount = bitCount;
  if (planes != 1 || h.width <= 0 || h.width > largestSide || h.height == 0 || h.height < -largestSide ||
      h.height > 2 * largestSide)  // icons count their mask in the height
    return std::nullopt;
  switch (bitCount) {
    case 1: case 4: case 8: case 24: break;
    case 16: case 32: break;
    default: return std::nullopt;
  }
  if (h.compression == biBitfields) {
    if (bitCount != 16 && bitCount != 32) return std::nullopt;
  } else if (h.compression != biRgb) {
    return std::nullopt;
  }
  if (bitCount <= 8) {
    size_t limit = size_t(1) << bitCount;
    // A count of zero means the full table, 256 entries for 8 bits; a larger count than the pixels
    // can index is refused.
    h.paletteEntries = used ? used : limit;
    if (h.paletteEntries > limit) return std::nullopt;
  } else {
    h.paletteEntries = used;  // an optional table that 16, 24 and 32 bits never use
    if (h.paletteEntries > 256) return std::nullopt;
  }
  size_t masksSize = 0;
  // After a plain 40-byte header the three masks lie between header and palette, so they push the
  // palette to offset 52.
  if (h.compression == biBitfields && size == 40) {
    masksSize = 12;
    kernel32::ByteReader masks(dib.subspan(std::min<size_t>(40, dib.size())));
    if (!masks.u32(h.masks[0]) || !masks.u32(h.masks[1]) || !masks.u32(h.masks[2])) return std::nullopt;
  }
  if (h.compression == biRgb && bitCount == 16) h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  if (h.compression == biRgb && bitCount == 32) h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
  h.paletteOffset = size + masksSize;
  // An 8-bit DIB with a 40-byte header and a full table has its bits at 40 + 256 * 4 = 1064; a
  // 4-bit one with the 12-byte header at 12 + 16 * 3 = 60.
  h.bitsOffset = h.paletteOffset + h.paletteEntries * h.paletteEntrySize;
  if (h.bitsOffset > dib.size()) return std::nullopt;
  return h;
}

std::optional<Picture> decodeDib(std::span<const uint8_t> dib, int rows, size_t bitsOffset) {
  auto header = readDibHeader(dib);
  if (!header) return std::nullopt;
  const DibHeader &h = *header;
  bool topDown = h.height < 0;
  // A caller's row count replaces the height but not the row order, which still follows the sign
  // in the header.
  int height = rows ? rows : (topDown ? -h.height : h.height);
  if (height <= 0 || height > largestSide) return std::nullopt;
  size_t offset = bitsOffset ? bitsOffset : h.bitsOffset;
  size_t stride = dibStride(h.width, h.bitCount);
  // The offset is tested first so that the subtraction cannot wrap around.
  if (offset > dib.size() || stride * size_t(height) > dib.size() - offset) return std::nullopt;

  std::vector<uint32_t> palette(h.paletteEntries);
  // The table lies inside the data even when the caller gives its own bits offset, because
  // readDibHeader checked the table's end. Entries are stored blue, green, red.
  const uint8_t *table = dib.data() + h.paletteOffset;
  for (size_t i = 0; i < palette.size(); ++i) {
    const uint8_t *entry = table + i * h.paletteEntrySize;
    palette[i] = 0xFF000000u | uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
  }

  Picture picture;
  picture.width = h.width;
  picture.height = height;
  picture.pixels.resize(size_t(h.width) * height);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t *row = dib.data() + offset + stride * size_t(topDown ? y : height - 1 - y);
    uint32_t *out = picture.pixels.data() + size_t(y) * h.width;
    for (int x = 0; x < h.width; ++x) {
      uint32_t pixel = 0;
      switch (h.bitCount) {
        case 1: case 4: case 8: {
          // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 gives bit 4, so byte 0
          // is shifted by 0 and its low half is the index. An index past a short palette gives
          // opaque black.
          size_t bit = size_t(x) * h.bitCount;
          unsigned index = (row[bit / 8] >> (8 - h.bitCount - bit % 8)) & ((1u << h.bitCount) - 1);
          pixel = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
        case 16: {
          uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
          pixel = 0xFF000000u | channel(v, h.masks[0]) << 16 | channel(v, h.masks[1]) << 8 | channel(v, h.masks[2]);
          break;
        }
        case 24:
          pixel = 0xFF000000u | uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
          break;
        case 32: {
          uint32_t v = uint32_t(row[4 * x]) | uint32_t(row[4 * x + 1]) << 8 | uint32_t(row[4 * x + 2]) << 16 |
                       uint32_t(row[4 * x + 3]) << 24;
          // Only BI_RGB takes the top byte as alpha; with masks the pixel is opaque.
          uint32_t alpha = h.compression == biRgb ? v >> 24 : 0xFF;
          anyAlpha |= alpha != 0;
          pixel = alpha << 24 | channel(v, h.masks[0]) << 16 | channel(v, h.masks[1]) << 8 | channel(v, h.masks[2]);
          break;
        }
      }
      out[x] = pixel;
    }
  }
  if (h.bitCount == 32 && h.compression == biRgb) {
    // A 32-bit DIB whose alpha bytes are all zero is an opaque picture.
    picture.hasAlpha = anyAlpha;
    if (!anyAlpha)
      for (uint32_t &p : picture.pixels) p |= 0xFF000000u;
  }
  return picture;
}

std::optional<Picture> decodeBmpFile(std::span<const uint8_t> file) {
  kernel32::ByteReader in(file);
  uint8_t b = 0, m = 0;
  uint32_t fileSize = 0, reserved = 0, bitsOffset = 0;
  if (!in.u8(b) || !in.u8(m) || b != 'B' || m != 'M' || !in.u32(fileSize) || !in.u32(reserved) || !in.u32(bitsOffset))
    return std::nullopt;
  // The file counts the offset from its own start, decodeDib from the DIB's. An offset of exactly
  // 14 becomes 0, which selects the offset worked out from the header.
  if (bitsOffset < 14) return std::nullopt;
  return decodeDib(file.subspan(14), 0, bitsOffset - 14);
}

}  // namespace user32
