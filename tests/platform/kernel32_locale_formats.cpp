// Number, date and time formats and locale information (tests run under C.UTF-8, which
// reads as English (United States)).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Works out to 0x0407: primary language 0x07, sublanguage 1 shifted left by ten bits, sort id 0.
// The LOCALE_ILANGUAGE check further down expects the same value as text.
const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

// A null format asks for the locale's own layout. A failed call becomes "<failed>", which matches
// no expected text, so the comparison in the test reports it without a separate check.
std::string number(LCID lcid, const char *value, const NUMBERFMTA *format = nullptr) {
  char out[64];
  int n = GetNumberFormatA(lcid, 0, value, format, out, sizeof out);
  // The count returned includes the terminator, hence n - 1. The n > 0 test must come first,
  // because a result of 0 would turn the length into -1 and so into a huge unsigned size.
  return n > 0 ? std::string(out, n - 1) : "<failed>";
}

// Rounding goes half away from zero on the magnitude, so -42.005 gives -42.01. In 999.995 the
// carry runs through the whole number and creates a new group, 1,000.00. A value that rounds to
// nothing loses its sign (-0.001 gives 0.00), and a missing integer part is written as 0.
TEST(GetNumberFormatA, LaysOutTheValueByTheLocale) {
  struct Case {
    LCID lcid;
    const char *value, *text;
  } cases[] = {
      {LOCALE_USER_DEFAULT, "1000", "1,000.00"},        {LOCALE_USER_DEFAULT, "1234567.891", "1,234,567.89"},
      {LOCALE_USER_DEFAULT, "-42.005", "-42.01"},       {LOCALE_USER_DEFAULT, "999.995", "1,000.00"},
      {LOCALE_USER_DEFAULT, ".5", "0.50"},              {LOCALE_USER_DEFAULT, "-0.001", "0.00"},
      {german, "1000", "1.000,00"},                     {german, "-1234.5", "-1.234,50"},
  };
  for (const Case &c : cases) EXPECT_EQ(number(c.lcid, c.value), c.text) << c.value;
}

TEST(GetNumberFormatA, TakesTheCallersFormat) {
  // The separator fields of NUMBERFMTA are non-const char pointers, so they need arrays; string
  // literals would not convert.
  char decimal[] = ",", thousand[] = " ";
  // In field order: no decimals, no leading zero, groups of three, the two separators, then
  // negative order 0, which puts the value in parentheses.
  NUMBERFMTA format{0, 0, 3, decimal, thousand, 0};
  EXPECT_EQ(number(LOCALE_USER_DEFAULT, "-1234567", &format), "(1 234 567)");
  // Grouping is read digit by digit from the decimal point outward: 32 means one group of three,
  // then groups of two. 123456789 splits into 789, 56, 34 and 12. Negative order 3 puts the minus
  // sign after the number.
  format.Grouping = 32;
  format.NegativeOrder = 3;
  EXPECT_EQ(number(LOCALE_USER_DEFAULT, "-123456789", &format), "12 34 56 789-");
  // With one decimal, 0.25 rounds up to 0.3, and because the leading zero is still off, just the
  // separator and the digit remain. Grouping 0 means no thousands separators.
  format.NumDigits = 1;
  format.Grouping = 0;
  EXPECT_EQ(number(LOCALE_USER_DEFAULT, "0.25", &format), ",3");
}

TEST(GetNumberFormatA, SizesAndErrors) {
  // A buffer size of 0 asks for the size needed: "1,000.00" has 8 characters, plus the terminator.
  EXPECT_EQ(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1000", nullptr, nullptr, 0), 9);
  char small[4];
  SetLastError(0);
  EXPECT_EQ(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1000", nullptr, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The input must be a plain number: an optional single minus, digits and a point. Text already
  // grouped, such as "1,000", is refused although it is how this locale would print the value. The
  // size query has no buffer that could be too small, so the failure must come from the text.
  for (const char *bad : {"", "1e5", "12a", "1,000", "--1"}) {
    EXPECT_EQ(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, bad, nullptr, nullptr, 0), 0) << bad;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

// Month, day, minute and second are single digits, so that padded and unpadded fields (d against
// dd) give different text, and hour 13 tells the 12-hour clock from the 24-hour one. The date is a
// Saturday.
SYSTEMTIME sample() {
  SYSTEMTIME time{};
  time.wYear = 2026;
  time.wMonth = 3;
  time.wDay = 7;
  time.wDayOfWeek = 0;  // wrong on purpose: the day is computed
  time.wHour = 13;
  time.wMinute = 5;
  time.wSecond = 9;
  return time;
}

// With a null picture the locale's own one is used and flags choose between the short and the long
// form. As in number(), the terminator is left out and a failure becomes "<failed>".
std::string date(LCID lcid, DWORD flags, const char *picture) {
  SYSTEMTIME time = sample();
  char out[128];
  int n = GetDateFormatA(lcid, flags, &time, picture, out, sizeof out);
  return n > 0 ? std::string(out, n - 1) : "<failed>";
}

// The counterpart of date() for the time of day; here flags can drop parts of the picture or
// change the clock.
std::string timeText(LCID lcid, DWORD flags, const char *picture) {
  SYSTEMTIME time = sample();
  char out[128];
  int n = GetTimeFormatA(lcid, flags, &time, picture, out, sizeof out);
  return n > 0 ? std::string(out, n - 1) : "<failed>";
}

TEST(GetDateFormatA, PicturesAndLocaleDefaults) {
  EXPECT_EQ(date(LOCALE_USER_DEFAULT, 0, nullptr), "3/7/2026");
  EXPECT_EQ(date(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr), "Saturday, March 7, 2026");
  EXPECT_EQ(date(german, 0, nullptr), "07.03.2026");
  EXPECT_EQ(date(LOCALE_USER_DEFAULT, 0, "ddd dd MMM yy"), "Sat 07 Mar 26");
  EXPECT_EQ(date(german, 0, "dddd, d. MMMM yyyy"), "Samstag, 7. M\xC3\xA4rz 2026");
  // Text in single quotes is copied as it stands, so the d in 'day' is not a day field. Two quotes
  // in a row inside quoted text stand for one apostrophe.
  EXPECT_EQ(date(LOCALE_USER_DEFAULT, 0, "'day' d 'of' M 'o''clock'"), "day 7 of 3 o'clock");
}

TEST(GetDateFormatA, Errors) {
  SYSTEMTIME bad = sample();
  bad.wMonth = 2;
  bad.wDay = 29;  // 2026 is no leap year
  char out[32];
  SetLastError(0);
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &bad, nullptr, out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SYSTEMTIME good = sample();
  // DATE_LONGDATE selects one of the locale's pictures, so it contradicts a picture given by the
  // caller. The last error still holds ERROR_INVALID_PARAMETER from the call above, so the next
  // check can pass only if this call sets its own code.
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &good, "d", out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &good, nullptr, nullptr, 0), 9);
}

TEST(GetTimeFormatA, PicturesAndFlags) {
  EXPECT_EQ(timeText(LOCALE_USER_DEFAULT, 0, nullptr), "1:05:09 PM");
  EXPECT_EQ(timeText(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr), "1:05 PM");
  EXPECT_EQ(timeText(LOCALE_USER_DEFAULT, TIME_NOMINUTESORSECONDS, nullptr), "1 PM");
  EXPECT_EQ(timeText(LOCALE_USER_DEFAULT, TIME_NOTIMEMARKER, nullptr), "1:05:09");
  EXPECT_EQ(timeText(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT, nullptr), "13:05:09");
  EXPECT_EQ(timeText(german, 0, nullptr), "13:05:09");
  // hh is the padded 12-hour field, so 13 becomes 01, and a single t gives just the first
  // character of the marker PM.
  EXPECT_EQ(timeText(LOCALE_USER_DEFAULT, 0, "hh'h'mm t"), "01h05 P");
}

// Several cases differ in one part alone: the same picture under two locales, or with and without
// TIME_NOSECONDS. A parsed picture found again by its text alone would give the wrong result for
// one of them.
TEST(GetDateAndTimeFormatA, InterleavedCallsEachKeepTheirPictureAndFlags) {
  // More pictures than are kept parsed, asked for again and again in shifting order.
  struct Case {
    // Part of what identifies a case, not just the choice of function: DATE_LONGDATE and
    // TIME_NOSECONDS are both 2, so two cases with a null picture and the same locale differ in
    // nothing else.
    bool isDate;
    LCID lcid;
    DWORD flags;
    const char *picture;
    const char *expected;
  } cases[] = {
      {true, LOCALE_USER_DEFAULT, 0, nullptr, "3/7/2026"},
      {true, LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, "Saturday, March 7, 2026"},
      {true, german, 0, nullptr, "07.03.2026"},
      {true, LOCALE_USER_DEFAULT, 0, "ddd dd MMM yy", "Sat 07 Mar 26"},
      {true, german, 0, "ddd dd MMM yy", "Sa. 07 M\xC3\xA4rz 26"},
      {true, LOCALE_USER_DEFAULT, 0, "yyyy", "2026"},
      {true, LOCALE_USER_DEFAULT, 0, "'d' d", "d 7"},
      {false, LOCALE_USER_DEFAULT, 0, nullptr, "1:05:09 PM"},
      {false, LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, "1:05 PM"},
      {false, LOCALE_USER_DEFAULT, TIME_NOMINUTESORSECONDS, nullptr, "1 PM"},
      {false, LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT, nullptr, "13:05:09"},
      {false, LOCALE_USER_DEFAULT, TIME_NOSECONDS, "hh'h'mm t", "01h05 P"},
      {false, LOCALE_USER_DEFAULT, 0, "hh'h'mm t", "01h05 P"},
      {false, LOCALE_USER_DEFAULT, 0, "hh'h'mm:ss", "01h05:09"},
      {false, LOCALE_USER_DEFAULT, TIME_NOSECONDS, "hh'h'mm:ss", "01h05"},
  };
  const size_t count = std::size(cases);
  for (size_t round = 0; round < 3; ++round)
    for (size_t i = 0; i < count; ++i) {
      // With 15 cases, round 0 goes in order and round 1 steps by two from case 1 (1, 3, 5 ... 13,
      // 0, 2 ...), reaching all of them. Round 2 steps by three from case 2, so it repeats cases
      // 2, 5, 8, 11 and 14 three times.
      const Case &c = cases[(i * (round + 1) + round) % count];
      std::string text = c.isDate ? date(c.lcid, c.flags, c.picture) : timeText(c.lcid, c.flags, c.picture);
      EXPECT_EQ(text, c.expected) << (c.picture ? c.picture : "(locale's)") << " flags " << c.flags;
    }
}

TEST(GetLocaleInfoA, Separators) {
  char out[16];
  // The count includes the terminator: one comma gives 2.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, out, sizeof out), 2);
  EXPECT_STREQ(out, ",");
  GetLocaleInfoA(german, LOCALE_SDECIMAL, out, sizeof out);
  EXPECT_STREQ(out, ",");
  GetLocaleInfoA(german, LOCALE_SSHORTDATE, out, sizeof out);
  EXPECT_STREQ(out, "dd.MM.yyyy");
  // The value is a digit as text; 1 stands for the order day, month, year, in line with the short
  // date above.
  GetLocaleInfoA(german, LOCALE_IDATE, out, sizeof out);
  EXPECT_STREQ(out, "1");
  // The closing 0 means that the last group size repeats, so "3;0" is groups of three throughout.
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, out, sizeof out);
  EXPECT_STREQ(out, "3;0");
  GetLocaleInfoA(german, LOCALE_ILANGUAGE, out, sizeof out);
  EXPECT_STREQ(out, "0407");
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, nullptr, 0), 19);  // dddd, MMMM d, yyyy
  SetLastError(0);
  // The locale is valid and the information type is not, which is reported as bad flags; an
  // unknown locale gives ERROR_INVALID_PARAMETER instead.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

// Czech inflects its month names, so the text for MMMM depends on whether a day stands beside it.
const LCID czech = MAKELCID(MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT), SORT_DEFAULT);
const LCID japanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);

// wDayOfWeek stays 0, a Sunday, while the date is a Tuesday, so the long date also shows that the
// weekday is computed. The afternoon hour selects the second of the two day markers.
SYSTEMTIME march5() {
  SYSTEMTIME time{};
  time.wYear = 2024;
  time.wMonth = 3;
  time.wDay = 5;
  time.wHour = 14;
  time.wMinute = 7;
  time.wSecond = 9;
  return time;
}

bool validUtf8(const std::string &text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length. 0 marks a byte that cannot start a character: 0x80
    // to 0xBF are continuation bytes, and 0xC0 and 0xC1 would begin overlong forms.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // The length check also keeps the loop below inside the string: E5 8D at the end needs three
    // bytes and has two, so it is refused.
    if (!length || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

TEST(LocaleFormats, EachLocaleGivesItsDocumentedText) {
  enum Kind { Date, Time, Info };
  struct Case {
    Kind kind;
    LCID lcid;
    DWORD flags;       // GetDateFormatA's flags, or the LCTYPE for Info
    const char *picture;
    // UTF-8 bytes. The Czech literals are split after \x99 because a hex escape takes in all hex
    // digits that follow, and the e of the next letters would become part of it.
    const char *text;
  } cases[] = {
      {Date, LOCALE_INVARIANT, DATE_SHORTDATE, nullptr, "03/05/2024"},
      {Date, LOCALE_INVARIANT, DATE_LONGDATE, nullptr, "Tuesday, 05 March 2024"},
      {Time, LOCALE_INVARIANT, 0, nullptr, "14:07:09"},
      {Info, LOCALE_INVARIANT, LOCALE_SSHORTDATE, nullptr, "MM/dd/yyyy"},
      {Date, czech, 0, "MMMM", "b\xC5\x99" "ezen"},                        // the month's own name
      {Date, czech, 0, "d. MMMM yyyy", "5. b\xC5\x99" "ezna 2024"},        // beside a day
      {Date, czech, 0, "MMMM yyyy", "b\xC5\x99" "ezen 2024"},
      {Date, LOCALE_USER_DEFAULT, 0, "MMMM", "March"},
      {Date, japanese, DATE_LONGDATE, nullptr, "2024\xE5\xB9\xB4" "3\xE6\x9C\x88" "5\xE6\x97\xA5"},
      {Info, japanese, LOCALE_SLONGDATE, nullptr, "yyyy'\xE5\xB9\xB4'M'\xE6\x9C\x88'd'\xE6\x97\xA5'"},
      {Time, japanese, 0, "t", "\xE5\x8D\x88"},                          // the whole first character
      {Time, japanese, 0, "tt", "\xE5\x8D\x88\xE5\xBE\x8C"},
  };
  for (const Case &c : cases) {
    SYSTEMTIME time = march5();
    char out[128] = {};
    int n = c.kind == Date ? GetDateFormatA(c.lcid, c.flags, &time, c.picture, out, sizeof out)
            : c.kind == Time ? GetTimeFormatA(c.lcid, c.flags, &time, c.picture, out, sizeof out)
                             : GetLocaleInfoA(c.lcid, c.flags, out, sizeof out);
    std::string text = n > 0 ? std::string(out, n - 1) : "<failed>";
    EXPECT_EQ(text, c.text) << std::hex << c.lcid << " " << (c.picture ? c.picture : "");
    // Catches text cut in the middle of a character, as a t field would do if it copied one byte
    // of a three-byte marker.
    EXPECT_TRUE(validUtf8(text)) << text;
  }
}

TEST(LocaleFormats, AnUnknownLocaleIdFails) {
  SYSTEMTIME time = march5();
  char out[64];
  for (LCID unknown : {LCID(0x1234), LCID(0x00FE)}) {
    // The code is cleared before each of the four calls, since they all expect the same error and
    // one left by the call before would hide a missing one.
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoA(unknown, LOCALE_SSHORTDATE, out, sizeof out), 0) << std::hex << unknown;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(GetDateFormatA(unknown, 0, &time, nullptr, out, sizeof out), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(GetTimeFormatA(unknown, 0, &time, nullptr, out, sizeof out), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(GetNumberFormatA(unknown, 0, "1", nullptr, out, sizeof out), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
  // Ids of languages the table does not list (Afrikaans here) still work where ICU knows them.
  EXPECT_GT(GetLocaleInfoA(LCID(0x0436), LOCALE_SSHORTDATE, out,
                           sizeof out),
            0);
}

TEST(UserLocale, CReadsAsEnglishUnitedStates) {
  // 0x0409 is sublanguage 1 in the upper bits and English, 0x09, in the lower ten.
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
}

}  // namespace
