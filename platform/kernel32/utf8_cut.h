// Cutting UTF-8 text to a length: the cut falls between characters, never inside one.
#pragma once
#include <cstddef>
#include <string_view>

namespace kernel32 {

// The longest prefix of `text` of at most `limit` bytes that ends between characters.
inline size_t cutBetweenCharacters(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// The length in bytes of the first character of `text` (0 when it is empty).
inline size_t firstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return length;
}

}  // namespace kernel32
