// The version-information block as GetFileVersionInfoA hands it out.
//
// The RT_VERSION resource is a tree of nodes, each { WORD wLength; WORD wValueLength;
// WORD wType; WCHAR szKey[]; padding to 4; value; padding to 4; children }, wType 1 for a
// text value (wValueLength in characters), 0 for a binary one (in bytes). The root is
// VS_VERSION_INFO with its VS_FIXEDFILEINFO as value; its children StringFileInfo (one
// table per translation, keyed "llllcccc", of String nodes) and VarFileInfo (Translation).
//
// The block is that tree copied as it stands, followed by the narrow-text copies of the
// text values, so that VerQueryValueA can return narrow text without writing to the block:
//   [tree: root wLength bytes] [padding to 4] [NarrowArea header] [entries] [texts]
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace version {

constexpr uint32_t kNarrowAreaMagic = 0x38414956;  // "VIA8"

struct NarrowAreaHeader {
  uint32_t magic;
  uint32_t blockSize;   // the whole block, tree included
  uint32_t entryCount;  // NarrowText entries that follow
};

struct NarrowText {
  uint32_t wideValueOffset;  // where the text value lies in the tree
  uint32_t textOffset;       // its narrow copy, NUL-terminated, from the block's start
  uint32_t textLength;       // bytes of the copy without the NUL
};

// The block for a version resource; nothing when its root node is malformed. A malformed
// node deeper in the tree ends the walk of its parent's children there.
std::optional<std::vector<uint8_t>> buildVersionBlock(std::span<const uint8_t> resource);

// The size of the block that starts at `block`, read from the block itself (GetFileVersionInfoA
// made it): the tree's length, and the narrow area's when there is one.
size_t versionBlockSize(const uint8_t *block);

struct VersionValue {
  const uint8_t *data;
  uint32_t length;  // bytes for a binary value, characters with the NUL for text
};

// The value at a path such as "\", "\VarFileInfo\Translation" or
// "\StringFileInfo\040904b0\CompanyName" (names compared without case, separators in runs
// counted once); text values are the narrow copies. Nothing when the path names no node.
std::optional<VersionValue> queryVersionBlock(std::span<const uint8_t> block, std::string_view path);

}  // namespace version
