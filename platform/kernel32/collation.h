// Cached ICU collators: the word sorts behind lstrcmpA, lstrcmpiA and CompareStringA.
#pragma once
#include <windows.h>
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <string>
#include <string_view>

namespace kernel32 {

// How a comparison weighs the differences between two texts.
struct CollationRules {
  bool ignoreCase = false;
  bool ignoreAccents = false;
  bool ignoreSymbols = false;
  bool operator==(const CollationRules &) const = default;
};

// A shared collator for the locale and rules, made once; null when ICU has none.
const icu::Collator *collatorFor(const icu::Locale &locale, CollationRules rules);

// The user's collators (LC_COLLATE), looked up without any lock.
const icu::Collator *userCollator(bool ignoreCase);

// The collator of an LCID's locale (the user's for a neutral one) with the rules of
// CompareStringA's NORM_ flags.
const icu::Collator *collatorForLcid(LCID lcid, DWORD flags);

// A text without its hyphens and apostrophes: the word sort weighs them only between texts
// that are otherwise equal.
std::string withoutHyphensAndApostrophes(std::string_view text);

}  // namespace kernel32
