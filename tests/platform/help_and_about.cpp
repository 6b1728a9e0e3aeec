// WinHelpA and ShellAboutA on the headless screen: the about box's contents closed by
// keyboard and mouse; the help file looked for beside the program, opened when there,
// and a message box naming what was looked for when not.
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "probe_run.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

// Each test gives probe::run a mode word and a screen script, then checks the report it returns
// and the files left in the scratch folder. The about box takes two runs, because the second
// clicks where the first run's dump shows the button. The help tests cover both outcomes: no help
// file, and one lying beside a copied program and opened by an application that the test registers
// in its own desktop folders.
TEST(AboutBox, ShowsNamePlatformSystemAndMemoryAndClosesByKeyAndMouse) {
  ScratchFolder scratch;
  // The dump must come before RETURN, which closes the box and takes its contents off the screen.
  std::string report = probe::run(scratch, "about", "dump " + (scratch / "about.txt") + "\nkey RETURN\n");
  EXPECT_EQ(report, "about result=1\n");
  std::string dump = readFile(scratch / "about.txt");
  utsname names;
  ASSERT_EQ(uname(&names), 0);
  // An expected string with quotes on both sides must be a window's whole text; one without them
  // may be part of a longer line. The system name comes from uname, so it follows the machine the
  // test runs on.
  for (std::string expected : {std::string("#32770 id=0 \"Probe\""), std::string("\"Probe Program\""),
                               std::string("\"Made for tests.\""), std::string("platform for Win32 programs"),
                               std::string(names.sysname) + " " + names.release, std::string(" KB\""),
                               std::string("Physical memory available to the system: ")})
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
  EXPECT_NE(dump.find("Static id=100 "), std::string::npos) << "the icon\n" << dump;

  // Taking the position from the dump keeps the test independent of the box's layout; the
  // assertion stops it before a click at a negative position.
  probe::Point ok = probe::centreOf(dump, "Button id=1 \"OK\"");
  ASSERT_GE(ok.x, 0);
  EXPECT_EQ(probe::run(scratch, "about", probe::click(ok) + "dump " + (scratch / "after.txt") + "\n"), "about result=1\n");
  EXPECT_EQ(readFile(scratch / "after.txt").find("Probe Program"), std::string::npos) << "closed by the click";
}

TEST(Help, AMissingFileIsNamedInAMessageBox) {
  ScratchFolder scratch;
  std::string report = probe::run(scratch, "help", "dump " + (scratch / "help.txt") + "\nkey RETURN\n");
  EXPECT_EQ(report, "help result=0 error=2\n");
  std::string dump = readFile(scratch / "help.txt");
  EXPECT_NE(dump.find("The help file was not found"), std::string::npos) << dump;
  // The dump doubles each backslash, and the literal doubles them again, so four here stand for
  // one in the path.
  EXPECT_NE(dump.find("tests\\\\Probe.hlp"), std::string::npos) << dump;
}

TEST(Help, AFileBesideTheProgramOpensWithItsApplication) {
  ScratchFolder scratch;
  for (const char *folder : {"bin", "data", "data/mime", "data/applications", "config"}) scratch.makeFolder(folder);
  std::string program = scratch / "bin/shell_dialogs";
  // The copy makes bin the program's own folder, so the help file can lie beside it without
  // touching the build folder.
  std::filesystem::copy_file(std::string(VIRURIRAR_BINARY_DIR) + "/tests/shell_dialogs", program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  scratch.makeFile("bin/Probe.txt", "the help");
  // This line gives *.txt the type text/plain, which the desktop entry below claims for its
  // application.
  scratch.makeFile("data/mime/globs2", "50:text/plain:*.txt\n");
  // The recorder writes its arguments to a temporary name and then renames it, so the waiting loop
  // never finds a half-written file.
  scratch.makeFile("recorder", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (scratch / "opened.tmp") + "\"\nmv \"" +
                                   (scratch / "opened.tmp") + "\" \"" + (scratch / "opened") + "\"\n", 0755);
  scratch.makeFile("data/applications/reader.desktop",
                   "[Desktop Entry]\nType=Application\nName=Reader\nMimeType=text/plain;\nExec=" + (scratch / "recorder") +
                       " %f\n");
  // All the XDG folders point into the scratch folder, which keeps the user's own applications out
  // of the choice.
  std::string report = probe::run(scratch, "help", "", program,
                                  {"VIRURIRAR_DRIVES=C=" + scratch.path(), "XDG_DATA_HOME=" + (scratch / "data"),
                                   "XDG_DATA_DIRS=" + (scratch / "data"), "XDG_CONFIG_HOME=" + (scratch / "config"),
                                   "XDG_CONFIG_DIRS=" + (scratch / "config")});
  EXPECT_EQ(report, "help result=1\n");
  // The application may still be running when the probe has returned, so this waits up to 500 * 10
  // ms = 5 seconds for its record.
  for (int tries = 0; tries < 500 && access((scratch / "opened").c_str(), F_OK) != 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The application gets a single argument, the Unix path of the file and not its C: name.
  EXPECT_EQ(readFile(scratch / "opened"), scratch / "bin/Probe.txt\n");
}

}  // namespace
