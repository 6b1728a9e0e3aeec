/*
 * Walks the bytes entry by entry, checking each header's sizes before reading its fields and
 * slicing out its data. One malformed entry discards the whole result, while empty input gives an
 * empty list.
 */
#include "kernel32/resource_file.h"

#include "kernel32/byte_reader.h"

namespace kernel32 {
namespace {

// A type or name field: 0xFFFF then the ordinal, or a NUL-terminated UTF-16 string.
bool readId(ByteReader &in, ResourceId &id) {
  // Only peeked, because for a string this word is already its first character.
  WORD first = 0;
  if (!in.peekU16(first)) return false;
  if (first == 0xFFFF) {
    in.skip(2);
    id.isOrdinal = true;
    return in.u16(id.ordinal);
  }
  id.isOrdinal = false;
  return in.utf16z(id.name) && !id.name.empty();
}

}  // namespace

std::optional<std::vector<ResourceEntry>> parseResFile(std::span<const uint8_t> bytes) {
  std::vector<ResourceEntry> entries;
  size_t offset = 0;
  while (offset < bytes.size()) {
    ByteReader header(bytes.subspan(offset));
    DWORD dataSize = 0, headerSize = 0;
    if (!header.u32(dataSize) || !header.u32(headerSize)) return std::nullopt;
    size_t remaining = bytes.size() - offset;
    // The header is checked first so that the subtraction cannot wrap. The minimum of 32 is 8
    // bytes of sizes, two 4-byte ordinals and 16 bytes of fixed fields.
    if (headerSize < 32 || headerSize > remaining || dataSize > remaining - headerSize) return std::nullopt;

    ByteReader fields(bytes.subspan(offset + 8, headerSize - 8));
    ResourceEntry entry;
    WORD memoryFlags = 0;
    DWORD dataVersion = 0, version = 0, characteristics = 0;
    if (!readId(fields, entry.type) || !readId(fields, entry.name) || !fields.align4(8) ||
        !fields.u32(dataVersion) || !fields.u16(memoryFlags) || !fields.u16(entry.language) ||
        !fields.u32(version) || !fields.u32(characteristics))
      return std::nullopt;
    entry.data = bytes.subspan(offset + headerSize, dataSize);

    bool empty = entry.type.isOrdinal && entry.type.ordinal == 0 && dataSize == 0;
    if (!empty) entries.push_back(std::move(entry));
    size_t next = offset + headerSize + dataSize;
    // Rounds up to a multiple of 4, so 37 becomes 40. Padding missing after the last entry is
    // accepted, since passing the end just stops the loop.
    next = (next + 3) & ~size_t(3);
    if (next <= offset) return std::nullopt;
    offset = next;
  }
  return entries;
}

}  // namespace kernel32
