/*
 * Turns a version resource into a block that carries narrow copies of its texts, and answers path
 * queries on that block. Building reads the root, collects the text values below it, copies the
 * tree and appends a table of the copies. A query walks the tree by key, then looks up a text's
 * copy in that table by the offset of its wide value. Both sides parse nodes with the same reader,
 * which is what makes those offsets agree. The block's own bytes are all that passes from building
 * to querying, and versionBlockSize recovers their extent from a bare pointer.
 */
#include "version/version_block.h"

#include <cstring>
#include <string>

#include "kernel32/byte_reader.h"
#include "kernel32/module_resources.h"

namespace version {

namespace {

constexpr size_t kNodeHeader = 6;
constexpr uint16_t kTextValue = 1;

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays.
size_t align4(size_t offset) { return (offset + 3) & ~size_t(3); }

// Offsets count from the tree's start, not the node's. valueLength is the number as stored;
// valueBytes is the size to use.
struct Node {
  size_t end = 0;  // one past the node's last byte
  std::u16string key;
  size_t valueOffset = 0;
  size_t valueBytes = 0;
  uint16_t valueLength = 0;
  uint16_t type = 0;
  size_t childrenOffset = 0;
};

// The node at `offset`, which must lie wholly before `limit`; offsets count from the tree's
// start, to which the padding is aligned.
std::optional<Node> readNode(std::span<const uint8_t> tree, size_t offset, size_t limit) {
  // offset is compared with limit first, so that the subtraction cannot wrap.
  if (offset > limit || limit - offset < kNodeHeader || limit > tree.size()) return std::nullopt;
  kernel32::ByteReader in(tree.subspan(0, limit));
  uint16_t length = 0;
  Node node;
  if (!in.seek(offset) || !in.u16(length) || !in.u16(node.valueLength) || !in.u16(node.type)) return std::nullopt;
  // Refusing lengths below the header also means that a walk over siblings moves forward at each
  // step.
  if (length < kNodeHeader || length > limit - offset) return std::nullopt;
  node.end = offset + length;
  // A second reader ends at this node, so an unterminated key cannot run on into the next one.
  kernel32::ByteReader body(tree.subspan(0, node.end));
  if (!body.seek(offset + kNodeHeader) || !body.utf16z(node.key)) return std::nullopt;  // unterminated key
  // Padding may step past the end of a node that has no value; the clamp then leaves room at 0.
  node.valueOffset = std::min(align4(body.offset()), node.end);
  size_t room = node.end - node.valueOffset;
  if (node.type == kTextValue) {
    // Writers disagree on whether a text's length counts characters or bytes: keep to the node.
    node.valueBytes = std::min(size_t(node.valueLength) * 2, room);
  } else {
    if (node.valueLength > room) return std::nullopt;
    node.valueBytes = node.valueLength;
  }
  // When the value fills the node this equals end, and the node has no children to walk.
  node.childrenOffset = std::min(align4(node.valueOffset + node.valueBytes), node.end);
  return node;
}

// Calls visit(offset, node) for each child; a child of length 0 or a malformed one ends the walk.
template <class Visit>
void forEachChild(std::span<const uint8_t> tree, const Node &parent, Visit visit) {
  size_t at = parent.childrenOffset;
  while (at < parent.end) {
    auto child = readNode(tree, at, parent.end);
    if (!child) return;
    if (!visit(at, *child)) return;
    // Siblings start on 4-byte boundaries: after a child ending at 50 the next is read at 52.
    at = align4(child->end);
  }
}

std::u16string wideText(std::span<const uint8_t> tree, const Node &node) {
  std::u16string text;
  // Stops at the first NUL, and an odd last byte is left out.
  for (size_t i = 0; i + 1 < node.valueBytes; i += 2) {
    char16_t c = char16_t(tree[node.valueOffset + i] | tree[node.valueOffset + i + 1] << 8);
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

struct NarrowCopy {
  size_t wideValueOffset;
  std::string text;
};

// Real trees are four levels deep (root, StringFileInfo, table, String); deeper nodes of a
// crafted file are still found by queries but get no narrow copy.
constexpr int kDeepestText = 8;

// Every text value of the tree below `node`, depth first.
void collectTexts(std::span<const uint8_t> tree, const Node &node, int depth, std::vector<NarrowCopy> &texts) {
  // Empty values get no entry; queryVersionBlock makes the same test before it looks for one.
  if (node.type == kTextValue && node.valueBytes > 0)
    texts.push_back({node.valueOffset, kernel32::utf8(wideText(tree, node))});
  if (depth == kDeepestText) return;
  forEachChild(tree, node, [&](size_t, const Node &child) {
    collectTexts(tree, child, depth + 1, texts);
    return true;
  });
}

// Copies bytes, so `at` needs no alignment, but the four bytes must lie inside the block; get32
// asks the same.
void put32(std::vector<uint8_t> &block, size_t at, uint32_t value) { std::memcpy(block.data() + at, &value, 4); }

uint32_t get32(std::span<const uint8_t> block, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, block.data() + at, 4);
  return value;
}

// Only ASCII letters are folded; other characters must match exactly.
bool sameName(const std::u16string &key, std::string_view name) {
  std::string narrow = kernel32::utf8(key);
  if (narrow.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(narrow[i]) != lower(name[i])) return false;
  }
  return true;
}

// The narrow copy of the text value at `valueOffset`; nothing without a narrow area.
std::optional<VersionValue> narrowCopyOf(std::span<const uint8_t> block, size_t treeSize, size_t valueOffset) {
  size_t area = align4(treeSize);
  if (area + sizeof(NarrowAreaHeader) > block.size() || get32(block, area) != kNarrowAreaMagic) return std::nullopt;
  uint32_t count = get32(block, area + 8);
  size_t entries = area + sizeof(NarrowAreaHeader);
  // Dividing the space left avoids a product that could overflow: with 100 bytes left, at most 8
  // entries of 12 bytes fit.
  if (count > (block.size() - entries) / sizeof(NarrowText)) return std::nullopt;
  for (uint32_t i = 0; i < count; ++i) {
    size_t entry = entries + i * sizeof(NarrowText);
    if (get32(block, entry) != valueOffset) continue;
    uint32_t text = get32(block, entry + 4), length = get32(block, entry + 8);
    // The strict comparison keeps a byte for the NUL: in a block of 100 with text at 90, length 9
    // passes and 10 does not.
    if (text > block.size() || length >= block.size() - text) return std::nullopt;
    return VersionValue{block.data() + text, length + 1};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> buildVersionBlock(std::span<const uint8_t> resource) {
  auto root = readNode(resource, 0, resource.size());
  if (!root) return std::nullopt;
  // Bytes after the root are dropped, so the tree's size equals the root's stored length, from
  // which the narrow area is found again.
  std::span<const uint8_t> tree = resource.subspan(0, root->end);
  std::vector<NarrowCopy> texts;
  collectTexts(tree, *root, 0, texts);

  // For a tree of 90 bytes and texts of 4 and 6, the area starts at 92, the texts at 128, and the
  // size is 140.
  size_t area = align4(tree.size());
  size_t textStart = area + sizeof(NarrowAreaHeader) + texts.size() * sizeof(NarrowText);
  size_t size = textStart;
  for (const NarrowCopy &copy : texts) size += copy.text.size() + 1;
  // The area stores sizes and offsets in 32 bits.
  if (size > UINT32_MAX) return std::nullopt;

  // The zero fill supplies the padding and the NUL after each text.
  std::vector<uint8_t> block(size, 0);
  std::memcpy(block.data(), tree.data(), tree.size());
  put32(block, area, kNarrowAreaMagic);
  put32(block, area + 4, uint32_t(size));
  put32(block, area + 8, uint32_t(texts.size()));
  size_t entry = area + sizeof(NarrowAreaHeader), text = textStart;
  for (const NarrowCopy &copy : texts) {
    put32(block, entry, uint32_t(copy.wideValueOffset));
    put32(block, entry + 4, uint32_t(text));
    put32(block, entry + 8, uint32_t(copy.text.size()));
    std::memcpy(block.data() + text, copy.text.data(), copy.text.size());
    entry += sizeof(NarrowText);
    text += copy.text.size() + 1;
  }
  return block;
}

size_t versionBlockSize(const uint8_t *block) {
  uint16_t treeSize = uint16_t(block[0] | block[1] << 8);
  size_t area = align4(treeSize);
  uint32_t magic = 0, size = 0;
  std::memcpy(&magic, block + area, 4);
  // Without the area only the tree counts, and queries for non-empty texts then find nothing.
  if (magic != kNarrowAreaMagic) return treeSize;
  std::memcpy(&size, block + area + 4, 4);
  return size;
}

std::optional<VersionValue> queryVersionBlock(std::span<const uint8_t> block, std::string_view path) {
  auto node = readNode(block, 0, block.size());
  if (!node) return std::nullopt;
  size_t treeSize = node->end;
  std::span<const uint8_t> tree = block.subspan(0, treeSize);
  while (!path.empty()) {
    size_t start = path.find_first_not_of('\\');
    // Only separators are left, so the node reached so far is the answer; for "\" that is the
    // root.
    if (start == std::string_view::npos) break;
    path.remove_prefix(start);
    std::string_view name = path.substr(0, path.find('\\'));
    path.remove_prefix(name.size());
    std::optional<Node> match;
    // The first child with the name wins; returning false ends the walk.
    forEachChild(tree, *node, [&](size_t, const Node &child) {
      if (!sameName(child.key, name)) return true;
      match = child;
      return false;
    });
    if (!match) return std::nullopt;
    node = match;
  }
  if (node->type == kTextValue && node->valueBytes > 0) return narrowCopyOf(block, treeSize, node->valueOffset);
  // Points into the block, so the result lasts only as long as the block's memory. An empty text
  // also ends here, with length 0.
  return VersionValue{block.data() + node->valueOffset, uint32_t(node->valueBytes)};
}

}  // namespace version
