// ShellExecuteA / ShellExecuteExA on real files: associations from a temporary XDG tree,
// programs, folders, command texts, and the documented failures.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell32/command_line.h"
#include "shell32/desktop_entry.h"
#include "shell32/host_paths.h"
#include "support/shell_environment.h"

using namespace testing_support;

namespace {

// The arguments a recording program wrote (one NUL-ended text each), waiting for it.
std::vector<std::string> recordedArguments(const std::string &path) {
  // Waits at most 500 times 10 ms, about five seconds, because the launched program runs on after
  // the call has returned. The recorder renames its finished file to this path, so once the name
  // exists the text is complete. If it never appears, the stream below fails to open and the
  // result is an empty list.
  for (int tries = 0; tries < 500 && access(path.c_str(), F_OK) != 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> arguments;
  std::string all = text.str();
  // Each NUL closes one argument, so an empty argument survives: "a\0\0b\0" gives "a", "" and "b".
  // Text after the last NUL would be dropped.
  for (size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
    arguments.push_back(all.substr(start, end - start));
  return arguments;
}

// A file that is missing or cannot be opened gives "", which callers use as "not there yet" and
// childrenLeft as "no longer a process".
std::string readText(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Children of this process that still exist (running or zombie).
int childrenLeft() {
  int count = 0;
  DIR *proc = opendir("/proc");
  while (dirent *entry = proc ? readdir(proc) : nullptr) {
    // Process folders in /proc are named by number; everything else there is skipped.
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::string status = readText(std::string("/proc/") + entry->d_name + "/status");
    // The newlines and the tab around the number make the match exact, so parent 12 is not found
    // in a line for parent 123. A zombie keeps its status file until it is waited for, and so
    // counts here.
    if (status.find("\nPPid:\t" + std::to_string(getpid()) + "\n") != std::string::npos) ++count;
  }
  if (proc) closedir(proc);
  return count;
}

// Each test gets its own drive tree, whose C: is the scratch folder "c", with two applications
// that only record how they were called. A test launches something, then reads the file that out()
// names to learn which program ran and with what arguments.
class Launching : public testing::Test {
 protected:
  void SetUp() override {
    // Both system folders stay empty, so applications installed on the host cannot answer for the
    // test types.
    world.makeFolders("sys/share");
    world.makeFolders("sys/config");
    set("XDG_DATA_DIRS", world.scratch / "sys/share");
    set("XDG_CONFIG_DIRS", world.scratch / "sys/config");
    set("XDG_CURRENT_DESKTOP", "");
    // Each line is weight, type and name pattern. The sheet type is declared but gets no
    // application, which the failure test relies on.
    world.makeFile("c/home/me/.local/share/mime/globs2",
                   "50:application/x-test-note:*.vnote\n50:application/x-test-sheet:*.vsheet\n");
    // The recorder writes its arguments after the first, each ended by a NUL, into the
    // file the first names; and the descriptors it holds into FILE.fds.
    world.makeFolders("c/bin");
    // The descriptor list is written before the arguments, so it is complete once the output file
    // exists. The arguments go to a .tmp file first and are then renamed, so a waiting reader
    // never sees half of them.
    world.scratch.makeFile("c/bin/recorder",
                           "#!/bin/sh\nout=\"$1\"; shift\nls -l /proc/$$/fd > \"$out.fds\" 2>&1\n"
                           "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n",
                           0755);
    recorder = world.scratch / "c/bin/recorder";
    // The program and its output path are quoted in the Exec line so that each stays one argument;
    // the opened file then follows as the first recorded one.
    addApplication("notes.desktop", "application/x-test-note;", "\"" + recorder + "\" \"" + out("notes") + "\" %F");
    addApplication("files.desktop", "inode/directory;", "\"" + recorder + "\" \"" + out("folder") + "\" %U");
    world.makeFile("c/home/me/notes/plan.vnote", "plan");
    // The length is given because the bytes start with a NUL; as a plain literal the text would
    // end there and be empty.
    world.makeFile("c/home/me/notes/blob.zzq", std::string("\x00\x01\x02", 3));
  }
  void TearDown() override {
    // Undone in reverse, so a variable set twice in one test ends with the value it had before the
    // first change.
    for (auto variable = saved.rbegin(); variable != saved.rend(); ++variable)
      setenv(variable->first.c_str(), variable->second.c_str(), 1);
  }
  void set(const char *name, const std::string &value) {
    const char *previous = getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // unset variable is remembered as empty.
    saved.emplace_back(name, previous ? previous : "");
    setenv(name, value.c_str(), 1);
  }
  std::string out(const std::string &name) const { return world.scratch / ("out-" + name); }
  void addApplication(const std::string &id, const std::string &types, const std::string &exec) {
    // The entry goes into the user's own data folder. The caller ends the type list with its
    // semicolon, and the id serves as the displayed name too.
    world.makeFile("c/home/me/.local/share/applications/" + id,
                   "[Desktop Entry]\nType=Application\nName=" + id + "\nMimeType=" + types + "\nExec=" + exec + "\n");
  }

  ShellEnvironment world;
  std::string recorder;
  std::vector<std::pair<std::string, std::string>> saved;
};

// The returned handle is really a number: above 32 means started, anything else is an SE_ERR code.
// The tests therefore compare it as an integer.
INT_PTR execute(const char *verb, const std::string &file, const char *parameters = nullptr,
                const char *directory = nullptr) {
  return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file.c_str(), parameters, directory, SW_SHOWNORMAL));
}

TEST_F(Launching, DocumentsOpenWithTheirApplicationOneArgumentPerName) {
  // Blanks, both kinds of quotes and shell operators: each name must reach the program as a single
  // argument, unchanged.
  const char *names[] = {"with blank.vnote", "quote \"x\" 'y'.vnote", "semi;colon $(touch pwned) & more.vnote"};
  for (const char *name : names) {
    world.makeFile(std::string("c/home/me/notes/") + name, "x");
    // Without this the wait would end at once on the recording of the name before.
    unlink(out("notes").c_str());
    SetLastError(0);
    // A name Windows cannot spell is given as the platform lists it.
    INT_PTR result = execute(nullptr, shell32::windowsPathOf(world.home() + "/notes/" + name));
    EXPECT_GT(result, 32) << name;
    EXPECT_EQ(recordedArguments(out("notes")), std::vector<std::string>{world.home() + "/notes/" + name}) << name;
  }
  // Had a shell read the third name, its $(touch pwned) would have left a file in the working
  // directory; the scratch folder and the document's folder are both checked.
  EXPECT_NE(access((world.scratch / "pwned").c_str(), F_OK), 0);
  EXPECT_NE(access((world.home() + "/notes/pwned").c_str(), F_OK), 0);
}

TEST_F(Launching, TheUsersDefaultInMimeappsListWins) {
  // Two applications now claim the type. The default list names a missing entry first, which must
  // be passed over, and its second choice must beat the added association. The extra --from-other
  // shows whose Exec line was used.
  addApplication("other.desktop", "application/x-test-note;", "\"" + recorder + "\" \"" + out("other") + "\" --from-other %f");
  world.makeFile("c/home/me/.config/mimeapps.list",
                 "[Added Associations]\napplication/x-test-note=notes.desktop;\n"
                 "[Default Applications]\napplication/x-test-note=missing.desktop;other.desktop;\n");
  EXPECT_GT(execute("open", "C:\\home\\me\\notes\\plan.vnote"), 32);
  EXPECT_EQ(recordedArguments(out("other")),
            (std::vector<std::string>{"--from-other", world.home() + "/notes/plan.vnote"}));
  EXPECT_NE(access(out("notes").c_str(), F_OK), 0);
}

TEST_F(Launching, FoldersOpenInTheFileManagerAlsoByItemId) {
  EXPECT_GT(execute(nullptr, "C:\\home\\me\\notes"), 32);
  EXPECT_EQ(recordedArguments(out("folder")), std::vector<std::string>{world.home() + "/notes"});
  unlink(out("folder").c_str());

  ItemId id = parsePath("C:\\home\\me\\notes");
  ASSERT_TRUE(id);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // With this flag the item is named by lpIDList; lpFile stays null from the initialisation above.
  info.fMask = SEE_MASK_IDLIST;
  info.lpIDList = id.get();
  info.nShow = SW_SHOWNORMAL;
  EXPECT_TRUE(ShellExecuteExA(&info));
  EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
  EXPECT_EQ(recordedArguments(out("folder")), std::vector<std::string>{world.home() + "/notes"});

  // The Computer folder has no file behind it to hand to a program.
  ItemId computer = parsePath("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  // The structure is used again and still holds the handle of the successful start, so the last
  // check also shows that a failure overwrites hInstApp.
  info.lpIDList = computer.get();
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), SE_ERR_NOASSOC);
}

TEST_F(Launching, ProgramsRunDirectlyWithTheirArgumentsSplitAsOnWindows) {
  std::string target = out("program");
  std::string quotedTarget = "\"" + target + "\"";
  // The recorder takes its output path from the first parameter, so that leads. In the last word
  // the backslash makes the quote literal: a\"b arrives as a"b.
  std::string parameters = quotedTarget + " plain \"two words\" a\\\"b";
  EXPECT_GT(execute(nullptr, "C:\\bin\\recorder", parameters.c_str()), 32);
  EXPECT_EQ(recordedArguments(target), (std::vector<std::string>{"plain", "two words", "a\"b"}));

  // The Run command's whole text: a quoted program and its arguments, or a name on PATH.
  unlink(target.c_str());
  // No parameters are passed here; the program and its arguments must be parted out of the file
  // text itself. The semicolon stays within its word.
  EXPECT_GT(execute(nullptr, "\"C:\\bin\\recorder\" " + quotedTarget + " x;y"), 32);
  EXPECT_EQ(recordedArguments(target), (std::vector<std::string>{"x;y"}));
  unlink(target.c_str());
  set("PATH", world.scratch / "c/bin" + ":" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
  // A bare name without folder or extension, found because the scratch bin folder was put in front
  // of PATH.
  EXPECT_GT(execute(nullptr, "recorder " + quotedTarget + " from-path"), 32);
  EXPECT_EQ(recordedArguments(target), (std::vector<std::string>{"from-path"}));
}

TEST_F(Launching, AProgramOfThisPlatformStartsWithTheShowCommandAskedFor) {
  world.makeFile("empty-script", "");
  set("VIRURIRAR_SCREEN", "headless");
  set("VIRURIRAR_SCRIPT", world.scratch / "empty-script");
  set("PROBE_CALLS", "show");
  // A copy on the drive map, so that it has a drive path.
  std::string program = world.scratch / "c/bin/probe";
  std::filesystem::copy_file(std::string(VIRURIRAR_BINARY_DIR) + "/tests/shell_dialogs", program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // Two different commands, so that a program started with one fixed value could not pass both
  // rounds.
  for (int show : {SW_SHOWMINIMIZED, SW_SHOWNORMAL}) {
    std::string report = out("show-" + std::to_string(show));
    set("PROBE_OUT", report);
    // Called directly, since execute() passes SW_SHOWNORMAL every time.
    ASSERT_GT(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, shell32::windowsPathOf(program).c_str(), nullptr,
                                                      nullptr, show)),
              32);
    // Waits for content and not just for the name, since a report can exist before its text is
    // written.
    for (int tries = 0; tries < 500 && readText(report).empty(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readText(report), "show=" + std::to_string(show) + "\n");
  }
}

TEST_F(Launching, ChildrenInheritOnlyTheStandardDescriptorsAndAreReaped) {
  world.makeFile("leak-marker", "");
  int leaked = open((world.scratch / "leak-marker").c_str(), O_RDONLY);  // deliberately not close-on-exec
  ASSERT_GE(leaked, 0);
  EXPECT_GT(execute(nullptr, "C:\\home\\me\\notes\\plan.vnote"), 32);
  // Waiting for the arguments also guarantees the .fds list below, which the recorder writes
  // first.
  ASSERT_EQ(recordedArguments(out("notes")).size(), 1u);
  std::string descriptors = readText(out("notes") + ".fds");
  // Finding descriptor 0 proves that the listing worked; otherwise the absence of the marker would
  // prove nothing.
  EXPECT_NE(descriptors.find("0 ->"), std::string::npos) << descriptors;
  EXPECT_EQ(descriptors.find("leak-marker"), std::string::npos) << descriptors;
  close(leaked);
  int left = childrenLeft();
  // Reaping may come a little after the child's exit, so it gets up to 300 times 10 ms, about
  // three seconds.
  for (int tries = 0; tries < 300 && left > 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = childrenLeft();
  }
  EXPECT_EQ(left, 0);
}

TEST_F(Launching, FailuresGiveTheDocumentedCodes) {
  world.makeFile("c/home/me/notes/sheet.vsheet", "no application knows this type");
  struct Case {
    const char *verb;
    std::string file;
    INT_PTR result;
    DWORD error;
  } cases[] = {
      {nullptr, "C:\\home\\me\\notes\\missing.vnote", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {nullptr, "C:\\home\\me\\nowhere\\plan.vnote", SE_ERR_PNF, ERROR_PATH_NOT_FOUND},
      {nullptr, "C:\\home\\me\\notes\\sheet.vsheet", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
      {nullptr, "C:\\home\\me\\notes\\blob.zzq", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
      {"print", "C:\\home\\me\\notes\\plan.vnote", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
      {nullptr, "no-such-program-anywhere --flag", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {nullptr, "", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
  };
  for (const Case &item : cases) {
    // Cleared before each call, so that an error left by the case before cannot pass for this
    // one's.
    SetLastError(0);
    EXPECT_EQ(execute(item.verb, item.file), item.result) << item.file;
    EXPECT_EQ(GetLastError(), item.error) << item.file;
  }
  SetLastError(0);
  // The missing working directory decides the result here: a path error, not a missing file.
  EXPECT_EQ(execute(nullptr, "plan.vnote", nullptr, "C:\\home\\me\\gone"), SE_ERR_PNF);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(CommandLine, SplitsAsTheWindowsRuntimeDoes) {
  struct Case {
    const char *text;
    std::vector<std::string> words;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" \"one arg\"  two", {"C:\\Program Files\\x.exe", "one arg", "two"}},
      {"C:\\dir\\ a\\\\b \"c\\\\\" d", {"C:\\dir\\", "a\\\\b", "c\\", "d"}},
      {"p a\\\"b \\\\\\\"c\"", {"p", "a\"b", "\\\"c"}},
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"   ", {}},
  };
  for (const Case &item : cases) EXPECT_EQ(shell32::splitCommandLine(item.text), item.words) << item.text;
}

// A file takes the place of its field code as one argument, blanks and semicolons included, and is
// appended when the line has no code. %i becomes two arguments, %d vanishes and %% is a percent
// sign. An unknown code or an unclosed quote refuses the whole line.
TEST(DesktopEntry, ExecLinesExpandIntoSeparateArguments) {
  struct Case {
    const char *exec;
    std::vector<std::string> files;
    std::vector<std::string> argv;  // empty: the line is refused
  } cases[] = {
      {"viewer %f", {"/a b/c;d"}, {"viewer", "/a b/c;d"}},
      {"viewer %F", {"/x", "/y z"}, {"viewer", "/x", "/y z"}},
      {"viewer --open=%u --title=%c", {"/x"}, {"viewer", "--open=/x", "--title=Viewer"}},
      {"\"/opt/my app/run\" \"a \\\"q\\\" \\\\ b\" %U", {"/f"}, {"/opt/my app/run", "a \"q\" \\ b", "/f"}},
      {"viewer", {"/x"}, {"viewer", "/x"}},
      {"viewer %d %% %i", {}, {"viewer", "%", "--icon", "viewer-icon"}},
      {"viewer %z", {"/x"}, {}},
      {"viewer \"unclosed", {"/x"}, {}},
  };
  for (const Case &item : cases) {
    std::string text = std::string("[Desktop Entry]\nType=Application\nName=Viewer\nIcon=viewer-icon\nExec=") + item.exec + "\n";
    std::optional<shell32::DesktopEntry> entry = shell32::parseDesktopEntry(text);
    ASSERT_TRUE(entry) << item.exec;
    // A refused line gives no value, which the next line turns into the empty list the table uses
    // for it.
    std::optional<std::vector<std::string>> argv = shell32::expandExec(*entry, item.files);
    EXPECT_EQ(argv.value_or(std::vector<std::string>{}), item.argv) << item.exec;
  }
  // Only an application entry in the [Desktop Entry] group is accepted: the first text has the
  // wrong type, the second the wrong group.
  EXPECT_FALSE(shell32::parseDesktopEntry("[Desktop Entry]\nType=Link\nExec=x\n"));
  EXPECT_FALSE(shell32::parseDesktopEntry("[Other]\nType=Application\nExec=x\n"));
}

}  // namespace
