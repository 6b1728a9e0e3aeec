// The resources of PE files (.exe, .dll, 32- and 64-bit): MZ header -> PE header -> section
// table -> resource directory (type -> name -> language) -> data entries. Pure functions
// over the file's bytes; every offset is checked against what remains before it is read.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kernel32 {

// The top bit of a directory entry's name: the name is a string, its offset in the low bits.
constexpr uint32_t kResourceNamedFlag = 0x80000000u;

struct PeResource {
  uint32_t type;  // a resource type id, e.g. 16 for RT_VERSION
  uint32_t name;  // an id, or kResourceNamedFlag | string offset
  uint16_t language;
  std::span<const uint8_t> data;  // points into the file
};

// The resources of the given types, each name with its first language, in directory
// order. Nothing when the headers or a directory on the way are malformed (a directory
// that points back at one above it included); a resource whose data lies outside the
// file is left out.
std::optional<std::vector<PeResource>> readPeResources(std::span<const uint8_t> file,
                                                       std::span<const uint16_t> types);

}  // namespace kernel32
