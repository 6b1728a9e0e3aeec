// The .res file format that resource compilers write: a sequence of entries, each a header
// (sizes, type, name, language) followed by the resource's bytes, both padded to 4 bytes.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kernel32 {

// A resource type or name: an ordinal, or a string as stored (UTF-16).
struct ResourceId {
  bool isOrdinal = true;
  WORD ordinal = 0;
  std::u16string name;

  bool operator==(const ResourceId &) const = default;
};

struct ResourceEntry {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  std::span<const uint8_t> data;  // points into the parsed bytes
};

// The entries of a .res file, without its empty leading entry; nothing when the bytes are
// not a well-formed .res file (truncated, sizes out of range, unterminated names).
std::optional<std::vector<ResourceEntry>> parseResFile(std::span<const uint8_t> bytes);

}  // namespace kernel32
