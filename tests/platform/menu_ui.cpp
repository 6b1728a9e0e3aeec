// Menus on the headless screen: the menu bar, popups, submenus, the system menu, context
// menus and accelerators, used by keyboard and mouse through scripts run against the
// menu demo program, which logs the menu messages it receives.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

class MenuDemo : public ::testing::Test {
 protected:
  // Runs the demo with the script; returns its log of menu messages.
  std::string run(const std::string &script) {
    std::ofstream(dir_ + "/script") << script;
    std::string program = VIRURIRAR_BINARY_DIR "/tests/menu_demo";
    std::string log = dir_ + "/log";
    std::vector<std::string> env = {"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCRIPT=" + dir_ + "/script",
                                    "LC_ALL=C.UTF-8", "HOME=" + dir_};
    std::vector<char *> envp, argv = {program.data(), log.data(), nullptr};
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return read(log);
  }
  std::string read(const std::string &path) const {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string dump(const std::string &name) const { return read(dir_ + "/" + name); }
  std::string dumpCommand(const std::string &name) const { return "dump " + dir_ + "/" + name + "\n"; }

  testing_support::ScratchFolder scratch_;
  const std::string &dir_ = scratch_.path();
};

// The demo's window is at 100,100; its menu bar's items start at 104,123 ("&File", then "&View").
constexpr const char *fileItem = "104 132";

TEST_F(MenuDemo, KeyboardOpensChoosesAndNotifies) {
  EXPECT_EQ(run("key alt+F\nkey DOWN\nkey RETURN\n"),
            "entermenuloop 0\ninitmenu 2\ninitmenupopup 0 0\nmenuselect end\nexitmenuloop 0\ncommand 115 0\n");
  // Alt (VK_MENU) alone selects the bar; Right moves along it, Down opens the popup, the first
  // item is selected; a submenu opens with Right; Escape closes one level at a time.
  std::string log = run("key MENU\nkey RIGHT\nkey DOWN\nkey DOWN\nkey DOWN\nkey RIGHT\n" + dumpCommand("open") +
                        "key ESCAPE\n" + dumpCommand("one") + "key ESCAPE\n" + dumpCommand("bar") + "key ESCAPE\n" +
                        "key alt+V\nkey DOWN\nkey DOWN\nkey RIGHT\nkey DOWN\nkey RETURN\n");
  EXPECT_NE(dump("open").find("menu: \"By &Name\" \"By &Size\""), std::string::npos) << dump("open");
  EXPECT_NE(dump("open").find("menu: [x] \"&All Details\" \"&Greyed\" \"&Sort\""), std::string::npos);
  EXPECT_NE(dump("one").find("#32768"), std::string::npos);
  EXPECT_EQ(dump("one").find("By &Name"), std::string::npos);
  EXPECT_EQ(dump("bar").find("#32768"), std::string::npos);
  EXPECT_NE(dump("bar").find("  menu: \"&File\" \"&View\""), std::string::npos) << dump("bar");
  EXPECT_NE(log.find("initmenupopup 2 0\n"), std::string::npos);  // the submenu, third of its popup
  EXPECT_NE(log.find("menuselect 403 1 0\n"), std::string::npos);
  EXPECT_EQ(log.substr(log.rfind("exitmenuloop")), "exitmenuloop 0\ncommand 406 0\n");
  EXPECT_EQ(log.find("command 404"), std::string::npos);
  // F10 selects the bar as Alt does.
  EXPECT_NE(run("key F10\nkey DOWN\nkey RETURN\n").find("command 101 0"), std::string::npos);
}

TEST_F(MenuDemo, MnemonicsOwnerDrawnItemsAndMenuChar) {
  std::string log = run("key alt+V\nkey s\nkey s\n");  // into Sort, then By Size
  EXPECT_NE(log.find("measureitem 0 20816\n"), std::string::npos);  // wParam 0, the item data
  EXPECT_NE(log.find("drawitem 0 0\n"), std::string::npos);
  EXPECT_NE(log.find("command 406 0"), std::string::npos) << log;
  // No item has the letter: the owner is asked, and its MNC_CLOSE ends the menu.
  EXPECT_EQ(run("key alt+F\nkey q\nkey RETURN\n"),
            "entermenuloop 0\ninitmenu 2\ninitmenupopup 0 0\nmenuchar 113\nmenuselect end\nexitmenuloop 0\n");
}

TEST_F(MenuDemo, MouseOnBarPopupsAndSubmenus) {
  std::string log = run(std::string("click ") + fileItem + "\n" + dumpCommand("file") + "click 130 183\n");
  EXPECT_NE(dump("file").find("#32768 id=0 \"\" 104,142,"), std::string::npos) << dump("file");
  EXPECT_EQ(log, "entermenuloop 0\ninitmenu 2\ninitmenupopup 0 0\nmenuselect end\nexitmenuloop 0\ncommand 115 0\n");
  // Hovering opens a submenu; a greyed item does nothing; a click outside closes the menu.
  log = run("click 150 132\nclick 160 173\nmove 160 192\n" + dumpCommand("sort") + "click 260 211\n" +
            "click 150 132\nclick 600 600\n" + dumpCommand("closed"));
  EXPECT_NE(dump("sort").find("By &Size"), std::string::npos) << dump("sort");
  EXPECT_NE(log.find("command 406 0"), std::string::npos) << log;
  EXPECT_EQ(log.find("command 403"), std::string::npos);
  EXPECT_NE(log.find("menuselect 403 1 1\n"), std::string::npos);  // greyed, selected by the mouse
  EXPECT_EQ(dump("closed").find("#32768"), std::string::npos);
}

// A command item on the bar runs its command at once, by its mnemonic with Alt, by its
// letter in the bar's keyboard mode, and by a click.
TEST_F(MenuDemo, CommandItemsOnTheBarRunAtOnce) {
  std::string added = run("key F11\n");
  unsigned x = 0, y = 0;
  ASSERT_EQ(std::sscanf(added.c_str(), "baritem %u %u", &x, &y), 2) << added;
  const std::string click = "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  for (const std::string &script : {std::string("key alt+G\n"), std::string("key F10\nkey g\n"), click}) {
    std::string log = run("key F11\n" + script + dumpCommand("after"));
    EXPECT_NE(log.find("exitmenuloop 0\ncommand 520 0\n"), std::string::npos) << script << log;
    EXPECT_EQ(dump("after").find("#32768"), std::string::npos) << script;
  }
}

TEST_F(MenuDemo, ContextMenusOpenInwardAtScreenEdges) {
  // The window is maximised first, so that its client area reaches the screen's corner.
  std::string log = run("rclick 300 300\n" + dumpCommand("here") + "rclick 310 330\n" + "dblclick 300 110\n" +
                        "rclick 1020 760\n" + dumpCommand("edge") + "key ESCAPE\n");
  EXPECT_NE(dump("here").find("#32768 id=0 \"\" 300,300,"), std::string::npos) << dump("here");
  EXPECT_NE(dump("here").find("menu: \"&First\" \"&Second\" [x] \"&Third\""), std::string::npos);
  EXPECT_NE(log.find("entermenuloop 1\ninitmenu 3\ninitmenupopup 0 0\nmenuselect end\nexitmenuloop 1\ncontext 2\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("context 0\n"), std::string::npos);  // Escape
  std::string edge = dump("edge");
  size_t at = edge.find("#32768 id=0 \"\" ");
  ASSERT_NE(at, std::string::npos) << edge;
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(sscanf(edge.c_str() + at + 15, "%d,%d,%d,%d", &left, &top, &right, &bottom), 4);
  EXPECT_EQ(right, 1020);  // flipped to the left of the point
  EXPECT_EQ(bottom, 760);  // and above it

  // TrackPopupMenuEx keeps the popup off TPMPARAMS.rcExclude (150,150 to 300,300).
  log = run("key F9\n" + dumpCommand("excluded") + "key DOWN\nkey RETURN\n");
  EXPECT_NE(dump("excluded").find("#32768 id=0 \"\" 300,200,"), std::string::npos) << dump("excluded");
  EXPECT_NE(log.find("excluded 1\n"), std::string::npos) << log;
}

// A key that an open menu does not use stays in the menu; once it closes, the window gets it.
TEST_F(MenuDemo, KeysWhileAMenuIsOpenStayInTheMenu) {
  EXPECT_EQ(run("rclick 300 300\nkey DELETE\nkey ESCAPE\nkey DELETE\n"),
            "entermenuloop 1\ninitmenu 3\ninitmenupopup 0 0\nmenuselect end\nexitmenuloop 1\ncontext 0\nkeydown 46\n");
}

TEST_F(MenuDemo, SystemMenuByAltSpace) {
  std::string log = run("key alt+SPACE\n" + dumpCommand("system") + "key c\n" + dumpCommand("gone"));
  EXPECT_NE(dump("system").find("menu: \"&Restore\" \"&Move\" \"&Size\" \"Mi&nimize\" \"Ma&ximize\" \"&Close\\tAlt+F4\""),
            std::string::npos)
      << dump("system");
  EXPECT_NE(log.find("initmenupopup 0 1\n"), std::string::npos);  // HIWORD: the system menu
  EXPECT_EQ(dump("gone").find("MenuDemo"), std::string::npos);      // Close closed the window
  // The caption icon opens it too, below the caption.
  run("click 112 111\n" + dumpCommand("icon") + "key ESCAPE\n");
  EXPECT_NE(dump("icon").find("#32768 id=0 \"\" 104,123,"), std::string::npos) << dump("icon");
}

TEST_F(MenuDemo, AcceleratorsSendCommands) {
  std::string log = run("key F5\nkey ctrl+S\nkey ctrl+shift+S\nkey alt+RETURN\ntype a\nkey F6\nkey alt+x\n");
  // F6 stands for the greyed item 403 and is swallowed; Ctrl+S alone matches no entry. The
  // entries that are menu items have the menu initialised as if it opened, so the program
  // can check and grey its items first; the others go straight to WM_COMMAND.
  EXPECT_EQ(log, "command 1704 1\ncommand 32772 1\ncommand 57656 1\ncommand 300 1\ninitmenu 2\ninitmenupopup 1 0\n"
                 "initmenu 2\ninitmenupopup 0 0\ncommand 115 1\n");
  // Every popup on the way to an item in a submenu opens; an item of the system menu
  // (Ctrl+M: SC_MAXIMIZE) has the system menu initialised and becomes WM_SYSCOMMAND.
  log = run("key ctrl+N\nkey ctrl+M\n" + dumpCommand("maximized"));
  EXPECT_EQ(log, "initmenu 2\ninitmenupopup 1 0\ninitmenupopup 2 0\ncommand 404 1\ninitmenu 7\ninitmenupopup 0 1\n");
  EXPECT_NE(dump("maximized").find("[maximized]"), std::string::npos) << dump("maximized");
}

// A minimised window's menu items are out of reach of their keys, commands that are no item
// still come; with the mouse captured the menu is not initialised, but its items still work.
TEST_F(MenuDemo, AcceleratorsOfAMinimisedWindowOrUnderCapture) {
  struct Case {
    const char *state, *keys, *log;
  } cases[] = {
      {"key F3\n", "key alt+x\nkey F5\n", "command 1704 1\n"},
      {"key F12\n", "key alt+x\nkey F6\nkey F5\n", "command 115 1\ncommand 1704 1\n"},
  };
  for (const Case &c : cases) EXPECT_EQ(run(std::string(c.state) + c.keys), c.log) << c.state << c.keys;
}

}  // namespace
