// LCMapStringA: sort keys whose byte order is the order of CompareStringA with the same
// flags, and the locale's upper and lower case of a text.
#include <windows.h>

#include <unicode/unistr.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kernel32/collation.h"
#include "kernel32/user_locale.h"

namespace {

// A collation key without its terminating zero, kept on the stack when it is short. ICU
// keys hold no byte below 3 but their level separators (1) and that zero, so two keys
// joined by a 1 still order first by the first text, then by the second.
class CollationKey {
 public:
  bool make(const icu::Collator *collator, std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    int32_t length = collator->getSortKey(unicode, small_, sizeof small_);
    if (length <= 0) return false;
    if (length > int32_t(sizeof small_)) {
      large_.assign(size_t(length), 0);
      collator->getSortKey(unicode, large_.data(), length);
    }
    bytes_ = length > int32_t(sizeof small_) ? large_.data() : small_;
    length_ = size_t(length - 1);
    return true;
  }
  const uint8_t *bytes() const { return bytes_; }
  size_t length() const { return length_; }

 private:
  uint8_t small_[512];
  std::vector<uint8_t> large_;
  const uint8_t *bytes_ = small_;
  size_t length_ = 0;
};

bool hasHyphenOrApostrophe(std::string_view text) {
  for (char c : text)
    if (c == '-' || c == '\'') return true;
  return false;
}

// The word sort compares texts without hyphens and apostrophes first and whole texts only
// when those are equal: its key is the key of the one, a 1, the key of the other. A string
// sort's key is the whole text's. Writes the key and its zero when `size` holds them;
// returns the key's size with the zero, or 0 when ICU gives none.
size_t writeSortKey(const icu::Collator *collator, std::string_view text, DWORD flags, char *out, size_t size) {
  CollationKey whole, stripped;
  if (!whole.make(collator, text)) return 0;
  const CollationKey *first = &whole;
  if (!(flags & SORT_STRINGSORT) && hasHyphenOrApostrophe(text)) {
    if (!stripped.make(collator, kernel32::withoutHyphensAndApostrophes(text))) return 0;
    first = &stripped;
  }
  size_t needed = flags & SORT_STRINGSORT ? whole.length() + 1 : first->length() + 1 + whole.length() + 1;
  if (size < needed) return needed;
  if (!(flags & SORT_STRINGSORT)) {
    memcpy(out, first->bytes(), first->length());
    out += first->length();
    *out++ = '\1';
  }
  memcpy(out, whole.bytes(), whole.length());
  out[whole.length()] = '\0';
  return needed;
}

std::string mappedCase(LCID lcid, std::string_view text, bool upper) {
  icu::Locale locale = kernel32::localeForLcid(lcid, kernel32::LocaleCategory::Collate);
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
  if (upper) unicode.toUpper(locale);
  else unicode.toLower(locale);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

extern "C" {

int WINAPI LCMapStringA(LCID Locale, DWORD dwMapFlags, LPCSTR lpSrcStr, int cchSrc, LPSTR lpDestStr, int cchDest) {
  constexpr DWORD sortFlags = LCMAP_SORTKEY | NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_STRINGSORT;
  constexpr DWORD caseFlags = LCMAP_LOWERCASE | LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
  bool sorting = dwMapFlags & LCMAP_SORTKEY;
  DWORD caseKind = dwMapFlags & (LCMAP_LOWERCASE | LCMAP_UPPERCASE);
  if (sorting ? (dwMapFlags & ~sortFlags) != 0
              : (dwMapFlags & ~caseFlags) != 0 || caseKind == 0 || caseKind == (LCMAP_LOWERCASE | LCMAP_UPPERCASE))
    return fail(ERROR_INVALID_FLAGS);
  if (!lpSrcStr || cchSrc == 0 || cchSrc < -1 || cchDest < 0 || (cchDest > 0 && !lpDestStr))
    return fail(ERROR_INVALID_PARAMETER);
  std::string_view text = cchSrc == -1 ? std::string_view(lpSrcStr) : std::string_view(lpSrcStr, size_t(cchSrc));

  if (sorting) {
    const icu::Collator *collator = kernel32::collatorForLcid(Locale, dwMapFlags);
    size_t needed = collator ? writeSortKey(collator, text, dwMapFlags, lpDestStr, size_t(cchDest)) : 0;
    if (needed == 0) return fail(ERROR_INVALID_PARAMETER);
    if (cchDest == 0) return int(needed);
    return size_t(cchDest) < needed ? fail(ERROR_INSUFFICIENT_BUFFER) : int(needed);
  }
  // A counted text maps without a terminator, a terminated one with it.
  std::string result = mappedCase(Locale, text, caseKind == LCMAP_UPPERCASE);
  if (cchSrc == -1) result += '\0';
  int needed = int(result.size());
  if (cchDest == 0) return needed;
  if (cchDest < needed) return fail(ERROR_INSUFFICIENT_BUFFER);
  memcpy(lpDestStr, result.data(), result.size());
  return needed;
}

}  // extern "C"
