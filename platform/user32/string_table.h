// String tables: blocks of sixteen strings, block n holding ids 16(n-1) to 16n-1, each
// string a length in UTF-16 units followed by that many units.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace user32 {

// String `index` (0 to 15) of a block; empty for an empty slot; nothing when the block
// is too short to hold the strings up to `index`.
std::optional<std::u16string> stringOfBlock(std::span<const uint8_t> block, unsigned index);

}  // namespace user32
