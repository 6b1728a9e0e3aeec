// The user's locale as POSIX names it (LC_ALL, then the category, then LANG) and as
// ICU and Win32 name it.
#pragma once
#include <windows.h>
#include <unicode/locid.h>

namespace kernel32 {

// Categories the locale is asked for; each follows its own environment variable.
enum class LocaleCategory { Collate, Numeric, Time, Messages };

// The ICU locale of a category. C and POSIX read as English (United States): Win32 has no
// locale without a language.
const icu::Locale &userLocale(LocaleCategory category);

// The ICU locale that formats numbers, dates and times for an LCID: the user's for
// LOCALE_USER_DEFAULT and the neutral ids, the id's own language otherwise.
icu::Locale localeForLcid(LCID lcid, LocaleCategory category);

// Whether an LCID names a locale: the neutral ids (the user's), the invariant locale, or a
// language Win32 and ICU know. Calls with any other id fail with ERROR_INVALID_PARAMETER.
bool isKnownLcid(LCID lcid);

// Win32 language id of an ICU or POSIX locale name; English (United States) when unknown.
LANGID languageIdOfLocale(const char *name);

}  // namespace kernel32
