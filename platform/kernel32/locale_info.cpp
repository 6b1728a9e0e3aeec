// GetLocaleInfoA and the user's locale and language ids.
#include <windows.h>
#include <stdio.h>

#include <string>

#include "kernel32/locale_data.h"
#include "kernel32/user_locale.h"

namespace {

// Only the low 16 bits are printed, so four digits and the terminator fit in the buffer; 0x409
// gives "0409".
std::string hex4(unsigned value) {
  char text[8];
  snprintf(text, sizeof text, "%04x", value & 0xFFFF);
  return text;
}

// Spells a packed grouping as the list Win32 uses: 3 becomes "3;0" and 32 becomes "3;2;0", where
// the closing 0 means that the last group repeats.
std::string groupingText(UINT grouping) {
  if (grouping == 0) return "0";
  if (grouping >= 10) return std::to_string(grouping / 10) + ";" + std::to_string(grouping % 10) + ";0";
  return std::to_string(grouping) + ";0";
}

// The first literal run of a picture between its elements: "/" of "M/d/yyyy".
std::string separatorOf(const std::string &picture, const char *letters) {
  size_t start = picture.find_first_of(letters);
  if (start == std::string::npos) return "";
  // Skips the whole run of the first letter, so "dd.MM.yyyy" goes past both d's and stops at the
  // dot.
  start = picture.find_first_not_of(picture[start], start);
  if (start == std::string::npos) return "";
  // With no further element, end is npos; the length is then larger than what is left, and substr
  // cuts it to the rest of the picture.
  size_t end = picture.find_first_of(letters, start);
  std::string separator = picture.substr(start, end - start);
  std::erase(separator, '\'');
  return separator;
}

// 0 month-day-year, 1 day-month-year, 2 year-month-day.
std::string dateOrder(const std::string &picture) {
  // A letter that is missing gives npos, which compares as later than any position. "yyyy-MM-dd"
  // has the year at 0 and gives "2"; "dd/MM/yyyy" has the day at 0 and the month at 3 and gives
  // "1".
  size_t day = picture.find('d'), month = picture.find('M'), year = picture.find('y');
  if (year < month && year < day) return "2";
  return day < month ? "1" : "0";
}

// Whether the time picture writes its hours with two digits ("HH" or "hh").
bool hoursWithLeadingZero(const std::string &picture) {
  // "HH:mm" is true, "h:mm tt" is false; the size test covers a picture that ends with its single
  // hour letter.
  size_t at = picture.find_first_of("hH");
  return at != std::string::npos && at + 1 < picture.size() && picture[at + 1] == picture[at];
}

// Fills out and returns true for the types in the switch; for any other it returns false and
// leaves out as it was.
bool localeValue(LCID lcid, LCTYPE type, std::string &out) {
  // Date and time types ask for the locale's data with forTime set, the rest without. A new date
  // or time case in the switch has to be listed here as well.
  bool forTime = type == LOCALE_SDATE || type == LOCALE_STIME || type == LOCALE_SSHORTDATE ||
                 type == LOCALE_SLONGDATE || type == LOCALE_STIMEFORMAT || type == LOCALE_IDATE ||
                 type == LOCALE_ITIME || type == LOCALE_ITLZERO || type == LOCALE_S1159 || type == LOCALE_S2359;
  const kernel32::LocaleData &data = kernel32::localeDataForLcid(lcid, forTime);
  switch (type) {
    case LOCALE_ILANGUAGE: out = hex4(data.language); return true;
    case LOCALE_SLANGUAGE: out = data.displayName; return true;
    case LOCALE_SENGLANGUAGE: out = data.englishLanguage; return true;
    case LOCALE_SISO639LANGNAME: out = data.isoLanguage; return true;
    case LOCALE_SISO3166CTRYNAME: out = data.isoCountry; return true;
    case LOCALE_SDECIMAL: out = data.decimalSeparator; return true;
    case LOCALE_STHOUSAND: out = data.thousandSeparator; return true;
    case LOCALE_SGROUPING: out = groupingText(data.grouping); return true;
    // These three answers are the same for each locale and agree with the defaults of
    // GetNumberFormatA: two digits, a leading zero, negative order 1.
    case LOCALE_IDIGITS: out = "2"; return true;
    case LOCALE_ILZERO: out = "1"; return true;
    case LOCALE_INEGNUMBER: out = "1"; return true;
    case LOCALE_SDATE: out = separatorOf(data.shortDate, "dMy"); return true;
    case LOCALE_STIME: out = separatorOf(data.timeFormat, "hHms"); return true;
    case LOCALE_SSHORTDATE: out = data.shortDate; return true;
    case LOCALE_SLONGDATE: out = data.longDate; return true;
    case LOCALE_STIMEFORMAT: out = data.timeFormat; return true;
    case LOCALE_IDATE: out = dateOrder(data.shortDate); return true;
    // In a Win32 picture H counts 24 hours and h counts 12, so the presence of an H decides.
    case LOCALE_ITIME: out = data.timeFormat.find('H') != std::string::npos ? "1" : "0"; return true;
    case LOCALE_ITLZERO: out = hoursWithLeadingZero(data.timeFormat) ? "1" : "0"; return true;
    case LOCALE_S1159: out = data.am; return true;
    case LOCALE_S2359: out = data.pm; return true;
    case LOCALE_IDEFAULTANSICODEPAGE: out = std::to_string(CP_UTF8); return true;
    default: return false;
  }
}

}  // namespace

extern "C" {

int WINAPI GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData) {
  if (!kernel32::isKnownLcid(Locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string value;
  // The switch compares the whole type, so these two modifier bits must be taken off first. Any
  // other modifier stays in and ends as ERROR_INVALID_FLAGS.
  if (!localeValue(Locale, LCType & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP), value)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  return kernel32::returnLocaleText(value, lpLCData, cchData);
}

// The locale for numbers stands for the user's locale here; the thread's locale and the default
// language ids below are derived from it.
LCID WINAPI GetUserDefaultLCID(void) {
  return MAKELCID(kernel32::languageIdOfLocale(kernel32::userLocale(kernel32::LocaleCategory::Numeric).getName()),
                  SORT_DEFAULT);
}

LCID WINAPI GetThreadLocale(void) { return GetUserDefaultLCID(); }

LANGID WINAPI GetUserDefaultLangID(void) { return LANGIDFROMLCID(GetUserDefaultLCID()); }

LANGID WINAPI GetSystemDefaultLangID(void) { return GetUserDefaultLangID(); }

// Asks for the messages locale instead of the numeric one, so the language of texts can differ
// from that of number formats. findResource uses this language when the caller names none.
LANGID WINAPI GetUserDefaultUILanguage(void) {
  return kernel32::languageIdOfLocale(kernel32::userLocale(kernel32::LocaleCategory::Messages).getName());
}

}  // extern "C"
