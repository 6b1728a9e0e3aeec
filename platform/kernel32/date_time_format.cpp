// GetDateFormatA and GetTimeFormatA: Win32 date and time pictures ("dddd, MMMM d, yyyy",
// "h:mm:ss tt") filled from a SYSTEMTIME with the locale's names.
#include <windows.h>
#include <string.h>
#include <time.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel32/locale_data.h"
#include "kernel32/user_locale.h"
#include "kernel32/utf8_cut.h"

namespace {

// One element of a picture: a run of one picture letter, or literal text.
struct PictureToken {
  char letter;  // 0 for literal text
  int count;
  std::string text;
};

// Splits a picture from left to right. Runs of one of `letters` become elements, and all else,
// unknown letters included, becomes literal text. The picture "h 'o''clock'" gives the element h
// and one literal " o'clock".
std::vector<PictureToken> tokenize(const std::string &picture, const char *letters) {
  std::vector<PictureToken> tokens;
  auto literal = [&](char c) {
    // Neighbouring literal characters share one token, whether quoted or not. dropElements relies
    // on this to remove a whole separator by erasing a single token.
    if (tokens.empty() || tokens.back().letter) tokens.push_back({0, 0, {}});
    tokens.back().text += c;
  };
  for (size_t i = 0; i < picture.size();) {
    char c = picture[i];
    if (c == '\'') {
      size_t end = ++i;
      for (; end < picture.size(); ++end) {
        // Inside quotes picture letters lose their meaning. A doubled quote stands for one quote
        // character, and a single one ends the quoted text.
        if (picture[end] != '\'') {
          literal(picture[end]);
        } else if (end + 1 < picture.size() && picture[end + 1] == '\'') {
          literal('\'');
          ++end;
        } else {
          break;
        }
      }
      // Steps past the closing quote. When the quote is never closed, `end` is the picture's size,
      // so `i` passes it and the loop ends with the rest taken as literal.
      i = end + 1;
    } else if (strchr(letters, c)) {
      size_t end = i;
      while (end < picture.size() && picture[end] == c) ++end;
      tokens.push_back({c, static_cast<int>(end - i), {}});
      i = end;
    } else {
      literal(c);
      ++i;
    }
  }
  return tokens;
}

// Appends a number with at least `width` digits.
void appendNumber(std::string &out, int value, int width) {
  // Digits come out lowest first, so they are collected here and written backwards. Value 7 with
  // width 2 collects one digit, gets one '0' in front and gives "07". The do loop runs at least
  // once, so 0 still gives a digit.
  char digits[16];
  int length = 0;
  unsigned rest = unsigned(value);
  do {
    digits[length++] = char('0' + rest % 10);
    rest /= 10;
  } while (rest);
  for (int i = length; i < width; ++i) out += '0';
  while (length) out += digits[--length];
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Accepts the years a Win32 system time can hold. It must pass before formatDate runs, as the
// month then indexes the name arrays without a further check.
bool isValidDate(const SYSTEMTIME &date) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.wYear < 1601 || date.wYear > 30827 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1) return false;
  // The comparison adds 1 for February of a leap year: 28 + 1 = 29 in 2024, while 1900 keeps 28.
  int length = lengths[date.wMonth - 1] + (date.wMonth == 2 && isLeapYear(date.wYear));
  return date.wDay <= length;
}

// The fields are unsigned, so only the upper limits need a check. The date fields are not looked
// at.
bool isValidTime(const SYSTEMTIME &time) {
  return time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60 && time.wMilliseconds < 1000;
}

// Sunday 0; the caller's wDayOfWeek is not trusted, as on Win32.
int dayOfWeek(const SYSTEMTIME &date) {
  int y = date.wYear, m = date.wMonth;
  // Zeller's formula counts January and February as months 13 and 14 of the year before, which
  // puts the leap day at the end of the year.
  if (m < 3) m += 12, --y;
  // For 1 March 2024 the sum is 1 + 10 + 2024 + 506 - 20 + 5 = 2526, which leaves 6, a Friday. The
  // next line turns that into 5, counting from Sunday.
  int day = (date.wDay + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Saturday
  return (day + 6) % 7;
}

SYSTEMTIME localNow() {
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  // The milliseconds stay 0, as time() counts whole seconds.
  SYSTEMTIME st{};
  // struct tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and
  // months from 1.
  st.wYear = static_cast<WORD>(local.tm_year + 1900);
  st.wMonth = static_cast<WORD>(local.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  st.wDay = static_cast<WORD>(local.tm_mday);
  st.wHour = static_cast<WORD>(local.tm_hour);
  st.wMinute = static_cast<WORD>(local.tm_min);
  st.wSecond = static_cast<WORD>(local.tm_sec);
  return st;
}

// Drops an element together with the literal text that leads up to it ("h:mm" loses ":mm"),
// or the text after it when it comes first ("tt h:mm" loses "tt ").
void dropElements(std::vector<PictureToken> &tokens, const char *letters) {
  for (size_t i = 0; i < tokens.size();) {
    // Literals carry letter 0 and must be ruled out first, since strchr would find the 0 at the
    // end of `letters`.
    if (!tokens[i].letter || !strchr(letters, tokens[i].letter)) {
      ++i;
      continue;
    }
    if (i > 0 && !tokens[i - 1].letter) {
      tokens.erase(tokens.begin() + i - 1, tokens.begin() + i + 1);
      // Two tokens went, one of them before `i`, so the token that followed the dropped element
      // now stands at i - 1 and is looked at next.
      --i;
    } else if (i + 1 < tokens.size() && !tokens[i + 1].letter) {
      tokens.erase(tokens.begin() + i, tokens.begin() + i + 2);
    } else {
      tokens.erase(tokens.begin() + i);
    }
  }
}

// The tokens of a picture, parsed once per picture, letters and dropped elements: a pane
// formats the same pictures for every row. Kept per thread, the most recent few.
struct ParsedPicture {
  std::string picture;
  const char *letters;
  DWORD flags;
  std::vector<PictureToken> tokens;
};

// The reference points into this thread's list and holds only until the next call on the same
// thread, which may swap, insert or remove entries.
const std::vector<PictureToken> &parsedPicture(const std::string &picture, const char *letters, DWORD flags) {
  thread_local std::vector<ParsedPicture> recent;
  for (size_t i = 0; i < recent.size(); ++i) {
    // `letters` is compared by address, which is enough for the literals passed here. A different
    // address for equal text would only cause another parse.
    if (recent[i].letters != letters || recent[i].flags != flags || recent[i].picture != picture) continue;
    if (i > 0) std::swap(recent[i], recent[0]);  // the next call most likely asks the same
    return recent[0].tokens;
  }
  ParsedPicture parsed{picture, letters, flags, tokenize(picture, letters)};
  // Dropping minutes drops seconds too: "h:mm:ss tt" becomes "h tt", while dropping only the
  // seconds gives "h:mm tt".
  if (flags & TIME_NOMINUTESORSECONDS)
    dropElements(parsed.tokens, "ms");
  else if (flags & TIME_NOSECONDS)
    dropElements(parsed.tokens, "s");
  if (flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)) dropElements(parsed.tokens, "t");
  // Eight entries at the most. The one at the back goes before the new one enters at the front.
  if (recent.size() == 8) recent.pop_back();
  recent.insert(recent.begin(), std::move(parsed));
  return recent[0].tokens;
}

// A month name beside a day number takes the form that goes with a day ("5. b\u0159ezna"); alone
// it is the name itself ("b\u0159ezen").
bool hasDayNumber(const std::vector<PictureToken> &tokens) {
  for (const PictureToken &token : tokens)
    if (token.letter == 'd' && token.count <= 2) return true;
  return false;
}

void formatDate(std::string &out, const std::string &picture, const SYSTEMTIME &date, const kernel32::LocaleData &data) {
  const std::vector<PictureToken> &tokens = parsedPicture(picture, "dMyg", 0);
  const std::string *monthNames = hasDayNumber(tokens) ? data.months : data.standaloneMonths;
  for (const PictureToken &token : tokens) {
    switch (token.letter) {
      case 0: out += token.text; break;
      case 'd':
        // One or two letters give the number, three the short name and four or more the full name.
        // Months follow the same rule.
        if (token.count <= 2) appendNumber(out, date.wDay, token.count);
        else out += token.count == 3 ? data.shortDays[dayOfWeek(date)] : data.days[dayOfWeek(date)];
        break;
      case 'M':
        if (token.count <= 2) appendNumber(out, date.wMonth, token.count);
        else out += token.count == 3 ? data.shortMonths[date.wMonth - 1] : monthNames[date.wMonth - 1];
        break;
      case 'y':
        // Up to two y's print the year within its century: 2005 gives "5" for "y" and "05" for
        // "yy". Longer runs print at least four digits.
        if (token.count <= 2) appendNumber(out, date.wYear % 100, token.count);
        else appendNumber(out, date.wYear, 4);
        break;
      case 'g': out += data.era; break;
    }
  }
}

void formatTime(std::string &out, const std::string &picture, DWORD flags, const SYSTEMTIME &time,
                const kernel32::LocaleData &data) {
  // Only these flags change the tokens. Masking out the others lets calls that differ in locale
  // flags share one parsed picture.
  const DWORD dropping = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT;
  const std::string &marker = time.wHour < 12 ? data.am : data.pm;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12 = time.wHour % 12 == 0 ? 12 : time.wHour % 12;
  for (const PictureToken &token : parsedPicture(picture, "hHmst", flags & dropping)) {
    switch (token.letter) {
      case 0: out += token.text; break;
      case 'h': appendNumber(out, flags & TIME_FORCE24HOURFORMAT ? time.wHour : hour12, token.count); break;
      case 'H': appendNumber(out, time.wHour, token.count); break;
      case 'm': appendNumber(out, time.wMinute, token.count); break;
      case 's': appendNumber(out, time.wSecond, token.count); break;
      // A single t takes the marker's first character, measured in bytes so that a multibyte
      // character is not cut. An empty-length limit is not needed for longer runs: npos appends
      // the whole marker.
      case 't': out.append(marker, 0, token.count == 1 ? kernel32::firstCharacterLength(marker) : std::string::npos); break;
    }
  }
}

// The text being formatted, reused from call to call.
std::string &scratchText() {
  // Clearing keeps the capacity, so repeated calls rarely allocate. The text belongs to the thread
  // and is overwritten by its next date or time call.
  thread_local std::string text;
  text.clear();
  return text;
}

int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

extern "C" {

int WINAPI GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpDate, LPCSTR lpFormat, LPSTR lpDateStr,
                          int cchDate) {
  constexpr DWORD known = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | DATE_SHORTDATE | DATE_LONGDATE;
  DWORD kind = dwFlags & (DATE_SHORTDATE | DATE_LONGDATE);
  // The two date kinds exclude each other, and neither goes with a picture of the caller's own.
  // With no kind and no picture the short date is used.
  if ((dwFlags & ~known) || kind == (DATE_SHORTDATE | DATE_LONGDATE) || (lpFormat && kind))
    return fail(ERROR_INVALID_FLAGS);
  if (!kernel32::isKnownLcid(Locale)) return fail(ERROR_INVALID_PARAMETER);
  SYSTEMTIME date = lpDate ? *lpDate : localNow();
  if (!isValidDate(date)) return fail(ERROR_INVALID_PARAMETER);
  const kernel32::LocaleData &data = kernel32::localeDataForLcid(Locale, true);
  // Holds the caller's picture as a std::string, so that `picture` can refer either to it or to
  // the locale's own without a copy. It is kept per thread to reuse its memory.
  thread_local std::string given;
  if (lpFormat) given = lpFormat;
  const std::string &picture = lpFormat ? given : kind == DATE_LONGDATE ? data.longDate : data.shortDate;
  std::string &text = scratchText();
  formatDate(text, picture, date, data);
  return kernel32::returnLocaleText(text, lpDateStr, cchDate);
}

int WINAPI GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpTime, LPCSTR lpFormat, LPSTR lpTimeStr,
                          int cchTime) {
  constexpr DWORD known = LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | TIME_NOMINUTESORSECONDS | TIME_NOSECONDS |
                          TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT;
  // The flags that drop elements may accompany a caller's picture and are applied to it as well;
  // only the user override flag is refused there.
  if ((dwFlags & ~known) || (lpFormat && (dwFlags & LOCALE_NOUSEROVERRIDE))) return fail(ERROR_INVALID_FLAGS);
  if (!kernel32::isKnownLcid(Locale)) return fail(ERROR_INVALID_PARAMETER);
  SYSTEMTIME time = lpTime ? *lpTime : localNow();
  // Checks the time fields alone, so a caller may leave the date fields unset.
  if (!isValidTime(time)) return fail(ERROR_INVALID_PARAMETER);
  const kernel32::LocaleData &data = kernel32::localeDataForLcid(Locale, true);
  thread_local std::string given;
  if (lpFormat) given = lpFormat;
  const std::string &picture = lpFormat ? given : data.timeFormat;
  std::string &text = scratchText();
  formatTime(text, picture, dwFlags, time, data);
  return kernel32::returnLocaleText(text, lpTimeStr, cchTime);
}

}  // extern "C"
