// lstrcmp(i)A, CompareStringA and the bounded copies.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Checks how the lstrcmp functions and CompareStringA order texts, and how the lstr functions
// copy, join and measure them. The orderings are linguistic, not by byte value: accents, hyphens
// and case count only as far as the locale and the flags say. Results of lstrcmpiA in the table go
// through sign, since only their sign is of interest, while CompareStringA is checked against its
// own CSTR values. The rest deals with limits: null texts, invalid flags, invalid UTF-8 and
// buffers that are too small.
int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(LstrcmpiA, IsACaseInsensitiveWordSortOfTheUserLocale) {
  struct Case {
    const char *a, *b;
    int order;
  } cases[] = {
      {"readme.txt", "Zoo.txt", -1}, {"ABC", "abc", 0},   {"a", "B", -1},       {"b", "A", 1},
      {"file10", "file9", -1},       {"", "a", -1},       {"\xC3\xA9t\xC3\xA9", "ETE", 1},  // accents still count
      {"\xC3\xA9t\xC3\xA9", "f", -1},  // é sorts with e, not after z
      {"Zebra", "\xC3\x84pfel", 1},
  };
  for (const Case &c : cases) EXPECT_EQ(sign(lstrcmpiA(c.a, c.b)), c.order) << c.a << " vs " << c.b;
}

TEST(LstrcmpiA, HyphensAndApostrophesKeepWordsTogether) {
  EXPECT_GT(lstrcmpiA("co-op", "coo"), 0);  // beside "coop", not before "coo"
  EXPECT_LT(lstrcmpiA("co-op", "cop"), 0);
  EXPECT_NE(lstrcmpiA("co-op", "coop"), 0);
  EXPECT_LT(lstrcmpiA("it's", "its_"), 0);
  EXPECT_LT(lstrcmpiA("a b", "aa"), 0);  // other symbols sort before letters
  // With SORT_STRINGSORT the hyphen is a symbol like any other and sorts before letters, which
  // reverses the result of the first line of this test.
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, SORT_STRINGSORT, "co-op", -1, "coo", -1), CSTR_LESS_THAN);
}

TEST(LstrcmpA, SortsByWordButKeepsCase) {
  EXPECT_LT(lstrcmpA("a", "A"), 0);  // lower case first
  EXPECT_LT(lstrcmpA("A", "b"), 0);  // not a byte comparison
  EXPECT_EQ(lstrcmpA("same", "same"), 0);
  // A null text sorts before any other, and two null texts are equal; neither is an error, unlike
  // in CompareStringA.
  EXPECT_LT(lstrcmpA(nullptr, "x"), 0);
  EXPECT_GT(lstrcmpiA("x", nullptr), 0);
  EXPECT_EQ(lstrcmpiA(nullptr, nullptr), 0);
}

TEST(LstrcmpiA, OrdersInvalidUtf8WithoutFailing) {
  EXPECT_NE(lstrcmpiA("a\xFF", "b"), 1);
  // A lone 0xFF is not valid UTF-8, yet it must still be equal to itself.
  EXPECT_EQ(lstrcmpiA("\xFF", "\xFF"), 0);
}

TEST(CompareStringA, FollowsTheLanguageOfTheLcid) {
  const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
  const LCID swedish = MAKELCID(MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH), SORT_DEFAULT);
  // ä sorts with a in German and after z in Swedish.
  EXPECT_EQ(CompareStringA(german, 0, "\xC3\xA4", -1, "z", -1), CSTR_LESS_THAN);
  EXPECT_EQ(CompareStringA(swedish, 0, "\xC3\xA4", -1, "z", -1), CSTR_GREATER_THAN);
}

TEST(CompareStringA, FlagsAndCounts) {
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "Hello", -1, "hELLO", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "Hello", -1, "hello", -1), CSTR_GREATER_THAN);
  // Both flags are needed here: one removes the accents, the other the difference between "t" and
  // "T".
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE | NORM_IGNORECASE, "\xC3\xA9t\xC3\xA9", -1, "ETE", -1),
            CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORESYMBOLS, "a-b", -1, "ab", -1), CSTR_EQUAL);
  // The counts limit the comparison to "abc" on both sides, so the differing rest is never looked
  // at.
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abcdef", 3, "abcxyz", 3), CSTR_EQUAL);
  SetLastError(0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0x10000000, "a", -1, "b", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  // The error is not cleared in between, but the code expected here differs from the one left by
  // the call above, so it must come from this call.
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, nullptr, -1, "b", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(LstrcpynA, CopiesAtMostTheBufferAndTerminates) {
  char buffer[8];
  memset(buffer, 'x', sizeof buffer);
  // The size of 5 includes the zero, so four characters are copied and the zero lands in
  // buffer[4]. The 'x' in buffer[5] shows that nothing was written beyond.
  EXPECT_EQ(lstrcpynA(buffer, "abcdefghij", 5), buffer);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(buffer[5], 'x');
  EXPECT_STREQ(lstrcpynA(buffer, "ab", 8), "ab");
  buffer[0] = 'q';
  // With a size of 0 there is no room even for the zero, so the buffer must stay untouched.
  lstrcpynA(buffer, "zz", 0);
  EXPECT_EQ(buffer[0], 'q');
  EXPECT_EQ(lstrcpynA(nullptr, "a", 4), nullptr);
}

TEST(LstrFamily, CopyConcatenateMeasure) {
  char buffer[16];
  // The calls can be nested because lstrcpyA returns its destination.
  EXPECT_STREQ(lstrcatA(lstrcpyA(buffer, "C:"), "\\"), "C:\\");
  EXPECT_EQ(lstrlenA(buffer), 3);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrcpyA(nullptr, "a"), nullptr);
}

}  // namespace
