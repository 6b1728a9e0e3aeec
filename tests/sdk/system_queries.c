/* Calls an old C program makes to learn about the system and its text: the display's mode and
   its DC, the locale's time picture, and whether bytes are UTF-16 text. Exits with the number
   of failed checks. */
#include <windows.h>
#include <stdio.h>

/* Three groups of checks question the display, the text detection and the character and locale
   calls, and all of them add to one counter that WinMain returns. A failure is reported on stderr
   and does not stop the run, so one run shows every check that fails. The groups share nothing but
   the counter. */
static int failures = 0;

/* Takes the result of a condition its caller has already evaluated, so calls with side effects,
   such as DeleteDC, can stand in the argument. */
static void check(BOOL ok, const char *what) {
  if (ok) return;
  fprintf(stderr, "failed: %s\n", what);
  ++failures;
}

static void displayChecks(void) {
  DEVMODE mode;
  HDC dc, info;
  COLORREF before;
  ZeroMemory(&mode, sizeof mode);
  /* EnumDisplaySettings reads dmSize to learn which size of structure it may fill, so it is set
     before the first call. */
  mode.dmSize = sizeof mode;
  check(EnumDisplaySettings(NULL, ENUM_CURRENT_SETTINGS, &mode), "the current mode");
  check((int)mode.dmPelsWidth == GetSystemMetrics(SM_CXSCREEN) && (int)mode.dmPelsHeight == GetSystemMetrics(SM_CYSCREEN),
        "the mode is the screen's size");
  check(mode.dmBitsPerPel == 32 && (mode.dmFields & DM_PELSWIDTH) != 0, "the mode's depth and fields");
  /* Index 0 has to succeed and index 1 to fail, which means exactly one mode is listed. The call
     overwrites mode, so the checks of the current mode come before it. */
  check(EnumDisplaySettings(NULL, 0, &mode) && !EnumDisplaySettings(NULL, 1, &mode), "one mode to list");

  dc = CreateDC(TEXT("DISPLAY"), NULL, NULL, NULL);
  check(dc != NULL, "a DC on the display");
  check(GetDeviceCaps(dc, HORZRES) == GetSystemMetrics(SM_CXSCREEN), "the display DC's width");
  before = GetPixel(dc, 5, 5);
  /* The new colour must differ from the old one for the next check to mean anything: a red pixel
     turns blue, and a pixel of another colour turns red. */
  SetPixel(dc, 5, 5, before == RGB(255, 0, 0) ? RGB(0, 0, 255) : RGB(255, 0, 0));
  check(GetPixel(dc, 5, 5) != before, "the display DC draws on the screen");
  check(DeleteDC(dc), "the display DC is deleted");
  info = CreateIC(TEXT("DISPLAY"), NULL, NULL, NULL);
  check(info != NULL && GetDeviceCaps(info, BITSPIXEL) == 32, "an information context");
  check(DeleteDC(info), "the information context is deleted");
  check(CreateDC(TEXT("WINSPOOL"), TEXT("No Such Printer"), NULL, NULL) == NULL, "no other device");
  check(!DeleteDC(GetDC(NULL)), "a DC of GetDC is not deleted");
}

static void textChecks(void) {
  /* The sizes in the table leave out the terminator, 1 byte here and 2 bytes for the wide arrays:
     plain is 20 bytes long and passes 18. */
  static const char crlf[] = "line\r\nline\r\n";
  static const WCHAR marked[] = {0xFEFF, 'H', 'i', '\r', '\n', 0};
  static const WCHAR plain[] = {'S', 'o', 'm', 'e', ' ', 't', 'e', 'x', 't', 0};
  static const BYTE reversed[] = {0xFE, 0xFF, 0, 'H', 0, 'i'};
  struct {
    const void *bytes;
    int size;
    int asked; /* 0: every test */
    BOOL unicode;
    int mustHave;
  } cases[] = {
      {marked, sizeof marked - 2, 0, TRUE, IS_TEXT_UNICODE_SIGNATURE | IS_TEXT_UNICODE_CONTROLS},
      {plain, sizeof plain - 2, 0, TRUE, IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_STATISTICS},
      {plain, sizeof plain - 2, IS_TEXT_UNICODE_SIGNATURE, FALSE, 0},
      {crlf, sizeof crlf - 1, 0, FALSE, IS_TEXT_UNICODE_ILLEGAL_CHARS},
      {reversed, sizeof reversed, 0, FALSE, IS_TEXT_UNICODE_REVERSE_SIGNATURE | IS_TEXT_UNICODE_REVERSE_ASCII16},
      {"abc", 3, 0, FALSE, IS_TEXT_UNICODE_ODD_LENGTH},
  };
  size_t i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    /* The parameter works both ways: it carries the tests to run in and the tests that matched
       out, so it is set afresh for each case. 0xFFFF asks for all 16 low bits. */
    int result = cases[i].asked ? cases[i].asked : 0xFFFF;
    BOOL unicode = IsTextUnicode(cases[i].bytes, cases[i].size, &result);
    /* Only the bits of mustHave are compared, so further tests may match without failing the case. */
    if (unicode != cases[i].unicode || (result & cases[i].mustHave) != cases[i].mustHave) {
      fprintf(stderr, "IsTextUnicode case %u: %d, results %#x\n", (unsigned)i, unicode, (unsigned)result);
      ++failures;
    }
  }
  check(IsTextUnicode(plain, sizeof plain - 2, NULL), "without asked tests");
}

static void charChecks(void) {
  const char *word = "abc";
  char zero[4];
  /* AnsiPrev stays where it is when it is already at the start of the string. */
  check(AnsiNext(word) == word + 1 && AnsiPrev(word, word + 2) == word + 1 && AnsiPrev(word, word) == word,
        "AnsiNext and AnsiPrev step by characters");
  /* The returned length counts the terminator, so the one digit "0" gives 2. */
  check(GetLocaleInfo(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT), LOCALE_ITLZERO, zero,
                      sizeof zero) == 2 &&
            lstrcmp(zero, "0") == 0,
        "US hours have no leading zero");
  check(GetLocaleInfo(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT), LOCALE_ITLZERO, zero,
                      sizeof zero) == 2 &&
            lstrcmp(zero, "1") == 0,
        "German hours have one");
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  displayChecks();
  textChecks();
  charChecks();
  return failures;
}
