// The dialogs of SHFileOperationA on the headless screen: the confirmation of a delete,
// replacements with both files described and the "to all" answers, read-only files, an
// error box with Skip, and Cancel during a long copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <sstream>

#include "platform/canvas.h"
#include "platform/file_engine_helpers.h"
#include "support/headless_run.h"
#include "support/png_image.h"
#include "support/unprivileged.h"

using namespace testing_support;

namespace {

// One call of SHFileOperationA, as texts for the demo's environment. The function is the number of
// the FO_ constant: 1 moves, 2 copies, 3 deletes. Several sources are joined with '|', since an
// environment variable cannot hold the NULs that separate names in the real call.
struct Demo {
  std::string function, from, to;
  std::string slowMs = "", language = "C.UTF-8", flags = "0";
};

// Most tests run the same demo more than once. The first script only dumps the box and ends, which
// counts as Cancel and gives result=117 aborted=1 with the files untouched. A later script clicks
// where that dump showed a button, which works because the same question over the same files is
// laid out the same way.
class FileDialogs : public ::testing::Test {
 protected:
  // Runs the demo under the script; returns its report.
  std::string run(const Demo &demo, const std::string &script) {
    // The script has to be on disk before the program starts, and writeScript also clears the
    // report of the run before.
    std::string report = writeScript(script);
    EXPECT_EQ(runOnHeadlessScreen(demoRun(demo, report)), 0);
    return readFile(report);
  }
  // The same as a user without root's rights, for whom a file of root's is read-only.
  std::string runUnprivileged(const Demo &demo, const std::string &script) {
    std::string report = writeScript(script);
    // The qualified name is needed: inside the class the plain one would find this member, not the
    // helper. An empty text from the function means success, any other is the failure shown by the
    // check below.
    std::string status = testing_support::runUnprivileged(
        [&] { return runOnHeadlessScreen(demoRun(demo, report)) == 0 ? "" : "the demo failed"; });
    EXPECT_EQ(status, "");
    return readFile(report);
  }
  // Writes the script; returns the report's path, removed beforehand.
  std::string writeScript(const std::string &script) {
    std::string scriptPath = scratch / "script.txt", report = scratch / "io/report.txt";
    // A report left by an earlier run must not be taken for this one's if the demo fails to write
    // its own.
    unlink(report.c_str());
    std::FILE *file = std::fopen(scriptPath.c_str(), "w");
    std::fputs(script.c_str(), file);
    std::fclose(file);
    return report;
  }
  ProgramRun demoRun(const Demo &demo, const std::string &report) const {
    ProgramRun program;
    program.program = "tests/file_operation_demo";
    program.script = scratch / "script.txt";
    // The drives C: and D: are the scratch folders "c" and "d". The language is chosen through
    // LC_ALL, and UTC makes the times in the boxes match those that setModified gives the files.
    program.environment = {"VIRURIRAR_DRIVES=C=" + (scratch / "c") + ";D=" + (scratch / "d"),
                           "FILEOP_FUNCTION=" + demo.function,
                           "FILEOP_FROM=" + demo.from,
                           "FILEOP_TO=" + demo.to,
                           "FILEOP_FLAGS=" + demo.flags,
                           "FILEOP_SLOW_MS=" + demo.slowMs,
                           "FILEOP_REPORT=" + report,
                           "LC_ALL=" + demo.language,
                           "TZ=UTC"};
    return program;
  }
  // Dumps lie in the io folder, which every user may write to, so runs without root's rights can
  // produce them as well.
  std::string dumpPath(const std::string &name) const { return scratch / ("io/" + name + ".dump"); }
  std::string c(const std::string &relative) const { return scratch / ("c/" + relative); }
  std::string d(const std::string &relative) const { return scratch / ("d/" + relative); }

  void SetUp() override {
    // Open to all because removing or creating an entry takes write permission on its folder.
    // Without it the unprivileged runs would fail before the file's own read-only state mattered.
    scratch.makeFolder("c", 0777);
    scratch.makeFolder("d", 0777);
    scratch.makeFolder("io", 0777);
  }

  ScratchFolder scratch;
};

// The line of the dump for the window of that class and text, or "".
std::string lineOf(const std::string &dump, const std::string &cls, const std::string &text) {
  std::istringstream in(dump);
  // The " id=" after the class keeps a class from matching a longer one that merely begins with
  // the same letters.
  std::string line, wanted = cls + " id=";
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(' ');
    // The text is compared with its quotes, so it must be the window's whole text, in the form the
    // dump escapes it. The first matching line wins.
    if (line.compare(start, wanted.size(), wanted) == 0 && line.find("\"" + text + "\"") != std::string::npos)
      return line;
  }
  return "";
}

// "click X Y" at the middle of the window of that class and text.
std::string clickOn(const std::string &dump, const std::string &cls, const std::string &text) {
  std::string line = lineOf(dump, cls, text);
  // The rectangle follows the last quote of the line as l,t,r,b. For 100,200,180,224 the result is
  // "click 140 212". If no window matched, the line is empty, the numbers stay 0 and the click
  // goes to 0 0.
  std::istringstream in(line.substr(line.rfind('"') + 1));
  int l = 0, t = 0, r = 0, b = 0;
  char comma;
  in >> l >> comma >> t >> comma >> r >> comma >> b;
  return "click " + std::to_string((l + r) / 2) + " " + std::to_string((t + b) / 2) + "\n";
}

TEST_F(FileDialogs, ADeleteIsConfirmedFirstInTheUsersLanguage) {
  scratch.makeFile("c/a.txt", "a");
  Demo demo{"3", "C:\\a.txt", "", "", "C.UTF-8"};
  // Nobody answers: the script ends after the dump, the operation is cancelled and the file must
  // still be there.
  EXPECT_EQ(run(demo, "dump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
  std::string asked = readFile(dumpPath("asked"));
  EXPECT_NE(lineOf(asked, "#32770", "Confirm File Delete"), "") << asked;
  EXPECT_NE(lineOf(asked, "Static", "Are you sure you want to delete 'a.txt'?"), "") << asked;
  EXPECT_TRUE(exists(c("a.txt")));

  // FOF_CONFIRMMOUSE is documented as not implemented: taken and ignored.
  Demo mouse = demo;
  // 2 is the value of FOF_CONFIRMMOUSE. The question must come up just as without it.
  mouse.flags = "2";
  EXPECT_EQ(run(mouse, "dump " + dumpPath("mouse") + "\n"), "result=117 aborted=1");
  EXPECT_NE(lineOf(readFile(dumpPath("mouse")), "Static", "Are you sure you want to delete 'a.txt'?"), "");
  // The click uses the place from the first dump, taken without the flag; the box is the same in
  // both runs.
  EXPECT_EQ(run(mouse, clickOn(asked, "Button", "&Yes")), "result=0 aborted=0");
  EXPECT_FALSE(exists(c("a.txt")));

  scratch.makeFolder("c/Ordner");
  // A folder has its own caption and a question that mentions its contents, so this checks the
  // wording as well as the language.
  Demo german{"3", "C:\\Ordner", "", "", "de_DE.UTF-8"};
  EXPECT_EQ(run(german, "dump " + dumpPath("german") + "\n"), "result=117 aborted=1");
  std::string inGerman = readFile(dumpPath("german"));
  EXPECT_NE(lineOf(inGerman, "#32770", "Löschen des Ordners bestätigen"), "") << inGerman;
  EXPECT_NE(lineOf(inGerman, "Static", "Möchten Sie den Ordner „Ordner“ und seinen gesamten Inhalt wirklich entfernen?"), "")
      << inGerman;
  EXPECT_NE(lineOf(inGerman, "Button", "&Nein"), "") << inGerman;
  EXPECT_TRUE(exists(c("Ordner")));
}

// Sets the modification time of a file, in UTC.
void setModified(const std::string &path, int year, int month, int day, int hour, int minute, int second) {
  // Years count from 1900 and months from 0: March 2021 is tm_year 121 and tm_mon 2. timegm reads
  // the fields as UTC, whatever time zone the test runs in.
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  // The first entry is the access time, the second the modification time; both get the same value.
  timespec times[2] = {{timegm(&when), 0}, {timegm(&when), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The sources hold "new a", "new b" and "new c", the targets 1500 times 'o', so the contents show
// afterwards which side won. Tests that let a replacement happen have to put the targets back
// before the next question.
class Replacements : public FileDialogs {
 protected:
  // Three files in src/ whose names are taken in dst/; a's both sides with known sizes and times.
  void SetUp() override {
    FileDialogs::SetUp();
    scratch.makeFolder("c/src");
    scratch.makeFolder("c/dst");
    for (const char *name : {"a", "b", "c"}) {
      scratch.makeFile(std::string("c/src/") + name, std::string("new ") + name);
      scratch.makeFile(std::string("c/dst/") + name, std::string(1500, 'o'));
    }
    // The question shows size and time: 1500 bytes divided by 1024 read as 1.46 KB, and the five
    // bytes of "new a" as 5 bytes. Only a's times are fixed, since its question comes first.
    setModified(c("dst/a"), 2021, 3, 4, 5, 6, 7);
    setModified(c("src/a"), 2022, 11, 12, 13, 14, 15);
  }
  const std::string old = std::string(1500, 'o');
  // The sources are listed in the order in which they are asked about, so the first box is about
  // a.
  Demo all{"2", "C:\\src\\a|C:\\src\\b|C:\\src\\c", "C:\\dst"};
};

TEST_F(Replacements, TheQuestionDescribesBothFilesInTheUsersLanguage) {
  struct Case {
    std::string language;
    std::vector<std::string> texts;  // as the dump escapes them
  };
  const std::vector<Case> cases = {
      {"C.UTF-8",
       {"Confirm File Replace", "This folder already contains a file named 'a'.", "Would you like to replace the existing file",
        "1.46 KB\\nmodified on Thursday, March 4, 2021, 5:06:07 AM", "with this one?",
        "5 bytes\\nmodified on Saturday, November 12, 2022, 1:14:15 PM", "&Yes", "Yes to &All", "&No", "No to A&ll",
        "Cancel"}},
      {"de_DE.UTF-8",
       {"Ersetzen der Datei bestätigen", "Dieser Ordner enthält bereits eine Datei namens „a“.",
        "Möchten Sie die vorhandene Datei", "1,46 KB\\ngeändert am Donnerstag, 4. März 2021, 05:06:07",
        "durch diese ersetzen?", "5 Bytes\\ngeändert am Samstag, 12. November 2022, 13:14:15", "Nein, &keine"}},
  };
  for (const Case &each : cases) {
    Demo demo = all;
    demo.language = each.language;
    EXPECT_EQ(run(demo, "dump " + dumpPath("asked") + "\nshot " + (scratch / "replace.png") + "\n"), "result=117 aborted=1");
    std::string asked = readFile(dumpPath("asked"));
    // The quotes on both sides require each text to be a window's whole text. A line break inside
    // a text appears in the dump as a backslash and an n.
    for (const std::string &text : each.texts) EXPECT_NE(asked.find("\"" + text + "\""), std::string::npos) << text << "\n" << asked;
    // The question was left unanswered, so the old file must be whole.
    EXPECT_EQ(fileBytes(c("dst/a")), old);
  }
}

TEST_F(Replacements, AToAllAnswerHoldsForTheRestAndASingleItemIsNotOfferedOne) {
  // The comma operator runs the demo first and only then reads the dump that it wrote.
  std::string asked = (run(all, "dump " + dumpPath("asked") + "\n"), readFile(dumpPath("asked")));
  struct Case {
    std::string button, bytesAfter, result;
  };
  // An empty bytesAfter means that the targets keep their old contents; otherwise the name is
  // appended, so "new " becomes "new a" for a.
  for (const Case &each : {Case{"Yes to &All", "new ", "result=0 aborted=0"}, Case{"No to A&ll", "", "result=0 aborted=0"},
                           Case{"Cancel", "", "result=117 aborted=1"}}) {
    EXPECT_EQ(run(all, clickOn(asked, "Button", each.button) + "dump " + dumpPath("after") + "\n"), each.result);
    // The dump is taken after the one click. A box still showing would mean that the answer had
    // not been applied to b and c.
    EXPECT_EQ(lineOf(readFile(dumpPath("after")), "#32770", "Confirm File Replace"), "") << each.button;
    for (const char *name : {"a", "b", "c"})
      EXPECT_EQ(fileBytes(c(std::string("dst/") + name)), each.bytesAfter.empty() ? old : each.bytesAfter + name);
    // The same box again: the same sizes and times, so the buttons stand where they stood.
    for (const char *name : {"a", "b", "c"}) scratch.makeFile(std::string("c/dst/") + name, old);
    // Writing the file gave it the current time. Without setting it back the description would
    // change, and with it perhaps the place of the buttons.
    setModified(c("dst/a"), 2021, 3, 4, 5, 6, 7);
  }
  // With one source there is no rest for an answer to hold for, so only the plain buttons may
  // appear.
  Demo one{"2", "C:\\src\\a", "C:\\dst"};
  EXPECT_EQ(run(one, "dump " + dumpPath("one") + "\n"), "result=117 aborted=1");
  std::string single = readFile(dumpPath("one"));
  EXPECT_NE(lineOf(single, "Button", "&No"), "") << single;
  EXPECT_EQ(lineOf(single, "Button", "Yes to &All"), "") << single;
  EXPECT_EQ(lineOf(single, "Button", "No to A&ll"), "") << single;
}

// The screen rectangle of a dumped line, as "l,t,r,b".
RECT rectOf(const std::string &line) {
  // Reads the same four numbers as clickOn. An empty line leaves the rectangle all zero.
  std::istringstream in(line.substr(line.rfind('"') + 1));
  RECT r{};
  char comma;
  in >> r.left >> comma >> r.top >> comma >> r.right >> comma >> r.bottom;
  return r;
}

TEST_F(FileDialogs, ANameTooLongForOneLineIsShortenedInTheMiddleSoTheBoxFitsTheScreen) {
  std::string name;
  // part0_ to part9_ give 60 characters and part10_ to part35_ another 182. With "end.txt" the
  // name has 249, just under the 255 bytes that common Linux file systems allow for one name.
  for (int i = 0; name.size() < 240; ++i) name += "part" + std::to_string(i) + "_";
  name += "end.txt";
  scratch.makeFolder("c/dst");
  scratch.makeFile("c/" + name, "new");
  scratch.makeFile("c/dst/" + name, "old");
  struct Case {
    Demo demo;
    std::string caption;
  };
  // The demos name only the first three fields; the others keep their defaults. Both runs are
  // cancelled, so the second still finds the files of the first.
  for (const Case &each : {Case{{"3", "C:\\" + name, ""}, "Confirm File Delete"},
                           Case{{"2", "C:\\" + name, "C:\\dst"}, "Confirm File Replace"}}) {
    EXPECT_EQ(run(each.demo, "dump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
    std::string asked = readFile(dumpPath("asked"));
    std::string box = lineOf(asked, "#32770", each.caption);
    ASSERT_NE(box, "") << asked;
    RECT r = rectOf(box);
    EXPECT_GE(r.left, 0) << box;
    // The headless screen is 1024 pixels wide, and the box must lie within it on both sides.
    EXPECT_LE(r.right, 1024) << box;
    // The start and the end of the name are there, its middle left out.
    size_t start = asked.find(box);
    // Takes the box's line and the lines after it, up to the next one that starts with '#' without
    // indentation. If there is none, the rest of the dump is taken.
    std::string inBox = asked.substr(start, asked.find("\n#", start) - start);
    EXPECT_NE(inBox.find("'part0_part1_part2_part...3_part34_part35_end.txt'"), std::string::npos) << inBox;
    // The full name must not appear in any window of the box, or the shortening would be only
    // partial.
    EXPECT_EQ(inBox.find(name), std::string::npos) << inBox;
  }
}

TEST_F(FileDialogs, FoldersAreMergedOrLeftForTheRestAfterOneToAllAnswer) {
  // Both folder names are taken in the target by empty folders. A file "new" in x or y of the
  // target therefore shows that a merge happened.
  scratch.makeFolder("c/src");
  scratch.makeFolder("c/dst");
  for (const char *name : {"x", "y"}) {
    scratch.makeFolder(std::string("c/src/") + name);
    scratch.makeFile(std::string("c/src/") + name + "/new", "n");
    scratch.makeFolder(std::string("c/dst/") + name);
  }
  Demo both{"2", "C:\\src\\x|C:\\src\\y", "C:\\dst"};
  EXPECT_EQ(run(both, "dump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
  std::string asked = readFile(dumpPath("asked"));
  EXPECT_NE(lineOf(asked, "#32770", "Confirm Folder Replace"), "") << asked;
  // "No" is tried before "Yes" because it leaves the targets empty, so the next run meets the same
  // question in the same place.
  EXPECT_EQ(run(both, clickOn(asked, "Button", "No to A&ll") + "dump " + dumpPath("left") + "\n"), "result=0 aborted=0");
  EXPECT_EQ(lineOf(readFile(dumpPath("left")), "#32770", "Confirm Folder Replace"), "");
  // Left alone means that not even the contents were copied into the existing folders.
  EXPECT_TRUE(folderNames(c("dst/x")).empty());
  EXPECT_TRUE(folderNames(c("dst/y")).empty());
  EXPECT_EQ(run(both, clickOn(asked, "Button", "Yes to &All") + "dump " + dumpPath("merged") + "\n"), "result=0 aborted=0");
  EXPECT_EQ(lineOf(readFile(dumpPath("merged")), "#32770", "Confirm Folder Replace"), "");
  EXPECT_EQ(fileBytes(c("dst/x/new")), "n");
  EXPECT_EQ(fileBytes(c("dst/y/new")), "n");
}

// Files of root's that only root may write are read-only for the unprivileged user these
// runs are made as.
TEST_F(FileDialogs, AReadOnlyFileIsDeletedMovedOrReplacedOnlyAfterTheUserSaidYes) {
  struct Case {
    Demo demo;
    std::string confirmFirst;  // the script's answer to the delete's own confirmation
    std::string caption, text, file;
  };
  const std::vector<Case> cases = {
      {{"3", "C:\\locked.txt", ""}, "key RETURN\n", "Confirm File Delete",
       "The file 'locked.txt' is a read-only file. Are you sure you want to delete it?", "c/locked.txt"},
      {{"3", "C:\\locked.txt", "", "", "de_DE.UTF-8"}, "key RETURN\n", "Löschen der Datei bestätigen",
       "Die Datei „locked.txt“ ist schreibgeschützt. Möchten Sie sie wirklich löschen?", "c/locked.txt"},
      {{"1", "C:\\locked.txt", "D:\\"}, "", "Confirm File Move",
       "The file 'locked.txt' is a read-only file. Are you sure you want to move it?", "c/locked.txt"},
      {{"2", "C:\\new.txt", "D:\\old.txt"}, "", "Confirm File Replace",
       "This folder already contains a read-only file named 'old.txt'.", "d/old.txt"},
  };
  // Made once, since copying it leaves the source in place for every run.
  scratch.makeFile("c/new.txt", "new");
  for (const Case &each : cases) {
    SCOPED_TRACE(each.text);
    // Both files are made again for each case, because the "Yes" at the end of the case before may
    // have deleted, moved or replaced them.
    scratch.makeFile("c/locked.txt", "locked", 0444);
    scratch.makeFile("d/old.txt", "old", 0444);
    // Can be read without a check, as the file was made just above.
    std::string before = *fileBytes(scratch / each.file);
    // For a delete, RETURN accepts the ordinary confirmation, so the box in the dump is the second
    // one, about the read-only file. Both have the same caption, so the text below tells them
    // apart.
    EXPECT_EQ(runUnprivileged(each.demo, each.confirmFirst + "dump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
    std::string asked = readFile(dumpPath("asked"));
    EXPECT_NE(lineOf(asked, "#32770", each.caption), "") << asked;
    EXPECT_NE(lineOf(asked, "Static", each.text), "") << asked;
    EXPECT_EQ(lineOf(asked, "Button", "Yes to &All"), "") << asked;
    EXPECT_EQ(fileBytes(scratch / each.file), before);

    const std::string no = each.demo.language == "C.UTF-8" ? "&No" : "&Nein", yes = no == "&No" ? "&Yes" : "&Ja";
    // "No" passes over the file but is not a cancel: the operation still ends with 0 and not
    // aborted.
    EXPECT_EQ(runUnprivileged(each.demo, each.confirmFirst + clickOn(asked, "Button", no)), "result=0 aborted=0");
    EXPECT_EQ(fileBytes(scratch / each.file), before);
    EXPECT_EQ(runUnprivileged(each.demo, each.confirmFirst + clickOn(asked, "Button", yes)), "result=0 aborted=0");
    // A file that is gone differs from its old contents just as a replaced one does, so one check
    // serves delete, move and replace.
    EXPECT_NE(fileBytes(scratch / each.file), before);
  }
  // The moved file comes from the third case and the new contents from the fourth, which does not
  // touch D:\locked.txt.
  EXPECT_EQ(fileBytes(d("locked.txt")), "locked");
  EXPECT_EQ(fileBytes(d("old.txt")), "new");
}

TEST_F(FileDialogs, YesToAllDeletesEveryReadOnlyFileOfAFolderAfterOneQuestion) {
  // The folder is writable by all while its files are not, so the read-only question is the only
  // thing between the user and the delete.
  scratch.makeFolder("c/tree", 0777);
  for (const char *name : {"one", "two", "three"}) scratch.makeFile(std::string("c/tree/") + name, name, 0444);
  Demo demo{"3", "C:\\tree", ""};
  EXPECT_EQ(runUnprivileged(demo, "key RETURN\ndump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
  std::string asked = readFile(dumpPath("asked"));
  // The file's name is left out of the search, because the order in which a folder's entries are
  // visited is not fixed.
  EXPECT_NE(asked.find("is a read-only file. Are you sure you want to delete it?"), std::string::npos) << asked;
  // RETURN accepts the delete of the folder and the click answers for the first read-only file.
  // The dump then shows that the other two brought no question.
  EXPECT_EQ(runUnprivileged(demo, "key RETURN\n" + clickOn(asked, "Button", "Yes to &All") + "dump " + dumpPath("after") + "\n"),
            "result=0 aborted=0");
  EXPECT_EQ(lineOf(readFile(dumpPath("after")), "#32770", "Confirm File Delete"), "");
  EXPECT_FALSE(exists(c("tree")));

  // FOF_NOCONFIRMATION asks nothing, read-only or not.
  scratch.makeFile("c/locked.txt", "l", 0444);
  Demo unasked{"3", "C:\\locked.txt", ""};
  // 0x10 is the value of FOF_NOCONFIRMATION. The script has no answer to give, so any question
  // would end in a cancel and not in result 0.
  unasked.flags = "0x10";
  EXPECT_EQ(runUnprivileged(unasked, "dump " + dumpPath("unasked") + "\n"), "result=0 aborted=0");
  EXPECT_EQ(lineOf(readFile(dumpPath("unasked")), "#32770", "Confirm File Delete"), "");
  EXPECT_FALSE(exists(c("locked.txt")));
}

TEST_F(FileDialogs, AnErrorNamesTheFileAndTheReasonAndSkipGoesOn) {
  scratch.makeFile("c/a", "a");
  scratch.makeFile("c/b", "b");
  scratch.makeFolder("c/dst");
  // A folder with the name of the first source blocks its copy, while b could be copied without
  // trouble.
  scratch.makeFolder("c/dst/a");
  Demo demo{"2", "C:\\a|C:\\b", "C:\\dst", "", "C.UTF-8"};
  EXPECT_EQ(run(demo, "dump " + dumpPath("failed") + "\n"), "result=117 aborted=1");
  std::string failed = readFile(dumpPath("failed"));
  EXPECT_NE(lineOf(failed, "#32770", "Error Copying File or Folder"), "") << failed;
  // Backslashes are doubled twice, once by the dump and once by the C++ literal: four here stand
  // for one in the path.
  EXPECT_NE(lineOf(failed, "Static", "Cannot copy 'C:\\\\dst\\\\a': A folder with the name of the file already exists."), "")
      << failed;
  EXPECT_NE(lineOf(failed, "Button", "&Retry"), "") << failed;
  // The error stops the operation at a, so b has not been reached when the box is cancelled.
  EXPECT_FALSE(exists(c("dst/b")));

  // A skipped failure is still reported, with 128 instead of 0, but the operation is not aborted
  // and b is copied.
  EXPECT_EQ(run(demo, clickOn(failed, "Button", "&Skip")), "result=128 aborted=0");
  EXPECT_EQ(fileBytes(c("dst/b")), "b");
  EXPECT_TRUE(S_ISDIR(entryStatus(c("dst/a"))->st_mode));
}

TEST_F(FileDialogs, CancelAnswersDuringALongCopyAndTheSourceStays) {
  // 48 MiB of a repeatable pattern. The same call builds the bytes again at the end for the
  // comparison with the source.
  scratch.makeFile("c/big", patternBytes(48 << 20, 5));
  Demo demo{"2", "C:\\big", "D:\\", "1000", "C.UTF-8"};
  // A second of the screen's clock shows the progress; the end of the script cancels.
  EXPECT_EQ(run(demo, "sleep 1500\ndump " + dumpPath("copying") + "\nshot " + (scratch / "copying.png") + "\n"),
            "result=117 aborted=1");
  std::string copying = readFile(dumpPath("copying"));
  EXPECT_NE(lineOf(copying, "#32770", "Copying..."), "") << copying;
  EXPECT_NE(lineOf(copying, "Static", "C:\\\\big"), "") << copying;
  EXPECT_FALSE(exists(d("big")));
  // D: must be empty altogether, so that a partial copy under another name would be noticed too.
  EXPECT_TRUE(folderNames(d("")).empty());

  EXPECT_EQ(run(demo, "sleep 1500\n" + clickOn(copying, "Button", "Cancel") + "dump " + dumpPath("cancelled") + "\n"),
            "result=117 aborted=1");
  std::string cancelled = readFile(dumpPath("cancelled"));
  std::string button = lineOf(cancelled, "Button", "Cancel");
  // Depending on how far the cancelling has got, the box is already gone or still there with its
  // button disabled. A button that could be pressed again would be wrong.
  EXPECT_TRUE(button.empty() || button.find("[disabled]") != std::string::npos) << cancelled;
  EXPECT_TRUE(folderNames(d("")).empty());
  // The source must be byte for byte as it was, not just present.
  EXPECT_EQ(fileBytes(c("big")), patternBytes(48 << 20, 5));
}

// Which pixels of the rectangle differ from its last one, row by row.
std::string inkIn(int width, int height, const std::function<COLORREF(int, int)> &at) {
  // The corner pixel stands for the background, so no text may reach it. Comparing each picture
  // with its own background leaves only the shape of the text, whatever colours the two are drawn
  // in.
  COLORREF background = at(width - 1, height - 1);
  std::string ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) ink += at(x, y) == background ? '.' : '#';
    ink += '\n';
  }
  return ink;
}

TEST_F(FileDialogs, TheProgressShortensALongPathInTheMiddleAndKeepsItsName) {
  // The host's folder and the Windows path grow together, one part per round. Each part adds 33
  // characters with its separator, and the finished path has 184, too many for the line.
  std::string folder = "c", path = "C:";
  for (int i = 0; i < 5; ++i) {
    std::string part = "a-folder-of-a-rather-long-name-" + std::to_string(i);
    folder += "/" + part;
    path += "\\" + part;
    scratch.makeFolder(folder);
  }
  path += "\\the-big-file.bin";
  scratch.makeFile(folder + "/the-big-file.bin", patternBytes(48 << 20, 5));
  Demo demo{"2", path, "D:\\", "1000", "C.UTF-8"};
  std::string shot = scratch / "copying.png";
  EXPECT_EQ(run(demo, "sleep 1500\ndump " + dumpPath("copying") + "\nshot " + shot + "\n"), "result=117 aborted=1");
  std::string escaped;
  // The dump doubles backslashes, so the path is doubled here to be found. The window's text is
  // still the full path; the shortening happens only when it is drawn.
  for (char ch : path) escaped += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
  std::string copying = readFile(dumpPath("copying")), line = lineOf(copying, "Static", escaped);
  ASSERT_NE(line, "") << copying;
  RECT r = rectOf(line);
  int width = r.right - r.left, height = r.bottom - r.top;
  // Guards the comparison below, which would mean little for an empty or tiny rectangle.
  ASSERT_GT(width, 100);

  // The path as the name line's width holds it, in the dialog's font.
  HDC screen = GetDC(nullptr);
  // The height for 8 points: at 96 dots per inch MulDiv(8, 96, 72) gives 11. The minus sign asks
  // for that height of the characters, without the internal leading.
  HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "MS Shell Dlg");
  ReleaseDC(nullptr, screen);
  // As large as the line in the dialog, because the width decides where the ellipsis falls.
  Canvas expected(width, height);
  HGDIOBJ old = SelectObject(expected.dc(), font);
  SetBkMode(expected.dc(), TRANSPARENT);
  std::vector<char> shortened(path.begin(), path.end());
  // DT_MODIFYSTRING writes the shortened text back into the buffer, and DrawTextA may add up to
  // four characters to it. Five more zeros leave room for those and the terminator.
  shortened.resize(path.size() + 5, 0);
  RECT box{0, 0, width, height};
  DrawTextA(expected.dc(), shortened.data(), -1, &box, DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
  // The font has to be out of the device context before it is deleted.
  SelectObject(expected.dc(), old);
  DeleteObject(font);
  std::string shown = shortened.data();
  // rfind with position 0 tests only the start of the text: the drive and the first folder must
  // survive.
  EXPECT_EQ(shown.rfind("C:\\a-folder-of-a-rather-long-name-0", 0), 0u) << shown;
  // Keeps the subtraction in the next line from wrapping round. The expected end is exactly 20
  // characters: three dots, a backslash and the 16 of the file name.
  ASSERT_GT(shown.size(), 20u);
  EXPECT_EQ(shown.substr(shown.size() - 20), "...\\the-big-file.bin") << shown;

  Image screenShot;
  ASSERT_TRUE(readPng(shot, screenShot));
  // The screenshot is read at the line's place on the screen, the canvas from its own corner.
  // Equal patterns mean that the dialog drew just this shortened text, pixel for pixel.
  EXPECT_EQ(inkIn(width, height, [&](int x, int y) { return screenShot.at(r.left + x, r.top + y); }),
            inkIn(width, height, [&](int x, int y) { return expected.at(x, y); }))
      << shown;
}

}  // namespace
