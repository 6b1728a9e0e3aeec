// HKEY_CLASSES_ROOT knows the extensions of the shared MIME database (globs2 files).
#include <windows.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

// Before main: the glob table is read once, at the first query. The folders live as long as
// the process and go with it.
const bool mimeDatabaseMade = [] {
  // A plain local would end with the lambda, long before the first query; static storage keeps the
  // folder object for the tests.
  static testing_support::ScratchFolder scratch;
  scratch.makeFolder("home");
  scratch.makeFolder("home/mime");
  scratch.makeFolder("system");
  scratch.makeFolder("system/mime");
  // Besides plain globs, the lines hold a comment, a star inside an extension, a bare file name, a
  // line without fields and a mixed-case glob with a flag. The cases below show what becomes of
  // them.
  scratch.makeFile("home/mime/globs2",
                   "# comment\n50:text/x-own:*.own\n50:text/x-shadow:*.both\n50:text/x-star:*.a*b\n"
                   "50:text/x-exact:Makefile\nbroken line\n60:text/x-case:*.CaSe:cs\n");
  // The glob *.both stands in the home file too, with another type, so the order of the
  // directories shows in the answer.
  scratch.makeFile("system/mime/globs2", "50:text/x-system:*.sys2\n50:text/x-lower:*.both\n");
  // The environment must be set before the first query, because a table already read would not see
  // these folders.
  setenv("XDG_DATA_HOME", (scratch / "home").c_str(), 1);
  setenv("XDG_DATA_DIRS", (scratch / "system").c_str(), 1);
  return true;
}();

// With neither buffer nor size the call only tells whether the key exists.
LSTATUS query(const char *subKey) { return RegQueryValueA(HKEY_CLASSES_ROOT, subKey, nullptr, nullptr); }

// Case is ignored in both directions: .OWN finds *.own, and .case finds *.CaSe in spite of its cs
// flag. Empty and null name the root itself, which exists.
TEST(RegQueryValueA, KnowsTheGlobsOfEveryMimeDirectory) {
  ASSERT_TRUE(mimeDatabaseMade);
  struct Case {
    const char *subKey;
    LSTATUS status;
  } cases[] = {
      {".own", ERROR_SUCCESS},         {".OWN", ERROR_SUCCESS},           {".sys2", ERROR_SUCCESS},
      {".case", ERROR_SUCCESS},        {".both", ERROR_SUCCESS},          {".nope", ERROR_FILE_NOT_FOUND},
      {".a*b", ERROR_FILE_NOT_FOUND},  {"Makefile", ERROR_FILE_NOT_FOUND}, {".", ERROR_FILE_NOT_FOUND},
      {"", ERROR_SUCCESS},             {nullptr, ERROR_SUCCESS},
  };
  for (const Case &c : cases) EXPECT_EQ(query(c.subKey), c.status) << (c.subKey ? c.subKey : "(null)");
}

// The size counts the terminating null: text/x-shadow has 13 characters, so 14 is reported,
// whether the value is copied, only measured or too long for the buffer.
TEST(RegQueryValueA, TheValueIsTheMimeTypeOfTheFirstDirectory) {
  char value[64];
  LONG size = sizeof value;
  ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".both", value, &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, "text/x-shadow");
  EXPECT_EQ(size, 14);
  size = 0;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".both", nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 14);
  // Four bytes cannot hold the value, and the size comes back as the 14 needed, so a caller can
  // retry.
  size = 4;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".both", value, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 14);
}

// A null subkey reads the value of the opened key itself. The second close is refused, and the
// failed open must overwrite the stale handle with null.
TEST(RegOpenKeyExA, OpensKnownKeysOnly) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".own", 0, KEY_READ, &key), ERROR_SUCCESS);
  char value[64];
  LONG size = sizeof value;
  EXPECT_EQ(RegQueryValueA(key, nullptr, value, &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, "text/x-own");
  EXPECT_EQ(RegQueryValueA(key, "sub", nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".nope", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
}

}  // namespace
