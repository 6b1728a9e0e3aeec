// The texts of a row's values: digit groups, the separator of the locale, numbers,
// attribute letters and file times.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "panes/pane_cells.h"

namespace {

TEST(ValueTexts, DigitsAreGroupedByThreesFromTheRight) {
  // The interesting lengths are those around a multiple of three: "999" and "123456" must not
  // start with a separator. A minus sign does not count as a digit, otherwise "-123456" would
  // become "-,123,456".
  struct Case {
    const char *digits;
    char separator;
    const char *grouped;
  } cases[] = {
      {"0", ',', "0"},
      {"7", '.', "7"},
      {"999", ',', "999"},
      {"1000", ',', "1,000"},
      {"12345", '.', "12.345"},
      {"123456", ',', "123,456"},
      {"1234567", ',', "1,234,567"},
      {"9223372036854775807", '\'', "9'223'372'036'854'775'807"},
      {"1234567", ' ', "1 234 567"},
      {"1234567", 0, "1234567"},  // a locale without grouping
      {"-123456", ',', "-123,456"},
      {"-1234", ',', "-1,234"},
      {"", ',', ""},
  };
  for (const Case &c : cases) {
    char out[GroupedTextSize];
    groupThousands(c.digits, c.separator, out);
    EXPECT_STREQ(out, c.grouped) << c.digits;
  }
}

TEST(ValueTexts, TheSeparatorIsTheCharacterAfterTheLeadingDigitOfAThousand) {
  // The second character decides. A digit there means that the locale does not group. A text
  // shorter than the four digits of a thousand, a count below 5, cannot tell and gives '.'. The
  // literal with the no-break space is split because the hexadecimal escape would otherwise take
  // in the zeros that follow.
  struct Case {
    const char *formatted;
    int count;  // GetNumberFormatA's result, the terminator included
    char separator;
  } cases[] = {
      {"1,000.00", 9, ','},
      {"1.000,00", 9, '.'},
      {"1'000.00", 9, '\''},
      {"1000.00", 8, 0},    // no grouping: no separator rather than a '0'
      {"1000", 5, 0},
      {"", 0, '.'},         // the call failed
      {"100", 4, '.'},
      {"1\xC2\xA0" "000,00", 10, ' '},  // a no-break space, two bytes in UTF-8
  };
  for (const Case &c : cases) EXPECT_EQ(thousandsSeparatorOf(c.formatted, c.count), c.separator) << c.formatted;
}

TEST(ValueTexts, NumbersInDecimalAndUpperCaseHexadecimal) {
  // 4294967296 is 2^32, the first value that needs the upper half. The smallest value is written
  // as a subtraction because its magnitude does not fit a LONGLONG, which is also what makes it a
  // hard case for the decimal text.
  struct Case {
    LONGLONG value;
    const char *decimal;
    const char *hex;
  } cases[] = {
      {0, "0", "0"},
      {9, "9", "9"},
      {255, "255", "FF"},
      {4294967296LL, "4294967296", "100000000"},
      {0x7FFFFFFFFFFFFFFFLL, "9223372036854775807", "7FFFFFFFFFFFFFFF"},
      {-1, "-1", "FFFFFFFFFFFFFFFF"},
      {-0x7FFFFFFFFFFFFFFFLL - 1, "-9223372036854775808", "8000000000000000"},
  };
  for (const Case &c : cases) {
    char out[NumberTextSize];
    formatDecimal(c.value, out);
    EXPECT_STREQ(out, c.decimal);
    // The cast keeps the bit pattern, so a negative value appears in two's complement: -1 gives
    // sixteen F.
    formatHex(static_cast<ULONGLONG>(c.value), out);
    EXPECT_STREQ(out, c.hex);
  }
}

TEST(ValueTexts, EveryAttributeLetterKeepsItsOwnSlot) {
  // N excludes the rest: NORMAL together with READONLY still shows N alone. An attribute that is
  // not set leaves a blank in its slot, so R, H and A sit in slots 1, 2 and 4 with the empty slot
  // 3 between them.
  struct Case {
    DWORD attributes;
    const char *slots;  // the thirteen slots; the text has a tab between each two
  } cases[] = {
      {FILE_ATTRIBUTE_NORMAL, "N            "},
      {FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY, "N            "},
      {0, "             "},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, " RH A        "},
      {FILE_ATTRIBUTE_DIRECTORY, "      D      "},
      {FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_SYSTEM, "   S C       "},
      {FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE, "           OX"},
      {0x7F37, " RHSACDETPQOX"},
  };
  for (const Case &c : cases) {
    std::string expected;
    // Puts a tab before each slot but the first: 13 slots and 12 tabs, 25 characters however few
    // attributes are set. That fixed count keeps a letter at the same tab stop in every row.
    for (int slot = 0; slot < 13; ++slot) {
      if (slot) expected += '\t';
      expected += c.slots[slot];
    }
    char out[AttributeTextSize];
    attributeText(c.attributes, out);
    EXPECT_EQ(std::string(out), expected) << std::hex << c.attributes;
  }
}

// Splits the value into halves, the low one by truncation; a FILETIME counts steps of 100
// nanoseconds.
FILETIME fileTime(ULONGLONG value) { return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)}; }

TEST(ValueTexts, FileTimesReadAsTheLocalesDateAndTime) {
  const FILETIME time = fileTime(133000000000000000ULL);  // in 2022
  FILETIME local;
  SYSTEMTIME parts;
  // The expected text goes through local time first, so the test holds in whatever time zone and
  // locale it runs.
  ASSERT_TRUE(FileTimeToLocalFileTime(&time, &local));
  ASSERT_TRUE(FileTimeToSystemTime(&local, &parts));
  char date[64], clock[64];
  // The result includes the terminator, so more than 1 means that the text is not empty.
  ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &parts, nullptr, date, sizeof date), 1);
  ASSERT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &parts, nullptr, clock, sizeof clock), 1);
  EXPECT_NE(std::string(date).find("2022"), std::string::npos) << date;

  // The time carries a blank of its own in front, also when it stands alone; after a date there
  // are two blanks. Flags with neither ColDate nor ColTime give an empty text.
  struct Case {
    int flags;
    std::string text;
  } cases[] = {
      {ColDate, date},
      {ColTime, std::string(" ") + clock},
      {ColDate | ColTime, std::string(date) + "  " + clock},
      {0x6F, std::string(date) + "  " + clock},  // a pane's columns pass through unchanged
      {ColSize, ""},
  };
  for (const Case &c : cases) {
    char out[TextBufferSize];
    formatFileTime(&time, out, c.flags);
    EXPECT_EQ(std::string(out), c.text) << c.flags;
  }
}

// Dates and times that follow each other share parts (the day, the second) in every way; each
// text is still that time's own.
TEST(ValueTexts, SuccessiveTimesEachGetTheirOwnText) {
  // One second is ten million steps of 100 nanoseconds.
  const ULONGLONG second = 10000000ULL, day = 86400 * second;
  const ULONGLONG base = 133000000000000000ULL;
  // The order matters. Neighbours share the day but not the second, or the time of day but not the
  // date, and base returns after another time. Text carried over from the preceding call would
  // show up as a wrong date or clock. The values ending in + 1 differ from a full second by a
  // single step, which the text does not show.
  const ULONGLONG times[] = {base, base + second, base, base + day, base + day + 3 * second, base + 400 * day,
                             base + 400 * day + 3600 * second, base + 1, base + 40 * day + 1};
  // The casts give the list one type, int, which the braces need to deduce it.
  for (int flags : {ColDate | ColTime, static_cast<int>(ColDate), static_cast<int>(ColTime)}) {
    for (ULONGLONG value : times) {
      const FILETIME time = fileTime(value);
      FILETIME local;
      SYSTEMTIME parts;
      ASSERT_TRUE(FileTimeToLocalFileTime(&time, &local));
      ASSERT_TRUE(FileTimeToSystemTime(&local, &parts));
      char date[64], clock[64];
      GetDateFormatA(LOCALE_USER_DEFAULT, 0, &parts, nullptr, date, sizeof date);
      GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &parts, nullptr, clock, sizeof clock);
      std::string expected = flags == (ColDate | ColTime) ? std::string(date) + "  " + clock
                             : flags == ColDate           ? std::string(date)
                                                          : std::string(" ") + clock;
      char out[TextBufferSize];
      formatFileTime(&time, out, flags);
      EXPECT_EQ(std::string(out), expected) << value << " flags " << flags;
    }
  }
}

TEST(ValueTexts, AZeroTimeIsEmptyAndOneThatCannotBeConvertedIsQuestionMarks) {
  // Filled beforehand, so that a call which left the buffer alone would not pass for an empty
  // text.
  char out[TextBufferSize] = "old";
  const FILETIME zero = fileTime(0);
  formatFileTime(&zero, out, ColDate | ColTime);
  EXPECT_STREQ(out, "");
  const FILETIME beyond = fileTime(0x8000000000000000ULL);  // past what a SYSTEMTIME holds
  // A time that is set but cannot be converted stays distinguishable from one that is not set.
  formatFileTime(&beyond, out, ColDate | ColTime);
  EXPECT_STREQ(out, "???");
}

}  // namespace
