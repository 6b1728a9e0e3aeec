// The texts of a row's values: numbers, digit groups, attribute letters and file times.
#include <string.h>

#include "app/app_state.h"
#include "panes/list_pane.h"
#include "panes/pane_cells.h"

void formatHex(ULONGLONG value, char *out) {
  char reversed[NumberTextSize];
  int n = 0;
  do {
    reversed[n++] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  out[n] = 0;
}

void formatDecimal(LONGLONG value, char *out) {
  // Negated as unsigned so that the smallest value keeps its digits.
  ULONGLONG magnitude = value < 0 ? 0 - static_cast<ULONGLONG>(value) : static_cast<ULONGLONG>(value);
  char reversed[NumberTextSize];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) *out++ = '-';
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  out[n] = 0;
}

void groupThousands(const char *digits, char separator, char *out) {
  size_t length = strnlen(digits, NumberTextSize - 1);
  size_t i = 0;
  if (length && (digits[0] == '-' || digits[0] == '+')) *out++ = digits[i++];
  if (i < length) *out++ = digits[i++];
  // The first digit is copied as it is; a separator goes before every later group of three.
  size_t count = (length - i) % 3;
  for (; i < length; ++i) {
    if (count == 0) {
      if (separator) *out++ = separator;
      count = 3;
    }
    *out++ = digits[i];
    --count;
  }
  *out = 0;
}

namespace {

struct AttributeLetter {
  int slot;
  char letter;
  DWORD bit;
};

constexpr AttributeLetter attributeLetters[] = {
    {1, 'R', FILE_ATTRIBUTE_READONLY},        {2, 'H', FILE_ATTRIBUTE_HIDDEN},
    {3, 'S', FILE_ATTRIBUTE_SYSTEM},          {4, 'A', FILE_ATTRIBUTE_ARCHIVE},
    {5, 'C', FILE_ATTRIBUTE_COMPRESSED},      {6, 'D', FILE_ATTRIBUTE_DIRECTORY},
    {7, 'E', FILE_ATTRIBUTE_ENCRYPTED},       {8, 'T', FILE_ATTRIBUTE_TEMPORARY},
    {9, 'P', FILE_ATTRIBUTE_SPARSE_FILE},     {10, 'Q', FILE_ATTRIBUTE_REPARSE_POINT},
    {11, 'O', FILE_ATTRIBUTE_OFFLINE},        {12, 'X', FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
};

}  // namespace

void attributeText(DWORD attributes, char *out) {
  // Slot k is at 2k, the tab after it at 2k + 1: every letter keeps its column.
  for (int slot = 0; slot < 13; ++slot) {
    out[2 * slot] = ' ';
    out[2 * slot + 1] = '\t';
  }
  out[AttributeTextSize - 1] = 0;
  if (attributes & FILE_ATTRIBUTE_NORMAL) {
    out[0] = 'N';
    return;
  }
  for (const AttributeLetter &a : attributeLetters)
    if (attributes & a.bit) out[2 * a.slot] = a.letter;
}

char thousandsSeparatorOf(const char *formatted, int count) {
  if (count <= 4) return '.';
  char after = formatted[1];
  if (after >= '0' && after <= '9') return 0;  // the locale does not group digits
  // One byte of a multi-byte separator (a no-break space in UTF-8) would show as a broken
  // character; a blank looks the same.
  if (static_cast<unsigned char>(after) >= 0x80) return ' ';
  return after;
}

namespace {

// The rows of a folder share few days, and files made together share their second: the
// last date and the last time formatted are kept with the parts they were made of, so a
// column fit over every row formats each of them about once.
struct KeptText {
  WORD parts[3];
  int length;  // the formatter's result, the terminator included; 0 while empty
  char text[64];
};
KeptText lastDate{}, lastTime{};

using Formatter = int(WINAPI *)(LCID, DWORD, const SYSTEMTIME *, LPCSTR, LPSTR, int);

int formatKept(KeptText &kept, Formatter format, const SYSTEMTIME &time, const WORD (&parts)[3], char *out,
               int room) {
  if (kept.length && kept.length <= room && memcmp(kept.parts, parts, sizeof parts) == 0) {
    memcpy(out, kept.text, static_cast<size_t>(kept.length));
    return kept.length;
  }
  int n = format(LOCALE_USER_DEFAULT, 0, &time, nullptr, out, room);
  if (n > 0 && n <= static_cast<int>(sizeof kept.text)) {
    memcpy(kept.parts, parts, sizeof parts);
    kept.length = n;
    memcpy(kept.text, out, static_cast<size_t>(n));
  }
  return n;
}

int formatDate(const SYSTEMTIME &time, char *out) {
  const WORD day[3] = {time.wYear, time.wMonth, time.wDay};
  return formatKept(lastDate, GetDateFormatA, time, day, out, TextBufferSize);
}

int formatTime(const SYSTEMTIME &time, char *out, int room) {
  const WORD second[3] = {time.wHour, time.wMinute, time.wSecond};
  return formatKept(lastTime, GetTimeFormatA, time, second, out, room);
}

}  // namespace

void formatFileTime(const FILETIME *time, char *out, int flags) {
  out[0] = 0;
  if (!time->dwLowDateTime && !time->dwHighDateTime) return;
  FILETIME local;
  SYSTEMTIME parts;
  if (!FileTimeToLocalFileTime(time, &local) || !FileTimeToSystemTime(&local, &parts)) {
    strcpy(out, "???");
    return;
  }
  int n = 0;
  if (flags & ColDate) {
    n = formatDate(parts, out);
    if (n == 0) {
      strcpy(out, "???");
      return;
    }
  }
  // A date that filled the whole buffer leaves no room for the time.
  if ((flags & ColTime) && n < TextBufferSize - 1) {
    // After a date its terminator and one more blank; alone the time still starts with one.
    if (n > 0) out[n - 1] = ' ';
    out[n] = ' ';
    out[n + 1] = 0;
    if (!formatTime(parts, out + n + 1, TextBufferSize - 1 - n)) out[n + 1] = 0;
  }
}
