/*
 * Picks the ICU locale of a category from the environment and converts between Win32 language ids
 * and locale names. The category locales are built together on first use, then handed out by
 * reference; an LCID that is neutral, or that neither the table nor ICU recognises, ends at them
 * too. The table is read in both directions, first for an exact match and then by language alone,
 * so moving its rows changes which region a bare language gets.
 */
#include "kernel32/user_locale.h"

#include <stdlib.h>
#include <string.h>

#include <array>
#include <mutex>
#include <string>

#include <unicode/uloc.h>

namespace kernel32 {
namespace {

struct LanguageName {
  LANGID id;
  const char *name;
};

// The first entry of a language is its default sub-language.
constexpr LanguageName languageNames[] = {
    {0x0409, "en_US"}, {0x0809, "en_GB"}, {0x0c09, "en_AU"}, {0x1009, "en_CA"}, {0x1809, "en_IE"},
    {0x1409, "en_NZ"}, {0x0407, "de_DE"}, {0x0c07, "de_AT"}, {0x0807, "de_CH"}, {0x040c, "fr_FR"},
    {0x080c, "fr_BE"}, {0x0c0c, "fr_CA"}, {0x100c, "fr_CH"}, {0x0c0a, "es_ES"}, {0x080a, "es_MX"},
    {0x0410, "it_IT"}, {0x0413, "nl_NL"}, {0x0813, "nl_BE"}, {0x0416, "pt_BR"}, {0x0816, "pt_PT"},
    {0x040e, "hu_HU"}, {0x0405, "cs_CZ"}, {0x041b, "sk_SK"}, {0x0415, "pl_PL"}, {0x0406, "da_DK"},
    {0x041d, "sv_SE"}, {0x0414, "nb_NO"}, {0x0814, "nn_NO"}, {0x040b, "fi_FI"}, {0x040f, "is_IS"},
    {0x0419, "ru_RU"}, {0x0422, "uk_UA"}, {0x0423, "be_BY"}, {0x0402, "bg_BG"}, {0x041a, "hr_HR"},
    {0x081a, "sr_RS"}, {0x0424, "sl_SI"}, {0x0418, "ro_RO"}, {0x0408, "el_GR"}, {0x041f, "tr_TR"},
    {0x040d, "he_IL"}, {0x0401, "ar_SA"}, {0x041e, "th_TH"}, {0x042a, "vi_VN"}, {0x0421, "id_ID"},
    {0x0425, "et_EE"}, {0x0426, "lv_LV"}, {0x0427, "lt_LT"}, {0x041c, "sq_AL"}, {0x0403, "ca_ES"},
    {0x0411, "ja_JP"}, {0x0412, "ko_KR"}, {0x0804, "zh_CN"}, {0x0404, "zh_TW"}, {0x0c04, "zh_HK"},
};

const char *environmentName(LocaleCategory category) {
  switch (category) {
    case LocaleCategory::Collate: return "LC_COLLATE";
    case LocaleCategory::Numeric: return "LC_NUMERIC";
    case LocaleCategory::Time: return "LC_TIME";
    case LocaleCategory::Messages: return "LC_MESSAGES";
  }
  return "LANG";
}

// The POSIX name of a category's locale, as setlocale(category, "") would choose it.
std::string posixName(LocaleCategory category) {
  for (const char *variable : {"LC_ALL", environmentName(category), "LANG"}) {
    const char *value = getenv(variable);
    // A variable that is set but empty counts as unset, and the search goes on to the next one.
    if (value && *value) return value;
  }
  return "C";
}

// de_DE.UTF-8@euro -> de_DE; C, POSIX and C.UTF-8 -> en_US.
std::string icuName(const std::string &posix) {
  // Without a '.' or '@' the search gives npos and substr keeps the whole name.
  std::string name = posix.substr(0, posix.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  return name;
}

icu::Locale makeLocale(LocaleCategory category) {
  icu::Locale locale(icuName(posixName(category)).c_str());
  if (locale.isBogus()) return icu::Locale("en_US");
  return locale;
}

}  // namespace

const icu::Locale &userLocale(LocaleCategory category) {
  // The environment is read once: a process's locale does not change under it.
  static std::array<icu::Locale, 4> locales;
  static std::once_flag once;
  // Threads that arrive during the first call wait here until all the locales are filled. A new
  // LocaleCategory needs a larger array and a place in this list, since the enumerator is the
  // index.
  std::call_once(once, [] {
    for (auto category : {LocaleCategory::Collate, LocaleCategory::Numeric, LocaleCategory::Time,
                          LocaleCategory::Messages})
      locales[static_cast<int>(category)] = makeLocale(category);
  });
  return locales[static_cast<int>(category)];
}

namespace {

// The locale of a language id: from the table, else from ICU's own table of Windows ids.
bool localeOfLanguage(LANGID language, icu::Locale &out) {
  for (const LanguageName &entry : languageNames)
    if (entry.id == language) return out = icu::Locale(entry.name), true;
  // Reached only without an exact row: 0x1407 has the primary language 0x07, whose first row is
  // de_DE.
  for (const LanguageName &entry : languageNames)
    if (PRIMARYLANGID(entry.id) == PRIMARYLANGID(language)) return out = icu::Locale(entry.name), true;
  char name[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = uloc_getLocaleForLCID(language, name, sizeof name, &status);
  // ICU reports a name that exactly fills the buffer as a warning, not a failure; the length test
  // keeps such an unterminated name from being read as a string.
  if (U_FAILURE(status) || length <= 0 || length >= int32_t(sizeof name)) return false;
  out = icu::Locale(name);
  return !out.isBogus();
}

}  // namespace

bool isKnownLcid(LCID lcid) {
  LANGID language = LANGIDFROMLCID(lcid);
  if (PRIMARYLANGID(language) == LANG_NEUTRAL || PRIMARYLANGID(language) == LANG_INVARIANT) return true;
  // The table's languages without making their locale: formatting asks this on every call.
  for (const LanguageName &entry : languageNames)
    if (PRIMARYLANGID(entry.id) == PRIMARYLANGID(language)) return true;
  // Only a language that the table lacks gets this far, so the costlier ICU lookup stays rare for
  // the listed ones.
  icu::Locale ignored;
  return localeOfLanguage(language, ignored);
}

icu::Locale localeForLcid(LCID lcid, LocaleCategory category) {
  // The sort order in the upper half of the LCID is dropped: 0x00010407 becomes 0x0407.
  LANGID language = LANGIDFROMLCID(lcid);
  if (PRIMARYLANGID(language) == LANG_NEUTRAL) return userLocale(category);
  if (PRIMARYLANGID(language) == LANG_INVARIANT) return icu::Locale("en_US");
  icu::Locale locale;
  // An unknown id yields the user's locale, not an error; a caller that must refuse it has to ask
  // isKnownLcid.
  return localeOfLanguage(language, locale) ? locale : userLocale(category);
}

LANGID languageIdOfLocale(const char *name) {
  std::string icu = icuName(name ? name : "");
  for (const LanguageName &entry : languageNames)
    if (icu == entry.name) return entry.id;
  std::string language = icu.substr(0, icu.find('_'));
  // A region that is not listed falls back on its language: de_LU becomes "de" and gives 0x0407.
  // The '_' test stops a shorter text from matching the start of a language code.
  for (const LanguageName &entry : languageNames)
    if (strncmp(entry.name, language.c_str(), language.size()) == 0 && entry.name[language.size()] == '_')
      return entry.id;
  return 0x0409;
}

}  // namespace kernel32
