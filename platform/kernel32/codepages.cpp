// Code-page conversion. The ANSI, OEM and thread code pages of this platform are all UTF-8,
// so every supported conversion is UTF-8 <-> UTF-16.
#include <windows.h>
#include <string.h>

#include <string_view>

namespace {

// Stands in for each malformed piece of input when the caller did not ask for an error: one UTF-16
// unit, or three UTF-8 bytes.
constexpr char32_t replacementCharacter = 0xFFFD;

// Any other code page, 1252 for example, makes both conversions fail with ERROR_INVALID_PARAMETER.
bool isUtf8CodePage(UINT codePage) {
  return codePage == CP_UTF8 || codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_MACCP ||
         codePage == CP_THREAD_ACP;
}

// Decodes one well-formed UTF-8 sequence at the start of text; 0 bytes when it is not one.
int decodeUtf8(std::string_view text, char32_t &code) {
  // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and miss the
  // range tests below.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // The lead byte fixes the length. 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only
  // begin overlong forms, and 0xF5 upward would pass U+10FFFF, so these give 0.
  int length = lead >= 0xC2 && lead <= 0xDF   ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
  if (length == 0 || text.size() < static_cast<size_t>(length)) return 0;
  // Keeps the payload bits of the lead byte. E2 82 AC starts with 0x2, grows to 0x82 with the
  // second byte and to 0x20AC with the third.
  char32_t value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes must
  // reach, and is refused.
  if (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
  code = value;
  return length;
}

// Needs room for four bytes in out and a code that is neither a surrogate nor past U+10FFFF, since
// it checks neither. U+00E9 becomes C3 A9.
int encodeUtf8(char32_t code, char *out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | code >> 6);
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | code >> 12);
    out[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | code >> 18);
  out[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// Counts what a conversion produces and writes it while it fits; the caller decides what a
// write past the buffer means.
template <typename Unit>
class Output {
 public:
  Output(Unit *buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}
  // Takes the units of one character together, so a surrogate pair or a UTF-8 sequence is never
  // cut at the end of the buffer. With a null buffer it only counts.
  bool put(const Unit *units, int count) {
    if (buffer_) {
      // length_ never exceeds capacity_ while there is a buffer, so the subtraction cannot go
      // negative, and no sum can overflow.
      if (count > capacity_ - length_) return false;
      for (int i = 0; i < count; ++i) buffer_[length_ + i] = units[i];
    }
    length_ += count;
    return true;
  }
  int length() const { return length_; }

 private:
  Unit *buffer_;
  int capacity_;
  int length_ = 0;
};

// Zero can only mean failure to the callers: both conversions refuse empty input, so a successful
// one yields at least one unit.
int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

extern "C" {

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
  if (!isUtf8CodePage(CodePage)) return fail(ERROR_INVALID_PARAMETER);
  if (dwFlags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
  if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr))
    return fail(ERROR_INVALID_PARAMETER);
  // -1: the text and its terminator.
  std::string_view text(lpMultiByteStr, cbMultiByte == -1 ? strlen(lpMultiByteStr) + 1 : cbMultiByte);
  // A capacity of 0 drops the buffer, which turns the call into a measurement of the size needed.
  Output<WCHAR> out(cchWideChar ? lpWideCharStr : nullptr, cchWideChar);
  while (!text.empty()) {
    char32_t code;
    int used = decodeUtf8(text, code);
    if (used == 0) {
      if (dwFlags & MB_ERR_INVALID_CHARS) return fail(ERROR_NO_UNICODE_TRANSLATION);
      code = replacementCharacter;
      // Only one byte is skipped, so decoding resumes at the next: E2 82 41 gives two replacement
      // characters and then 'A'.
      used = 1;
    }
    text.remove_prefix(used);
    WCHAR units[2];
    int count = 1;
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00.
      units[0] = static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
      units[1] = static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
      count = 2;
    } else {
      units[0] = static_cast<WCHAR>(code);
    }
    // What was written before the buffer ran out stays there, without a terminator.
    if (!out.put(units, count)) return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  return out.length();
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
  if (!isUtf8CodePage(CodePage)) return fail(ERROR_INVALID_PARAMETER);
  if (dwFlags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
  // UTF-8 represents every character, so it takes no default character.
  if (CodePage == CP_UTF8 && (lpDefaultChar || lpUsedDefaultChar)) return fail(ERROR_INVALID_PARAMETER);
  if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !lpMultiByteStr))
    return fail(ERROR_INVALID_PARAMETER);
  int length = cchWideChar;
  if (length == -1) {
    length = 0;
    while (lpWideCharStr[length]) ++length;
    // Counts the terminator too, so it is converted and the output ends in one. With an explicit
    // length the output is terminated only if the input range contains the NUL.
    ++length;
  }
  bool usedDefault = false;
  Output<char> out(cbMultiByte ? lpMultiByteStr : nullptr, cbMultiByte);
  for (int i = 0; i < length; ++i) {
    char32_t code = lpWideCharStr[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && lpWideCharStr[i + 1] >= 0xDC00 &&
        lpWideCharStr[i + 1] <= 0xDFFF) {
      // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
      // extra step of i then passes over the low half.
      code = 0x10000 + ((code - 0xD800) << 10) + (lpWideCharStr[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // Reached by an unpaired surrogate, including a high one that is the last unit of the range.
      if (dwFlags & WC_ERR_INVALID_CHARS) return fail(ERROR_NO_UNICODE_TRANSLATION);
      code = replacementCharacter;
      usedDefault = true;
    }
    char bytes[4];
    if (!out.put(bytes, encodeUtf8(code, bytes))) return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  // Written only on success; the failing returns above leave the caller's flag as it was.
  if (lpUsedDefaultChar) *lpUsedDefaultChar = usedDefault;
  return out.length();
}

// Agrees with isUtf8CodePage, which treats CP_ACP and CP_OEMCP as UTF-8 as well.
UINT WINAPI GetACP(void) { return CP_UTF8; }

UINT WINAPI GetOEMCP(void) { return CP_UTF8; }

}  // extern "C"
