// The dialogs of SHFileOperationA on the headless screen: the confirmation of a delete,
// Yes to All for replacements, an error box with Skip, and Cancel during a long copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "platform/file_engine_helpers.h"
#include "support/headless_run.h"

using namespace testing_support;

namespace {

struct Demo {
  std::string function, from, to;
  std::string slowMs = "", language = "C.UTF-8";
};

class FileDialogs : public ::testing::Test {
 protected:
  // Runs the demo under the script; returns its report.
  std::string run(const Demo &demo, const std::string &script) {
    std::string scriptPath = scratch / "script.txt", report = scratch / "report.txt";
    unlink(report.c_str());
    std::FILE *file = std::fopen(scriptPath.c_str(), "w");
    std::fputs(script.c_str(), file);
    std::fclose(file);
    ProgramRun program;
    program.program = "tests/file_operation_demo";
    program.script = scriptPath;
    program.environment = {"VIRURIRAR_DRIVES=C=" + (scratch / "c") + ";D=" + (scratch / "d"),
                           "FILEOP_FUNCTION=" + demo.function,
                           "FILEOP_FROM=" + demo.from,
                           "FILEOP_TO=" + demo.to,
                           "FILEOP_FLAGS=0",
                           "FILEOP_SLOW_MS=" + demo.slowMs,
                           "FILEOP_REPORT=" + report,
                           "LC_ALL=" + demo.language};
    EXPECT_EQ(runOnHeadlessScreen(program), 0);
    return readFile(report);
  }
  std::string dumpPath(const std::string &name) const { return scratch / (name + ".dump"); }
  std::string c(const std::string &relative) const { return scratch / ("c/" + relative); }
  std::string d(const std::string &relative) const { return scratch / ("d/" + relative); }

  void SetUp() override {
    scratch.makeFolder("c");
    scratch.makeFolder("d");
  }

  ScratchFolder scratch;
};

// The line of the dump for the window of that class and text, or "".
std::string lineOf(const std::string &dump, const std::string &cls, const std::string &text) {
  std::istringstream in(dump);
  std::string line, wanted = cls + " id=";
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(' ');
    if (line.compare(start, wanted.size(), wanted) == 0 && line.find("\"" + text + "\"") != std::string::npos)
      return line;
  }
  return "";
}

// "click X Y" at the middle of the window of that class and text.
std::string clickOn(const std::string &dump, const std::string &cls, const std::string &text) {
  std::string line = lineOf(dump, cls, text);
  std::istringstream in(line.substr(line.rfind('"') + 1));
  int l = 0, t = 0, r = 0, b = 0;
  char comma;
  in >> l >> comma >> t >> comma >> r >> comma >> b;
  return "click " + std::to_string((l + r) / 2) + " " + std::to_string((t + b) / 2) + "\n";
}

TEST_F(FileDialogs, ADeleteIsConfirmedFirstInTheUsersLanguage) {
  scratch.makeFile("c/a.txt", "a");
  Demo demo{"3", "C:\\a.txt", "", "", "C.UTF-8"};
  EXPECT_EQ(run(demo, "dump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
  std::string asked = readFile(dumpPath("asked"));
  EXPECT_NE(lineOf(asked, "#32770", "Confirm File Delete"), "") << asked;
  EXPECT_NE(lineOf(asked, "Static", "Are you sure you want to delete 'a.txt'?"), "") << asked;
  EXPECT_TRUE(exists(c("a.txt")));

  EXPECT_EQ(run(demo, clickOn(asked, "Button", "&Yes")), "result=0 aborted=0");
  EXPECT_FALSE(exists(c("a.txt")));

  scratch.makeFolder("c/Ordner");
  Demo german{"3", "C:\\Ordner", "", "", "de_DE.UTF-8"};
  EXPECT_EQ(run(german, "dump " + dumpPath("german") + "\n"), "result=117 aborted=1");
  std::string inGerman = readFile(dumpPath("german"));
  EXPECT_NE(lineOf(inGerman, "#32770", "Löschen des Ordners bestätigen"), "") << inGerman;
  EXPECT_NE(lineOf(inGerman, "Static", "Möchten Sie den Ordner „Ordner“ und seinen gesamten Inhalt wirklich entfernen?"), "")
      << inGerman;
  EXPECT_NE(lineOf(inGerman, "Button", "&Nein"), "") << inGerman;
  EXPECT_TRUE(exists(c("Ordner")));
}

TEST_F(FileDialogs, YesToAllReplacesEveryFileAfterOneQuestion) {
  scratch.makeFolder("c/src");
  scratch.makeFolder("c/dst");
  for (const char *name : {"a", "b", "c"}) {
    scratch.makeFile(std::string("c/src/") + name, std::string("new ") + name);
    scratch.makeFile(std::string("c/dst/") + name, "old");
  }
  Demo demo{"2", "C:\\src\\a|C:\\src\\b|C:\\src\\c", "C:\\dst", "", "C.UTF-8"};
  EXPECT_EQ(run(demo, "dump " + dumpPath("asked") + "\n"), "result=117 aborted=1");
  std::string asked = readFile(dumpPath("asked"));
  std::string text = "This folder already contains a file named 'a'.\\n\\nWould you like to replace the existing file with this one?";
  EXPECT_NE(lineOf(asked, "Static", text), "") << asked;
  EXPECT_EQ(fileBytes(c("dst/a")), "old");

  EXPECT_EQ(run(demo, clickOn(asked, "Button", "Yes to &All") + "dump " + dumpPath("after") + "\n"), "result=0 aborted=0");
  EXPECT_EQ(lineOf(readFile(dumpPath("after")), "#32770", "Confirm File Replace"), "");
  for (const char *name : {"a", "b", "c"}) EXPECT_EQ(fileBytes(c(std::string("dst/") + name)), std::string("new ") + name);
}

TEST_F(FileDialogs, AnErrorNamesTheFileAndTheReasonAndSkipGoesOn) {
  scratch.makeFile("c/a", "a");
  scratch.makeFile("c/b", "b");
  scratch.makeFolder("c/dst");
  scratch.makeFolder("c/dst/a");
  Demo demo{"2", "C:\\a|C:\\b", "C:\\dst", "", "C.UTF-8"};
  EXPECT_EQ(run(demo, "dump " + dumpPath("failed") + "\n"), "result=117 aborted=1");
  std::string failed = readFile(dumpPath("failed"));
  EXPECT_NE(lineOf(failed, "#32770", "Error Copying File or Folder"), "") << failed;
  EXPECT_NE(lineOf(failed, "Static", "Cannot copy 'C:\\\\dst\\\\a': A folder with the name of the file already exists."), "")
      << failed;
  EXPECT_NE(lineOf(failed, "Button", "&Retry"), "") << failed;
  EXPECT_FALSE(exists(c("dst/b")));

  EXPECT_EQ(run(demo, clickOn(failed, "Button", "&Skip")), "result=128 aborted=0");
  EXPECT_EQ(fileBytes(c("dst/b")), "b");
  EXPECT_TRUE(S_ISDIR(entryStatus(c("dst/a"))->st_mode));
}

TEST_F(FileDialogs, CancelAnswersDuringALongCopyAndTheSourceStays) {
  scratch.makeFile("c/big", patternBytes(48 << 20, 5));
  Demo demo{"2", "C:\\big", "D:\\", "1000", "C.UTF-8"};
  // A second of the screen's clock shows the progress; the end of the script cancels.
  EXPECT_EQ(run(demo, "sleep 1500\ndump " + dumpPath("copying") + "\nshot " + (scratch / "copying.png") + "\n"),
            "result=117 aborted=1");
  std::string copying = readFile(dumpPath("copying"));
  EXPECT_NE(lineOf(copying, "#32770", "Copying..."), "") << copying;
  EXPECT_NE(lineOf(copying, "Static", "C:\\\\big"), "") << copying;
  EXPECT_FALSE(exists(d("big")));
  EXPECT_TRUE(folderNames(d("")).empty());

  EXPECT_EQ(run(demo, "sleep 1500\n" + clickOn(copying, "Button", "Cancel") + "dump " + dumpPath("cancelled") + "\n"),
            "result=117 aborted=1");
  std::string cancelled = readFile(dumpPath("cancelled"));
  std::string button = lineOf(cancelled, "Button", "Cancel");
  EXPECT_TRUE(button.empty() || button.find("[disabled]") != std::string::npos) << cancelled;
  EXPECT_TRUE(folderNames(d("")).empty());
  EXPECT_EQ(fileBytes(c("big")), patternBytes(48 << 20, 5));
}

}  // namespace
