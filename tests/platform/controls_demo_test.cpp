// The controls demo used the way a person would, through scripts on the headless screen:
// once only by keyboard, once by mouse; the dump shows every control's state on the way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/png_image.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::readFile;

// Runs the demo program on scripts of keys and clicks, then checks the text dumps and a screenshot
// the scripts asked for. The fixture writes the script and numbers the dumps; entry() cuts one
// window's lines out of a dump, has() searches them, and rectOf() with at() turns a window's
// rectangle into the coordinates of a later click. The mouse test therefore needs its measuring
// runs before the run that does the work. Each run starts the program afresh, so only positions
// carry over, not the state of the controls.
int runDemo(const std::string &script) { return testing_support::runOnHeadlessScreen("controls_demo", script); }

// The window line of the dump that starts with `prefix` (after the indentation) and the
// extra lines under it.
std::vector<std::string> entry(const std::string &dump, const std::string &prefix) {
  std::istringstream in(dump);
  std::vector<std::string> found;
  std::string line;
  // The indentation of the matched line. Deeper lines belong to that window, including its child
  // windows, so the entry of a dialog also holds its controls.
  size_t depth = 0;
  while (std::getline(in, line)) {
    size_t indent = line.find_first_not_of(' ');
    if (!found.empty()) {
      // A line indented no deeper than the match starts a sibling or a parent's sibling, which
      // ends the entry.
      if (indent <= depth) break;
      found.push_back(line.substr(indent));
      continue;
    }
    // The first match wins and it is only a prefix, so "Button id=1" would also fit id=101;
    // callers add a space after the id where that matters.
    if (line.compare(indent, prefix.size(), prefix) == 0) {
      depth = indent;
      found.push_back(line.substr(indent));
    }
  }
  return found;
}

bool has(const std::vector<std::string> &lines, const std::string &wanted) {
  for (const auto &l : lines)
    if (l.find(wanted) != std::string::npos) return true;
  return false;
}

// The screen rectangle of the window whose dump line starts with `prefix`.
RECT rectOf(const std::string &dump, const std::string &prefix) {
  std::vector<std::string> e = entry(dump, prefix);
  RECT r{0, 0, 0, 0};
  // A missing window gives an all-zero rectangle, which callers can detect because bottom is then
  // not greater than top.
  if (e.empty()) return r;
  // The coordinates follow the last quote on the line, so quotes inside the window's text do no
  // harm.
  size_t quote = e[0].rfind('"');
  std::istringstream in(e[0].substr(quote + 1));
  char comma;
  in >> r.left >> comma >> r.top >> comma >> r.right >> comma >> r.bottom;
  return r;
}

// A negative offset means the centre on that axis; otherwise it counts from the left or top edge.
// So at(name, 3) is 3 pixels in from the left, at half the height.
std::string at(const RECT &r, int dx = -1, int dy = -1) {
  int x = dx < 0 ? (r.left + r.right) / 2 : r.left + dx;
  int y = dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy;
  return std::to_string(x) + " " + std::to_string(y);
}

class ControlsDemo : public ::testing::Test {
 protected:
  std::string run(const std::string &script) {
    scratch.makeFile("script", script);
    // A failed run is recorded but does not stop the test, so the dumps are still read and printed
    // with the later failures.
    EXPECT_EQ(runDemo(scratch / "script"), 0);
    return "";
  }
  std::string dump(int i) { return readFile(scratch / ("dump" + std::to_string(i))); }
  // The number ties the script's command to dump(i), which reads the same file after the run.
  std::string dumpCommand(int i) { return "dump " + (scratch / ("dump" + std::to_string(i))) + "\n"; }
  testing_support::ScratchFolder scratch;
};

TEST_F(ControlsDemo, EveryControlWorksByKeyboard) {
  // In the name edit, End and two Shift+Left select "da", which is copied and pasted at the start:
  // "Ada" becomes "daAda". In the second edit Ctrl+Left goes back to the start of "two", so X
  // gives "line Xtwo". The letter n answers the question box, and Tab with Return then presses OK.
  run("key ctrl+D\n" + dumpCommand(0) +
      "type Ada\nkey TAB\ntype line one\nkey RETURN\ntype line two\nkey ctrl+LEFT\ntype X\n"
      "key shift+TAB\nkey END\nkey shift+LEFT\nkey shift+LEFT\nkey ctrl+c\nkey HOME\nkey ctrl+v\n"
      "key alt+b\nkey TAB\nkey SPACE\nkey alt+m\nkey DOWN\n"
      "key alt+f\nkey DOWN\nkey DOWN\nkey alt+r\ntype c\nkey alt+d\nkey DOWN\n"
      "key alt+v\nkey RIGHT\nkey RIGHT\nkey RIGHT\n" +
      dumpCommand(1) + "shot " + (scratch / "dialog.png") + "\n" +
      "key alt+a\n" + dumpCommand(2) + "key n\nkey TAB\nkey RETURN\n" + dumpCommand(3) +
      "key ctrl+M\n" + dumpCommand(4) + "key ESCAPE\n" + dumpCommand(5));

  std::string opened = dump(0);
  EXPECT_TRUE(has(entry(opened, "#32770"), "\"Control Panel\"")) << opened;
  EXPECT_TRUE(has(entry(opened, "Edit id=101"), "[focus]")) << "the first tab stop has the focus";
  EXPECT_TRUE(has(entry(opened, "ControlsDemo"), "[disabled]")) << "the owner is disabled while the dialog runs";

  std::string filled = dump(1);
  EXPECT_TRUE(has(entry(filled, "Edit id=101"), "\"daAda\"")) << filled;
  // Return puts a CR LF pair into the text, which the dump prints as escapes.
  EXPECT_TRUE(has(entry(filled, "Edit id=102"), "\"line one\\x0D\\nline Xtwo\""));
  EXPECT_TRUE(has(entry(filled, "Button id=201"), "\"&Bold\" [x]"));
  EXPECT_TRUE(has(entry(filled, "Button id=202"), "\"&Italic\" [x]")) << "Tab, then Space checked it";
  EXPECT_TRUE(has(entry(filled, "Button id=212"), "\"&Medium\" [ ]"));
  EXPECT_TRUE(has(entry(filled, "Button id=213"), "\"&Large\" [x]")) << "Down moved on to Large and checked it";
  // Two Downs end on row 1: the first only selects row 0.
  EXPECT_TRUE(has(entry(filled, "ListBox id=301"), "items=6 sel=1 top=0"));
  EXPECT_TRUE(has(entry(filled, "ListBox id=301"), "row 1: setup.exe | 88,112")) << "owner-drawn rows show their texts";
  EXPECT_TRUE(has(entry(filled, "ListBox id=302"), "row 0: apple")) << "the fruit list is sorted";
  EXPECT_TRUE(has(entry(filled, "ListBox id=302"), "items=7 sel=2"));
  EXPECT_TRUE(has(entry(filled, "ComboBox id=401"), "sel=1 \"D: data\""));
  EXPECT_TRUE(has(entry(filled, "ScrollBar id=501"), "pos=3"));
  EXPECT_TRUE(has(entry(filled, "ScrollBar id=501"), "[focus]"));

  std::string asked = dump(2);
  std::vector<std::string> box = entry(asked, "#32770 id=0 \"Question\"");
  ASSERT_FALSE(box.empty()) << asked;
  EXPECT_TRUE(has(box, "[active]"));
  EXPECT_TRUE(has(box, "Button id=6 \"&Yes\""));
  // The focus is looked up in the button's own entry, since the box's entry covers its other
  // buttons as well.
  EXPECT_TRUE(has(box, "Button id=7 \"&No\"") && has(entry(asked, "Button id=7"), "[focus]"))
      << "the second button is the default";
  EXPECT_TRUE(has(box, "Button id=2 \"Cancel\""));

  EXPECT_TRUE(has(entry(dump(3), "ControlsDemo"), "[active]"));
  // The status line repeats what was chosen; size counts the radio buttons from 0, so Large is 2.
  EXPECT_TRUE(has(entry(dump(3), "Static id=700"),
                  "\"OK: name=daAda bold=1 italic=1 size=2 file=setup.exe fruit=Cherry drive=D: data volume=3\""))
      << dump(3);
  std::vector<std::string> message = entry(dump(4), "#32770 id=0 \"Demo message\"");
  EXPECT_TRUE(has(message, "Button id=1 \"OK\""));
  EXPECT_TRUE(has(message, "Button id=2 \"Cancel\""));
  // 65535 is the id -1 of a static control, seen as 16 bits.
  RECT text = rectOf(dump(4), "Static id=65535 \"This message");
  EXPECT_GT(text.bottom - text.top, 20) << "the long text wraps onto more lines";
  EXPECT_TRUE(has(entry(dump(5), "Static id=700"), "\"Message: Cancel\""));

  testing_support::Image shot;
  ASSERT_TRUE(testing_support::readPng(scratch / "dialog.png", shot));
  // The dump and the screenshot were taken with no input between them, so these rectangles fit the
  // picture.
  RECT dialog = rectOf(filled, "#32770");
  RECT files = rectOf(filled, "ListBox id=301");  // probed between the name and size columns
  EXPECT_EQ(shot.at(dialog.left + 8, dialog.bottom - 8), RGB(212, 208, 200)) << "the dialog face";
  EXPECT_EQ(shot.at(dialog.left + 4, dialog.top + 4), RGB(10, 36, 106)) << "the active caption";
  // 2 pixels of border, one row of 16 and half a row reach the middle of row 1, the selected one.
  EXPECT_EQ(shot.at(files.left + 110, files.top + 2 + 16 + 8), RGB(10, 36, 106)) << "the selected row";
  EXPECT_EQ(shot.at(files.left + 110, files.top + 2 + 8), RGB(255, 255, 255)) << "an unselected row";
}

TEST_F(ControlsDemo, EveryControlWorksByMouse) {
  // Where things are: the File menu's popup, then the dialog and the question box.
  run("click 39 52\n" + dumpCommand(0));
  std::string menu = dump(0);
  RECT popup = rectOf(menu, "#32768");
  // Without a popup the rectangle is all zero, and the clicks below would land in the screen's
  // corner.
  ASSERT_GT(popup.bottom, popup.top) << menu;
  // Opens the menu and clicks 10 pixels below the popup's top, on its first item, which opens the
  // dialog.
  std::string clickDialogItem = "click 39 52\nclick " + at(popup, 30, 10) + "\n";
  // A measuring run: one dump for the dialog's layout and one for the question box, whose buttons
  // exist only while it is open.
  run(clickDialogItem + dumpCommand(1) + "key alt+a\n" + dumpCommand(2));
  std::string layout = dump(1), question = dump(2);
  ASSERT_FALSE(entry(layout, "#32770").empty()) << layout;
  RECT name = rectOf(layout, "Edit id=101"), files = rectOf(layout, "ListBox id=301");
  RECT fruit = rectOf(layout, "ListBox id=302"), combo = rectOf(layout, "ComboBox id=401");
  RECT volume = rectOf(layout, "ScrollBar id=501");

  // Rows are hit in their middle: 2 + 3 * 16 + 8 is row 3 of the files, 2 + 13 + 6 row 1 of the
  // fruit. The combo's list hangs from its bottom edge, so its rectangle starts there and 1 + 2 *
  // 13 + 6 is row 2. On the scroll bar, 8 pixels from the right end is the arrow and 30 is the
  // track beside it: 1 + 1 + 10 = 12.
  run(clickDialogItem +
      "click " + at(name) + "\ntype Bob Stone\n"
      // Select "Bob" with the mouse (from its start to just past its end) and type over it.
      "down " + at(name, 3) + "\nmove " + at(name, 15) + "\nup " + at(name, 22) + "\n" + dumpCommand(3) +
      "type Zed\n"
      "click " + at(rectOf(layout, "Button id=202")) + "\n" +
      "click " + at(rectOf(layout, "Button id=213")) + "\n" +
      "click " + at(files, 30, 2 + 3 * 16 + 8) + "\n" +
      "click " + at(fruit, 30, 2 + 13 + 6) + "\n" +
      "click " + at(combo) + "\n" + dumpCommand(4) +
      "click " + at(RECT{combo.left, combo.bottom, combo.right, combo.bottom}, 20, 1 + 2 * 13 + 6) + "\n" +
      "click " + at(volume, volume.right - volume.left - 8) + "\n" +
      "click " + at(volume, volume.right - volume.left - 8) + "\n" +
      "click " + at(volume, volume.right - volume.left - 30) + "\n" + dumpCommand(5) +
      "click " + at(rectOf(layout, "Button id=601")) + "\n" +
      "click " + at(rectOf(question, "Button id=6")) + "\n" + dumpCommand(6) +
      "click " + at(rectOf(layout, "Button id=1 ")) + "\n" + dumpCommand(7));

  // Taken before "Zed" is typed, so it shows the dragged selection of the first three characters
  // that the typing then replaces.
  EXPECT_TRUE(has(entry(dump(3), "Edit id=101"), "sel=0,3")) << dump(3);
  std::vector<std::string> dropped = entry(dump(4), "ComboBox id=401");
  EXPECT_TRUE(has(dropped, "[dropped]")) << dump(4);
  EXPECT_TRUE(has(entry(dump(4), "ComboLBox id=0"), "[visible]")) << "the drop-down list shows";
  std::string chosen = dump(5);
  EXPECT_TRUE(has(entry(chosen, "Edit id=101"), "\"Zed Stone\"")) << chosen;
  EXPECT_TRUE(has(entry(chosen, "Button id=202"), "[x]"));
  EXPECT_TRUE(has(entry(chosen, "Button id=213"), "[x]"));
  EXPECT_TRUE(has(entry(chosen, "Button id=211"), "[ ]"));
  EXPECT_TRUE(has(entry(chosen, "ListBox id=301"), "sel=3"));
  EXPECT_TRUE(has(entry(chosen, "ListBox id=302"), "sel=1"));
  EXPECT_TRUE(has(entry(chosen, "ComboBox id=401"), "sel=2 \"E: backup\""));
  EXPECT_FALSE(has(entry(chosen, "ComboBox id=401"), "[dropped]"));
  EXPECT_TRUE(has(entry(chosen, "ScrollBar id=501"), "pos=12")) << "two arrow clicks and a page";
  EXPECT_TRUE(has(entry(dump(6), "Static id=602"), "\"Answer: yes\"")) << dump(6);
  EXPECT_TRUE(has(entry(dump(7), "Static id=700"),
                  "\"OK: name=Zed Stone bold=0 italic=1 size=2 file=photo.png fruit=Banana drive=E: backup volume=12\""))
      << dump(7);
}

}  // namespace

TEST_F(ControlsDemo, AnEditsContextMenuIsInTheUserInterfaceLanguage) {
  // The two Portuguese rows differ in wording, so the country part of the locale has to count and
  // not just the language.
  struct Case {
    const char *locale;
    const char *menu;
  } cases[] = {
      {"C.UTF-8", "menu: \"&Undo\" \"Cu&t\" \"&Copy\" \"&Paste\" \"&Delete\" \"Select &All\""},
      {"de_DE.UTF-8", "menu: \"&Rückgängig\" \"&Ausschneiden\" \"&Kopieren\" \"&Einfügen\" \"&Löschen\" \"Alles &markieren\""},
      {"pt_BR.UTF-8", "menu: \"&Desfazer\" \"Recor&tar\" \"&Copiar\" \"C&olar\" \"&Excluir\" \"Selecionar &tudo\""},
      {"pt_PT.UTF-8", "menu: \"An&ular\" \"Cor&tar\" \"&Copiar\" \"C&olar\" \"&Eliminar\" \"Selecionar &tudo\""},
      {"zh_CN.UTF-8", "menu: \"撤销(&U)\" \"剪切(&T)\" \"复制(&C)\" \"粘贴(&P)\" \"删除(&D)\" \"全选(&A)\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.locale);
    // The dialog opens with the focus in its first edit; the Menu key asks for its menu.
    scratch.makeFile("script", "key ctrl+D\ntype Ada\nkey APPS\n" + dumpCommand(0) + "shot " + (scratch / "menu.png") +
                                   "\nkey ESCAPE\nkey ESCAPE\n");
    // Built by hand instead of through the fixture's run(), which has no way to set the
    // environment.
    testing_support::ProgramRun run;
    run.program = "tests/controls_demo";
    run.script = scratch / "script";
    run.environment = {std::string("LC_ALL=") + c.locale};
    // Stops at a failed run, since dump 0 could otherwise still be the previous locale's.
    ASSERT_EQ(testing_support::runOnHeadlessScreen(run), 0);
    std::vector<std::string> menu = entry(dump(0), "#32768");
    EXPECT_TRUE(has(menu, c.menu)) << dump(0);
  }
}
