// LCMapStringA: sort keys that order texts as CompareStringA does, and case mapping.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks that the sort keys made by LCMapStringA, compared byte by byte, put texts in the same
// order as CompareStringA does. sortKey first calls with no buffer to learn the size, then fills a
// string of exactly that size, and expects the only zero byte to be the last one, since strcmp
// would stop at an earlier one. The first test builds keys under several locales and flags and
// compares them pair by pair. The others cover sizes, refused arguments and case mapping, where
// the returned count includes the terminating zero only if the text was passed with a count of -1.
std::string sortKey(LCID lcid, DWORD flags, const char *text) {
  int size = LCMapStringA(lcid, LCMAP_SORTKEY | flags, text, -1, nullptr, 0);
  std::string key(size_t(size > 0 ? size : 0), 'x');
  EXPECT_EQ(LCMapStringA(lcid, LCMAP_SORTKEY | flags, text, -1, key.data(), size), size) << text;
  EXPECT_EQ(key.find('\0'), key.size() - 1) << "one terminating zero: " << text;
  return key;
}

// strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 before it is
// compared with another result.
int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(LCMapStringA, SortKeysOrderTextsAsCompareStringDoes) {
  const char *texts[] = {"readme.txt", "Zoo.txt", "ABC", "abc", "a", "B", "file10", "file9", "",
                         "\xC3\xA9t\xC3\xA9", "ETE", "ete", "f", "\xC3\x84pfel", "Zebra", "co-op", "coop", "co'op",
                         "coo", "cop", "it's", "its_", "a b", "aa", "a-b", "ab", "-", "--x", "x-", "_x", "~x",
                         "a\xFF", "\xFF", "Stra\xC3\x9F" "e", "STRASSE", "\xC3\xA4", "z", "Report_17_3.DAT"};
  const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
  const LCID swedish = MAKELCID(MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH), SORT_DEFAULT);
  const struct {
    LCID lcid;
    DWORD flags;
  } rules[] = {{LOCALE_USER_DEFAULT, 0},
               {LOCALE_USER_DEFAULT, NORM_IGNORECASE},
               {LOCALE_USER_DEFAULT, SORT_STRINGSORT},
               {LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_STRINGSORT},
               {LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNORENONSPACE},
               {LOCALE_USER_DEFAULT, NORM_IGNORESYMBOLS},
               {german, NORM_IGNORECASE},
               {swedish, 0}};
  for (const auto &rule : rules) {
    std::vector<std::string> keys;
    for (const char *text : texts) keys.push_back(sortKey(rule.lcid, rule.flags, text));
    // Each pair is tried in both orders, and each text against itself. CompareStringA returns 1, 2
    // or 3, so subtracting CSTR_EQUAL (2) gives -1, 0 or 1; a failed call returns 0, which becomes
    // -2 and matches no sign.
    for (size_t i = 0; i < std::size(texts); ++i)
      for (size_t j = 0; j < std::size(texts); ++j)
        EXPECT_EQ(sign(strcmp(keys[i].c_str(), keys[j].c_str())),
                  CompareStringA(rule.lcid, rule.flags, texts[i], -1, texts[j], -1) - CSTR_EQUAL)
            << texts[i] << " vs " << texts[j] << " flags " << std::hex << rule.flags << " lcid " << rule.lcid;
  }
  // The user's case-insensitive word sort is lstrcmpiA's.
  EXPECT_LT(strcmp(sortKey(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "co-op").c_str(),
                   sortKey(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "cop").c_str()), 0);
  // The whole keys are compared here, not just their order: with case ignored, no byte may tell
  // the two spellings apart.
  EXPECT_EQ(sortKey(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "Hello"), sortKey(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "hELLO"));
}

TEST(LCMapStringA, SizesCountsAndFailures) {
  int size = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, "abc", -1, nullptr, 0);
  ASSERT_GT(size, 1);
  // The four spare bytes hold 'x', so that a write beyond the reported size would show.
  std::vector<char> key(size_t(size) + 4, 'x');
  SetLastError(0);
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, "abc", -1, key.data(), size - 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Three characters of "abcdef" must need the same size as "abc" passed with -1, although a
  // counted text has no zero of its own.
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, "abcdef", 3, key.data(), int(key.size())), size);
  EXPECT_EQ(key[size_t(size)], 'x');  // nothing written past the key

  struct Failure {
    DWORD flags;
    const char *text;
    int count, destination;
    DWORD error;
  } failures[] = {
      {LCMAP_SORTKEY | LCMAP_UPPERCASE, "a", -1, 16, ERROR_INVALID_FLAGS},
      {LCMAP_LOWERCASE | LCMAP_UPPERCASE, "a", -1, 16, ERROR_INVALID_FLAGS},
      {0, "a", -1, 16, ERROR_INVALID_FLAGS},
      {LCMAP_SORTKEY, nullptr, -1, 16, ERROR_INVALID_PARAMETER},
      {LCMAP_SORTKEY, "a", 0, 16, ERROR_INVALID_PARAMETER},
      {LCMAP_SORTKEY, "a", -2, 16, ERROR_INVALID_PARAMETER},
      {LCMAP_SORTKEY, "a", -1, -1, ERROR_INVALID_PARAMETER},
  };
  for (const Failure &f : failures) {
    // The error is cleared for each row, so that a code left by the row before cannot pass for
    // this one's.
    SetLastError(0);
    char out[16];
    EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, f.flags, f.text, f.count, out, f.destination), 0) << std::hex << f.flags;
    EXPECT_EQ(GetLastError(), f.error) << std::hex << f.flags;
  }
}

TEST(LCMapStringA, MapsCaseByTheLocale) {
  char out[32];
  // The sharp s takes two bytes and becomes "SS", so the result is 7 + 1 + 5 bytes and the zero,
  // 14 in all. The literal is split before "e" because that letter would otherwise be read as part
  // of the hex escape.
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, "Stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9", -1, out, sizeof out), 14);
  EXPECT_STREQ(out, "STRASSE \xC3\x89T\xC3\x89");
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, "\xC3\x84" "BC", -1, out, sizeof out), 5);
  EXPECT_STREQ(out, "\xC3\xA4" "bc");
  memset(out, 'x', sizeof out);
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING, "ABCDEF", 3, out, sizeof out), 3);
  EXPECT_EQ(std::string(out, 4), "abcx");  // a counted text gets no terminator
  // With no buffer the call only measures, as it does for sort keys: three letters and the zero.
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, "abc", -1, nullptr, 0), 4);
}

}  // namespace
