/*
 * Builds ICU collators for a locale and a set of rules and keeps them in one process-wide cache.
 * Requests by LCID turn the NORM_ flags into rules, then go either to the user's two ready
 * collators or to the cache, where a mutex covers both search and creation. Callers get borrowed
 * pointers and must not delete them. A pointer may be null when ICU could not supply the collator.
 */
#include "kernel32/collation.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kernel32/user_locale.h"

namespace kernel32 {
namespace {

std::unique_ptr<icu::Collator> makeCollator(const icu::Locale &locale, CollationRules rules) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status) || !collator) return nullptr;
  if (rules.ignoreAccents) {
    // Primary strength ignores accents and case alike, so case has to be brought back through the
    // separate case level.
    collator->setStrength(icu::Collator::PRIMARY);
    // Accents go, case stays unless asked to go too.
    if (!rules.ignoreCase) collator->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
  } else {
    // Secondary strength still sees accents but not case; tertiary sees both.
    collator->setStrength(rules.ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
  }
  if (rules.ignoreSymbols) collator->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, status);
  // An ICU call given a failed status does nothing, so this one test covers both setAttribute
  // calls.
  if (U_FAILURE(status)) return nullptr;
  return collator;
}

struct CachedCollator {
  std::string localeName;
  CollationRules rules;
  std::unique_ptr<icu::Collator> collator;
};

}  // namespace

const icu::Collator *collatorFor(const icu::Locale &locale, CollationRules rules) {
  // A handful of (locale, rules) pairs are ever asked for; collators are never freed.
  static std::mutex lock;
  static std::vector<CachedCollator> cache;
  std::lock_guard guard(lock);
  for (const CachedCollator &entry : cache)
    if (entry.rules == rules && entry.localeName == locale.getName()) return entry.collator.get();
  // A null collator is stored too, so a pair that failed is not tried again. Growing the vector
  // moves the entries but not the collators they own, so pointers handed out earlier stay valid.
  cache.push_back({locale.getName(), rules, makeCollator(locale, rules)});
  return cache.back().collator.get();
}

const icu::Collator *userCollator(bool ignoreCase) {
  // Both statics are set on the first call, which fixes the user's locale for the rest of the
  // process.
  static const icu::Collator *caseSensitive =
      collatorFor(userLocale(LocaleCategory::Collate), CollationRules{});
  static const icu::Collator *caseInsensitive =
      collatorFor(userLocale(LocaleCategory::Collate), CollationRules{.ignoreCase = true});
  return ignoreCase ? caseInsensitive : caseSensitive;
}

const icu::Collator *collatorForLcid(LCID lcid, DWORD flags) {
  CollationRules rules{.ignoreCase = (flags & NORM_IGNORECASE) != 0,
                       .ignoreAccents = (flags & NORM_IGNORENONSPACE) != 0,
                       .ignoreSymbols = (flags & NORM_IGNORESYMBOLS) != 0};
  // Neutral means primary language 0, whatever the sub-language: both 0x0400 and 0x0800 qualify.
  bool userDefault = PRIMARYLANGID(LANGIDFROMLCID(lcid)) == LANG_NEUTRAL;
  if (userDefault && !rules.ignoreAccents && !rules.ignoreSymbols) return userCollator(rules.ignoreCase);
  return collatorFor(localeForLcid(lcid, LocaleCategory::Collate), rules);
}

std::string withoutHyphensAndApostrophes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is sound in UTF-8, where no byte of a multi-byte character equals an ASCII
  // one.
  for (char c : text)
    if (c != '-' && c != '\'') out += c;
  return out;
}

}  // namespace kernel32
