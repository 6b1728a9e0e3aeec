// What the Win32 locale functions need of one locale, taken from ICU once and kept:
// separators, grouping, Win32 date and time pictures, names of months and days.
#pragma once
#include <windows.h>

#include <string>

namespace kernel32 {

struct LocaleData {
  LANGID language;
  std::string isoLanguage, isoCountry;
  std::string displayName, englishLanguage;
  std::string decimalSeparator, thousandSeparator;
  UINT grouping;  // as NUMBERFMT.Grouping: 3 for 3;0, 32 for 3;2;0
  std::string shortDate, longDate, timeFormat;  // Win32 pictures (d, MM, yyyy, h, tt ...)
  std::string am, pm, era;
  std::string months[12], shortMonths[12];  // as they stand beside a day (genitive where a language has it)
  std::string standaloneMonths[12];         // as they stand alone (nominative)
  std::string days[7], shortDays[7];  // Sunday first
};

const LocaleData &localeDataForLcid(LCID lcid, bool forTime);

// Writes text and its terminator into a caller's buffer the way the Win32 locale
// functions do: size 0 asks for the size; a short buffer fails with ERROR_INSUFFICIENT_BUFFER.
int returnLocaleText(const std::string &text, LPSTR buffer, int size);

}  // namespace kernel32
