// The module's resources: the loader's language choice, raw resource data, string tables
// and accelerator tables, from the resources of fixtures/resources.rc.
#include <windows.h>

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The language id that the chosen copy of RCDATA resource `id` holds.
WORD chosenLanguage(WORD id, WORD language) {
  HRSRC found = FindResourceExA(nullptr, RT_RCDATA, MAKEINTRESOURCEA(id), language);
  if (!found) return 0xFFFF;
  const BYTE *bytes = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, found)));
  EXPECT_EQ(SizeofResource(nullptr, found), 2u);
  return static_cast<WORD>(bytes[0] | bytes[1] << 8);
}

std::string loadString(UINT id, int size = 256) {
  std::vector<char> buffer(size, 'x');
  int length = LoadStringA(nullptr, id, buffer.data(), size);
  EXPECT_EQ(length, static_cast<int>(strlen(buffer.data())));
  return buffer.data();
}

TEST(ResourceLanguage, FollowsTheLoadersFallbackOrder) {
  struct Case {
    WORD resource, asked, chosen;
  } cases[] = {
      {1, 0x0407, 0x0007},  // German (Germany) takes German neutral
      {1, 0x040E, 0x0409},  // Hungarian, absent: English (United States)
      {2, 0x0807, 0x0407},  // German (Switzerland) takes the default sub-language
      {2, 0x0409, 0x0409},  // exact
      {3, 0x0816, 0x0816},  // Portuguese (Portugal) exact, beside Brazil and neutral
      {3, 0x0416, 0x0416},
      {3, 0x0C16, 0x0016},  // another Portuguese: neutral first
      {4, 0x040C, 0x0407},  // neither French nor English: any
      {5, 0x040C, 0x0000},  // language-neutral before any other
  };
  for (const Case &c : cases)
    EXPECT_EQ(chosenLanguage(c.resource, c.asked), c.chosen) << "resource " << c.resource << " asked " << std::hex << c.asked;
}

TEST(ResourceLanguage, NeutralRequestMeansTheUserInterfaceLanguage) {
  // The tests run with LC_ALL=C.UTF-8, which reads as English (United States).
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
  EXPECT_EQ(chosenLanguage(1, 0), 0x0409);
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(2), RT_RCDATA);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*static_cast<const BYTE *>(LockResource(LoadResource(nullptr, found))), 0x09);
}

TEST(ResourceLookup, NamesTypesAndFailures) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  HRSRC named = FindResourceA(self, "named", RT_RCDATA);  // names compare without case
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(std::string(static_cast<const char *>(LockResource(LoadResource(self, named))), SizeofResource(self, named)),
            "named");
  EXPECT_NE(FindResourceA(self, "#7", "CUSTOM"), nullptr);
  EXPECT_EQ(FindResourceA(self, MAKEINTRESOURCEA(7), "custom"), FindResourceA(self, "#7", "CUSTOM"));

  SetLastError(0);
  EXPECT_EQ(FindResourceA(self, MAKEINTRESOURCEA(99), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceA(self, MAKEINTRESOURCEA(1), "NOSUCHTYPE"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(0x1234), MAKEINTRESOURCEA(1), RT_RCDATA), nullptr);
  EXPECT_EQ(LoadResource(self, reinterpret_cast<HRSRC>(&self)), nullptr);
  EXPECT_EQ(SizeofResource(self, reinterpret_cast<HRSRC>(&self)), 0u);
}

// The caption of dialog template 100 in a language: it follows style, extended style,
// control count, position, size and the empty menu and class fields.
std::u16string dialogCaption(WORD language) {
  HRSRC found = FindResourceExA(nullptr, RT_DIALOG, MAKEINTRESOURCEA(100), language);
  if (!found) return u"(none)";
  const BYTE *bytes = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, found)));
  std::u16string caption;
  for (size_t at = 22; at + 1 < SizeofResource(nullptr, found); at += 2) {
    char16_t c = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
    if (!c) break;
    caption += c;
  }
  return caption;
}

TEST(ResourceLanguage, DialogTemplatesAndMenusPerLanguage) {
  EXPECT_EQ(dialogCaption(0x0407), u"Ausführen");
  EXPECT_EQ(dialogCaption(0x0C07), u"Ausführen");
  EXPECT_EQ(dialogCaption(0x040E), u"Execute");
  HRSRC english = FindResourceExA(nullptr, RT_MENU, MAKEINTRESOURCEA(100), 0x0409);
  HRSRC german = FindResourceExA(nullptr, RT_MENU, MAKEINTRESOURCEA(100), 0x0407);
  ASSERT_TRUE(english && german);
  EXPECT_NE(english, german);
  EXPECT_EQ(FindResourceExA(nullptr, RT_MENU, MAKEINTRESOURCEA(100), 0x0410), english);
}

TEST(StringTable, BlocksFallBackOneByOne) {
  EXPECT_EQ(loadString(1), "One");
  EXPECT_EQ(loadString(15), "Fifteen");
  EXPECT_EQ(loadString(16), "Sixteen");
  EXPECT_EQ(loadString(4), "");   // an empty slot of a present block
  EXPECT_EQ(loadString(99), "");  // no such block

  // German: the first block is German, the second falls back to English; the German block
  // has no string 15, so it stays empty rather than mixing languages within a block.
  HRSRC german = FindResourceExA(nullptr, RT_STRING, MAKEINTRESOURCEA(1), 0x0407);
  ASSERT_NE(german, nullptr);
  HRSRC second = FindResourceExA(nullptr, RT_STRING, MAKEINTRESOURCEA(2), 0x0407);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(german, FindResourceExA(nullptr, RT_STRING, MAKEINTRESOURCEA(1), 0x0409));
  EXPECT_EQ(second, FindResourceExA(nullptr, RT_STRING, MAKEINTRESOURCEA(2), 0x0409));
}

TEST(StringTable, TruncatesAtWholeCharacters) {
  EXPECT_EQ(loadString(3), "Greetings");
  EXPECT_EQ(loadString(1, 3), "On");  // the buffer holds the terminator too
  char buffer[4] = "abc";
  EXPECT_EQ(LoadStringA(nullptr, 1, buffer, 0), 0);
  EXPECT_STREQ(buffer, "abc");  // a buffer of no size is not written
  EXPECT_EQ(LoadStringA(nullptr, 1, nullptr, 10), 0);
}

TEST(Accelerators, LoadedTableHoldsTheResourceEntries) {
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(100)), table);
  ASSERT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 5);
  ACCEL entries[5];
  ASSERT_EQ(CopyAcceleratorTableA(table, entries, 5), 5);
  struct Expected {
    BYTE flags;
    WORD key, command;
  } expected[] = {
      {FVIRTKEY | FNOINVERT, VK_F5, 1704},
      {FVIRTKEY | FALT | FNOINVERT, VK_RETURN, 57656},
      {FVIRTKEY | FCONTROL | FSHIFT | FNOINVERT, 'S', 32772},
      {0, 'a', 300},
      {FALT, 'B', 301},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(entries[i].fVirt, expected[i].flags) << i;
    EXPECT_EQ(entries[i].key, expected[i].key) << i;
    EXPECT_EQ(entries[i].cmd, expected[i].command) << i;
  }
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(99)), nullptr);
}

TEST(Accelerators, CreatedTablesCopyAndDestroy) {
  ACCEL source[] = {{FVIRTKEY | FCONTROL, 'C', 7}, {FVIRTKEY, VK_F2, 8}};
  HACCEL table = CreateAcceleratorTableA(source, 2);
  ASSERT_NE(table, nullptr);
  ACCEL copy[1];
  EXPECT_EQ(CopyAcceleratorTableA(table, copy, 1), 1);
  EXPECT_EQ(copy[0].key, 'C');
  EXPECT_EQ(copy[0].cmd, 7);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
  EXPECT_EQ(CreateAcceleratorTableA(source, 0), nullptr);
}

// The user's language comes from LC_ALL, LC_MESSAGES or LANG; a program run in it gets each
// resource (for strings, each block of sixteen) in the best language there is.
std::string runInLanguage(const char *variable, const char *locale) {
  std::string program = VIRURIRAR_BINARY_DIR "/tests/resource_language";
  std::string setting = std::string(variable) + "=" + locale;
  char *argv[] = {program.data(), nullptr};
  char *envp[] = {setting.data(), const_cast<char *>("VIRURIRAR_SCREEN=headless"), nullptr};
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

TEST(ResourceLanguage, ProgramsGetTheUsersLanguageBlockByBlock) {
  EXPECT_EQ(runInLanguage("LC_ALL", "de_DE.UTF-8"),
            "ui 0407\nstring 1 Eins\nstring 3 Grüße, 日本 𝄞\nstring 16 Sixteen\nmenu &Datei\nrcdata 0409\n");
  EXPECT_EQ(runInLanguage("LC_MESSAGES", "hu_HU.UTF-8"),
            "ui 040e\nstring 1 One\nstring 3 Greetings\nstring 16 Sixteen\nmenu &File\nrcdata 0409\n");
  EXPECT_EQ(runInLanguage("LANG", "pt_PT.UTF-8"),
            "ui 0816\nstring 1 One\nstring 3 Greetings\nstring 16 Sixteen\nmenu &File\nrcdata 0816\n");
  EXPECT_EQ(runInLanguage("LANG", "pt_BR.UTF-8").substr(0, 8), "ui 0416\n");
}

}  // namespace
