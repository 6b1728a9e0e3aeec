// MultiByteToWideChar and WideCharToMultiByte: UTF-8 <-> UTF-16 for every ANSI code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Successful conversions are checked by their exact result, with the terminator counted when the
// length is -1, and failing ones by a return of 0 together with the last error. toWide converts
// through CP_ACP into 64 units and returns just the units written, or an empty string on failure.
// The tests in the other direction call WideCharToMultiByte directly, since they vary the buffer
// size and the default-character argument. Results expected from CP_ACP rest on the last test,
// which pins the ANSI code page to UTF-8.
std::u16string toWide(const char *text, int length = -1, DWORD flags = 0) {
  WCHAR buffer[64];
  int n = MultiByteToWideChar(CP_ACP, flags, text, length, buffer, 64);
  return n > 0 ? std::u16string(buffer, n) : std::u16string();
}

TEST(MultiByteToWideChar, ConvertsUtf8AndCountsTheTerminatorOfMinusOne) {
  // The explicit lengths take in the literal's closing zero, which a string built from the literal
  // alone would drop. U+1F600 therefore counts 3: two surrogates and the zero.
  struct Case {
    const char *text;
    std::u16string wide;
  } cases[] = {
      {"abc", std::u16string(u"abc", 4)},
      {"\xC3\xA9", std::u16string(u"\u00E9", 2)},
      {"\xE2\x82\xAC", std::u16string(u"\u20AC", 2)},
      {"\xF0\x9F\x98\x80", std::u16string(u"\U0001F600", 3)},  // a surrogate pair
      {"", std::u16string(1, u'\0')},
  };
  for (const Case &c : cases) EXPECT_EQ(toWide(c.text), c.wide) << c.text;
  EXPECT_EQ(toWide("abc", 2), u"ab");  // an explicit length has no terminator
  // A null buffer of size 0 asks for the size needed: three letters and the terminator.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);
}

TEST(MultiByteToWideChar, InvalidSequences) {
  // Stray continuation, overlong slash, encoded surrogate, truncated sequence.
  for (const char *bad : {"a\x80z", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82"}) {
    std::u16string wide = toWide(bad);
    EXPECT_NE(wide.find(u'\uFFFD'), std::u16string::npos) << bad;
    // Cleared on each pass, so the error left by the previous bad string cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bad, -1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  }
  // One bad byte becomes one U+FFFD and conversion goes on after it: a, U+FFFD, z and the zero
  // make 4.
  EXPECT_EQ(toWide("a\x80z"), std::u16string(u"a\uFFFDz", 4));
}

TEST(MultiByteToWideChar, Errors) {
  WCHAR small[2];
  // One reset is enough here, because each call below expects a different error from the call
  // before it.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 0, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(WideCharToMultiByte, ConvertsAndQueriesSizes) {
  const WCHAR text[] = u"a\u00E9\u20AC\U0001F600";
  // The sum gives the UTF-8 bytes of a, U+00E9, U+20AC, U+1F600 and the terminator, 11 in all.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 1 + 2 + 3 + 4 + 1);
  char out[16];
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr), 11);
  EXPECT_STREQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Two units without a terminator: 1 byte for a and 2 for U+00E9.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 2, out, sizeof out, nullptr, nullptr), 3);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Starts as TRUE so that the final check proves the call wrote FALSE. The pointer is refused
  // with CP_UTF8 but accepted with CP_ACP, though both convert to UTF-8.
  BOOL usedDefault = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, &usedDefault), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, &usedDefault), 11);
  EXPECT_FALSE(usedDefault);
}

TEST(WideCharToMultiByte, LoneSurrogates) {
  const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
  char out[16];
  // The lone surrogate becomes the 3 bytes of U+FFFD, so 1 + 3 + 1 + 1 = 6.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, out, sizeof out, nullptr, nullptr), 6);
  EXPECT_STREQ(out, "a\xEF\xBF\xBD" "b");
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, out, sizeof out, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(CodePages, AnsiIsUtf8) {
  EXPECT_EQ(GetACP(), 65001u);
  EXPECT_EQ(GetOEMCP(), 65001u);
}

}  // namespace
