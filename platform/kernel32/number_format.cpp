// GetNumberFormatA: a decimal text laid out with the locale's (or the caller's) separators,
// grouping, digits after the point and negative form.
#include <windows.h>

#include <string>

#include "kernel32/locale_data.h"
#include "kernel32/user_locale.h"

namespace {

// The number stays as text, so its length is not bound by a numeric type and no binary rounding
// creeps in.
struct Decimal {
  bool negative = false;
  std::string whole, fraction;  // digits only
};

// Accepts what Win32 accepts: an optional '-', digits, an optional '.' and more digits.
bool parseDecimal(const char *text, Decimal &out) {
  if (*text == '-') out.negative = true, ++text;
  while (*text >= '0' && *text <= '9') out.whole += *text++;
  if (*text == '.') {
    ++text;
    while (*text >= '0' && *text <= '9') out.fraction += *text++;
  }
  // Nothing may follow the number and it needs a digit: "5." and ".5" pass, while "-", "." and
  // "1,000" fail.
  return *text == 0 && !(out.whole.empty() && out.fraction.empty());
}

// Rounds half away from zero to the given number of fraction digits.
void roundDecimal(Decimal &number, UINT digits) {
  if (number.fraction.size() <= digits) {
    number.fraction.append(digits - number.fraction.size(), '0');
    return;
  }
  // The first dropped digit alone decides, which is enough for rounding half away from zero.
  bool up = number.fraction[digits] >= '5';
  number.fraction.resize(digits);
  if (!up) return;
  // The parts are joined so that a carry can cross the point: 9.995 to two digits is "999", turns
  // to "000", gains a 1 in front and splits into "10" and "00".
  std::string all = number.whole + number.fraction;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
  if (i >= 0)
    ++all[i];
  else
    all.insert(all.begin(), '1');
  number.whole = all.substr(0, all.size() - digits);
  number.fraction = all.substr(all.size() - digits);
}

std::string groupDigits(const std::string &whole, UINT grouping, const std::string &separator) {
  // 3 groups by three throughout; 32 takes three, then twos; 30 takes three once.
  UINT first = grouping >= 10 ? grouping / 10 : grouping;
  // With 32, "1234567" gives 567, then 34, and leaves 12: "12,34,567".
  UINT rest = grouping >= 10 ? grouping % 10 : grouping;
  if (first == 0) return whole;
  std::string out;
  size_t end = whole.size();
  UINT group = first;
  // The strict comparison leaves at least one digit in front, so "123" gets no leading separator.
  while (end > group) {
    out.insert(0, separator + whole.substr(end - group, group));
    end -= group;
    // A rest of 0 ends the grouping after one group: 30 makes "1234567" into "1234,567".
    if (rest == 0) break;
    group = rest;
  }
  return whole.substr(0, end) + out;
}

}  // namespace

extern "C" int WINAPI GetNumberFormatA(LCID Locale, DWORD dwFlags, LPCSTR lpValue, const NUMBERFMTA *lpFormat,
                                       LPSTR lpNumberStr, int cchNumber) {
  // A caller's own format replaces the locale's settings, so it may not be combined with flags.
  if ((lpFormat && dwFlags) || (dwFlags & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  Decimal number;
  // The null test must stand before parseDecimal, which reads the text at once. The limit on
  // NegativeOrder keeps it inside the two tables of signs below.
  if (!kernel32::isKnownLcid(Locale) || !lpValue || !parseDecimal(lpValue, number) ||
      (lpFormat && (!lpFormat->lpDecimalSep || !lpFormat->lpThousandSep || lpFormat->NegativeOrder > 4 ||
                    lpFormat->NumDigits > 9))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const kernel32::LocaleData &data = kernel32::localeDataForLcid(Locale, false);
  // Two digits, a leading zero, the locale's grouping and a minus in front. The separators stay
  // null here because the two strings below carry them.
  NUMBERFMTA format{2, 1, data.grouping, nullptr, nullptr, 1};
  std::string decimalSeparator = data.decimalSeparator, thousandSeparator = data.thousandSeparator;
  if (lpFormat) {
    format = *lpFormat;
    decimalSeparator = lpFormat->lpDecimalSep;
    thousandSeparator = lpFormat->lpThousandSep;
  }
  roundDecimal(number, format.NumDigits);
  // Leading zeros go only after rounding, which may carry into them: "0.996" has become "1.00" by
  // now. A whole part of nothing but zeros is erased completely, and LeadingZero decides whether
  // one returns.
  number.whole.erase(0, number.whole.find_first_not_of('0'));
  if (number.whole.empty() && format.LeadingZero) number.whole = "0";
  std::string text = groupDigits(number.whole, format.Grouping, thousandSeparator);
  if (format.NumDigits > 0) text += decimalSeparator + number.fraction;
  // Tested on the rounded digits, so "-0.001" with two digits comes out as "0.00" without a sign.
  bool isZero = number.whole.find_first_not_of('0') == std::string::npos &&
                number.fraction.find_first_not_of('0') == std::string::npos;
  if (number.negative && !isZero) {
    // Indexed by NegativeOrder: for 1.1 the forms are (1.1), -1.1, - 1.1, 1.1- and 1.1 - in that
    // order.
    static const char *const prefixes[] = {"(", "-", "- ", "", ""};
    static const char *const suffixes[] = {")", "", "", "-", " -"};
    text = prefixes[format.NegativeOrder] + text + suffixes[format.NegativeOrder];
  }
  return kernel32::returnLocaleText(text, lpNumberStr, cchNumber);
}
