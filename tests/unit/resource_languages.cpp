// The languages of the program's resources: each menu, dialog and block of texts exists in
// exactly the languages of the table below, pictures and keys once without a language, and
// a user gets each resource in the best language there is for it.
#include <windows.h>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/program_resources.h"

namespace {

using namespace testing_support;

// Checks the compiled resources in two ways: by listing them against a fixed language table, and
// by running a separate probe program under different locale settings. languageTable is the one
// statement of what should exist; expectedLanguages reads a column of it, and languagesIn reads
// the matching set from the compiled resources. For the second half, probeIn captures the probe's
// output and expectedReport builds the text it should equal, so both must keep the same line
// format and order. The tests share one ProgramResources object, reached through resources().
const WORD English = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const WORD German = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
const WORD Czech = MAKELANGID(LANG_CZECH, SUBLANG_NEUTRAL);
const WORD Hungarian = MAKELANGID(LANG_HUNGARIAN, SUBLANG_NEUTRAL);

const ProgramResources &resources() {
  static const ProgramResources compiled(VIRURIRAR_PROGRAM_RES);
  return compiled;
}

// Which of the translated resources a language has.
struct LanguageRow {
  WORD language;
  // Each flag stands for a resource, or for a group that comes and goes together. freeSpace is
  // apart from texts because a language can have the string block and still lack that one string,
  // as Czech does.
  bool menu, run, destination, filterAndProperties, fontTexts, texts, freeSpace;
};

constexpr LanguageRow languageTable[] = {
    {0x0005, true, true, true, false, true, true, false},     // Czech
    {0x000A, true, true, true, true, true, true, false},      // Spanish
    {0x000C, true, true, true, true, true, true, true},       // French
    {0x000E, true, true, false, false, false, false, false},  // Hungarian
    {0x0010, true, true, true, false, true, false, false},    // Italian
    {0x0013, true, true, false, false, false, false, false},  // Dutch
    {0x0015, true, true, true, false, true, false, false},    // Polish
    {0x0016, false, true, true, false, true, true, false},    // Portuguese
    {0x0019, true, true, false, false, false, false, false},  // Russian
    {0x001D, true, true, true, false, true, true, false},     // Swedish
    {0x0024, true, true, false, false, false, false, false},  // Slovenian
    {0x0407, true, true, true, true, true, true, true},       // German (Germany)
    {0x0409, true, true, true, true, true, true, true},       // English (United States)
    {0x0416, true, false, false, false, false, false, false}, // Portuguese (Brazil)
    {0x0804, true, true, false, false, false, false, false},  // Chinese (PRC)
    {0x0816, true, false, false, false, false, false, false}, // Portuguese (Portugal)
};

// String blocks hold sixteen ids each: 1101 and 1103, 1200 to 1215, 1216 to 1231.
constexpr WORD FontTextsBlock = 1101 / 16 + 1, TextsBlock = 1200 / 16 + 1, MoreTextsBlock = 1216 / 16 + 1;

// Predefined types such as RT_MENU are small numbers cast to pointers, so casting back gives the
// number that a copy's type is compared with. It means nothing for a type named by a real string.
WORD typeOf(LPCSTR type) { return WORD(uintptr_t(type)); }

// The member pointer selects the column, so one loop serves all the flags:
// &LanguageRow::filterAndProperties yields 0x000A, 0x000C, 0x0407 and 0x0409.
std::set<WORD> expectedLanguages(bool LanguageRow::*has) {
  std::set<WORD> languages;
  for (const LanguageRow &row : languageTable)
    if (row.*has) languages.insert(row.language);
  return languages;
}

// The sizes are compared before the set is returned, as the set alone would silently merge a
// language listed twice.
std::set<WORD> languagesIn(LPCSTR type, WORD name) {
  std::vector<WORD> found = resources().languagesOf(type, name);
  EXPECT_EQ(std::set<WORD>(found.begin(), found.end()).size(), found.size()) << "a copy given twice";
  return std::set<WORD>(found.begin(), found.end());
}

TEST(ProgramResourceLanguages, EachResourceExistsInExactlyItsLanguages) {
  ASSERT_FALSE(resources().copies().empty()) << "cannot read " << VIRURIRAR_PROGRAM_RES;
  struct Case {
    LPCSTR type;
    // For RT_STRING this is a block number, not a string id: 1200 / 16 + 1 gives 76, and 1216
    // gives 77.
    WORD name;
    bool LanguageRow::*has;
  } cases[] = {
      {RT_MENU, IDR_MAINMENU, &LanguageRow::menu},
      {RT_DIALOG, IDD_RUN, &LanguageRow::run},
      {RT_DIALOG, IDD_DESTINATION, &LanguageRow::destination},
      {RT_DIALOG, IDD_FILTER, &LanguageRow::filterAndProperties},
      {RT_DIALOG, IDD_PROPERTIES, &LanguageRow::filterAndProperties},
      {RT_STRING, FontTextsBlock, &LanguageRow::fontTexts},
      {RT_STRING, TextsBlock, &LanguageRow::texts},
      {RT_STRING, MoreTextsBlock, &LanguageRow::texts},
  };
  for (const Case &c : cases)
    EXPECT_EQ(languagesIn(c.type, c.name), expectedLanguages(c.has)) << "type " << typeOf(c.type) << " name " << c.name;
  // The block check above can't see a single missing string, so this asks for the text itself; an
  // absent string reads as empty.
  for (const LanguageRow &row : languageTable)
    EXPECT_EQ(!resources().stringIn(row.language, IDS_FREE_SPACE).empty(), row.freeSpace) << std::hex << row.language;
}

TEST(ProgramResourceLanguages, PicturesAndKeysExistOnceWithoutALanguage) {
  const std::set<WORD> neutral{MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)};
  EXPECT_EQ(languagesIn(RT_ACCELERATOR, IDR_ACCELERATORS), neutral);
  for (WORD bitmap : {IDB_TOOLBAR, IDB_DRIVES, IDB_GLYPHS}) EXPECT_EQ(languagesIn(RT_BITMAP, bitmap), neutral) << bitmap;
  EXPECT_EQ(languagesIn(RT_GROUP_ICON, IDI_CABINET), neutral);
  // Nothing else: the types above, the icon group's images, and no stray numbers.
  for (const ResourceCopy &copy : resources().copies()) {
    // Icon images get their numbers from the resource compiler, so they are matched by type and
    // language and not by name.
    bool known = (copy.type == typeOf(RT_ICON) && copy.language == 0) || copy.type == typeOf(RT_MENU) ||
                 copy.type == typeOf(RT_DIALOG) || copy.type == typeOf(RT_STRING) ||
                 copy.type == typeOf(RT_ACCELERATOR) || copy.type == typeOf(RT_BITMAP) ||
                 copy.type == typeOf(RT_GROUP_ICON);
    EXPECT_TRUE(known) << "type " << copy.type << " name " << copy.name << " language " << copy.language;
  }
}

TEST(ProgramResourceLanguages, NameAndCaptionAreTheSameInEveryLanguage) {
  for (WORD language : expectedLanguages(&LanguageRow::texts)) {
    EXPECT_EQ(resources().stringIn(language, IDS_PROGRAM_NAME), "Virurirar") << std::hex << language;
    EXPECT_EQ(resources().stringIn(language, IDS_FRAME_CAPTION), "Corva File") << std::hex << language;
  }
}

// The probe's report for a user whose environment sets `variable` to `locale`.
std::string probeIn(const char *variable, const char *locale) {
  std::string program = VIRURIRAR_BINARY_DIR "/tests/resource_probe";
  std::string setting = std::string(variable) + "=" + locale;
  char *argv[] = {program.data(), nullptr};
  // This is the child's whole environment, so the LANG or LC_ALL of whoever runs the tests can't
  // change the chosen language.
  char *envp[] = {setting.data(), const_cast<char *>("VIRURIRAR_SCREEN=headless"), nullptr};
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before the loop below, or read would never report
  // the end and the test would hang.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // Reading to the end comes before waitpid: a probe that filled the pipe would block while the
  // parent waited for it.
  for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  if (!failed) waitpid(pid, &status, 0);
  return failed ? "cannot start " + program : text;
}

// What the probe must print when each resource comes in the language given for it.
struct Choice {
  WORD menu, run, destination, filterAndProperties, fontTexts, texts, freeSpace;
};

// The order is fixed: the menu, four dialogs, then the strings by rising id. The texts come from
// the compiled resources, so no translation is written out here.
std::string expectedReport(const Choice &choice) {
  HMENU menu = resources().menuIn(choice.menu, IDR_MAINMENU);
  std::string report = "menu " + menuTitles(menu) + "\n";
  DestroyMenu(menu);
  const std::pair<int, WORD> dialogs[] = {{IDD_RUN, choice.run},
                                          {IDD_DESTINATION, choice.destination},
                                          {IDD_FILTER, choice.filterAndProperties},
                                          {IDD_PROPERTIES, choice.filterAndProperties}};
  for (auto [id, language] : dialogs)
    report += "dialog " + std::to_string(id) + " " + resources().dialogCaptionIn(language, WORD(id)) + "\n";
  for (UINT id : {1101u, 1103u, 1200u, 1201u, 1204u, 1205u, 1206u, 1207u, 1209u, 1210u, 1211u, 1212u, 1213u, 1214u,
                  1215u, 1216u, 1217u, 1218u, 1219u}) {
    // For example 1103 follows fontTexts, 1204 texts and 1219 freeSpace. A string the language
    // lacks leaves nothing after the blank.
    WORD language = id < 1200 ? choice.fontTexts : id == 1219 ? choice.freeSpace : choice.texts;
    report += "string " + std::to_string(id) + " " + resources().stringIn(language, id) + "\n";
  }
  return report;
}

TEST(ProgramResourceLanguages, UsersGetTheBestLanguageResourceByResource) {
  // German has everything; Hungarian only menu and Run dialog, the rest in English; Czech has
  // its texts, but its block without the free-space text leaves that one empty.
  struct Case {
    // The three rows each set a different variable, so LC_ALL, LANG and LC_MESSAGES are all shown
    // to steer the choice.
    const char *variable, *locale;
    Choice choice;
  } cases[] = {
      {"LC_ALL", "de_DE.UTF-8", {German, German, German, German, German, German, German}},
      {"LANG", "hu_HU.UTF-8", {Hungarian, Hungarian, English, English, English, English, English}},
      {"LC_MESSAGES", "cs_CZ.UTF-8", {Czech, Czech, Czech, English, Czech, Czech, Czech}},
  };
  for (const Case &c : cases) {
    std::string report = probeIn(c.variable, c.locale);
    EXPECT_EQ(report, expectedReport(c.choice)) << c.locale;
  }
  // Guards against both sides agreeing by accident: the reports for two languages must really
  // differ.
  EXPECT_NE(probeIn("LANG", "hu_HU.UTF-8"), probeIn("LANG", "de_DE.UTF-8"));
  // The blank right before the line end shows that the missing Czech text stays empty and isn't
  // filled in from English.
  EXPECT_NE(probeIn("LANG", "cs_CZ.UTF-8").find("string 1219 \n"), std::string::npos);
}

}  // namespace
