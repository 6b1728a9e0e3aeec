// Cached ICU collators: the word sorts behind lstrcmpA, lstrcmpiA and CompareStringA.
#pragma once
#include <unicode/coll.h>
#include <unicode/locid.h>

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

}  // namespace kernel32
