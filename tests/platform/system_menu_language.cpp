// The system menu speaks the user's UI language: a top-level window's (opened by Alt+Space)
// and an MDI child's (Alt+-), whose Close and Next name the MDI keys, on the headless screen
// against the move/size demo under the locale of each case.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"
#include "support/scratch_folder.h"

namespace {

// The menu line of the popup menu window in a window-tree dump.
std::string menuLine(const std::string &dump) {
  size_t popup = dump.find("#32768 ");
  if (popup == std::string::npos) return "no menu in\n" + dump;
  size_t from = dump.find("menu: ", popup);
  if (from == std::string::npos) return "no items in\n" + dump;
  return dump.substr(from, dump.find('\n', from) - from);
}

TEST(SystemMenuLanguage, TheItemsAndTheirKeysAreInTheUserInterfaceLanguage) {
  struct Case {
    const char *locale;
    const char *frame, *child;
  } cases[] = {
      {"C.UTF-8", R"~(menu: "&Restore" "&Move" "&Size" "Mi&nimize" "Ma&ximize" "&Close\tAlt+F4")~",
       R"~(menu: "&Restore" "&Move" "&Size" "Mi&nimize" "Ma&ximize" "&Close\tCtrl+F4" "Nex&t\tCtrl+F6")~"},
      {"de_DE.UTF-8",
       R"~(menu: "&Wiederherstellen" "&Verschieben" "&Größe ändern" "Mi&nimieren" "Ma&ximieren" "&Schließen\tAlt+F4")~",
       R"~(menu: "&Wiederherstellen" "&Verschieben" "&Größe ändern" "Mi&nimieren" "Ma&ximieren" "&Schließen\tStrg+F4" "&Nächstes\tStrg+F6")~"},
      // Brazil has a row of its own; Portugal takes the language's.
      {"pt_BR.UTF-8", R"~(menu: "&Restaurar" "&Mover" "&Tamanho" "Mi&nimizar" "Ma&ximizar" "&Fechar\tAlt+F4")~",
       R"~("&Fechar\tCtrl+F4" "&Próxima\tCtrl+F6")~"},
      {"pt_PT.UTF-8", R"~(menu: "&Restaurar" "&Mover" "&Tamanho" "Mi&nimizar" "Ma&ximizar" "&Fechar\tAlt+F4")~",
       R"~("&Fechar\tCtrl+F4" "&Seguinte\tCtrl+F6")~"},
      {"zh_CN.UTF-8", R"~(menu: "还原(&R)" "移动(&M)" "大小(&S)" "最小化(&N)" "最大化(&X)" "关闭(&C)\tAlt+F4")~",
       R"~("关闭(&C)\tCtrl+F4" "下一个(&T)\tCtrl+F6")~"},
      // A language without a row of its own gets English.
      {"ja_JP.UTF-8", R"~(menu: "&Restore" "&Move" "&Size" "Mi&nimize" "Ma&ximize" "&Close\tAlt+F4")~",
       R"~("&Close\tCtrl+F4" "Nex&t\tCtrl+F6")~"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.locale);
    testing_support::ScratchFolder scratch;
    scratch.makeFile("script", "key alt+SPACE\ndump " + (scratch / "frame") + "\nkey ESCAPE\nkey alt+SUBTRACT\ndump " +
                                   (scratch / "child") + "\nkey ESCAPE\n");
    testing_support::ProgramRun run;
    run.program = "tests/move_size_demo";
    run.script = scratch / "script";
    run.arguments = {scratch / "log"};
    run.environment = {std::string("LC_ALL=") + c.locale};
    ASSERT_EQ(testing_support::runOnHeadlessScreen(run), 0);
    EXPECT_EQ(menuLine(testing_support::readFile(scratch / "frame")), c.frame);
    EXPECT_NE(menuLine(testing_support::readFile(scratch / "child")).find(c.child), std::string::npos)
        << menuLine(testing_support::readFile(scratch / "child"));
  }
}

}  // namespace
