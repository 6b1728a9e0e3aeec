/*
 * Turns icon bytes into pixels plus a mask in two stages: a directory is parsed into entries, then
 * the entry that fits the wanted size best leads to the image to decode. For an .ico file the
 * entry gives a range within the same bytes; for a PE file readPeIcons first gathers groups and
 * images, and the entry's number is looked up among them. Sizes and offsets are checked before
 * use, and bad input yields an empty optional. PeIcons holds views, so the file's bytes must
 * outlive it.
 */
#include "user32/icon_format.h"

#include <algorithm>
#include <cstdlib>

#include "kernel32/byte_reader.h"
#include "kernel32/pe_resources.h"

namespace user32 {

// The stored height covers colour and mask rows, so it must be positive and even: a header of 32
// by 64 describes a 32 by 32 icon.
std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image) {
  auto header = readDibHeader(image);
  if (!header || header->height <= 0 || header->height % 2) return std::nullopt;
  int width = header->width, height = header->height / 2;
  auto colour = decodeDib(image, height);
  if (!colour) return std::nullopt;
  // The mask follows the colour rows directly, each row padded to four bytes. For 32 by 32 at 4
  // bits the colours take 16 * 32 = 512 bytes and the mask 4 * 32 = 128.
  size_t maskOffset = header->bitsOffset + dibStride(width, header->bitCount) * height;
  size_t maskStride = dibStride(width, 1);
  IconImage icon{std::move(*colour), std::vector<uint8_t>(size_t(width) * height, 0)};
  // The offset is tested first, so that the subtraction cannot wrap around.
  if (maskOffset > image.size() || maskStride * height > image.size() - maskOffset) {
    // 32-bit images carry their transparency in the alpha channel; the mask may be cut off.
    if (!icon.colour.hasAlpha) return std::nullopt;
    for (size_t i = 0; i < icon.andMask.size(); ++i) icon.andMask[i] = (icon.colour.pixels[i] >> 24) == 0;
    return icon;
  }
  for (int y = 0; y < height; ++y) {
    // Mask rows are stored bottom up, while andMask runs top down. The leftmost pixel is the
    // highest bit: x = 10 is bit 5 of byte 1.
    const uint8_t *row = image.data() + maskOffset + maskStride * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) icon.andMask[size_t(y) * width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
  }
  return icon;
}

std::optional<std::vector<IconDirEntry>> parseIconDirectory(std::span<const uint8_t> bytes, bool groupResource) {
  kernel32::ByteReader in(bytes);
  uint16_t reserved = 0, type = 0, count = 0;
  if (!in.u16(reserved) || !in.u16(type) || !in.u16(count) || reserved != 0 || (type != 1 && type != 2) || count == 0)
    return std::nullopt;
  std::vector<IconDirEntry> entries;
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t width = 0, height = 0, colours = 0, unused = 0;
    uint16_t planes = 0, bitCount = 0;
    IconDirEntry entry;
    if (!in.u8(width) || !in.u8(height) || !in.u8(colours) || !in.u8(unused) || !in.u16(planes) ||
        !in.u16(bitCount) || !in.u32(entry.bytes))
      return std::nullopt;
    if (groupResource) {
      uint16_t id = 0;
      if (!in.u16(id)) return std::nullopt;
      entry.location = id;
    } else if (!in.u32(entry.location)) {
      return std::nullopt;
    }
    entry.width = width ? width : 256;
    entry.height = height ? height : 256;
    // Files often leave the bit count 0 and give the colour count instead.
    entry.bitCount = bitCount ? bitCount : colours == 2 ? 1 : colours == 16 ? 4 : colours ? 8 : 8;
    entries.push_back(entry);
  }
  return entries;
}

// Adds the differences in width and height. For 32 by 32, entries of 16 and 48 are both 32 away,
// so the higher bit count decides, and on a full tie the earlier entry stays. An empty list also
// gives 0, so callers must index only a list with entries; parseIconDirectory never returns an
// empty one.
size_t bestIconEntry(const std::vector<IconDirEntry> &entries, int cx, int cy) {
  if (entries.empty()) return 0;
  if (cx <= 0) cx = entries.front().width;
  if (cy <= 0) cy = entries.front().height;
  size_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    long distance = std::labs(long(entries[i].width) - cx) + std::labs(long(entries[i].height) - cy);
    if (bestDistance < 0 || distance < bestDistance ||
        (distance == bestDistance && entries[i].bitCount > entries[best].bitCount)) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<IconImage> iconFromIcoFile(std::span<const uint8_t> file, int cx, int cy) {
  auto entries = parseIconDirectory(file, false);
  if (!entries) return std::nullopt;
  const IconDirEntry &entry = (*entries)[bestIconEntry(*entries, cx, cy)];
  if (entry.location > file.size() || entry.bytes > file.size() - entry.location) return std::nullopt;
  return decodeIconImage(file.subspan(entry.location, entry.bytes));
}

std::optional<PeIcons> readPeIcons(std::span<const uint8_t> file) {
  constexpr uint16_t iconType = 3, groupIconType = 14;
  const uint16_t types[] = {iconType, groupIconType};
  auto resources = kernel32::readPeResources(file, types);
  if (!resources) return std::nullopt;
  PeIcons icons;
  for (const kernel32::PeResource &resource : *resources) {
    bool named = resource.name & kernel32::kResourceNamedFlag;
    if (resource.type == iconType) {
      // Group entries refer to images by number, so an image with a string name could not be
      // reached and is left out.
      if (!named) icons.images[uint16_t(resource.name)] = resource.data;
    } else if (auto group = parseIconDirectory(resource.data, true)) {
      // A malformed group is skipped without failing the file. Both lists grow together, so one
      // index serves for both.
      icons.groups.push_back(std::move(*group));
      icons.groupIds.push_back(named ? -1 : int(resource.name));
    }
  }
  return icons;
}

std::optional<IconImage> iconFromPeGroup(const PeIcons &icons, size_t group, int cx, int cy) {
  if (group >= icons.groups.size()) return std::nullopt;
  const std::vector<IconDirEntry> &entries = icons.groups[group];
  // If the best entry's image is absent, the result is empty; the next best is not tried.
  auto image = icons.images.find(uint16_t(entries[bestIconEntry(entries, cx, cy)].location));
  if (image == icons.images.end()) return std::nullopt;
  return decodeIconImage(image->second);
}

}  // namespace user32
