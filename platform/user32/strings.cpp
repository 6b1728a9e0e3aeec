// Characters of the current code page, which is UTF-8: case mapping through ICU, character
// steps over whole sequences. Bytes that are not UTF-8 are left as they are.
#include <windows.h>
#include <string.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// Maps every character whose mapped form has the same encoded length; the text keeps its
// size, so the in-place forms never write past the caller's string.
DWORD mapCase(LPSTR text, int32_t length, UChar32 (*map)(UChar32)) {
  int32_t i = 0;
  while (i < length) {
    int32_t start = i;
    UChar32 code;
    U8_NEXT(reinterpret_cast<uint8_t *>(text), i, length, code);
    if (code < 0) continue;
    UChar32 mapped = map(code);
    if (mapped == code || U8_LENGTH(mapped) != i - start) continue;
    int32_t at = start;
    [[maybe_unused]] UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t *>(text), at, length, mapped, error);
  }
  return static_cast<DWORD>(length);
}

bool isSingleCharacter(LPCSTR text) { return (reinterpret_cast<ULONG_PTR>(text) >> 16) == 0; }

// The single-character form carries one byte in the low word of the pointer.
LPSTR mapCharacter(LPSTR text, UChar32 (*map)(UChar32)) {
  auto byte = static_cast<unsigned char>(reinterpret_cast<ULONG_PTR>(text) & 0xFF);
  if (byte >= 0x80) return text;  // a lone UTF-8 byte is no character
  return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(map(byte)));
}

bool hasProperty(CHAR ch, bool (*test)(UChar32)) {
  auto byte = static_cast<unsigned char>(ch);
  return byte < 0x80 && test(byte);
}

}  // namespace

extern "C" {

LPSTR WINAPI CharUpperA(LPSTR lpsz) {
  if (!lpsz || isSingleCharacter(lpsz)) return mapCharacter(lpsz, u_toupper);
  mapCase(lpsz, static_cast<int32_t>(strlen(lpsz)), u_toupper);
  return lpsz;
}

LPSTR WINAPI CharLowerA(LPSTR lpsz) {
  if (!lpsz || isSingleCharacter(lpsz)) return mapCharacter(lpsz, u_tolower);
  mapCase(lpsz, static_cast<int32_t>(strlen(lpsz)), u_tolower);
  return lpsz;
}

DWORD WINAPI CharUpperBuffA(LPSTR lpsz, DWORD cchLength) {
  return lpsz ? mapCase(lpsz, static_cast<int32_t>(cchLength), u_toupper) : 0;
}

DWORD WINAPI CharLowerBuffA(LPSTR lpsz, DWORD cchLength) {
  return lpsz ? mapCase(lpsz, static_cast<int32_t>(cchLength), u_tolower) : 0;
}

LPSTR WINAPI CharNextA(LPCSTR lpsz) {
  if (!lpsz || !*lpsz) return const_cast<LPSTR>(lpsz);
  const auto *bytes = reinterpret_cast<const uint8_t *>(lpsz);
  int32_t i = 0;
  UChar32 code;
  // A sequence never runs past the terminator: U8_NEXT stops at a byte that is no continuation.
  U8_NEXT(bytes, i, -1, code);
  (void)code;
  return const_cast<LPSTR>(lpsz + i);
}

LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent) {
  if (!lpszStart || !lpszCurrent || lpszCurrent <= lpszStart) return const_cast<LPSTR>(lpszStart);
  const auto *bytes = reinterpret_cast<const uint8_t *>(lpszStart);
  int32_t i = static_cast<int32_t>(lpszCurrent - lpszStart);
  UChar32 code;
  U8_PREV(bytes, 0, i, code);
  (void)code;
  return const_cast<LPSTR>(lpszStart + i);
}

BOOL WINAPI IsCharAlphaA(CHAR ch) { return hasProperty(ch, [](UChar32 c) -> bool { return u_isalpha(c); }); }

BOOL WINAPI IsCharAlphaNumericA(CHAR ch) { return hasProperty(ch, [](UChar32 c) -> bool { return u_isalnum(c); }); }

BOOL WINAPI IsCharUpperA(CHAR ch) { return hasProperty(ch, [](UChar32 c) -> bool { return u_isupper(c); }); }

BOOL WINAPI IsCharLowerA(CHAR ch) { return hasProperty(ch, [](UChar32 c) -> bool { return u_islower(c); }); }

}  // extern "C"
