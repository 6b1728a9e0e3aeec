// The lstr family and CompareStringA: word sorts by the user's locale, bounded copies.
#include <windows.h>
#include <string.h>

#include <string>
#include <string_view>

#include "kernel32/collation.h"
#include "kernel32/user_locale.h"

namespace {

int compareWithCollator(const icu::Collator *collator, std::string_view a, std::string_view b) {
  if (!collator) return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult result = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                  icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
  return result;
}

// A text and whether it holds a hyphen or an apostrophe, in one pass: sorts call this a lot.
struct WordText {
  std::string_view text;
  bool hasHyphenOrApostrophe = false;
};

WordText scanWord(std::string_view text) {
  WordText word{text};
  for (char c : text) word.hasHyphenOrApostrophe |= c == '-' || c == '\'';
  return word;
}

WordText scanWord(const char *text) {
  size_t plain = strcspn(text, "-'");
  if (!text[plain]) return {std::string_view(text, plain), false};
  return {std::string_view(text), true};
}

// A word sort: hyphens and apostrophes count only between texts that are otherwise equal, so
// that "co-op" stays beside "coop"; every other symbol sorts before digits and letters.
int wordCompare(const icu::Collator *collator, const WordText &a, const WordText &b) {
  if (!a.hasHyphenOrApostrophe && !b.hasHyphenOrApostrophe) return compareWithCollator(collator, a.text, b.text);
  if (int order = compareWithCollator(collator, kernel32::withoutHyphensAndApostrophes(a.text),
                                      kernel32::withoutHyphensAndApostrophes(b.text)))
    return order;
  return compareWithCollator(collator, a.text, b.text);
}

// lstrcmp and lstrcmpi order a null string before every other string.
int compareUserTexts(LPCSTR a, LPCSTR b, bool ignoreCase) {
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  return wordCompare(kernel32::userCollator(ignoreCase), scanWord(a), scanWord(b));
}

}  // namespace

extern "C" {

int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) { return compareUserTexts(lpString1, lpString2, true); }

int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) { return compareUserTexts(lpString1, lpString2, false); }

int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2,
                          int cchCount2) {
  constexpr DWORD known = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_STRINGSORT;
  if (dwCmpFlags & ~known) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string_view a = cchCount1 == -1 ? std::string_view(lpString1) : std::string_view(lpString1, cchCount1);
  std::string_view b = cchCount2 == -1 ? std::string_view(lpString2) : std::string_view(lpString2, cchCount2);
  const icu::Collator *collator = kernel32::collatorForLcid(Locale, dwCmpFlags);
  // SORT_STRINGSORT weighs hyphens and apostrophes like every other symbol.
  int order = dwCmpFlags & SORT_STRINGSORT ? compareWithCollator(collator, a, b)
                                           : wordCompare(collator, scanWord(a), scanWord(b));
  return order < 0 ? CSTR_LESS_THAN : order > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (!lpString1 || !lpString2) return nullptr;
  if (iMaxLength <= 0) return lpString1;
  int length = 0;
  while (length < iMaxLength - 1 && lpString2[length]) ++length;
  // The cut falls between characters: a character that does not fit is left out whole.
  while (length > 0 && (static_cast<unsigned char>(lpString2[length]) & 0xC0) == 0x80) --length;
  memmove(lpString1, lpString2, length);
  lpString1[length] = 0;
  return lpString1;
}

LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  return strcpy(lpString1, lpString2);
}

LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  return strcat(lpString1, lpString2);
}

int WINAPI lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(strlen(lpString)) : 0; }

}  // extern "C"
