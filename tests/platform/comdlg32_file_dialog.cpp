// GetOpenFileNameA and GetSaveFileNameA on the headless screen, over a real folder that
// is drive D:: files chosen by keyboard and mouse, folders entered, patterns and filters,
// the checks the flags ask for with their messages, several files, a buffer too small,
// the current directory afterwards, and the refused structures.
#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>

#include <cstdlib>

#include "comdlg32/file_choice.h"
#include "probe_run.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

// C: is an empty folder; D: holds alpha.txt, beta.txt, notes.log, a hidden .secret.txt and the folders docs (with
// inner.txt), work (the starting current directory) and zeta.
struct FileDialogRun {
  // Besides the two drives it holds the script, the report and the dumps. Those lie beside "c" and
  // "data", not in them, so they never turn up in a list the tests compare.
  ScratchFolder scratch;

  // Parents come before children in both lists, so each folder stands before anything is put into
  // it.
  FileDialogRun() {
    for (const char *folder : {"c", "data", "data/docs", "data/work", "data/zeta"}) scratch.makeFolder(folder);
    for (const char *file : {"data/alpha.txt", "data/beta.txt", "data/notes.log", "data/.secret.txt", "data/docs/inner.txt"})
      scratch.makeFile(file, "x");
  }

  // Runs `call` ("open" or "save") with the PROBE_FILE_* settings under the script.
  std::string run(const std::string &call, const std::string &script, std::vector<std::string> settings = {}) {
    // `settings` is taken by value, so what is added here does not reach the caller's table.
    settings.push_back("VIRURIRAR_DRIVES=C=" + (scratch / "c") + ";D=" + (scratch / "data"));
    bool hasDir = false, hasFilter = false;
    for (const std::string &setting : settings) {
      // rfind with position 0 can match only at the start, so this is a prefix test. A setting
      // with an empty value counts as given too: "PROBE_FILE_FILTER=" keeps the default filter
      // out, which is how a test asks for no filter.
      hasDir = hasDir || setting.rfind("PROBE_FILE_DIR=", 0) == 0;
      hasFilter = hasFilter || setting.rfind("PROBE_FILE_FILTER=", 0) == 0;
    }
    // The filter indexes in the reports count these pairs from 1: text files, log files, all
    // files. A test that steps through the types or expects an index depends on this order.
    if (!hasFilter) settings.push_back("PROBE_FILE_FILTER=Text files (*.txt)|*.txt|Log files|*.log|All files (*.*)|*.*");
    if (!hasDir) settings.push_back("PROBE_FILE_DIR=D:\\");
    testing_support::ProgramRun program;
    scratch.makeFile("script", script);
    // One fixture may run twice, as the mouse test does. A report left by the first run would
    // otherwise be read as the second one's if the program wrote none. With no report there the
    // call fails, which does no harm.
    unlink((scratch / "report").c_str());
    program.program = "tests/shell_dialogs";
    program.script = scratch / "script";
    // This folder is D:\work by the drive mapping above.
    program.workingDirectory = scratch / "data/work";
    program.environment = {"PROBE_CALLS=" + call, "PROBE_OUT=" + (scratch / "report")};
    program.environment.insert(program.environment.end(), settings.begin(), settings.end());
    int status = testing_support::runOnHeadlessScreen(program);
    std::string report = testing_support::readFile(scratch / "report");
    // A failed program yields text that no expected report equals, so the comparison fails and
    // prints both the status and whatever was reported.
    return status == 0 ? report : "exit status " + std::to_string(status) + "\n" + report;
  }

  // Gives the script line that dumps the windows at that moment. `dumped` reads the same name
  // back, so both must be called on one fixture, and `dumped` only after `run` has returned.
  std::string dumpAt(const std::string &name) const { return "dump " + (scratch / name) + "\n"; }
  std::string dumped(const std::string &name) const { return readFile(scratch / name); }
};

// Offsets count characters from the start of the path. In D:\docs\inner.txt the name starts at 8,
// after "D:\docs\", and the extension at 14, after "inner."; D:\README has no extension, so 9 is
// the place of the ending null. With several files the offset is 4, past "D:\" and one separator,
// and the extension is 0.
TEST(FileDialog, ChoicesMadeByKeyboard) {
  struct Case {
    // The script is a list of key presses and typed text. Entering a folder leaves the dialog
    // open, so those cases type a second name before the choice is made.
    const char *what, *call, *script;
    // PROBE_FILE_FLAGS is written in hexadecimal: 1800 is OFN_FILEMUSTEXIST with
    // OFN_PATHMUSTEXIST, 8 is OFN_NOCHANGEDIR, and 81A00 adds OFN_EXPLORER and
    // OFN_ALLOWMULTISELECT to the first two.
    std::vector<std::string> settings;
    // `needed` counts the ending nulls. D:\alpha.txt has 12 characters, so 13 bytes suffice and 12
    // do not. Two files in the Explorer form take 3+1 for the folder, 9+1 and 8+1 for the names
    // and one more null for the end of the list: 24. Error 3003 is FNERR_BUFFERTOOSMALL.
    const char *report;
  } cases[] = {
      {"an existing file", "open", "type alpha.txt\nkey RETURN\n", {"PROBE_FILE_FLAGS=1800"},
       "open chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\\n"},
      {"a folder typed, then its file", "open", "type docs\nkey RETURN\ntype inner.txt\nkey RETURN\n", {},
       "open chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=1 title=inner.txt readonly=0 different=0 "
       "cwd=D:\\docs\n"},
      {"the current directory kept", "open", "type docs\\inner.txt\nkey RETURN\n", {"PROBE_FILE_FLAGS=8"},
       "open chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=1 title=inner.txt readonly=0 different=0 "
       "cwd=D:\\work\n"},
      {"the folder list entered by Enter", "open", "key alt+f\nkey DOWN\nkey RETURN\nkey alt+n\ntype inner.txt\nkey RETURN\n", {},
       "open chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=1 title=inner.txt readonly=0 different=0 "
       "cwd=D:\\docs\n"},
      {"the parent by ..", "open", "type ..\\beta.txt\nkey RETURN\n", {"PROBE_FILE_DIR=D:\\docs"},
       "open chosen=1 error=0 file=D:\\beta.txt offset=3 extension=8 index=1 title=beta.txt readonly=0 different=0 cwd=D:\\\n"},
      {"the default extension", "save", "type report\nkey RETURN\n", {"PROBE_FILE_DEFEXT=txt"},
       "save chosen=1 error=0 file=D:\\report.txt offset=3 extension=10 index=1 title=report.txt readonly=0 different=0 cwd=D:\\\n"},
      {"another extension than the default", "save", "type report.log\nkey RETURN\n", {"PROBE_FILE_DEFEXT=txt"},
       "save chosen=1 error=0 file=D:\\report.log offset=3 extension=10 index=1 title=report.log readonly=0 different=1 cwd=D:\\\n"},
      {"no extension", "save", "type README\nkey RETURN\n", {},
       "save chosen=1 error=0 file=D:\\README offset=3 extension=9 index=1 title=README readonly=0 different=0 cwd=D:\\\n"},
      {"read-only checked", "open", "type beta.txt\nkey alt+r\nkey RETURN\n", {},
       "open chosen=1 error=0 file=D:\\beta.txt offset=3 extension=8 index=1 title=beta.txt readonly=1 different=0 cwd=D:\\\n"},
      {"the initial file's folder", "open", "key RETURN\n", {"PROBE_FILE_NAME=D:\\docs\\inner.txt", "PROBE_FILE_FLAGS=1000"},
       "open chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=1 title=inner.txt readonly=0 different=0 "
       "cwd=D:\\docs\n"},
      {"an initial pattern in a folder", "open", "type inner.txt\nkey RETURN\n", {"PROBE_FILE_NAME=D:\\docs\\*.txt"},
       "open chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=1 title=inner.txt readonly=0 different=0 "
       "cwd=D:\\docs\n"},
      {"another drive typed", "open", "type C:\\\nkey RETURN\ntype D:\\notes.log\nkey RETURN\n", {"PROBE_FILE_INDEX=2"},
       "open chosen=1 error=0 file=D:\\notes.log offset=3 extension=9 index=2 title=notes.log readonly=0 different=0 cwd=D:\\\n"},
      {"several files, Explorer form", "open", "type \"alpha.txt\" \"beta.txt\"\nkey RETURN\n", {"PROBE_FILE_FLAGS=81A00"},
       "open chosen=1 error=0 file=D:\\|alpha.txt|beta.txt offset=4 extension=0 index=1 title= readonly=0 different=0 cwd=D:\\\n"},
      {"several files, old form", "open", "type alpha.txt beta.txt\nkey RETURN\n", {"PROBE_FILE_FLAGS=1200"},
       "open chosen=1 error=0 file=D:\\ alpha.txt beta.txt offset=4 extension=0 index=1 title= readonly=0 different=0 cwd=D:\\\n"},
      {"several files chosen in the list", "open", "key TAB\nkey HOME\nkey shift+DOWN\nkey RETURN\n", {"PROBE_FILE_FLAGS=81A00"},
       "open chosen=1 error=0 file=D:\\|alpha.txt|beta.txt offset=4 extension=0 index=1 title= readonly=0 different=0 cwd=D:\\\n"},
      {"one file of a multiple choice", "open", "type alpha.txt\nkey RETURN\n", {"PROBE_FILE_FLAGS=81200"},
       "open chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\\n"},
      {"a buffer too small", "open", "type alpha.txt\nkey RETURN\n", {"PROBE_FILE_SIZE=12"}, "open chosen=0 error=3003 needed=13\n"},
      {"a buffer just large enough", "open", "type alpha.txt\nkey RETURN\n", {"PROBE_FILE_SIZE=13"},
       "open chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\\n"},
      {"several files in a buffer too small", "open", "type \"alpha.txt\" \"beta.txt\"\nkey RETURN\n",
       {"PROBE_FILE_FLAGS=80200", "PROBE_FILE_SIZE=20"}, "open chosen=0 error=3003 needed=24\n"},
      {"cancelled", "open", "type alpha.txt\nkey ESCAPE\n", {}, "open chosen=0 error=0\n"},
  };
  for (const Case &item : cases) {
    // A new tree for each case, so nothing a case leaves behind can change the next.
    FileDialogRun run;
    EXPECT_EQ(run.run(item.call, item.script, item.settings), item.report) << item.what;
  }
}

// The flags are hexadecimal again: 2 is OFN_OVERWRITEPROMPT and 2000 is OFN_CREATEPROMPT. The name
// that is not valid is refused with no flag set at all.
TEST(FileDialog, TheFlagsChecksAskAndRefuseWithTheMessagesOfWindows) {
  struct Case {
    // Messages are written as the dump shows them, with line breaks and backslashes escaped. The
    // path D:\alpha.txt therefore appears with two backslashes in the dump and with four in this
    // source.
    const char *what, *call, *flags, *typed, *message, *answer, *report;
  } cases[] = {
      {"a file that must exist", "open", "1800", "missing.txt", "missing.txt\\nFile not found.\\nPlease verify the correct file name was given.",
       "RETURN", "open chosen=0 error=0\n"},
      {"a path that must exist", "save", "800", "nowhere\\new.txt",
       "D:\\\\nowhere\\\\new.txt\\nPath does not exist.\\nPlease verify the correct path was given.", "RETURN", "save chosen=0 error=0\n"},
      {"an overwrite declined", "save", "2", "alpha.txt", "D:\\\\alpha.txt already exists.\\nDo you want to replace it?", "n",
       "save chosen=0 error=0\n"},
      {"an overwrite accepted", "save", "2", "alpha.txt", "D:\\\\alpha.txt already exists.\\nDo you want to replace it?", "y",
       "save chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\\n"},
      {"a creation accepted", "open", "2000", "fresh.txt", "D:\\\\fresh.txt\\nThis file does not exist.\\nDo you want to create it?", "y",
       "open chosen=1 error=0 file=D:\\fresh.txt offset=3 extension=9 index=1 title=fresh.txt readonly=0 different=0 cwd=D:\\\n"},
      {"a creation declined", "open", "2000", "fresh.txt", "D:\\\\fresh.txt\\nThis file does not exist.\\nDo you want to create it?", "n",
       "open chosen=0 error=0\n"},
      {"a name that is not valid", "save", "0", "a|b.txt", "a|b.txt\\nThe file name is not valid.", "RETURN", "save chosen=0 error=0\n"},
      {"one of several files missing", "open", "81A00", "\"alpha.txt\" \"gone.txt\"",
       "gone.txt\\nFile not found.\\nPlease verify the correct file name was given.", "RETURN", "open chosen=0 error=0\n"},
  };
  for (const Case &item : cases) {
    FileDialogRun run;
    // The first dump is taken while the message is up, the second after it is answered. The last
    // ESCAPE closes a dialog that a refusal left open, hence chosen=0 with error=0; once a name is
    // accepted the report is already settled.
    std::string script = std::string("type ") + item.typed + "\nkey RETURN\n" + run.dumpAt("asked.txt") + "key " + item.answer +
                         "\n" + run.dumpAt("after.txt") + "key ESCAPE\n";
    EXPECT_EQ(run.run(item.call, script, {std::string("PROBE_FILE_FLAGS=") + item.flags}), item.report) << item.what;
    std::string asked = run.dumped("asked.txt");
    std::string title = std::string("#32770 id=0 \"") + (std::string(item.call) == "open" ? "Open" : "Save As") + "\"";
    // The Open dialog itself has this class and title, so it is the message text, searched from
    // here on, that shows the question was asked.
    size_t box = asked.find(title);
    EXPECT_NE(box, std::string::npos) << item.what << "\n" << asked;
    EXPECT_NE(asked.find(std::string("\"") + item.message + "\"", box), std::string::npos) << item.what << "\n" << asked;
    // Only refusals are looked at further: after an accepted name no dialog remains to be
    // examined.
    if (std::string(item.report).find("chosen=0") != std::string::npos) {
      // A refusal leaves the dialog open, with the focus back on the name.
      std::string after = run.dumped("after.txt");
      // 1152 is edt1, the box for the file name.
      EXPECT_NE(after.find("Edit id=1152"), std::string::npos) << item.what << "\n" << after;
      // The search begins at the name box, so a focus mark on a window listed before it does not
      // count.
      EXPECT_NE(after.find("[focus]", after.find("Edit id=1152")), std::string::npos) << item.what << "\n" << after;
    }
  }
}

// One run goes through five states, and each dump builds on the one before: the start, the log
// type chosen, a pattern typed, the folder zeta entered, and drive C: chosen.
TEST(FileDialog, ListsShowTheFolderFilteredByTypeAndTypedPattern) {
  FileDialogRun run;
  // Alt+T reaches the type box, where DOWN moves from text to log files. The typed b* narrows the
  // list without closing the dialog. END in the folder list lands on zeta, the last row, and UP in
  // the drive box goes from d: to c:.
  std::string script = run.dumpAt("start.txt") + "key alt+t\nkey DOWN\n" + run.dumpAt("logs.txt") + "key alt+n\ntype b*\nkey RETURN\n" +
                       run.dumpAt("typed.txt") + "key alt+f\nkey END\nkey RETURN\n" + run.dumpAt("zeta.txt") + "key alt+v\nkey UP\n" + run.dumpAt("drive.txt") +
                       "key ESCAPE\n";
  // Flag 4 is OFN_HIDEREADONLY, which the check box test below relies on.
  EXPECT_EQ(run.run("open", script, {"PROBE_FILE_FLAGS=4"}), "open chosen=0 error=0\n");
  std::string start = run.dumped("start.txt");
  EXPECT_NE(start.find("Edit id=1152 \"*.txt\""), std::string::npos) << start;
  EXPECT_NE(start.find("items=2 sel=-1 top=0\n    row 0: alpha.txt\n    row 1: beta.txt\n"), std::string::npos)
      << "the text files, not the hidden one\n" << start;
  // Window texts are dumped with their backslashes doubled, list rows as they are, so the same
  // folder is written differently here and in the rows below.
  EXPECT_NE(start.find("Static id=1088 \"D:\\\\\""), std::string::npos) << start;
  EXPECT_NE(start.find("items=4 sel=0 top=0\n    row 0: D:\\\n    row 1: docs\n    row 2: work\n    row 3: zeta\n"), std::string::npos)
      << "the drive's root and its folders\n" << start;
  // The drive c: is row 0 and d: row 1.
  EXPECT_NE(start.find("items=2 sel=1 \"d:\""), std::string::npos) << "the drives, D: chosen\n" << start;
  size_t check = start.find("Button id=1040 \"&Read only\"");
  // Must stop here when the button is missing, since substr throws for a position past the end.
  ASSERT_NE(check, std::string::npos) << start;
  // Only the button's own line is cut out, up to its line break, so the [visible] of another
  // window cannot be taken for this one's.
  EXPECT_EQ(start.substr(check, start.find('\n', check) - check).find("[visible]"), std::string::npos) << "OFN_HIDEREADONLY";

  std::string logs = run.dumped("logs.txt");
  EXPECT_NE(logs.find("Edit id=1152 \"*.log\""), std::string::npos) << logs;
  EXPECT_NE(logs.find("items=1 sel=-1 top=0\n    row 0: notes.log\n"), std::string::npos) << logs;
  std::string typed = run.dumped("typed.txt");
  // The typed pattern takes the place of the type's own: the type is still log files, and *.log
  // would have left beta.txt out.
  EXPECT_NE(typed.find("items=1 sel=-1 top=0\n    row 0: beta.txt\n"), std::string::npos) << typed;
  std::string zeta = run.dumped("zeta.txt");
  EXPECT_NE(zeta.find("Static id=1088 \"D:\\\\zeta\""), std::string::npos) << zeta;
  // Inside a folder the list holds the path from the root down, with the current folder selected,
  // and then its subfolders. As zeta has none, it is the last row.
  EXPECT_NE(zeta.find("items=2 sel=1 top=0\n    row 0: D:\\\n    row 1: zeta\n"), std::string::npos) << zeta;
  std::string drive = run.dumped("drive.txt");
  EXPECT_NE(drive.find("Static id=1088 \"C:\\\\\""), std::string::npos) << "another drive chosen\n" << drive;
  EXPECT_NE(drive.find("items=2 sel=0 \"c:\""), std::string::npos) << drive;
}

// Without a filter the list shows every file, as the pattern *.* would; a pattern in the
// initial name still narrows it. The filter box has nothing to offer then.
TEST(FileDialog, WithoutAFilterEveryFileIsListed) {
  struct Case {
    const char *what;
    // The empty filter has to be spelt out, because `run` adds its default when no filter setting
    // is present.
    std::vector<std::string> settings;
    // The hidden .secret.txt is missing even from the unfiltered list, and docs, work and zeta are
    // not in it as they are folders.
    const char *files;
  } cases[] = {
      {"no filter", {"PROBE_FILE_FILTER="}, "items=3 sel=-1 top=0\n    row 0: alpha.txt\n    row 1: beta.txt\n    row 2: notes.log\n"},
      {"no filter, a pattern as the name", {"PROBE_FILE_FILTER=", "PROBE_FILE_NAME=*.log"},
       "items=1 sel=-1 top=0\n    row 0: notes.log\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    FileDialogRun run;
    // The cases are const, so the flag goes into a copy.
    std::vector<std::string> settings = c.settings;
    settings.push_back("PROBE_FILE_FLAGS=4");
    EXPECT_EQ(run.run("open", run.dumpAt("start.txt") + "key ESCAPE\n", settings), "open chosen=0 error=0\n");
    std::string start = run.dumped("start.txt");
    EXPECT_NE(start.find(c.files), std::string::npos) << start;
    // 1136 is cmb1, the box with the file types. As with the check box above, only its own line is
    // searched for the mark.
    size_t filters = start.find("ComboBox id=1136");
    ASSERT_NE(filters, std::string::npos) << start;
    EXPECT_NE(start.substr(filters, start.find('\n', filters) - filters).find("[disabled]"), std::string::npos)
        << start;
  }
}

// The id of the window the dump marks as having the focus; -1 when none.
int focusedId(const std::string &dump) {
  size_t focus = dump.find(" [focus]");
  if (focus == std::string::npos) return -1;
  // The nearest " id=" before the mark belongs to the same window, since the dump writes the id
  // ahead of the marks. Adding 4 skips " id=", and atoi stops at the first character that is no
  // digit.
  size_t id = dump.rfind(" id=", focus);
  return std::atoi(dump.c_str() + id + 4);
}

// Eight controls take part, so the eighth TAB must come back to the name box. The mnemonics start
// from there, and Alt+N comes last so that it has to bring the focus back from the drive box.
TEST(FileDialog, TabVisitsTheControlsInTheirOrderAndMnemonicsReachThem) {
  FileDialogRun run;
  std::string script = run.dumpAt("focus0.txt");
  // focus0 is taken before any key, so the dump with number i shows the state after i TABs.
  for (int i = 1; i <= 8; ++i) script += "key TAB\n" + run.dumpAt("focus" + std::to_string(i) + ".txt");
  struct Mnemonic {
    const char *key;
    int id;
  } mnemonics[] = {{"alt+f", lst2}, {"alt+t", cmb1}, {"alt+v", cmb2}, {"alt+n", edt1}};
  // The key becomes part of the file name, as in "malt+f.txt"; the loop at the end builds the same
  // name to read it back.
  for (const Mnemonic &mnemonic : mnemonics) script += std::string("key ") + mnemonic.key + "\n" + run.dumpAt(std::string("m") + mnemonic.key + ".txt");
  EXPECT_EQ(run.run("open", script + "key ESCAPE\n"), "open chosen=0 error=0\n");
  std::vector<int> order, expected{edt1, lst1, lst2, cmb1, cmb2, IDOK, IDCANCEL, chx1, edt1};
  // All nine dumps are gathered before comparing, so a failure shows the whole order at once.
  for (int i = 0; i <= 8; ++i) order.push_back(focusedId(run.dumped("focus" + std::to_string(i) + ".txt")));
  EXPECT_EQ(order, expected);
  for (const Mnemonic &mnemonic : mnemonics)
    EXPECT_EQ(focusedId(run.dumped(std::string("m") + mnemonic.key + ".txt")), mnemonic.id) << mnemonic.key;
}

// The dialog is opened twice: the first run only reads where the lists lie, the second clicks
// there. This needs the dialog to open at the same place both times.
TEST(FileDialog, ChosenByMouseAndTitledByTheCaller) {
  FileDialogRun run;
  std::string layout = run.dumpAt("layout.txt") + "key ESCAPE\n";
  // Stops the test on failure, as every coordinate below comes from this run's dump.
  ASSERT_EQ(run.run("save", layout, {"PROBE_FILE_TITLE=Export"}), "save chosen=0 error=0\n");
  std::string dump = run.dumped("layout.txt");
  EXPECT_NE(dump.find("#32770 id=0 \"Export\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"Save file as &type:\""), std::string::npos) << dump;
  // Only the x of each centre is used for the clicks; the y is worked out from the top of the
  // list.
  probe::Point folders = probe::centreOf(dump, "ListBox id=1121");
  probe::Point files = probe::centreOf(dump, "ListBox id=1120");
  ASSERT_GE(folders.x, 0);
  // The top of each list: rows of 16 pixels in the folder list, 13 in the file list.
  auto top = [&](const char *pattern) {
    size_t at = dump.find(pattern);
    int l, t;
    // The quote and space that close the window's text are followed by its left and top, so 2 is
    // added to step over them. The result is two pixels below that top.
    std::sscanf(dump.c_str() + dump.find("\" ", at) + 2, "%d,%d", &l, &t);
    return t + 2;
  };
  probe::Point docs{folders.x, top("ListBox id=1121") + 16 + 8};
  // Once docs is entered inner.txt is the only file, in a first row 13 pixels high, so 6 is about
  // its middle.
  probe::Point inner{files.x, top("ListBox id=1120") + 6};
  // The order matters: the first double click has to change the folder before the second can find
  // inner.txt. The second also closes the dialog, so no key follows.
  std::string script = "dblclick " + std::to_string(docs.x) + " " + std::to_string(docs.y) + "\n" +
                       "dblclick " + std::to_string(inner.x) + " " + std::to_string(inner.y) + "\n";
  EXPECT_EQ(run.run("save", script, {"PROBE_FILE_TITLE=Export"}),
            "save chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=1 title=inner.txt readonly=0 different=0 "
            "cwd=D:\\docs\n");
}

// Index 0 selects the custom filter, whose pattern is *.log at first. Typing *.txt replaces that
// pattern, and the new one is what comes back in `custom=` while the index stays 0.
TEST(FileDialog, TheCustomFilterIsOfferedAndKeepsTheLastPattern) {
  FileDialogRun run;
  std::string script = run.dumpAt("start.txt") + "type *.txt\nkey RETURN\ntype beta.txt\nkey RETURN\n";
  EXPECT_EQ(run.run("open", script, {"PROBE_FILE_CUSTOM=Mine|*.log", "PROBE_FILE_INDEX=0"}),
            "open chosen=1 error=0 file=D:\\beta.txt offset=3 extension=8 index=0 title=beta.txt readonly=0 different=0 cwd=D:\\ "
            "custom=*.txt\n");
  std::string start = run.dumped("start.txt");
  // The custom filter is row 0, ahead of the three pairs that `run` supplies.
  EXPECT_NE(start.find("items=4 sel=0 \"Mine\""), std::string::npos) << start;
  EXPECT_NE(start.find("items=1 sel=-1 top=0\n    row 0: notes.log\n"), std::string::npos) << start;
}

TEST(FileDialog, AnOldStyleHookHearsTheDialogAndMayRefuseAName) {
  FileDialogRun run;
  // TAB goes to the file list and DOWN selects its first row, alpha.txt. The first RETURN is
  // refused by the hook, the dump shows the dialog still there, and the second RETURN is accepted,
  // which is why the report has two `ok` entries.
  std::string script = "key TAB\nkey DOWN\nkey RETURN\n" + run.dumpAt("refused.txt") + "key RETURN\n";
  EXPECT_EQ(run.run("open", script, {"PROBE_FILE_HOOK=1", "PROBE_FILE_TITLE=Pick"}),
            "open chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\ "
            "hook=init:Pick,selection:0:0,ok:D:\\alpha.txt,ok:D:\\alpha.txt,\n");
  std::string refused = run.dumped("refused.txt");
  // The hook's `init` entry has the caller's title Pick, so by the time of this dump the title has
  // changed to Hooked.
  EXPECT_NE(refused.find("#32770 id=0 \"Hooked\""), std::string::npos) << "still open after the first refusal\n" << refused;
}

TEST(FileDialog, AnExplorerStyleHookIsToldOfEventsAndAsksTheDialog) {
  FileDialogRun run;
  // Each step leaves its mark in the hook's record: two DOWNs give type:2 and type:3, docs gives
  // the folder change, and TAB with DOWN gives the selection. The last two RETURNs give the two
  // `ok` entries, the first of them refused. The final index is 3, which lets all files be listed.
  std::string script = "key alt+t\nkey DOWN\nkey DOWN\nkey alt+n\ntype docs\nkey RETURN\nkey TAB\nkey DOWN\nkey RETURN\nkey RETURN\n";
  EXPECT_EQ(run.run("open", script, {"PROBE_FILE_HOOK=explorer", "PROBE_FILE_TITLE=Pick"}),
            "open chosen=1 error=0 file=D:\\docs\\inner.txt offset=8 extension=14 index=3 title=inner.txt readonly=0 different=0 "
            "cwd=D:\\docs hook=init:Pick,initdone:D:\\,type:2,type:3,folder:D:\\docs,selection:inner.txt,ok:D:\\docs\\inner.txt,"
            "ok:D:\\docs\\inner.txt,\n");
}

// The top of the first window line of a dump that holds `pattern`; -1 when none.
int topOf(const std::string &dump, const std::string &pattern) {
  size_t at = dump.find(pattern);
  if (at == std::string::npos) return -1;
  int l = 0, t = -1;
  // The first quote after the match opens the window's text, and the next quote followed by a
  // space closes it; left and top come after that. Starting past the opening quote lets `pattern`
  // stop before the text or include it.
  std::sscanf(dump.c_str() + dump.find("\" ", dump.find('"', at) + 1) + 2, "%d,%d", &l, &t);
  // Still -1 when no two numbers could be read.
  return t;
}

TEST(FileDialog, TemplatesOfTheCallersOwn) {
  struct Case {
    // `name` is the number of the template resource and `flags` is hexadecimal, 80000 being
    // OFN_EXPLORER. With it the template is added to the standard dialog; without it the template
    // is the whole dialog. A null `control` marks the case in which no dialog appears, where error
    // 6 is CDERR_FINDRESFAILURE.
    const char *what, *name, *flags, *control;
    bool below;  // the control lies below the dialog's own
    const char *report;
  } cases[] = {
      {"a whole old-style dialog", "300", "0", "Static id=2000 \"Chosen with care\"", false,
       "open chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\\n"},
      {"extra controls below the Explorer-style dialog's", "301", "80000", "Button id=2001 \"&Preview\"", true,
       "open chosen=1 error=0 file=D:\\alpha.txt offset=3 extension=9 index=1 title=alpha.txt readonly=0 different=0 cwd=D:\\\n"},
      {"a template that is not there", "399", "0", nullptr, false, "open chosen=0 error=6\n"},
  };
  for (const Case &item : cases) {
    FileDialogRun run;
    std::string script = run.dumpAt("shown.txt") + "type alpha.txt\nkey RETURN\n";
    EXPECT_EQ(run.run("open", script, {std::string("PROBE_FILE_TEMPLATE=") + item.name, std::string("PROBE_FILE_FLAGS=") + item.flags}),
              item.report)
        << item.what;
    // No dialog was shown, so there is no dump to look into.
    if (!item.control) continue;
    std::string shown = run.dumped("shown.txt");
    EXPECT_NE(shown.find("#32770 id=0 \"Open\""), std::string::npos) << item.what << "\n" << shown;
    EXPECT_NE(shown.find(item.control), std::string::npos) << item.what << "\n" << shown;
    if (item.below) {
      // The type box lies in the lower part of the standard dialog, so a control below it is taken
      // to be below the dialog's own.
      EXPECT_GT(topOf(shown, item.control), topOf(shown, "ComboBox id=1136")) << item.what << "\n" << shown;
    }
  }
}

// The calls are made in this process and all fail before a dialog is shown. One request serves
// throughout: each step puts the previous fault right before making the next, so each error has a
// single cause.
TEST(FileDialog, MalformedRequestsFailWithTheirExtendedErrors) {
  char file[MAX_PATH] = "";
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request - 1;
  request.lpstrFile = file;
  request.nMaxFile = sizeof file;
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  request.lStructSize = sizeof request;
  request.lpstrFile = nullptr;
  EXPECT_FALSE(GetSaveFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  request.lpstrFile = file;
  // `lpfnHook` is null from the initialisation, so the flag promises a hook that is not there.
  request.Flags = OFN_ENABLEHOOK;
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
  // Assigned, not added, so the hook flag is gone; `hInstance`, which should hold the template, is
  // still null.
  request.Flags = OFN_ENABLETEMPLATEHANDLE;
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHINSTANCE));
  request.Flags = 0;
  // The buffer also carries the initial name in, and < and > are not allowed in one.
  lstrcpyA(file, "a<b>.txt");
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_INVALIDFILENAME));
}

TEST(FileChoice, FiltersPatternsAndTitles) {
  // Descriptions and patterns alternate, each ended by a null, and an empty string ends the list.
  // "Broken" has no pattern after it, so it is dropped and two filters remain.
  std::vector<comdlg32::FileFilter> filters = comdlg32::parseFilterPairs("Text\0*.txt;*.log\0All\0*.*\0Broken\0\0");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[1].description, "All");
  // A semicolon separates the patterns within one filter.
  comdlg32::PatternList text(filters[0].patterns);
  struct Match {
    const char *name;
    // Case is ignored, the pattern has to cover the name to its end, and the dot in *.txt must
    // really be there.
    bool matches;
  } matches[] = {{"a.txt", true}, {"B.LOG", true}, {"a.txt.bak", false}, {"txt", false}};
  for (const Match &item : matches) EXPECT_EQ(text.matches(item.name), item.matches) << item.name;
  // By the DOS convention *.* also matches a name without a dot.
  EXPECT_TRUE(comdlg32::PatternList("*.*").matches("README"));

  struct Title {
    const char *path;
    // GetFileTitleA gives 0 for success, a negative number for a name it refuses and a positive
    // one for the size needed. A backslash or a drive's colon ends the part before the title; a
    // path with no name after it, or with a wildcard, is refused.
    short result;
    const char *title;
  } titles[] = {{"C:\\dir\\file.txt", 0, "file.txt"}, {"file", 0, "file"}, {"D:name.c", 0, "name.c"},
                {"C:\\dir\\", -1, ""}, {"C:\\a*.txt", -1, ""}};
  for (const Title &item : titles) {
    // Cleared for each case, so a refused path is also seen to leave no text behind.
    char title[MAX_PATH] = "";
    EXPECT_EQ(GetFileTitleA(item.path, title, sizeof title), item.result) << item.path;
    EXPECT_STREQ(title, item.title) << item.path;
  }
  char small[4];
  // "file.txt" has 8 characters and the null makes 9. The next call shows that a null buffer of
  // size 0 can be used to ask for the size.
  EXPECT_EQ(GetFileTitleA("C:\\dir\\file.txt", small, sizeof small), 9) << "the size needed";
  EXPECT_EQ(GetFileTitleA("C:\\dir\\file.txt", nullptr, 0), 9);
}

}  // namespace
