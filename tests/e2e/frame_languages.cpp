// The frame in the user's language: each resource comes in the best language it exists in,
// so a Hungarian user gets a Hungarian menu and Run dialog with English texts otherwise, and a
// Czech user an empty free-space text, since the Czech strings stop short of it.
#include <gtest/gtest.h>

#include <regex>

#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

TEST(FrameLanguages, MenuRunDialogAndTextsFallBackResourceByResource) {
  struct Case {
    const char *locale;
    const char *firstPopup;
    std::vector<std::string> openRun;  // keys
    const char *runCaption;
    const char *sizeTitle;
    const char *freeSpace;  // pattern of the status text
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "&Datei", {"key alt+d", "key a"}, "Ausführen", "Größe", R"(.+ von .+ frei)"},
      {"hu_HU.UTF-8", "&Fájl", {"key alt+f", "key f"}, "Futtatás", "Size", R"(.+ of .+ free)"},
      {"cs_CZ.UTF-8", "&Soubor", {"key alt+s", "key u"}, "Spustit", "Velikost", ""},
      {"en_US.UTF-8", "&File", {"key alt+f", "key r"}, "Execute", "Size", R"(.+ of .+ free)"},
  };
  for (const Case &c : cases) {
    ProgramSession session({"c/work"});
    session.environment = {std::string("LC_ALL=") + c.locale};
    std::vector<std::string> script = {session.dumpCommand("start")};
    script.insert(script.end(), c.openRun.begin(), c.openRun.end());
    script.push_back(session.dumpCommand("run"));
    ASSERT_EQ(session.run("C:\\work", script), 0) << c.locale;

    WindowDump start = session.dump("start"), run = session.dump("run");
    const DumpedWindow *frame = start.find("QRV_Frame");
    ASSERT_NE(frame, nullptr) << c.locale;
    EXPECT_EQ(frame->text, "Corva File - [C:\\work]") << "the caption is the same in every language";
    std::vector<std::string> menu = start.details("QRV_Frame", 0, "menu:");
    ASSERT_EQ(menu.size(), 1u) << c.locale;
    EXPECT_EQ(menu[0].rfind(std::string("menu: \"\" \"") + c.firstPopup + "\"", 0), 0u) << c.locale << ": " << menu[0];

    std::vector<std::string> shell = start.details("ToolbarWindow32", 258, "button 0:");
    EXPECT_EQ(shell, std::vector<std::string>{R"(button 0: id=36865 "Shell")"}) << c.locale;
    std::vector<std::string> size = start.details("SysHeader32", 5, "item 2:");
    ASSERT_EQ(size.size(), 1u) << c.locale;
    EXPECT_EQ(size[0].rfind(std::string("item 2: \"") + c.sizeTitle + "\"", 0), 0u) << c.locale << ": " << size[0];

    std::vector<std::string> part = start.details("msctls_statusbar32", 256, "part 0:");
    ASSERT_EQ(part.size(), 1u) << c.locale;
    EXPECT_TRUE(std::regex_match(part[0], std::regex(std::string("part 0: \"") + c.freeSpace + "\"")))
        << c.locale << ": " << part[0];

    const DumpedWindow *dialog = run.find("#32770");
    ASSERT_NE(dialog, nullptr) << c.locale;
    EXPECT_EQ(dialog->text, c.runCaption) << c.locale;
  }
}

}  // namespace
