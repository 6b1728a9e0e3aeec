// Case mapping and character steps of the UTF-8 code page, and wsprintfA.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Works on its own copy, which data() makes writable. The mapping is in place and the string keeps
// its size, so a result with fewer bytes would leave a terminator inside the returned text.
std::string upper(std::string text) {
  CharUpperA(text.data());
  return text;
}

std::string lower(std::string text) {
  CharLowerA(text.data());
  return text;
}

TEST(CharUpperA, MapsTheWholeStringInPlace) {
  // Some literals are split after an escape because a following letter such as 'b' or 'e' is a hex
  // digit and would be read as part of the escape.
  struct Case {
    const char *text, *upper;
  } cases[] = {
      {"readme.txt", "README.TXT"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},              // été
      {"\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0"},  // мир
      {"a\xFF" "b\x80", "A\xFF" "B\x80"},                      // invalid bytes stay
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},                // ß has no single upper case
      {"\xC4\xB1", "\xC4\xB1"},  // dotless i would shrink to I: kept
  };
  for (const Case &c : cases) EXPECT_EQ(upper(c.text), c.upper) << c.text;
  EXPECT_EQ(lower("\xC3\x89T\xC3\x89 ABC"), "\xC3\xA9t\xC3\xA9 abc");
}

TEST(CharUpperA, SingleCharacterForm) {
  // A pointer whose upper bits are all zero is taken as a character, not as an address: 'q' goes
  // in as 0x71 and 'Q' comes back as 0x51 in the returned pointer, with no memory read.
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>('q')))),
            static_cast<ULONG_PTR>('Q'));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharLowerA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>('Q')))),
            static_cast<ULONG_PTR>('q'));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>('1')))),
            static_cast<ULONG_PTR>('1'));
}

TEST(CharUpperBuffA, StopsAtTheCount) {
  char text[] = "abcd";
  // The count limits the work, not the terminator, and the return value is the number of
  // characters processed.
  EXPECT_EQ(CharUpperBuffA(text, 2), 2u);
  EXPECT_STREQ(text, "ABcd");
}

TEST(CharNextA, StepsOverWholeSequences) {
  const char *text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFFz";
  // Byte offsets after each step: the characters take 1, 2, 3 and 4 bytes, the invalid 0xFF counts
  // as one step, then comes 'z'. The last offset, 12, is there twice because a step from the
  // terminator stays on it.
  const char *steps[] = {text + 1, text + 3, text + 6, text + 10, text + 11, text + 12, text + 12};
  const char *at = text;
  for (const char *expected : steps) {
    at = CharNextA(at);
    EXPECT_EQ(at, expected);
  }
  // Walks back from the terminator, steps[5], to the start. The repeated steps[6] is left out,
  // since it is the same position.
  for (int i = 5; i >= 0; --i) {
    const char *previous = CharPrevA(text, steps[i]);
    EXPECT_EQ(previous, i == 0 ? text : steps[i - 1]);
  }
  EXPECT_EQ(CharPrevA(text, text), text);
}

TEST(IsCharAlphaA, AsciiLettersOnlyInUtf8Bytes) {
  EXPECT_TRUE(IsCharAlphaA('a'));
  EXPECT_TRUE(IsCharAlphaA('Z'));
  EXPECT_FALSE(IsCharAlphaA('1'));
  // A lead byte is only part of a character, so it is no letter on its own.
  EXPECT_FALSE(IsCharAlphaA('\xC3'));
  EXPECT_TRUE(IsCharAlphaNumericA('7'));
  EXPECT_TRUE(IsCharUpperA('A'));
  EXPECT_TRUE(IsCharLowerA('a'));
}

TEST(WsprintfA, FormatSubset) {
  char out[1100];
  struct Case {
    int length;
    const char *text;
  };
  // The wsprintfA call is an argument, so it has filled `out` before this body compares it.
  auto check = [&](int length, const char *expected) {
    EXPECT_EQ(length, static_cast<int>(strlen(expected)));
    EXPECT_STREQ(out, expected);
  };
  check(wsprintfA(out, "%s of %s free", "1 MB", "2 MB"), "1 MB of 2 MB free");
  // The sign counts towards the width: -42 in %05d gets two zeros, not three.
  check(wsprintfA(out, "[%d|%5d|%-5d|%05d]", -12, 42, 42, -42), "[-12|   42|42   |-0042]");
  check(wsprintfA(out, "%u %lu %x %X %#x %lx", 4000000000u, 7u, 255u, 255u, 255u, 0xDEADBEEFu),
        "4000000000 7 ff FF 0xff deadbeef");
  // %hd keeps the low 16 bits: 65537 is 0x10001, which leaves 1.
  check(wsprintfA(out, "%c%c %ld %i %hd", 'o', 'k', -5, 9, 65537), "ok -5 9 1");
  check(wsprintfA(out, "%.3s|%6s|%-4s|", "abcdef", "ab", "x"), "abc|    ab|x   |");
  // %S and %ls both take UTF-16 here and come out as UTF-8, so U+00E9 becomes two bytes.
  check(wsprintfA(out, "%S %ls %%", u"wide", u"\u00E9"), "wide \xC3\xA9 %");
  check(wsprintfA(out, "%I64d %I64X", -5000000000LL, 0x123456789ABULL), "-5000000000 123456789AB");
  check(wsprintfA(out, "%s", static_cast<const char *>(nullptr)), "(null)");
}

TEST(WsprintfA, WritesAtMost1024Characters) {
  std::string longText(3000, 'x');
  char out[1100];
  memset(out, '#', sizeof out);
  // The limit of 1024 includes the terminator, so 1023 of the 3000 x's remain and "tail" is
  // dropped. The buffer is larger than the limit, so a write past it would show in the '#' at
  // index 1024.
  EXPECT_EQ(wsprintfA(out, "%s%s", longText.c_str(), "tail"), 1023);
  EXPECT_EQ(out[1023], '\0');
  EXPECT_EQ(out[1024], '#');
}

// Every call that cuts text to a caller's buffer cuts between characters.
TEST(TextCutToABuffer, NeverSplitsACharacter) {
  const char *text = "a\xE5\x8D\x88z";  // "a", a three-byte character, "z"
  HWND window = CreateWindowExA(0, "STATIC", text, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", text, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_STRING, 1, text);
  struct Cut {
    const char *name;
    // Gives the four calls one shape. The lambdas hold the window, edit and menu handles by
    // reference, so these are destroyed only after the loops.
    std::function<void(char *, int)> copy;
  } cuts[] = {
      {"lstrcpynA", [&](char *out, int size) { lstrcpynA(out, text, size); }},
      {"GetWindowTextA", [&](char *out, int size) { GetWindowTextA(window, out, size); }},
      {"edit WM_GETTEXT", [&](char *out, int size) { GetWindowTextA(edit, out, size); }},
      {"GetMenuStringA", [&](char *out, int size) { GetMenuStringA(menu, 1, out, size, MF_BYCOMMAND); }},
  };
  // Sizes include the terminator. The whole text needs 1 + 3 + 1 + 1 = 6 bytes. Size 4 has room
  // for "a" and two of the three bytes, so the character is dropped whole; size 5 is the first
  // that holds it.
  struct Case {
    int size;
    const char *copied;
  } cases[] = {{2, "a"}, {3, "a"}, {4, "a"}, {5, "a\xE5\x8D\x88"}, {6, "a\xE5\x8D\x88z"}};
  for (const Cut &cut : cuts) {
    for (const Case &c : cases) {
      char out[8];
      // Filling with 'x' makes a missing terminator show up as extra text in the comparison.
      memset(out, 'x', sizeof out);
      cut.copy(out, c.size);
      EXPECT_STREQ(out, c.copied) << cut.name << " into " << c.size;
    }
  }
  DestroyMenu(menu);
  DestroyWindow(edit);
  DestroyWindow(window);
}

}  // namespace
