// Name patterns and file kinds; the registry is the shared MIME database of a temporary home.
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/scratch_folder.h"
#include "tree/file_kinds.h"

namespace {

// Before main: the platform reads the MIME database once.
testing_support::ScratchFolder mimeHome, mimeSystem;
// Runs after mimeHome and mimeSystem are constructed, since objects of one file are initialized in
// the order they are defined. Existing values of both variables are overwritten, so the user's own
// database cannot add kinds to the tests.
const bool mimeDatabaseMade = [] {
  mimeHome.makeFolder("mime");
  // Each line holds a weight, a type and a name pattern. Neither .xyz nor .tar has one, which is
  // why such names are expected to be Other.
  mimeHome.makeFile("mime/globs2", "50:application/gzip:*.gz\n50:text/plain:*.txt\n50:text/x-profile:*.profile\n");
  mimeSystem.makeFolder("mime");
  setenv("XDG_DATA_HOME", mimeHome.path().c_str(), 1);
  setenv("XDG_DATA_DIRS", mimeSystem.path().c_str(), 1);
  return true;
}();

TEST(MatchPattern, PatternTable) {
  struct Case {
    const char *pattern, *name;
    bool matches;
  } cases[] = {
      {"*", "anything", true},       {"*", "", true},
      {"*.*", "a.b", true},          {"*.*", "archive.tar.gz", true},  {"*.*", "README", false},
      {"*.txt", "README.TXT", true}, {"*.txt", "readme.txt", true},    {"*.TXT", "notes.txt.bak", false},
      {"a?c", "ABC", true},          {"a?c", "AC", false},             {"a?c", "ABCD", false},
      {"*?", "x", true},             {"*?", "", false},
      {"AB**", "AB", true},          {"AB**", "ABC", true},            {"AB*", "AB", true},
      {"*B*D", "ABCD", true},        {"*B*D", "BD", true},             {"*B*D", "ABC", false},
      {"", "", true},                {"", "a", false},
      {"*\xC3\xA9t\xC3\xA9*", "L'\xC3\x89T\xC3\x89 2024", true},  // non-ASCII letters without regard to case
      {"?.txt", "\xC3\xA9.txt", true},                          // "?" is one character, not one byte
      {"??", "\xE2\x82\xAC", false},
      {"*a*a*b", "aaaaaaaaab", true},  {"*a*a*b", "aaaaaaaaaa", false},
  };
  // The table lists the pattern first, the function takes the name first. For AB** and ABC the
  // first star takes the C, the second nothing.
  for (const Case &c : cases) EXPECT_EQ(matchPattern(c.name, c.pattern), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(MatchPattern, ManyStarsAgainstALongMismatchStayBounded) {
  std::string pattern;
  for (int i = 0; i < 60; ++i) pattern += "*A";
  pattern += "*B";
  std::string name(1000, 'A');
  EXPECT_FALSE(matchPattern(name.c_str(), pattern.c_str()));  // exponential work would never end here
  // Sixty of the thousand A's meet the pattern's letters, the stars take the other 940, and the
  // added B meets the last letter.
  EXPECT_TRUE(matchPattern((name + "B").c_str(), pattern.c_str()));
}

// No pattern here has a star, so a match needs equal lengths: the name of 2000 is cut to 1023 too,
// which 1022 letters do not match.
TEST(MatchPattern, LongTextsAreCutToTheirBuffers) {
  std::string name(2000, 'x'), pattern = std::string(1023, 'X') + "Y";
  EXPECT_TRUE(matchPattern(name.c_str(), std::string(1023, 'x').c_str()));
  EXPECT_TRUE(matchPattern(name.c_str(), pattern.c_str()));  // the "Y" is past the 1023 characters kept
  EXPECT_FALSE(matchPattern(name.c_str(), std::string(1022, 'x').c_str()));
}

// The last extension decides: a.exe.txt is a document, archive.gz.tar is not. A leading dot starts
// an extension too, so .profile is found by its own pattern.
TEST(FileKindOf, ProgramsDocumentsAndOthers) {
  ASSERT_TRUE(mimeDatabaseMade);
  struct Case {
    const char *name;
    FileKind kind;
  } cases[] = {
      {"RUN.EXE", Program},     {"run.exe", Program},      {"Run.Exe", Program},       {"a.com", Program},
      {"a.bat", Program},       {"a.cmd", Program},        {"a.cmm", Program},         {"a.btm", Program},
      {"a.awk", Program},       {"notes.txt", Document},   {"NOTES.TXT", Document},    {"archive.tar.gz", Document},
      {".profile", Document},   {"a.exe.txt", Document},   {"archive.gz.tar", Other},  {"name.", Other},
      {"image.xyz", Other},     {"exe", Document},  // no extension: the query goes to the root key
  };
  for (const Case &c : cases) EXPECT_EQ(fileKindOf(c.name), c.kind) << c.name;
}

// The dot belongs to the argument and the whole extension counts, so .exex is not taken for .exe.
TEST(FileKindOf, ExtensionTests) {
  EXPECT_TRUE(isProgramExtension(".exe"));
  EXPECT_FALSE(isProgramExtension("."));
  EXPECT_FALSE(isProgramExtension(""));
  EXPECT_FALSE(isProgramExtension(".exex"));
  EXPECT_TRUE(isRegisteredExtension(".txt"));
  EXPECT_TRUE(isRegisteredExtension(""));  // the root key itself
  EXPECT_FALSE(isRegisteredExtension(".xyz"));
}

}  // namespace
