// kernel32: code pages and the user's locale (numbers, dates, times, languages).
#pragma once
#include "winbase.h"

#ifdef __cplusplus
extern "C" {
#endif

// The ANSI code page of this platform is UTF-8: CP_ACP behaves as CP_UTF8.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
// Makes the conversion fail on malformed input instead of replacing or dropping the bad bytes.
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

// GetDateFormat / GetTimeFormat flags.
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_USE_CP_ACP 0x40000000u
#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
#define DATE_USE_ALT_CALENDAR 0x00000004
// The TIME_ flags reuse the numbers of the DATE_ flags (1 is also DATE_SHORTDATE), so a flag
// passed to the wrong function is accepted with another meaning.
#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
#define TIME_FORCE24HOURFORMAT 0x00000008

// GetLocaleInfo types.
#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_SLANGUAGE 0x00000002
#define LOCALE_SENGLANGUAGE 0x00001001
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define LOCALE_SGROUPING 0x00000010
#define LOCALE_IDIGITS 0x00000011
#define LOCALE_ILZERO 0x00000012
#define LOCALE_INEGNUMBER 0x00001010
#define LOCALE_SDATE 0x0000001D
#define LOCALE_STIME 0x0000001E
#define LOCALE_SSHORTDATE 0x0000001F
#define LOCALE_SLONGDATE 0x00000020
#define LOCALE_STIMEFORMAT 0x00001003
#define LOCALE_IDATE 0x00000021
#define LOCALE_ITIME 0x00000023
#define LOCALE_ITLZERO 0x00000025
#define LOCALE_S1159 0x00000028
#define LOCALE_S2359 0x00000029
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A

#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define SORT_STRINGSORT 0x00001000
#define LCMAP_LOWERCASE 0x00000100
#define LCMAP_UPPERCASE 0x00000200
#define LCMAP_SORTKEY 0x00000400
#define LCMAP_LINGUISTIC_CASING 0x01000000
// Results start at 1 because 0 reports failure. Subtract 2 for the sign convention of strcmp: -1,
// 0 or 1.
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

typedef struct _numberfmtA {
  UINT NumDigits;
  UINT LeadingZero;
  // Digits per group left of the decimal point: 3 turns 1234567 into 1,234,567, and 32 gives
  // 12,34,567.
  UINT Grouping;
  LPSTR lpDecimalSep;
  LPSTR lpThousandSep;
  // Selects the layout of negative numbers, 0 to 4: 0 gives (1.1), 1 gives -1.1 and 3 gives 1.1-.
  UINT NegativeOrder;
} NUMBERFMTA, *LPNUMBERFMTA;
typedef NUMBERFMTA NUMBERFMT, *LPNUMBERFMT;

// A cbMultiByte of -1 reads up to and including the null, which is then counted and written; an
// explicit length adds no terminator. With cchWideChar 0 nothing is written and the result is the
// size needed, in wide characters.
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar);
// For UTF-8 output, lpDefaultChar and lpUsedDefaultChar must both be NULL, or the call fails.
int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                               LPBOOL lpUsedDefaultChar);
// lpValue is plain text with digits, an optional leading minus and a point as decimal mark. When
// lpFormat is given, dwFlags must be 0.
int WINAPI GetNumberFormatA(LCID Locale, DWORD dwFlags, LPCSTR lpValue, const NUMBERFMTA *lpFormat,
                            LPSTR lpNumberStr, int cchNumber);
// A NULL lpFormat uses the locale's format chosen by dwFlags; a NULL lpDate uses the current date.
int WINAPI GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpDate, LPCSTR lpFormat,
                          LPSTR lpDateStr, int cchDate);
int WINAPI GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME *lpTime, LPCSTR lpFormat,
                          LPSTR lpTimeStr, int cchTime);
int WINAPI GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                          LPCSTR lpString2, int cchCount2);
int WINAPI LCMapStringA(LCID Locale, DWORD dwMapFlags, LPCSTR lpSrcStr, int cchSrc, LPSTR lpDestStr,
                        int cchDest);
UINT WINAPI GetACP(void);
UINT WINAPI GetOEMCP(void);
LCID WINAPI GetUserDefaultLCID(void);
LCID WINAPI GetThreadLocale(void);
// The low 10 bits are the primary language and the rest the sublanguage: 0x0409 splits into 0x09
// and 1.
LANGID WINAPI GetUserDefaultLangID(void);
LANGID WINAPI GetUserDefaultUILanguage(void);
LANGID WINAPI GetSystemDefaultLangID(void);

#define GetNumberFormat GetNumberFormatA
#define GetDateFormat GetDateFormatA
#define GetTimeFormat GetTimeFormatA
#define GetLocaleInfo GetLocaleInfoA
#define CompareString CompareStringA
#define LCMapString LCMapStringA

#ifdef __cplusplus
}
#endif
