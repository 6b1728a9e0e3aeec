#include "kernel32/pe_resources.h"

#include <algorithm>

#include "kernel32/byte_reader.h"

namespace kernel32 {

namespace {

constexpr uint32_t subdirectoryFlag = 0x80000000u;

struct Section {
  uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

class PeImage {
 public:
  explicit PeImage(std::span<const uint8_t> file) : file_(file) {}

  bool readHeaders(uint32_t &resourceRva) {
    ByteReader in(file_);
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
    // The data directories follow the optional header's fixed part, longer in PE32+.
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
  ByteReader in(section);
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

// The first language of a name entry: directory -> data entry -> bytes. Nothing for a
// malformed entry or one whose bytes lie outside the file.
std::optional<PeResource> firstLanguage(const PeImage &pe, std::span<const uint8_t> section, uint32_t type,
                                        const DirectoryEntry &name) {
  auto languages = directoryAt(section, name.target & ~subdirectoryFlag);
  if (!languages || languages->empty() || (languages->front().target & subdirectoryFlag)) return std::nullopt;
  ByteReader in(section);
  uint32_t rva = 0, size = 0;
  if (!in.seek(languages->front().target) || !in.u32(rva) || !in.u32(size)) return std::nullopt;
  auto data = pe.at(rva, size);
  if (!data) return std::nullopt;
  return PeResource{type, name.name, uint16_t(languages->front().name), *data};
}

}  // namespace

std::optional<std::vector<PeResource>> readPeResources(std::span<const uint8_t> file,
                                                       std::span<const uint16_t> types) {
  PeImage pe(file);
  uint32_t resourceRva = 0;
  if (!pe.readHeaders(resourceRva)) return std::nullopt;
  // The directory's offsets are relative to its start; take the rest of its section.
  std::optional<std::span<const uint8_t>> start = pe.at(resourceRva, 16);
  if (!start) return std::nullopt;
  std::span<const uint8_t> section = file.subspan(size_t(start->data() - file.data()));
  auto typeEntries = directoryAt(section, 0);
  if (!typeEntries) return std::nullopt;
  std::vector<PeResource> found;
  for (const DirectoryEntry &type : *typeEntries) {
    if ((type.name & kResourceNamedFlag) || !(type.target & subdirectoryFlag)) continue;
    if (std::find(types.begin(), types.end(), type.name) == types.end()) continue;
    uint32_t namesOffset = type.target & ~subdirectoryFlag;
    if (namesOffset == 0) return std::nullopt;  // back at the type directory
    auto names = directoryAt(section, namesOffset);
    if (!names) return std::nullopt;
    for (const DirectoryEntry &name : *names) {
      if (!(name.target & subdirectoryFlag)) continue;
      uint32_t languagesOffset = name.target & ~subdirectoryFlag;
      if (languagesOffset == 0 || languagesOffset == namesOffset) return std::nullopt;
      if (auto resource = firstLanguage(pe, section, type.name, name)) found.push_back(*resource);
    }
  }
  return found;
}

}  // namespace kernel32
