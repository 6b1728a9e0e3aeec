// The resource compiler's pre-pass (tools/rc_names.cpp) on scripts in a temporary folder:
// the files a script names are handed on in their real spelling, and nothing else changes.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

// Runs the script tool as a child process and compares the files it writes with expected text. The
// ScriptNames fixture lays out a small folder tree whose names mix upper and lower case, plus a
// system include folder. prepare writes the script, starts the tool through runTool and returns
// the output with the varying folder paths replaced by fixed marks. The rewritten headers and the
// dependency file stay in the root folder, where a test can read them afterwards.
extern char **environ;

namespace {

using testing_support::ScratchFolder;

// Gives the tool's exit code, or -1 if it couldn't start or was ended by a signal. The first
// argument must be a path, as posix_spawn doesn't search PATH.
int runTool(const std::vector<std::string> &arguments) {
  std::vector<char *> argv;
  for (const std::string &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps line ends and zero bytes as written, which the UTF-16 test needs. A file that
// can't be opened gives an empty string.
std::string contentOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Splits at the line feed alone, so a carriage return stays at the end of its line and a lost one
// shows up as a difference.
std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// isn't replaced again. With an empty from the loop would never end.
void replaceAll(std::string &text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

class ScriptNames : public testing::Test {
 protected:
  ScratchFolder root;
  ScratchFolder system;

  void SetUp() override {
    root.makeFolder("Icons");
    root.makeFile("Icons/App.ico", "icon");
    root.makeFolder("Data Files");
    root.makeFile("Data Files/Blob.BIN", "blob");
    // The include is spelled in another case than the file below, so the header itself needs
    // rewriting too.
    root.makeFile("Res.h", "#include \"ICONS.H\"\n#define IDI_APP 1\n");
    root.makeFile("icons.h", "#define IDI_OTHER 2\n");
    system.makeFile("windows.h", "");
  }

  // Runs the tool on `script`; the output with the folders written as <root>, <sys>, <out>.
  std::string prepare(const std::string &script, int *status = nullptr) {
    root.makeFile("app.rc", script);
    std::string output = root / "out.rc";
    int result = runTool({VIRURIRAR_RC_NAMES, root / "app.rc", output, output + ".d", "-S", system.path()});
    if (status) *status = result;
    std::string text = contentOf(output);
    // The output path has to go first, because it begins with the root folder: once that folder
    // was replaced, the full output path would no longer be found.
    replaceAll(text, output, "<out>");
    replaceAll(text, root.path(), "<root>");
    replaceAll(text, system.path(), "<sys>");
    return text;
  }
};

TEST_F(ScriptNames, NamedFilesGetTheirRealSpellingAndTheRestStays) {
  // The rows form one script, so their order matters: the block comment opened in the row with 6
  // still covers the row with 7, and names inside BEGIN and END blocks are left alone.
  struct Line {
    const char *written, *handedOn;
  } lines[] = {
      {"#include <WINDOWS.H>", "#include \"<sys>/windows.h\""},
      {"#include \"res.H\"  // ids", "#include \"<out>.inc/0-Res.h\"  // ids"},
      {"1 ICON \"icons/app.ico\"", "1 ICON \"<root>/Icons/App.ico\""},
      {"2 CURSOR icons\\APP.ICO", "2 CURSOR \"<root>/Icons/App.ico\""},
      {"3 RCDATA DISCARDABLE \"DATA FILES\\\\blob.bin\" // blanks", "3 RCDATA DISCARDABLE \"<root>/Data Files/Blob.BIN\" // blanks"},
      {"APPDATA BLOBS MOVEABLE PURE \"./data files/../Data Files/blob.bin\"", "APPDATA BLOBS MOVEABLE PURE \"<root>/Data Files/Blob.BIN\""},
      {"4 ICON \"missing.ico\"", "4 ICON \"missing.ico\""},
      {"// 5 ICON \"icons/app.ico\"", "// 5 ICON \"icons/app.ico\""},
      {"/* 6 ICON \"icons/app.ico\"", "/* 6 ICON \"icons/app.ico\""},
      {"7 ICON \"icons/app.ico\" */", "7 ICON \"icons/app.ico\" */"},
      {"STRINGTABLE", "STRINGTABLE"},
      {"BEGIN", "BEGIN"},
      {"  8 \"icons/app.ico\"", "  8 \"icons/app.ico\""},
      {"  9, \"Data Files/blob.bin\"", "  9, \"Data Files/blob.bin\""},
      {"END", "END"},
      {"10 DIALOG 0, 0, 100, 50", "10 DIALOG 0, 0, 100, 50"},
      {"BEGIN", "BEGIN"},
      {"  ICON \"icons/app.ico\", 11, 4, 4, 0, 0", "  ICON \"icons/app.ico\", 11, 4, 4, 0, 0"},
      {"  LTEXT \"say \"\"icons/app.ico\"\"\", -1, 4, 30, 90, 8", "  LTEXT \"say \"\"icons/app.ico\"\"\", -1, 4, 30, 90, 8"},
      {"END", "END"},
      {"1 TEXTINCLUDE", "1 TEXTINCLUDE"},
      {"BEGIN", "BEGIN"},
      {"  \"#include \"\"res.h\"\"\\r\\n\"", "  \"#include \"\"res.h\"\"\\r\\n\""},
      {"END", "END"},
      {"12 RCDATA { 1, 2 }", "12 RCDATA { 1, 2 }"},
      {"13 BITMAP \"Icons\"", "13 BITMAP \"Icons\""},
  };
  std::string script, expected;
  for (const Line &line : lines) {
    script += std::string(line.written) + "\r\n";
    expected += std::string(line.handedOn) + "\r\n";
  }
  int status = -1;
  std::vector<std::string> got = linesOf(prepare(script, &status));
  std::vector<std::string> want = linesOf(expected);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

TEST_F(ScriptNames, IncludedHeadersAreRewrittenAndTracked) {
  int status = -1;
  prepare("#include \"RES.h\"\n1 ICON icons/app.ico\n2 RCDATA \"data files/blob.bin\"\n", &status);
  ASSERT_EQ(status, 0);
  // Headers are numbered as they are met: Res.h gets 0, and icons.h, named inside it, gets 1.
  std::string header = contentOf(root / "out.rc.inc/0-Res.h");
  replaceAll(header, root.path(), "<root>");
  EXPECT_EQ(header, "#include \"<root>/out.rc.inc/1-icons.h\"\n#define IDI_APP 1\n");
  EXPECT_EQ(contentOf(root / "out.rc.inc/1-icons.h"), "#define IDI_OTHER 2\n");
  std::string depfile = contentOf(root / "out.rc.d");
  for (const std::string &read : {root / "app.rc", root / "Res.h", root / "icons.h", root / "Icons/App.ico"})
    EXPECT_NE(depfile.find(read), std::string::npos) << read;
  EXPECT_NE(depfile.find(root.path() + "/Data\\ Files/Blob.BIN"), std::string::npos) << "blanks escaped";
}

TEST_F(ScriptNames, AScriptInUtf16PassesThroughUnchanged) {
  std::string narrow = "1 ICON \"missing.ico\"\r\n// note\r\n", wide = "\xFF\xFE";
  // Appending the zero as a character adds the high byte of each little-endian UTF-16 unit; a C
  // string would end at it and add nothing.
  for (char c : narrow) wide += std::string(1, c) + '\0';
  int status = -1;
  EXPECT_EQ(prepare(wide, &status), wide);
  EXPECT_EQ(status, 0);
}

TEST_F(ScriptNames, AnUnreadableScriptFails) {
  std::string output = root / "out.rc";
  EXPECT_NE(runTool({VIRURIRAR_RC_NAMES, root / "none.rc", output, output + ".d"}), 0);
  EXPECT_NE(runTool({VIRURIRAR_RC_NAMES, root / "none.rc"}), 0) << "too few arguments";
}

}  // namespace
