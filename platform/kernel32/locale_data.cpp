/*
 * Builds the Win32 view of a locale from ICU and keeps it for later calls. localeDataForLcid
 * resolves an LCID to an ICU locale and, the first time that locale is needed, has its names,
 * separators and grouping collected and its date and time patterns rewritten as Win32 pictures.
 * The invariant locale starts from US English data and replaces parts of it. Threads share the
 * stored data under one lock, and entries are not removed, so a returned reference stays usable
 * after the lock is released. returnLocaleText stands apart: it copies one text into a caller's
 * buffer.
 */
#include "kernel32/locale_data.h"

#include <string.h>

#include <memory>
#include <mutex>
#include <vector>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>

#include "kernel32/user_locale.h"

namespace kernel32 {
namespace {

std::string utf8(const icu::UnicodeString &text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

bool isPictureLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The Win32 picture element for a run of one ICU pattern letter, or "" to drop it.
std::string pictureElement(char16_t letter, int count) {
  // Win32 has fewer lengths than ICU, so longer runs fall to the nearest element: "EEE" gives
  // "ddd", "EEEE" gives "dddd", and the narrow month "MMMMM" becomes the full name "MMMM". A
  // letter with no case here, such as the time zone's 'z', is dropped.
  switch (letter) {
    case 'd': return count == 1 ? "d" : "dd";
    case 'M':
    case 'L': return count == 1 ? "M" : count == 2 ? "MM" : count == 3 ? "MMM" : "MMMM";
    case 'y':
    case 'Y': return "yyyy";  // Win32 dates show the full year
    case 'E':
    case 'c':
    case 'e': return count >= 4 ? "dddd" : "ddd";
    case 'G': return "gg";
    case 'h':
    case 'K': return count == 1 ? "h" : "hh";
    case 'H':
    case 'k': return count == 1 ? "H" : "HH";
    case 'm': return count == 1 ? "m" : "mm";
    case 's': return count == 1 ? "s" : "ss";
    case 'a':
    case 'b':
    case 'B': return "tt";
    default: return "";
  }
}

void appendLiteral(std::string &picture, char32_t code) {
  // Narrow and ordinary no-break spaces read as blanks in Win32 pictures.
  if (code == 0x202F || code == 0x00A0) code = ' ';
  // A character beyond ASCII takes several bytes in UTF-8, so the size test below lets it through
  // unquoted.
  std::string text = utf8(icu::UnicodeString(static_cast<UChar32>(code)));
  if (text.size() == 1 && (isPictureLetter(text[0]) || text[0] == '\'')) {
    picture += text[0] == '\'' ? "''''" : "'" + text + "'";
    return;
  }
  picture += text;
}

// ICU pattern ("EEEE, MMMM d, y", "h:mm:ss\u202Fa") -> Win32 picture ("dddd, MMMM d, yyyy").
std::string pictureFromPattern(const icu::UnicodeString &pattern) {
  // "h:mm a" is read as the runs "h", "mm" and "a" with the literals ':' and ' ' between them, and
  // gives "h:mm tt".
  std::string picture;
  int32_t i = 0, n = pattern.length();
  while (i < n) {
    char16_t c = pattern[i];
    if (c == '\'') {
      // Two quotes in a row stand for one apostrophe, both outside and inside a quoted section. A
      // single quote opens a section that lasts until the next single one.
      int32_t end = i + 1;
      if (end < n && pattern[end] == '\'') {
        appendLiteral(picture, '\'');
        i += 2;
        continue;
      }
      for (; end < n; ++end) {
        if (pattern[end] != '\'') {
          appendLiteral(picture, pattern.char32At(end));
          // A code point above 0xFFFF fills two UTF-16 units; skipping the second keeps it from
          // being read as a character of its own.
          if (pattern.char32At(end) > 0xFFFF) ++end;
        } else if (end + 1 < n && pattern[end + 1] == '\'') {
          appendLiteral(picture, '\'');
          ++end;
        } else {
          break;
        }
      }
      // An unclosed quote leaves `end` at n, so i becomes n + 1 and the outer loop stops.
      i = end + 1;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      int32_t end = i;
      while (end < n && pattern[end] == c) ++end;
      picture += pictureElement(c, end - i);
      i = end;
    } else {
      UChar32 code = pattern.char32At(i);
      appendLiteral(picture, code);
      i += U16_LENGTH(code);
    }
  }
  return picture;
}

using icu::DateFormat;

// Takes ownership of `format`. A null format also fails the cast, so both a failed creation and a
// format without a pattern give the fallback.
std::string patternPicture(DateFormat *format, const char *fallback) {
  std::unique_ptr<DateFormat> owned(format);
  auto *simple = dynamic_cast<icu::SimpleDateFormat *>(owned.get());
  if (!simple) return fallback;
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return pictureFromPattern(pattern);
}

// Copies at most `wanted` names, starting at index `first`; when ICU has fewer, the remaining
// entries of `out` keep their values.
void fillNames(const icu::UnicodeString *names, int32_t count, int first, std::string *out, int wanted) {
  for (int i = 0; i < wanted && first + i < count; ++i) out[i] = utf8(names[first + i]);
}

void fillNumberData(const icu::Locale &locale, LocaleData &data) {
  using Symbols = icu::DecimalFormatSymbols;
  UErrorCode status = U_ZERO_ERROR;
  Symbols symbols(locale, status);
  bool ok = U_SUCCESS(status);
  data.decimalSeparator = ok ? utf8(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)) : ".";
  data.thousandSeparator = ok ? utf8(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol)) : ",";
  data.grouping = 3;
  // ICU calls do nothing when handed a failed status, so an error from the symbols must not carry
  // over to the number format.
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
  if (auto *decimal = dynamic_cast<icu::DecimalFormat *>(number.get())) {
    // Win32 writes two group sizes as two digits: primary 3 with secondary 2, as in 12,34,567,
    // gives 32. With no secondary size, or an equal one, the value is just 3. Sizes of 10 or more
    // would not fit this form and are ignored.
    int32_t primary = decimal->getGroupingSize(), secondary = decimal->getSecondaryGroupingSize();
    if (primary > 0 && primary < 10)
      data.grouping = secondary > 0 && secondary < 10 && secondary != primary ? primary * 10 + secondary : primary;
  }
}

void fillDateData(const icu::Locale &locale, LocaleData &data) {
  data.shortDate = patternPicture(DateFormat::createDateInstance(DateFormat::kShort, locale), "M/d/yyyy");
  data.longDate = patternPicture(DateFormat::createDateInstance(DateFormat::kFull, locale), "dddd, MMMM d, yyyy");
  data.timeFormat = patternPicture(DateFormat::createTimeInstance(DateFormat::kMedium, locale), "h:mm:ss tt");
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  // The pictures are already set by now, each with its own fallback; only the names are left
  // unfilled.
  if (U_FAILURE(status)) return;
  using Symbols = icu::DateFormatSymbols;
  int32_t count = 0;
  const icu::UnicodeString *names = symbols.getAmPmStrings(count);
  if (count >= 2) data.am = utf8(names[0]), data.pm = utf8(names[1]);
  names = symbols.getEras(count);
  // ICU lists the Gregorian eras from the earlier one, so index 1 is the current era.
  if (count >= 2) data.era = utf8(names[1]);
  names = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
  fillNames(names, count, 0, data.months, 12);
  // Some languages inflect a month next to a day number: Russian uses the genitive there and the
  // nominative when the month stands alone. Hence the two lists.
  names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
  fillNames(names, count, 0, data.standaloneMonths, 12);
  names = symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
  fillNames(names, count, 0, data.shortMonths, 12);
  names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
  fillNames(names, count, 1, data.days, 7);  // ICU counts weekdays from 1
  names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
  fillNames(names, count, 1, data.shortDays, 7);
}

// Where the Win32 picture of a locale is not what ICU's pattern gives.
void applyWin32Pictures(LocaleData &data) {
  if (data.isoLanguage == "ja") data.longDate = "yyyy'\u5E74'M'\u6708'd'\u65E5'";  // no weekday
}

LocaleData makeLocaleData(const icu::Locale &locale) {
  LocaleData data;
  // The id comes from the resolved locale, not from the LCID asked for, because several LCIDs may
  // share this data.
  data.language = languageIdOfLocale(locale.getName());
  data.isoLanguage = locale.getLanguage();
  data.isoCountry = locale.getCountry();
  icu::UnicodeString name;
  data.displayName = utf8(locale.getDisplayName(locale, name));
  name.remove();
  data.englishLanguage = utf8(locale.getDisplayLanguage(icu::Locale::getEnglish(), name));
  fillNumberData(locale, data);
  fillDateData(locale, data);
  // Must follow fillDateData, which would overwrite the replaced picture.
  applyWin32Pictures(data);
  return data;
}

// The invariant locale: English names with pictures of its own.
LocaleData makeInvariantData() {
  // Month and day names, separators and grouping stay as US English has them; the fields set below
  // differ.
  LocaleData data = makeLocaleData(icu::Locale("en_US"));
  data.language = LANG_INVARIANT;
  data.isoLanguage = "iv";
  data.isoCountry = "IV";
  data.displayName = data.englishLanguage = "Invariant Language";
  data.shortDate = "MM/dd/yyyy";
  data.longDate = "dddd, dd MMMM yyyy";
  data.timeFormat = "HH:mm:ss";
  return data;
}

// The data sits behind a pointer so that its address holds when the cache vector grows; answers
// and callers keep that address.
struct CachedData {
  std::string localeName;
  std::unique_ptr<LocaleData> data;
};

}  // namespace

const LocaleData &localeDataForLcid(LCID lcid, bool forTime) {
  // An LCID always names the same locale (the user's is read once), so the answer is kept
  // per LCID too: formatting a date costs no locale look-up.
  struct Answer {
    LCID lcid;
    bool forTime;
    const LocaleData *data;
  };
  static std::mutex lock;
  static std::vector<Answer> answers;
  static std::vector<CachedData> cache;
  // Held while new data is built too, so two threads cannot build the same locale twice.
  std::lock_guard guard(lock);
  for (const Answer &answer : answers)
    if (answer.lcid == lcid && answer.forTime == forTime) return *answer.data;
  bool invariant = PRIMARYLANGID(LANGIDFROMLCID(lcid)) == LANG_INVARIANT;
  // The user's time and number settings may name different locales, so forTime is part of what an
  // answer is matched by.
  icu::Locale locale = localeForLcid(lcid, forTime ? LocaleCategory::Time : LocaleCategory::Numeric);
  // The invariant data has a key of its own; under the locale's name it could be mixed up with the
  // ordinary data of that locale.
  std::string key = invariant ? std::string("@invariant") : std::string(locale.getName());
  const LocaleData *data = nullptr;
  for (const CachedData &entry : cache)
    if (entry.localeName == key) data = entry.data.get();
  if (!data) {
    cache.push_back({key, std::make_unique<LocaleData>(invariant ? makeInvariantData() : makeLocaleData(locale))});
    data = cache.back().data.get();
  }
  // Past 64 answers, a new LCID is resolved again on each call but still finds its data in the
  // cache.
  if (answers.size() < 64) answers.push_back({lcid, forTime, data});  // a caller's odd LCIDs stay few
  return *data;
}

int returnLocaleText(const std::string &text, LPSTR buffer, int size) {
  // The count includes the terminating null: "AM" needs 3. Size 0 returns that count without
  // touching the buffer, and size 2 fails with nothing written.
  int needed = static_cast<int>(text.size()) + 1;
  if (size < 0 || (size > 0 && !buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (size == 0) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(buffer, text.c_str(), needed);
  return needed;
}

}  // namespace kernel32
