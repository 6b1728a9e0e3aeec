// IsTextUnicode: whether bytes read as UTF-16 in this machine's (little-endian) order look
// like text, by the marks and statistics a program can ask for one by one.
#include <windows.h>

#include <cstdint>

namespace {

struct Counts {
  int chars = 0;
  int highZero = 0, lowZero = 0;  // characters whose high (low) byte is zero
  bool zeroByte = false;
  bool allAscii16 = true, allReverseAscii16 = true;
  bool controls = false, reverseControls = false;
  bool illegal = false;
};

bool isControl(uint16_t c) { return c == 0x000D || c == 0x000A || c == 0x0009 || c == 0x0020; }
uint16_t swapped(uint16_t c) { return uint16_t((c << 8) | (c >> 8)); }

Counts count(const uint8_t *bytes, int size) {
  Counts n;
  for (int i = 0; i < size; ++i) n.zeroByte = n.zeroByte || bytes[i] == 0;
  for (int i = 0; i + 1 < size; i += 2) {
    uint16_t c = uint16_t(bytes[i] | bytes[i + 1] << 8);
    ++n.chars;
    n.highZero += bytes[i + 1] == 0;
    n.lowZero += bytes[i] == 0;
    bool mark = i == 0 && (c == 0xFEFF || c == 0xFFFE);  // the byte-order mark is no character
    n.allAscii16 = n.allAscii16 && (mark || (c >= 0x01 && c <= 0xFF));
    n.allReverseAscii16 = n.allReverseAscii16 && (mark || (swapped(c) >= 0x01 && swapped(c) <= 0xFF));
    n.controls = n.controls || isControl(c);
    n.reverseControls = n.reverseControls || isControl(swapped(c));
    // Characters UTF-16 text never holds: non-characters, a mark in the wrong order inside
    // the text, and a CR LF pair of single bytes read as one character.
    n.illegal = n.illegal || c == 0xFFFF || (c == 0xFFFE && i > 0) || c == 0x0A0D;
  }
  return n;
}

}  // namespace

extern "C" {

BOOL WINAPI IsTextUnicode(const void *lpv, int iSize, LPINT lpiResult) {
  int asked = lpiResult ? *lpiResult : 0xFFFF;
  if (!lpv || iSize < 2) {
    if (lpiResult) *lpiResult = 0;
    return FALSE;
  }
  const auto *bytes = static_cast<const uint8_t *>(lpv);
  Counts n = count(bytes, iSize);
  uint16_t first = uint16_t(bytes[0] | bytes[1] << 8);
  int results = 0;
  if (first == 0xFEFF) results |= IS_TEXT_UNICODE_SIGNATURE;
  if (first == 0xFFFE) results |= IS_TEXT_UNICODE_REVERSE_SIGNATURE;
  if (n.allAscii16) results |= IS_TEXT_UNICODE_ASCII16;
  if (n.allReverseAscii16) results |= IS_TEXT_UNICODE_REVERSE_ASCII16;
  // Text of one script in UTF-16 repeats its high bytes: mostly zero for Latin text.
  if (n.highZero * 2 >= n.chars && n.highZero > 3 * n.lowZero) results |= IS_TEXT_UNICODE_STATISTICS;
  if (n.lowZero * 2 >= n.chars && n.lowZero > 3 * n.highZero) results |= IS_TEXT_UNICODE_REVERSE_STATISTICS;
  if (n.controls) results |= IS_TEXT_UNICODE_CONTROLS;
  if (n.reverseControls) results |= IS_TEXT_UNICODE_REVERSE_CONTROLS;
  if (n.illegal) results |= IS_TEXT_UNICODE_ILLEGAL_CHARS;
  if (iSize % 2) results |= IS_TEXT_UNICODE_ODD_LENGTH;
  if (n.zeroByte) results |= IS_TEXT_UNICODE_NULL_BYTES;
  results &= asked;
  if (lpiResult) *lpiResult = results;
  if (results & IS_TEXT_UNICODE_NOT_UNICODE_MASK) return FALSE;
  return (results & IS_TEXT_UNICODE_UNICODE_MASK) != 0;
}

}  // extern "C"
