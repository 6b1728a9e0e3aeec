// The user's locale comes from LC_ALL, then the category's variable, then LANG.
#include <windows.h>
#include <stdlib.h>

#include <gtest/gtest.h>

namespace {

// Before main: the platform reads the environment once, at its first locale call.
const bool environmentSet = [] {
  unsetenv("LC_ALL");
  setenv("LC_COLLATE", "sv_SE.UTF-8", 1);
  setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
  unsetenv("LC_NUMERIC");
  unsetenv("LC_TIME");
  setenv("LANG", "de_DE.UTF-8@euro", 1);
  return true;
}();

TEST(UserLocale, EachCategoryFollowsItsVariable) {
  ASSERT_TRUE(environmentSet);
  EXPECT_GT(lstrcmpiA("\xC3\xA4", "z"), 0);  // Swedish: ä after z
  EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);  // numbers from LANG
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0416);
  char out[32];
  ASSERT_GT(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1000", nullptr, out, sizeof out), 0);
  EXPECT_STREQ(out, "1.000,00");
}

}  // namespace
