// Text of the A functions is UTF-8 (the ANSI code page is CP_UTF8).
#pragma once
#include <cstdint>

namespace gdi {

// Decodes the code point at p and advances p; a malformed byte is U+FFFD on its own.
inline uint32_t nextCodepoint(const unsigned char *&p, const unsigned char *end) {
  unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
  if (extra < 0 || end - p < extra) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000))
    return 0xFFFD;
  p += extra;
  return cp;
}

}  // namespace gdi
