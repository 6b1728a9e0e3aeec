/*
 * Finds a string resource by its id, decodes it from UTF-16 and hands it to the caller as UTF-8.
 * LoadStringA derives the block and the slot from the id, stringOfBlock walks the block to that
 * slot, and cutAtCharacter trims the converted text to the buffer. The buffer size counts bytes,
 * terminator included.
 */
#include "user32/string_table.h"

#include <windows.h>

#include "kernel32/byte_reader.h"
#include "kernel32/module_resources.h"

namespace user32 {

std::optional<std::u16string> stringOfBlock(std::span<const uint8_t> block, unsigned index) {
  if (index > 15) return std::nullopt;
  kernel32::ByteReader in(block);
  for (unsigned i = 0;; ++i) {
    WORD length = 0;
    if (!in.u16(length)) return std::nullopt;
    if (i == index) {
      // Checked before the string is allocated, so the reads below cannot run short.
      if (size_t(length) * 2 > in.remaining()) return std::nullopt;
      std::u16string text(length, u'\0');
      for (char16_t &c : text) {
        WORD unit = 0;
        in.u16(unit);
        c = unit;
      }
      return text;
    }
    if (!in.skip(size_t(length) * 2)) return std::nullopt;
  }
}

}  // namespace user32

namespace {

// The longest prefix of `text` of at most `limit` bytes that ends between two characters.
size_t cutAtCharacter(const std::string &text, size_t limit) {
  if (text.size() <= limit) return text.size();
  // text[cut] is the first byte dropped; while it is a continuation byte, the cut moves back. With
  // "é" in bytes 1 and 2 and a limit of 2, the cut becomes 1.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

extern "C" int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  lpBuffer[0] = '\0';
  // Id 37 is in block 3 at index 5.
  const kernel32::ResourceEntry *block =
      kernel32::findResource(hInstance, RT_STRING, MAKEINTRESOURCEA((uID >> 4) + 1), 0);
  if (!block) return 0;
  auto text = user32::stringOfBlock(block->data, uID & 15);
  if (!text) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  std::string converted = kernel32::utf8(*text);
  size_t length = cutAtCharacter(converted, static_cast<size_t>(cchBufferMax) - 1);
  converted.copy(lpBuffer, length);
  lpBuffer[length] = '\0';
  return static_cast<int>(length);
}
