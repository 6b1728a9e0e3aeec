// Opening files from a browser window: Enter hands a file to the application of its
// association, a file without one gets the system's error box, Alt+Enter shows the
// properties.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "browser_scenario.h"
#include "support/headless_run.h"

namespace {

using namespace browser_scenario;

// Each test plays a first dump to learn where the rows are, then plays its script with clicks at
// those points. Whether a launch happened is judged from the recorder's file on disk, not from the
// window.
class BrowserLaunching : public testing::Test {
 protected:
  void SetUp() override {
    run.folder("docs");
    run.file("docs/plan.vnote", "plan");
    run.file("docs/blob.zzq", "???");
    // An association of our own: *.vnote files open with a recorder of its arguments.
    std::string home = run.onDisk("home");
    run.session.scratch.makeFolder("sys");
    // The search paths lead to an empty folder, so associations installed on the machine cannot
    // give blob.zzq an application or compete for plan.vnote.
    run.session.environment = {"XDG_DATA_DIRS=" + (run.session.scratch / "sys"),
                               "XDG_CONFIG_DIRS=" + (run.session.scratch / "sys"), "XDG_CURRENT_DESKTOP="};
    for (const char *folder : {"home/.local", "home/.local/share", "home/.local/share/mime",
                               "home/.local/share/applications", "bin"})
      run.folder(folder);
    // The fields are weight, MIME type and name pattern. The desktop entry below must name the
    // same type, since that alone links the file to its application.
    run.file("home/.local/share/mime/globs2", "50:application/x-test-note:*.vnote\n");
    recorder = run.onDisk("bin/recorder");
    // The text goes to a .tmp file that is then renamed, so the recorded path never exists half
    // written and waitForRecord can take its existence as completion. Without a newline from
    // printf, the text equals the argument exactly.
    run.session.scratch.makeFile("c/bin/recorder", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + recorded() + ".tmp\" && mv \"" +
                                                       recorded() + ".tmp\" \"" + recorded() + "\"\n", 0755);
    run.file("home/.local/share/applications/notes.desktop",
             "[Desktop Entry]\nType=Application\nName=Notes\nMimeType=application/x-test-note;\nExec=\"" + recorder +
                 "\" %f\n");
  }

  std::string recorded() const { return run.session.scratch / "recorded"; }

  // The recorder runs on its own: wait a while for what it wrote.
  std::string waitForRecord() const {
    // Up to 500 waits of 10 ms, about five seconds, ending as soon as the file exists.
    for (int i = 0; i < 500 && access(recorded().c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return testing_support::readFile(recorded());
  }

  BrowserRun run{true};
  std::string recorder;
};

TEST_F(BrowserLaunching, EnterOpensAFileWithTheApplicationOfItsAssociation) {
  auto first = run.play("C:\\docs", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(names(first[0], ContentList), (Names{".", "..", "blob.zzq", "plan.vnote"}));
  auto dumps = run.play("C:\\docs", {"click " + rowPoint(first[0], ContentList, 3), "key RETURN", "dump"});
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(waitForRecord(), run.onDisk("docs/plan.vnote"));
  // Launching leaves the window as it was.
  EXPECT_EQ(caption(dumps[0]), "C:\\docs");
  EXPECT_EQ(dumps[0].find("#32770"), nullptr);
}

TEST_F(BrowserLaunching, AFileWithoutAnApplicationGetsTheSystemsErrorBox) {
  auto first = run.play("C:\\docs", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  // Row 2, counted from 0, is blob.zzq. The first Return opens it and the second answers the box,
  // with a dump after each.
  auto dumps = run.play("C:\\docs", {"click " + rowPoint(first[0], ContentList, 2), "key RETURN", "dump", "key RETURN",
                                     "dump"});
  ASSERT_EQ(dumps.size(), 2u);
  const DumpedWindow *box = dumps[0].find("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Virurirar");
  EXPECT_EQ(dumps[1].find("#32770"), nullptr);
  EXPECT_EQ(caption(dumps[1]), "C:\\docs");
  EXPECT_NE(access(recorded().c_str(), F_OK), 0);
}

TEST_F(BrowserLaunching, AltEnterShowsTheFilesPropertiesInsteadOfOpeningIt) {
  auto first = run.play("C:\\docs", {"dump"});
  ASSERT_EQ(first.size(), 1u);
  auto dumps = run.play("C:\\docs", {"click " + rowPoint(first[0], ContentList, 3), "key alt+RETURN", "dump",
                                     "key ESCAPE"});
  ASSERT_EQ(dumps.size(), 1u);
  const DumpedWindow *name = dumps[0].find("Edit", 1006);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, "plan.vnote");
  // A recorder started by mistake would run on its own, so its file is given time to appear before
  // its absence counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_NE(access(recorded().c_str(), F_OK), 0);
}

}  // namespace
