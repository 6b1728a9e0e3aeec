#include "user32/icon_format.h"

#include <algorithm>
#include <cstdlib>

#include "kernel32/byte_reader.h"

namespace user32 {

std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image) {
  auto header = readDibHeader(image);
  if (!header || header->height <= 0 || header->height % 2) return std::nullopt;
  int width = header->width, height = header->height / 2;
  auto colour = decodeDib(image, height);
  if (!colour) return std::nullopt;
  size_t maskOffset = header->bitsOffset + dibStride(width, header->bitCount) * height;
  size_t maskStride = dibStride(width, 1);
  IconImage icon{std::move(*colour), std::vector<uint8_t>(size_t(width) * height, 0)};
  if (maskOffset > image.size() || maskStride * height > image.size() - maskOffset) {
    // 32-bit images carry their transparency in the alpha channel; the mask may be cut off.
    if (!icon.colour.hasAlpha) return std::nullopt;
    for (size_t i = 0; i < icon.andMask.size(); ++i) icon.andMask[i] = (icon.colour.pixels[i] >> 24) == 0;
    return icon;
  }
  for (int y = 0; y < height; ++y) {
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

namespace {

constexpr uint32_t subdirectoryFlag = 0x80000000u;
constexpr uint16_t iconType = 3, groupIconType = 14;

struct Section {
  uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

class PeImage {
 public:
  explicit PeImage(std::span<const uint8_t> file) : file_(file) {}

  bool readHeaders(uint32_t &resourceRva) {
    kernel32::ByteReader in(file_);
    uint8_t m = 0, z = 0;
    uint32_t peOffset = 0, signature = 0;
    if (!in.u8(m) || !in.u8(z) || m != 'M' || z != 'Z' || !in.seek(0x3C) || !in.u32(peOffset) || !in.seek(peOffset) ||
        !in.u32(signature) || signature != 0x00004550)
      return false;
    uint16_t machine = 0, sectionCount = 0, optionalSize = 0, characteristics = 0, magic = 0;
    uint32_t stamp = 0, symbols = 0, symbolCount = 0;
    if (!in.u16(machine) || !in.u16(sectionCount) || !in.u32(stamp) || !in.u32(symbols) || !in.u32(symbolCount) ||
        !in.u16(optionalSize) || !in.u16(characteristics))
      return false;
    size_t optionalStart = in.offset();
    if (!in.u16(magic) || (magic != 0x10B && magic != 0x20B)) return false;
    size_t directories = optionalStart + (magic == 0x10B ? 96 : 112);
    uint32_t directoryCount = 0, resourceSize = 0;
    if (!in.seek(directories - 4) || !in.u32(directoryCount) || directoryCount < 3 ||
        directories + 3 * 8 > optionalStart + optionalSize || !in.seek(directories + 2 * 8) || !in.u32(resourceRva) ||
        !in.u32(resourceSize) || !in.seek(optionalStart + optionalSize))
      return false;
    for (uint16_t i = 0; i < sectionCount; ++i) {
      Section s{};
      if (!in.skip(8) || !in.u32(s.virtualSize) || !in.u32(s.virtualAddress) || !in.u32(s.rawSize) ||
          !in.u32(s.rawOffset) || !in.skip(16))
        return false;
      sections_.push_back(s);
    }
    return resourceRva != 0;
  }

  // The file bytes of `size` bytes at a relative virtual address.
  std::optional<std::span<const uint8_t>> at(uint32_t rva, uint32_t size) const {
    for (const Section &s : sections_) {
      uint32_t extent = std::max(s.virtualSize, s.rawSize);
      if (rva < s.virtualAddress || rva - s.virtualAddress >= extent) continue;
      uint64_t offset = uint64_t(s.rawOffset) + (rva - s.virtualAddress);
      if (offset > file_.size() || size > file_.size() - offset || (rva - s.virtualAddress) + uint64_t(size) > s.rawSize)
        return std::nullopt;
      return file_.subspan(size_t(offset), size);
    }
    return std::nullopt;
  }

  std::span<const uint8_t> file() const { return file_; }

 private:
  std::span<const uint8_t> file_;
  std::vector<Section> sections_;
};

struct DirectoryEntry {
  uint32_t name;    // an id, or a string offset with the top bit set
  uint32_t target;  // a subdirectory offset with the top bit set, or a data entry offset
};

// The entries of the resource directory at `offset` in the resource section.
std::optional<std::vector<DirectoryEntry>> directoryAt(std::span<const uint8_t> section, uint32_t offset) {
  kernel32::ByteReader in(section);
  uint16_t named = 0, ids = 0;
  if (!in.seek(offset) || !in.skip(12) || !in.u16(named) || !in.u16(ids)) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  for (unsigned i = 0; i < unsigned(named) + ids; ++i) {
    DirectoryEntry e{};
    if (!in.u32(e.name) || !in.u32(e.target)) return std::nullopt;
    entries.push_back(e);
  }
  return entries;
}

// The bytes of the first language of a name entry: directory -> data entry -> bytes.
std::optional<std::span<const uint8_t>> firstLanguageData(const PeImage &pe, std::span<const uint8_t> section,
                                                           const DirectoryEntry &name) {
  if (!(name.target & subdirectoryFlag)) return std::nullopt;
  auto languages = directoryAt(section, name.target & ~subdirectoryFlag);
  if (!languages || languages->empty() || (languages->front().target & subdirectoryFlag)) return std::nullopt;
  kernel32::ByteReader in(section);
  uint32_t rva = 0, size = 0;
  if (!in.seek(languages->front().target) || !in.u32(rva) || !in.u32(size)) return std::nullopt;
  return pe.at(rva, size);
}

}  // namespace

std::optional<PeIcons> readPeIcons(std::span<const uint8_t> file) {
  PeImage pe(file);
  uint32_t resourceRva = 0;
  if (!pe.readHeaders(resourceRva)) return std::nullopt;
  // The directory's offsets are relative to its start; take the rest of its section.
  std::optional<std::span<const uint8_t>> start = pe.at(resourceRva, 16);
  if (!start) return std::nullopt;
  std::span<const uint8_t> section = file.subspan(size_t(start->data() - file.data()));
  auto types = directoryAt(section, 0);
  if (!types) return std::nullopt;
  PeIcons icons;
  for (const DirectoryEntry &type : *types) {
    if ((type.name & subdirectoryFlag) || !(type.target & subdirectoryFlag)) continue;
    if (type.name != iconType && type.name != groupIconType) continue;
    auto names = directoryAt(section, type.target & ~subdirectoryFlag);
    if (!names) return std::nullopt;
    for (const DirectoryEntry &name : *names) {
      auto data = firstLanguageData(pe, section, name);
      if (!data) continue;
      if (type.name == iconType) {
        if (!(name.name & subdirectoryFlag)) icons.images[uint16_t(name.name)] = *data;
      } else if (auto group = parseIconDirectory(*data, true)) {
        icons.groups.push_back(std::move(*group));
        icons.groupIds.push_back((name.name & subdirectoryFlag) ? -1 : int(name.name));
      }
    }
  }
  return icons;
}

std::optional<IconImage> iconFromPeGroup(const PeIcons &icons, size_t group, int cx, int cy) {
  if (group >= icons.groups.size()) return std::nullopt;
  const std::vector<IconDirEntry> &entries = icons.groups[group];
  auto image = icons.images.find(uint16_t(entries[bestIconEntry(entries, cx, cy)].location));
  if (image == icons.images.end()) return std::nullopt;
  return decodeIconImage(image->second);
}

}  // namespace user32
