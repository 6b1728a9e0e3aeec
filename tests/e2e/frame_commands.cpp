// The frame's own commands on the real program: Run with a command that works (normal or
// as a symbol) and ones that fail with the system's message, the "Not yet implemented" box
// and the commands that never show it, and Exit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/headless_run.h"
#include "support/png_image.h"
#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

// The box that the frame shows, as the dump gives it: caption and message.
struct Box {
  // Both strings empty means no box was on screen, so tests compare with a default Box{} to demand
  // that nothing popped up.
  std::string caption, text;
  bool operator==(const Box &) const = default;
};
// GoogleTest picks this up when a comparison of boxes fails; without it the failure would print
// raw bytes instead of the caption and message.
std::ostream &operator<<(std::ostream &out, const Box &box) { return out << box.caption << ": " << box.text; }

// Caption and message come from two separate lookups, the dialog class and a static control. If
// either is missing the result is an empty Box, so a dialog without static text looks the same as
// none; tests that need the difference look for "#32770" themselves.
Box boxIn(const WindowDump &dump) {
  const DumpedWindow *box = dump.find("#32770");
  const DumpedWindow *text = dump.find("Static");
  if (!box || !text) return {};
  return {box->text, text->text};
}

// A program that records the show command it was started with beside itself.
const char *const recordingProgram = "#!/bin/sh\necho \"$VIRURIRAR_SHOW_COMMAND\" > \"$0.ran\"\n";

// Polls up to 200 times, 25 ms apart, so about five seconds before giving up with an empty string.
// Waiting for content rather than for the file matters: the shell creates the redirected file
// before echo writes to it, so it can exist and still be empty.
std::string waitForFile(const std::string &path) {
  for (int i = 0; i < 200; ++i) {
    std::string content = testing_support::readFile(path);
    if (!content.empty()) return content;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return "";
}

// Each case types a command into the Run dialog, then checks two independent traces: the box left
// on screen and the ".ran" file written by the recording program.
TEST(FrameCommands, RunHandsTheWholeTextToTheShell) {
  struct Case {
    const char *text;
    bool asSymbol;
    const char *showCommand;  // recorded by the program, or empty when it must not run
    Box box;                  // shown afterwards, or empty
  };
  // The comparison is exact, so the line break that ends the system's message text belongs to the
  // expected value.
  const Box notFound = {"Virurirar", "The system cannot find the file specified.\r\n"};
  const Case cases[] = {
      {"C:\\work\\record.sh", false, "1\n", {}},
      {"C:\\work\\record.sh", true, "2\n", {}},  // As Symbol: started minimised
      {"C:\\work\\missing.sh", false, "", notFound},
  };
  for (const Case &c : cases) {
    ProgramSession session({"c/work"});
    // The execute permission is needed because the script is started as a program of its own,
    // through its "#!" line.
    session.scratch.makeFile("c/work/record.sh", recordingProgram, 0755);
    // The text is typed without clicking anywhere first, which works because the edit box already
    // has the focus; the "dialog" dump, taken before typing, is what proves it.
    std::vector<std::string> script = {"key alt+f", "key r", session.dumpCommand("dialog"),
                                       std::string("type ") + c.text};
    if (c.asSymbol) script.push_back("key alt+s");
    // The check box has to be dumped before RETURN, since that key closes the dialog.
    script.insert(script.end(), {session.dumpCommand("ticked"), "key RETURN", session.dumpCommand("after")});
    ASSERT_EQ(session.run("C:\\work", script), 0) << c.text;

    WindowDump dialog = session.dump("dialog"), ticked = session.dump("ticked"), after = session.dump("after");
    const DumpedWindow *run = dialog.find("#32770");
    ASSERT_NE(run, nullptr) << c.text;
    EXPECT_EQ(run->text, "Execute");
    const DumpedWindow *edit = dialog.find("Edit", 201);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->has("focus")) << "the edit box is the first tab stop";
    std::vector<std::string> box = ticked.details("Button", 214, "\"As &Symbol\"");
    EXPECT_EQ(box, std::vector<std::string>{std::string("\"As &Symbol\" ") + (c.asSymbol ? "[x]" : "[ ]")});

    // For the commands that work c.box is empty, so this also checks that no error box came up.
    EXPECT_EQ(boxIn(after), c.box) << c.text;
    // The script appends ".ran" to its own path, so the marker lies beside record.sh in the
    // scratch directory behind C:\work.
    std::string marker = session.scratch / "c/work/record.sh.ran";
    // An empty expected show command marks a case where nothing may start. The marker is then read
    // once instead of waiting out the whole polling time.
    if (*c.showCommand) {
      EXPECT_EQ(waitForFile(marker), c.showCommand) << c.text;
    } else {
      EXPECT_EQ(testing_support::readFile(marker), "") << c.text;
    }
  }
}

// The command is typed in full and would work, so the Escape key alone is what keeps the program
// from starting.
TEST(FrameCommands, CancelledRunStartsNothing) {
  ProgramSession session({"c/work"});
  session.scratch.makeFile("c/work/record.sh", recordingProgram, 0755);
  ASSERT_EQ(session.run("C:\\work", {"key alt+f", "key r", "type C:\\work\\record.sh", "key ESCAPE",
                                     session.dumpCommand("after")}),
            0);
  WindowDump after = session.dump("after");
  EXPECT_EQ(after.find("#32770"), nullptr);
  // A missing file cannot be polled for as waitForFile does with content, so a program started by
  // mistake gets 200 ms to leave its marker.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(testing_support::readFile(session.scratch / "c/work/record.sh.ran"), "");
}

TEST(FrameCommands, CommandsWithoutAnActionSaySo) {
  const std::vector<std::vector<std::string>> menuKeys = {
      {"key alt+f", "key p"},  // Print
      {"key alt+d", "key c"},  // Copy Disk
      {"key alt+r", "key n"},  // Next Level
      {"key alt+v", "key e"},  // Tree Only
      {"key alt+o", "key c"},  // Confirmation
      {"key alt+s", "key a"},  // Access
      {"key alt+w", "key RIGHT", "key u"},  // Using Help
      {"key alt+w", "key RETURN"},  // New Window is offered first: its window answers
  };
  const Box notYet = {"Virurirar", "Not yet implemented"};
  // The loop runs by index because the last row is the exception: it expects no box and a second
  // window. New commands that show the box must go above it.
  for (size_t i = 0; i < menuKeys.size(); ++i) {
    ProgramSession session({"c/work"});
    std::vector<std::string> script = menuKeys[i];
    script.insert(script.end(), {session.dumpCommand("box"), "key RETURN", session.dumpCommand("after")});
    ASSERT_EQ(session.run("C:\\work", script), 0);
    WindowDump box = session.dump("box"), after = session.dump("after");
    bool last = i + 1 == menuKeys.size();
    EXPECT_EQ(boxIn(box), last ? Box{} : notYet) << menuKeys[i][0] << " " << menuKeys[i].back();
    EXPECT_EQ(after.find("#32770"), nullptr) << "OK closes the box";
    // A session starts with one browser window. New Window makes it two, while the commands that
    // merely show the box must leave it at one.
    EXPECT_EQ(after.all("QRV_Tree").size(), last ? 2u : 1u);
  }
}

TEST(FrameCommands, WindowListAndSystemCommandsNeverSaySo) {
  ProgramSession session({"c/work"});
  // The maximised window's system menu on the menu bar: Restore; then the window list entry.
  ASSERT_EQ(session.run("C:\\work", {"click 10 27", "key r", session.dumpCommand("restored"), "key alt+w", "key 1",
                                     session.dumpCommand("listed")}),
            0);
  WindowDump restored = session.dump("restored"), listed = session.dump("listed");
  EXPECT_EQ(restored.find("#32770"), nullptr);
  const DumpedWindow *window = restored.find("QRV_Tree");
  ASSERT_NE(window, nullptr);
  // Shows that Restore was really carried out, so the missing box above does not just mean that
  // the click or key went astray.
  EXPECT_FALSE(window->has("maximized"));
  EXPECT_EQ(listed.find("#32770"), nullptr);
  EXPECT_EQ(listed.find("#32768"), nullptr) << "the menu closed on the choice";
}

TEST(FrameCommands, ViewMenuShowsTheActiveWindowsSortOrder) {
  // The frame hands the popup to the active window, which marks its sort key.
  ProgramSession session({"c/work"});
  // The first dump is taken with the menu still open, and "key b" then picks Sort by Type from
  // that same menu. Choosing closes it, hence the second alt+v.
  ASSERT_EQ(session.run("C:\\work", {"key alt+v", session.dumpCommand("by name"), "key b", "key alt+v",
                                     session.dumpCommand("by type")}),
            0);
  WindowDump byName = session.dump("by name"), byType = session.dump("by type");
  std::vector<std::string> before = byName.details("#32768", 0, "menu:"), after = byType.details("#32768", 0, "menu:");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  // Both items are checked in both dumps: the mark has to move from one to the other, not be added
  // to the second.
  EXPECT_NE(before[0].find(R"([x] "&Sort by Name")"), std::string::npos) << before[0];
  EXPECT_EQ(before[0].find(R"([x] "Sort &by Type")"), std::string::npos) << before[0];
  EXPECT_NE(after[0].find(R"([x] "Sort &by Type")"), std::string::npos) << after[0];
  EXPECT_EQ(after[0].find(R"([x] "&Sort by Name")"), std::string::npos) << after[0];
}

TEST(FrameCommands, HelpAndAboutBoxes) {
  struct Case {
    std::vector<std::string> keys;
    const char *caption;
  };
  const Case cases[] = {
      {{"key F1"}, "Help"},
      {{"key alt+w", "key RIGHT", "key h"}, "Help"},  // Help Topics
      {{"key alt+w", "key RIGHT", "key s"}, "Help"},  // Help Search: the same contents
      {{"key alt+w", "key RIGHT", "key i"}, "About Virurirar"},
  };
  for (const Case &c : cases) {
    ProgramSession session({"c/work"});
    std::vector<std::string> script = c.keys;
    // The dialog is dumped while open and the script ends there, without closing it.
    script.push_back(session.dumpCommand("box"));
    ASSERT_EQ(session.run("C:\\work", script), 0) << c.keys.back();
    WindowDump box = session.dump("box");
    const DumpedWindow *dialog = box.find("#32770");
    ASSERT_NE(dialog, nullptr) << c.keys.back();
    EXPECT_EQ(dialog->text, c.caption) << c.keys.back();
  }
}

// 16 by 13 pixels of the picture of drive bar button `left` (its left edge).
std::vector<COLORREF> driveButtonPicture(const testing_support::Image &shot, int left) {
  // Pixels are collected row by row, so two pictures compare equal only if they match at each
  // position. For left = 144 the columns are 146 to 161 and the rows 75 to 87, 208 pixels in all.
  std::vector<COLORREF> picture;
  for (int y = 75; y < 88; ++y)
    for (int x = left + 2; x < left + 18; ++x) picture.push_back(shot.at(x, y));
  return picture;
}

// One session runs through all the steps, and their order matters: the failed and the cancelled
// attempt are made while Z: is connected, and disconnecting comes last.
TEST(FrameCommands, NetworkDrivesComeAndGoOnTheDriveBar) {
  ProgramSession session({"c/work", "d/share"});
  // The map dialog offers the last free letter, Z:, with the focus in its folder box.
  ASSERT_EQ(session.run("C:\\work", {"key alt+d", "key n", "type D:\\share", "key RETURN",
                                     session.dumpCommand("connected"), session.shotCommand("connected"),
                                     "click 166 81", session.dumpCommand("opened"), "key alt+d", "key n",
                                     "type D:\\nowhere", "key RETURN", session.dumpCommand("failed"), "key RETURN",
                                     "key alt+d", "key n", "key ESCAPE", session.dumpCommand("cancelled"),
                                     "key alt+d", "key d", "key RETURN", session.dumpCommand("disconnected")}),
            0);
  // Ids follow the button positions, from 36865 for button 0 to 36868 for button 3. These are raw
  // strings, so the dump's detail lines really hold two backslashes after the drive letter, unlike
  // the window text compared further down, which has one.
  const std::vector<std::string> withZ = {R"(button 0: id=36865 "Shell")", R"(button 1: id=36866 "C:\\")",
                                          R"(button 2: id=36867 "D:\\")", R"(button 3: id=36868 "Z:\\")"};
  WindowDump connected = session.dump("connected");
  EXPECT_EQ(connected.details("ToolbarWindow32", 258, "button"), withZ) << "a connection rebuilds the drive bar";
  testing_support::Image shot;
  ASSERT_TRUE(testing_support::readPng(session.shotPath("connected"), shot));
  // The buttons are 44 pixels apart: C: starts at 56, D: at 100 and Z: at 144, so this compares
  // the network drive with D:.
  EXPECT_NE(driveButtonPicture(shot, 144), driveButtonPicture(shot, 100)) << "a network drive has its own picture";

  WindowDump opened = session.dump("opened");
  const DumpedWindow *z = opened.find("QRV_Tree");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->text, "Z:\\") << "the new button opens a window on the new drive";

  WindowDump failed = session.dump("failed");
  const DumpedWindow *box = failed.find("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Virurirar");
  ASSERT_NE(failed.find("Static"), nullptr);
  EXPECT_EQ(failed.find("Static")->text, "The folder \"D:\\nowhere\" does not exist or is not a folder.")
      << "the provider's own text";

  WindowDump cancelled = session.dump("cancelled");
  EXPECT_EQ(cancelled.find("#32770"), nullptr) << "a cancelled dialog says nothing";
  // Checked after both the failed and the cancelled attempt, so neither may have added or removed
  // a button.
  EXPECT_EQ(cancelled.details("ToolbarWindow32", 258, "button"), withZ);

  // RETURN accepts the disconnect dialog as it opens. Z: goes, and the remaining buttons keep
  // their positions and ids.
  WindowDump disconnected = session.dump("disconnected");
  EXPECT_EQ(disconnected.details("ToolbarWindow32", 258, "button"),
            (std::vector<std::string>{withZ[0], withZ[1], withZ[2]}));
}

TEST(FrameCommands, FormatDiskOffersDriveA) {
  ProgramSession session({"c/work"});
  // 1440 * 1024 is 1,474,560 zero bytes, the capacity of a 1.44 MB floppy disk.
  session.scratch.makeFile("floppy.img", std::string(1440 * 1024, '\0'));
  // The A: entry is put in front of the session's own drive list, separated by a semicolon, and
  // must be there before run starts the program.
  session.drives = "A=" + (session.scratch / "floppy.img") + ";" + session.drives;
  // The picture is taken before the dialog opens, so that the dialog cannot cover the drive bar.
  ASSERT_EQ(session.run("C:\\work", {session.shotCommand("drives"), "key alt+d", "key f", session.dumpCommand("dialog"),
                                     "key ESCAPE", session.dumpCommand("closed")}),
            0);
  WindowDump dialog = session.dump("dialog"), closed = session.dump("closed");
  const DumpedWindow *format = dialog.find("#32770");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->text, "Format Removable Disk (A:)");
  EXPECT_EQ(closed.find("#32770"), nullptr) << "closed without formatting, nothing follows";
  // The disk image is a removable drive, with its own picture beside the fixed C:.
  testing_support::Image shot;
  ASSERT_TRUE(testing_support::readPng(session.shotPath("drives"), shot));
  // With A: present its button takes the place at 56 and C: moves on to 100.
  EXPECT_NE(driveButtonPicture(shot, 56), driveButtonPicture(shot, 100));
}

TEST(FrameCommands, ExitEndsTheProgram) {
  for (const char *keys : {"alt+x", "alt+f x"}) {
    ProgramSession session({"c/work"});
    std::vector<std::string> script;
    std::string k = keys;
    // The menu route takes two script commands, one to open the File menu and one to choose Exit,
    // while the shortcut is a single key press.
    if (k == "alt+x") {
      script = {"key alt+x"};
    } else {
      script = {"key alt+f", "key x"};
    }
    // Nothing after the command runs: the program has ended.
    script.push_back(session.dumpCommand("after"));
    ASSERT_EQ(session.run("C:\\work", script), 0) << keys;
    // The file is read directly because no dump is expected to exist; empty content means that the
    // "after" command was not carried out.
    EXPECT_EQ(testing_support::readFile(session.dumpPath("after")), "") << keys;
  }
}

}  // namespace
