// The program's frame as it starts: caption, menu bar and its check marks, the tool bar, the
// drive bar with a picture per drive type, the free-space text, where bars and MDI client lie,
// and the first browser window; the folder it opens on; the exit code.
#include <gtest/gtest.h>

#include <regex>

#include "app/bars.h"
#include "support/png_image.h"
#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

// The restore button that a maximised browser window puts on the frame's menu bar.
const char *const restoreChildButton = "click 996 27";
// Drive bar buttons (Shell, C:\, D:\) start at these x; their pictures 2 pixels further in.
const int driveButtonLeft[3] = {2, 56, 100};

// 16 by 13 pixels of a drive button's picture.
std::vector<COLORREF> driveButtonPicture(const testing_support::Image &shot, int button) {
  std::vector<COLORREF> picture;
  for (int y = 75; y < 88; ++y)
    for (int x = driveButtonLeft[button] + 2; x < driveButtonLeft[button] + 18; ++x) picture.push_back(shot.at(x, y));
  return picture;
}

std::string expectedTotalText(const ProgramSession &session) {
  testing_support::DriveMapping drives(session.drives);
  ULARGE_INTEGER available, total, totalFree;
  if (!GetDiskFreeSpaceExA("C:\\", &available, &total, &totalFree)) return "(no free space)";
  char text[64];
  renderByteCount(text, LONGLONG(total.QuadPart));
  return text;
}

TEST(FrameAtStart, CaptionMenusBarsStatusAndFirstWindow) {
  ProgramSession session({"c/work", "c/work/sub"});
  session.scratch.makeFile("c/work/notes.txt", "twelve bytes");
  ASSERT_EQ(session.run("C:\\work", {session.dumpCommand("start"), session.shotCommand("start"), "key alt+o",
                                     session.dumpCommand("options"), "key ESCAPE", "key ESCAPE", restoreChildButton,
                                     session.dumpCommand("restored")}),
            0);

  WindowDump start = session.dump("start");
  const DumpedWindow *frame = start.find("QRV_Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->text, "Corva File - [C:\\work]");
  EXPECT_TRUE(frame->has("maximized")) << "started with SW_SHOWNORMAL, the frame is maximised";
  EXPECT_EQ(start.details("QRV_Frame", 0, "menu:"),
            std::vector<std::string>{
                R"(menu: "" "&File" "&Disk" "Di&rectories" "&View" "&Options" "&Security" "&Window" "&?" "" "" "")"});

  EXPECT_EQ(start.details("ToolbarWindow32", 257, "button"),
            (std::vector<std::string>{R"(button 0: id=0 "" [separator])", R"(button 1: id=57648 "")",
                                      R"(button 2: id=57650 "")", R"(button 3: id=57651 "")",
                                      R"(button 4: id=57652 "")"}));
  EXPECT_EQ(start.details("ToolbarWindow32", 258, "button"),
            (std::vector<std::string>{R"(button 0: id=36865 "Shell")", R"(button 1: id=36866 "C:\\")",
                                      R"(button 2: id=36867 "D:\\")"}));

  std::vector<std::string> parts = start.details("msctls_statusbar32", 256, "part");
  ASSERT_EQ(parts.size(), 2u);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(parts[0], m, std::regex(R"(part 0: "(\d+(\.\d)?( kB| MB| GB)?) of (.*) free")")))
      << parts[0];
  EXPECT_EQ(m[4].str(), expectedTotalText(session));
  EXPECT_EQ(parts[1], R"(part 1: "")");

  // Tool bar at the top, the drive bar's band two rows below it, the MDI client from one row
  // above the band's end to the status bar, its side borders just outside the client area.
  const DumpedWindow *tools = start.find("ToolbarWindow32", 257), *drives = start.find("ToolbarWindow32", 258);
  const DumpedWindow *status = start.find("msctls_statusbar32", 256), *mdi = start.find("MDICLIENT");
  ASSERT_TRUE(tools && drives && status && mdi);
  const int clientTop = 38, width = 1024, height = 768;
  EXPECT_EQ(tools->rect.top, clientTop);
  EXPECT_EQ(drives->rect.top, tools->rect.bottom + 2);
  EXPECT_EQ(status->rect.bottom, height);
  EXPECT_EQ(mdi->rect.left, -1);
  EXPECT_EQ(mdi->rect.right, width + 1);
  EXPECT_EQ(mdi->rect.top, drives->rect.bottom - 1);
  EXPECT_EQ(mdi->rect.bottom, status->rect.top);

  std::vector<const DumpedWindow *> browsers = start.all("QRV_Tree");
  ASSERT_EQ(browsers.size(), 1u);
  EXPECT_EQ(browsers[0]->text, "C:\\work");
  EXPECT_TRUE(browsers[0]->has("maximized"));

  // The Options popup: the three bars are marked, full-screen mode is not.
  std::vector<std::string> options = session.dump("options").details("#32768", 0, "menu:");
  ASSERT_EQ(options.size(), 1u);
  for (const char *marked : {R"([x] "&Toolbar")", R"([x] "&Drivebar")", R"([x] "&Status Bar")"})
    EXPECT_NE(options[0].find(marked), std::string::npos) << marked << " in " << options[0];
  EXPECT_EQ(options[0].find(R"([x] "F&ull Screen)"), std::string::npos) << options[0];

  // Restored, the first window is 320 by 280 at the top left of the MDI client's inside.
  WindowDump restoredDump = session.dump("restored");
  const DumpedWindow *restored = restoredDump.find("QRV_Tree");
  ASSERT_NE(restored, nullptr);
  EXPECT_FALSE(restored->has("maximized"));
  EXPECT_EQ(restored->rect.left, mdi->rect.left + 1);
  EXPECT_EQ(restored->rect.top, mdi->rect.top + 1);
  EXPECT_EQ(restored->width(), 320);
  EXPECT_EQ(restored->height(), 280);

  // Each drive button shows the picture of its drive type: the shell's, then fixed drives.
  testing_support::Image shot;
  ASSERT_TRUE(testing_support::readPng(session.shotPath("start"), shot));
  std::vector<COLORREF> shell = driveButtonPicture(shot, 0), c = driveButtonPicture(shot, 1);
  EXPECT_NE(shell, c);
  EXPECT_EQ(c, driveButtonPicture(shot, 2)) << "C: and D: are both fixed drives";
  int drawn = 0;
  for (COLORREF pixel : c) drawn += pixel != RGB(212, 208, 200);
  EXPECT_GT(drawn, 20) << "the fixed-drive picture is drawn";

  // The two rows between the tool bar and the drive bar are the frame's own, in the face colour.
  int stray = 0;
  for (int y = tools->rect.bottom; y < drives->rect.top; ++y)
    for (int x = 0; x < width; ++x) stray += shot.at(x, y) != RGB(212, 208, 200);
  EXPECT_EQ(stray, 0) << "nothing left over from before between the bars";
}

TEST(FrameAtStart, FolderOfTheFirstWindow) {
  struct Case {
    const char *tail;
    const char *workingDirectory;  // below the scratch folder
    const char *caption;
  };
  const Case cases[] = {
      {"", "c/work", "C:\\work"},                      // no tail: the current directory
      {"C:\\my folder", "", "C:\\my folder"},          // blanks need no quotes
      {"\"C:\\my folder\"", "", "\"C:\\my folder\""},  // quotes are kept: no such folder
  };
  for (const Case &c : cases) {
    ProgramSession session({"c/work", "c/my folder"});
    if (*c.workingDirectory) session.workingDirectory = session.scratch / c.workingDirectory;
    ASSERT_EQ(session.run(c.tail, {session.dumpCommand("start")}), 0) << c.tail;
    WindowDump start = session.dump("start");
    const DumpedWindow *browser = start.find("QRV_Tree");
    ASSERT_NE(browser, nullptr) << c.tail;
    EXPECT_EQ(browser->text, c.caption) << c.tail;
  }
}

TEST(FrameAtStart, ShowCommand) {
  struct Case {
    const char *showCommand;  // as a starting program hands it on
    bool maximized, minimized;
  };
  const Case cases[] = {
      {"1", true, false},   // SW_SHOWNORMAL becomes SW_SHOWMAXIMIZED
      {"2", false, true},   // SW_SHOWMINIMIZED
      {"3", true, false},   // SW_SHOWMAXIMIZED
      {"4", false, false},  // SW_SHOWNOACTIVATE: as it is asked
  };
  for (const Case &c : cases) {
    ProgramSession session({"c/work"});
    session.environment = {std::string("VIRURIRAR_SHOW_COMMAND=") + c.showCommand};
    ASSERT_EQ(session.run("C:\\work", {session.dumpCommand("start")}), 0) << c.showCommand;
    WindowDump start = session.dump("start");
    const DumpedWindow *frame = start.find("QRV_Frame");
    ASSERT_NE(frame, nullptr) << c.showCommand;
    EXPECT_TRUE(frame->has("visible")) << c.showCommand;
    EXPECT_EQ(frame->has("maximized"), c.maximized) << c.showCommand;
    EXPECT_EQ(frame->has("minimized"), c.minimized) << c.showCommand;
  }
}

}  // namespace
