/*
 * Folds and compares names without regard to case. foldNameCase looks at the bytes first: ASCII
 * and invalid UTF-8 get the ASCII rules, and only valid UTF-8 reaches ICU. sameNameIgnoringCase
 * compares two ASCII names in place and folds both otherwise.
 */
#include "kernel32/name_case.h"

#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

namespace kernel32 {
namespace {

bool isAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool isValidUtf8(std::string_view text) {
  int32_t length = int32_t(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // U8_NEXT advances i itself and sets c negative for an ill-formed sequence.
    U8_NEXT(text.data(), i, length, c);
    if (c < 0) return false;
  }
  return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string foldAscii(std::string_view text) {
  std::string out(text);
  for (char &c : out) c = lowerAscii(c);
  return out;
}

std::string foldUnicode(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  UCaseMap *map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return foldAscii(text);
  // Folding can lengthen a name, hence the spare room; should it still not fit, status reports a
  // failure and the ASCII folding is used.
  std::string out(text.size() * 3 + 4, '\0');
  int32_t length = ucasemap_utf8FoldCase(map, out.data(), int32_t(out.size()), text.data(), int32_t(text.size()), &status);
  ucasemap_close(map);
  if (U_FAILURE(status)) return foldAscii(text);
  out.resize(size_t(length));
  return out;
}

}  // namespace

std::string foldNameCase(std::string_view name) {
  if (isAscii(name) || !isValidUtf8(name)) return foldAscii(name);
  return foldUnicode(name);
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  // Unequal sizes settle the matter only when both names are ASCII: the Kelvin sign takes three
  // bytes but folds to the single byte "k".
  if (isAscii(a) && isAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
  }
  return foldNameCase(a) == foldNameCase(b);
}

}  // namespace kernel32
