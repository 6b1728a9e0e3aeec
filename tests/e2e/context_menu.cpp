// The shell's context menu and the properties dialog on the real program: a right click
// selects the row and shows the menu of its entry, Open With fills when it opens, a command
// that ran rebuilds the window, Escape runs nothing, the keyboard asks for the menu of the
// selected row, and the properties of a program show its version information.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/headless_run.h"
#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

// Opens shell menus and property dialogs by right click and by key, and compares the dumped
// popups, dialogs and list state, and the files on disk, with what each command should leave.
// SetUp() prepares two files and a single text application, then makes a first run just to learn
// where the content pane lies; at() turns row numbers into points from that rectangle. Each test
// scripts a further run with named dumps and reads them once it has ended. The text here is the
// full menu of a file, so adding, renaming or moving a menu item means changing it.
const char *const kShellMenu =
    "menu: \"&Open\" \"Open &With\" \"Move to &Trash\" \"&Delete\" \"Rena&me...\" \"Copy &Path\" \"P&roperties\"";

// The rows of the content pane in C:\work: ".", "..", then the two files.
enum { NoteRow = 2, SampleRow = 3 };
// Has to equal the height of a row in the program: the click points and the expected place of the
// keyboard's menu are multiples of it.
const int kRowHeight = 16;

// googletest makes a new fixture object and calls SetUp() for each test, so the files are written
// and the layout is measured again every time, and a rename in one test does not matter to the
// next.
class ContextMenu : public testing::Test {
 protected:
  void SetUp() override {
    session.scratch.makeFile("c/work/note.txt", "a note");
    // Read from the build tree, so the fixture program must have been built before these tests
    // run.
    std::string sample = std::string(VIRURIRAR_BINARY_DIR) + "/pe-fixtures/one_translation-i686.exe";
    std::string bytes = testing_support::readFile(sample);
    // Kept for the properties test, which can then expect the real size instead of a fixed number.
    sampleSize = bytes.size();
    session.scratch.makeFile("c/work/sample.exe", bytes);
    // One application for text, and the system's MIME database without its applications.
    session.scratch.makeFolder("bin");
    session.scratch.makeFile("bin/notepad", "#!/bin/sh\necho \"$1\" > \"$0.ran\"\n", 0755);
    session.scratch.makeFolder("c/home/.local");
    session.scratch.makeFolder("c/home/.local/share");
    session.scratch.makeFolder("c/home/.local/share/applications");
    // The text/plain entry is what offers Notepad for note.txt, and %f becomes the path of the
    // file, the script's $1.
    session.scratch.makeFile("c/home/.local/share/applications/notepad.desktop",
                             "[Desktop Entry]\nType=Application\nName=Notepad\nExec=" + (session.scratch / "bin") +
                                 "/notepad %f\nMimeType=text/plain;\n");
    session.scratch.makeFolder("system");
    symlink("/usr/share/mime", (session.scratch / "system/mime").c_str());
    // With the system's data folders replaced by one that holds only the MIME database, installed
    // applications do not turn up in Open With, and the submenu is the same on every machine.
    session.environment = {"XDG_DATA_DIRS=" + (session.scratch / "system"), "LC_ALL=C.UTF-8"};
    // Where the content pane's rows are.
    ASSERT_EQ(session.run("C:\\work", {session.dumpCommand("layout")}), 0);
    WindowDump layout = session.dump("layout");
    const DumpedWindow *list = layout.find("ListBox", 6);
    // A failed assertion in SetUp() makes googletest skip the test body, so no test clicks with an
    // empty listRect.
    ASSERT_NE(list, nullptr);
    listRect = list->rect;
  }

  // A script position on a row of the content pane.
  std::string at(int row) const {
    // The middle of the row, 60 pixels in from the left edge: row 3 gives top + 48 + 8 = top + 56.
    return std::to_string(listRect.left + 60) + " " + std::to_string(listRect.top + kRowHeight * row + kRowHeight / 2);
  }

  // The first matching detail line, or an empty string, so that a missing list fails a comparison
  // instead of reading past the end of a vector.
  std::string contentDetail(const WindowDump &dump, const std::string &prefix) const {
    std::vector<std::string> lines = dump.details("ListBox", 6, prefix);
    return lines.empty() ? "" : lines.front();
  }

  ProgramSession session{"c/work"};
  RECT listRect = {};
  size_t sampleSize = 0;
};

// The application is a process of its own and may write after the browser has ended, so the file
// is polled, 200 times at 25 ms, about five seconds. An empty file counts as not written yet,
// because the shell creates it before echo fills it. After the last try the result is empty and
// the caller's comparison fails.
std::string waitForFile(const std::string &path) {
  for (int i = 0; i < 200; ++i) {
    std::string content = testing_support::readFile(path);
    if (!content.empty()) return content;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return "";
}

TEST_F(ContextMenu, ARightClickSelectsTheRowAndEscapeRunsNothing) {
  ASSERT_EQ(session.run("C:\\work", {"rclick " + at(SampleRow), session.dumpCommand("menu"), "key ESCAPE",
                                     session.dumpCommand("after")}),
            0);
  WindowDump menu = session.dump("menu"), after = session.dump("after");
  const DumpedWindow *popup = menu.find("#32768");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->details, std::vector<std::string>{kShellMenu});
  EXPECT_EQ(contentDetail(menu, "items="), "items=4 sel=3 top=0") << "the row under the click is selected first";
  EXPECT_EQ(after.find("#32768"), nullptr);
  EXPECT_EQ(contentDetail(after, "items="), "items=4 sel=3 top=0");
  EXPECT_EQ(access((session.scratch / "c/work/sample.exe").c_str(), F_OK), 0);
  // With the file still in place and none in the trash, neither Delete nor Move to Trash has run.
  EXPECT_NE(access((session.scratch / "c/home/.local/share/Trash/files/sample.exe").c_str(), F_OK), 0);
}

TEST_F(ContextMenu, OpenWithFillsWhenItOpensAndACommandThatRanRebuildsTheWindow) {
  // Two DOWN keys go past Open to Open With, RIGHT opens its submenu on the first entry and RETURN
  // runs it. The second right click then takes Rename by its mnemonic, m.
  ASSERT_EQ(session.run("C:\\work", {"rclick " + at(NoteRow), session.dumpCommand("menu"), "key DOWN", "key DOWN",
                                     "key RIGHT", session.dumpCommand("cascade"), "key RETURN", "rclick " + at(NoteRow),
                                     "key m", session.dumpCommand("rename"), "type renamed.txt", "key RETURN",
                                     session.dumpCommand("after")}),
            0);
  WindowDump menu = session.dump("menu"), cascade = session.dump("cascade"), rename = session.dump("rename"),
             after = session.dump("after");
  EXPECT_EQ(menu.all("#32768").size(), 1u) << "the submenu opens only when asked for";
  std::vector<const DumpedWindow *> popups = cascade.all("#32768");
  // The submenu is the newer popup and comes first in the dump, so it is popups[0]; the size is
  // asserted before indexing.
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->details, std::vector<std::string>{"menu: \"Notepad\""});
  EXPECT_EQ(waitForFile(session.scratch / "bin/notepad.ran"), (session.scratch / "c/work/note.txt") + "\n");
  // Rename asks for the name; once it has run the pane shows the entry under its new name.
  const DumpedWindow *box = rename.find("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Rename");
  // The rebuilt window has no selected row, while the right click before had selected one. That
  // tells a rebuild from a mere change of the row's text.
  EXPECT_EQ(contentDetail(after, "items="), "items=4 sel=-1 top=0");
  // 18 characters are "row 2: " (7) and "renamed.txt" (11); the cells behind the name are left out
  // of the comparison.
  EXPECT_EQ(contentDetail(after, "row 2:").substr(0, 18), "row 2: renamed.txt");
  EXPECT_EQ(testing_support::readFile(session.scratch / "c/work/renamed.txt"), "a note");
}

TEST_F(ContextMenu, TheKeyboardAsksForTheMenuOfTheSelectedRow) {
  // The click selects the row and gives the pane the focus; without it the keys would not be for
  // sample.exe.
  ASSERT_EQ(session.run("C:\\work", {"click " + at(SampleRow), "key shift+F10", session.dumpCommand("shift"),
                                     "key ESCAPE", "key APPS", session.dumpCommand("apps"), "key ESCAPE"}),
            0);
  for (const char *name : {"shift", "apps"}) {
    WindowDump dump = session.dump(name);
    const DumpedWindow *popup = dump.find("#32768");
    ASSERT_NE(popup, nullptr) << name;
    EXPECT_EQ(popup->details, std::vector<std::string>{kShellMenu}) << name;
    // It opens below the selected row, not at the corner of the screen.
    EXPECT_EQ(popup->rect.top, listRect.top + kRowHeight * (SampleRow + 1)) << name;
    EXPECT_GT(popup->rect.left, listRect.left) << name;
  }
}

TEST_F(ContextMenu, PropertiesOfAProgramShowItsVersionInformation) {
  ASSERT_EQ(session.run("C:\\work", {"click " + at(SampleRow), "key alt+RETURN", session.dumpCommand("properties"),
                                     "key ESCAPE", session.dumpCommand("closed")}),
            0);
  WindowDump properties = session.dump("properties");
  const DumpedWindow *dialog = properties.find("#32770");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text, "Properties for sample.exe");
  // Control ids with the text each edit field must show. The size is expected without thousands
  // separators, as std::to_string() writes it, and the lines of the last field end in \r\n, the
  // line break of an edit control.
  const std::pair<int, std::string> fields[] = {
      {1006, "sample.exe"},
      {1007, "C:\\work\\sample.exe"},
      {1009, "2.7.1.83"},
      {1010, ""},
      {1011, std::to_string(sampleSize) + " Bytes"},
      {1018, "Built for the version tests.\r\nA second line, and a third:\r\nthe end."},
  };
  for (const auto &[id, text] : fields) {
    const DumpedWindow *edit = properties.find("Edit", id);
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_EQ(edit->text, text) << id;
  }
  // Row 0 is selected as soon as the dialog opens; the script does not touch this list.
  EXPECT_EQ(properties.details("ListBox", 1017, "items="), std::vector<std::string>{"items=12 sel=0 top=0"});
  EXPECT_EQ(properties.details("ListBox", 1017, "row 0:"), std::vector<std::string>{"row 0: Comments"});
  EXPECT_EQ(properties.details("ListBox", 1017, "row 1:"), std::vector<std::string>{"row 1: CompanyName"});
  WindowDump closed = session.dump("closed");
  EXPECT_EQ(closed.find("#32770"), nullptr);
}

TEST_F(ContextMenu, ARightClickOnTheHeaderIsForTheSelectedEntryOfThePane) {
  WindowDump layout = session.dump("layout");
  const DumpedWindow *header = layout.find("SysHeader32", 5);
  ASSERT_NE(header, nullptr);
  // Near the right end of the header and halfway down, so the point is over no list row.
  std::string onHeader = std::to_string(header->rect.right - 40) + " " + std::to_string((header->rect.top + header->rect.bottom) / 2);
  ASSERT_EQ(session.run("C:\\work", {"click " + at(SampleRow), "rclick " + onHeader, session.dumpCommand("menu"),
                                     "key ESCAPE"}),
            0);
  WindowDump menu = session.dump("menu");
  const DumpedWindow *popup = menu.find("#32768");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->details, std::vector<std::string>{kShellMenu});
  // The right click on the header leaves the selection made by the click before it.
  EXPECT_EQ(contentDetail(menu, "items="), "items=4 sel=3 top=0");
}

TEST_F(ContextMenu, ShellWindowsOfferTheMenusOfVirtualItemsAndTheFolderPaneEntersFirst) {
  WindowDump layout = session.dump("layout");
  const DumpedWindow *driveBar = layout.find("ToolbarWindow32", 258);
  ASSERT_NE(driveBar, nullptr);
  std::string shellButton = std::to_string(driveBar->rect.left + 20) + " " +
                            std::to_string((driveBar->rect.top + driveBar->rect.bottom) / 2);
  // The shell window opens on the desktop's children: Computer, the home folder, the trash.
  std::string folderRow2 = std::to_string(listRect.left - 150) + " " + std::to_string(listRect.top + kRowHeight * 2 + kRowHeight / 2);
  // The points were measured in a window on C:\work, so the shell window must place its panes
  // alike. Clicking folder row 2 and pressing HOME puts the folder pane back on the desktop, whose
  // children rows 0 and 2 of the content pane then are. ALT+RETURN follows the right click on row
  // 0, so the properties are those of Computer.
  ASSERT_EQ(session.run("", {"click " + shellButton, "click " + folderRow2, "key HOME", "rclick " + at(2),
                             session.dumpCommand("trash"), "key ESCAPE", "rclick " + at(0),
                             session.dumpCommand("computer"), "key ESCAPE", "key alt+RETURN",
                             session.dumpCommand("properties"), "key ESCAPE", "rclick " + folderRow2,
                             session.dumpCommand("drive"), "key ESCAPE"}),
            0);
  // These items are no plain files: none of the three menus offers Delete, Rename or Move to
  // Trash, and only the drive has a path to copy.
  const std::pair<const char *, const char *> menus[] = {
      {"trash", "menu: \"&Open\" \"&Empty Trash\" \"P&roperties\""},
      {"computer", "menu: \"&Open\" \"P&roperties\""},
      {"drive", "menu: \"&Open\" \"Copy &Path\" \"P&roperties\""},
  };
  for (const auto &[name, expected] : menus) {
    WindowDump dump = session.dump(name);
    const DumpedWindow *popup = dump.find("#32768");
    ASSERT_NE(popup, nullptr) << name;
    EXPECT_EQ(popup->details, std::vector<std::string>{expected}) << name;
  }
  WindowDump properties = session.dump("properties"), drive = session.dump("drive");
  const DumpedWindow *dialog = properties.find("#32770");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text, "Properties for Computer");
  // The right click on the drive's row entered it before its menu opened.
  const DumpedWindow *window = drive.find("QRV_Tree");
  ASSERT_NE(window, nullptr);
  // The caption shows the entering, as this click was made with the right button only.
  EXPECT_EQ(window->text, "C:\\");
}

// The t key takes Move to Trash by its mnemonic, and the dump is the last step, so the question is
// still open when the script runs out. Expecting status 0 covers what follows: the command returns
// to a window that is gone, and the program must still end normally.
TEST_F(ContextMenu, AWindowClosedWhileItsCommandAsksIsLeftAlone) {
  // The script ends while the shell asks whether to move the file: the screen closes every
  // window, the question is cancelled, and nothing is done to the file or the closed window.
  ASSERT_EQ(session.run("C:\\work", {"rclick " + at(NoteRow), "key t", session.dumpCommand("asking")}), 0);
  WindowDump asking = session.dump("asking");
  const DumpedWindow *box = asking.find("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Confirm File Delete");
  // Reading the text back shows that a cancelled question counts as a no.
  EXPECT_EQ(testing_support::readFile(session.scratch / "c/work/note.txt"), "a note");
}

}  // namespace
