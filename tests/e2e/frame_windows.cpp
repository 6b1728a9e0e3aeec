// The frame's windows: the arrangement commands, New Window with and without a browser
// window, the drive buttons that raise (and restore) a window of their drive or open one,
// the "Shell" button, and what the frame does once every browser window is closed.
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

// Tool bar buttons and drive bar buttons, by their centres on the screen.
const char *const newWindowButton = "click 17 52";
const char *const cascadeButton = "click 41 52";
const char *const tileHorizontallyButton = "click 64 52";
const char *const tileVerticallyButton = "click 88 52";
const char *const shellButton = "click 27 81";
const char *const driveCButton = "click 76 81";
const char *const driveDButton = "click 121 81";
const char *const driveEButton = "click 166 81";
// The inside of the MDI client on the screen.
const RECT mdiInside = {0, 97, 1024, 747};

// A browser window's minimise button, given its rectangle.
std::string minimiseButtonOf(const DumpedWindow &window) {
  return "click " + std::to_string(window.rect.right - 49) + " " + std::to_string(window.rect.top + 12);
}

std::vector<std::string> captions(const WindowDump &dump) {
  std::vector<std::string> texts;
  for (const DumpedWindow *w : dump.all("QRV_Tree")) texts.push_back(w->text);
  return texts;
}

TEST(FrameWindows, ArrangementCommands) {
  ProgramSession session({"c/work"});
  ASSERT_EQ(session.run("C:\\work", {driveDButton, tileHorizontallyButton, session.dumpCommand("horizontal"),
                                     tileVerticallyButton, session.dumpCommand("vertical"), cascadeButton,
                                     session.dumpCommand("cascaded")}),
            0);
  WindowDump horizontal = session.dump("horizontal"), vertical = session.dump("vertical"),
             cascaded = session.dump("cascaded");
  std::vector<const DumpedWindow *> h = horizontal.all("QRV_Tree");
  ASSERT_EQ(h.size(), 2u);
  const DumpedWindow *upper = h[0]->rect.top < h[1]->rect.top ? h[0] : h[1], *lower = upper == h[0] ? h[1] : h[0];
  for (const DumpedWindow *w : h) {
    EXPECT_EQ(w->rect.left, mdiInside.left);
    EXPECT_EQ(w->rect.right, mdiInside.right);
  }
  EXPECT_EQ(upper->rect.top, mdiInside.top);
  EXPECT_EQ(upper->rect.bottom, lower->rect.top);
  EXPECT_EQ(lower->rect.bottom, mdiInside.bottom);

  std::vector<const DumpedWindow *> v = vertical.all("QRV_Tree");
  ASSERT_EQ(v.size(), 2u);
  const DumpedWindow *left = v[0]->rect.left < v[1]->rect.left ? v[0] : v[1], *right = left == v[0] ? v[1] : v[0];
  for (const DumpedWindow *w : v) {
    EXPECT_EQ(w->rect.top, mdiInside.top);
    EXPECT_EQ(w->rect.bottom, mdiInside.bottom);
  }
  EXPECT_EQ(left->rect.left, mdiInside.left);
  EXPECT_EQ(left->rect.right, right->rect.left);
  EXPECT_EQ(right->rect.right, mdiInside.right);

  // Cascaded: the same size, each a step further down and right, the active one on top.
  std::vector<const DumpedWindow *> c = cascaded.all("QRV_Tree");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->width(), c[1]->width());
  EXPECT_EQ(c[0]->height(), c[1]->height());
  EXPECT_EQ(c[1]->rect.left, mdiInside.left);
  EXPECT_EQ(c[1]->rect.top, mdiInside.top);
  EXPECT_GT(c[0]->rect.left, c[1]->rect.left);
  EXPECT_EQ(c[0]->rect.left - c[1]->rect.left, c[0]->rect.top - c[1]->rect.top);
}

TEST(FrameWindows, ArrangeSymbolsLinesUpMinimisedWindows) {
  ProgramSession session({"c/work"});
  // Tiled one above the other, the D: window is at the top; minimise both, drag one icon away.
  std::vector<std::string> script = {driveDButton, tileHorizontallyButton, "click 975 109", "click 975 434",
                                     session.dumpCommand("minimised")};
  ASSERT_EQ(session.run("C:\\work", script), 0);
  WindowDump minimised = session.dump("minimised");
  std::vector<const DumpedWindow *> icons = minimised.all("QRV_Tree");
  ASSERT_EQ(icons.size(), 2u);
  for (const DumpedWindow *w : icons) EXPECT_TRUE(w->has("minimized")) << w->text;
  const DumpedWindow &icon = *icons[0];
  int x = (icon.rect.left + icon.rect.right) / 2, y = (icon.rect.top + icon.rect.bottom) / 2;

  ProgramSession arranged({"c/work"});
  script.pop_back();
  script.insert(script.end(), {"down " + std::to_string(x) + " " + std::to_string(y), "move 500 300", "move 520 320",
                               "up 520 320", arranged.dumpCommand("dragged"), "key alt+w", "key s",
                               arranged.dumpCommand("arranged")});
  ASSERT_EQ(arranged.run("C:\\work", script), 0);
  WindowDump draggedDump = arranged.dump("dragged"), arrangedDump = arranged.dump("arranged");
  std::vector<const DumpedWindow *> dragged = draggedDump.all("QRV_Tree");
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_NE(dragged[0]->rect.bottom, mdiInside.bottom) << "one icon was dragged up";
  ASSERT_EQ(arrangedDump.all("QRV_Tree").size(), 2u);
  for (const DumpedWindow *w : arrangedDump.all("QRV_Tree")) {
    EXPECT_TRUE(w->has("minimized")) << w->text;
    EXPECT_EQ(w->rect.bottom, mdiInside.bottom) << w->text << " is back in the row at the bottom";
  }
}

TEST(FrameWindows, DriveButtonsRaiseRestoreOrOpen) {
  ProgramSession session({"c/work", "d/data"});
  session.drives += ";E=" + (session.scratch / "missing");
  ASSERT_EQ(session.run("C:\\work", {driveDButton, session.dumpCommand("d opened"), driveCButton,
                                     session.dumpCommand("c raised"), tileHorizontallyButton,
                                     session.dumpCommand("tiled")}),
            0);
  EXPECT_EQ(captions(session.dump("d opened")), (std::vector<std::string>{"D:\\", "C:\\work"}));
  EXPECT_EQ(captions(session.dump("c raised")), (std::vector<std::string>{"C:\\work", "D:\\"}))
      << "no second window on C:, the first one comes forward";

  // Minimise the window on top (C:), press its drive's button: it is restored, none opens.
  WindowDump tiled = session.dump("tiled");
  const DumpedWindow *top = tiled.find("QRV_Tree");
  ASSERT_NE(top, nullptr);
  ProgramSession again({"c/work", "d/data"});
  again.drives = session.drives;
  ASSERT_EQ(again.run("C:\\work", {driveDButton, driveCButton, tileHorizontallyButton, minimiseButtonOf(*top),
                                   again.dumpCommand("minimised"), driveCButton, again.dumpCommand("restored"),
                                   driveEButton, again.dumpCommand("not ready")}),
            0);
  WindowDump minimisedDump = again.dump("minimised"), restoredDump = again.dump("restored");
  bool cMinimised = false;
  for (const DumpedWindow *w : minimisedDump.all("QRV_Tree")) cMinimised |= w->text == "C:\\work" && w->has("minimized");
  EXPECT_TRUE(cMinimised);
  std::vector<const DumpedWindow *> restored = restoredDump.all("QRV_Tree");
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0]->text, "C:\\work");
  EXPECT_FALSE(restored[0]->has("minimized"));

  // A drive that cannot be made current: the system's message, and no window.
  WindowDump notReady = again.dump("not ready");
  const DumpedWindow *box = notReady.find("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Virurirar");
  const DumpedWindow *message = notReady.find("Static");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "The device is not ready.\r\n");
  EXPECT_EQ(notReady.all("QRV_Tree").size(), 2u);
}

TEST(FrameWindows, ShellButtonOpensOneShellWindow) {
  ProgramSession session({"c/work"});
  ASSERT_EQ(session.run("C:\\work", {shellButton, session.dumpCommand("opened"), driveCButton, shellButton,
                                     session.dumpCommand("raised")}),
            0);
  WindowDump openedDump = session.dump("opened");
  std::vector<const DumpedWindow *> opened = openedDump.all("QRV_Tree");
  ASSERT_EQ(opened.size(), 2u) << "the C: window and a shell window";
  std::string shellCaption = opened[0]->text;
  WindowDump raised = session.dump("raised");
  std::vector<const DumpedWindow *> windows = raised.all("QRV_Tree");
  ASSERT_EQ(windows.size(), 2u) << "the open shell window comes forward; no second one opens";
  EXPECT_EQ(windows[0]->text, shellCaption);
  // The shell window's folder pane starts at the desktop.
  std::vector<std::string> rows;
  bool inWindow = false;
  for (const DumpedWindow &w : raised.windows()) {
    if (w.className == "QRV_Tree") inWindow = &w == windows[0];
    if (inWindow && w.className == "ListBox" && w.id == 3) rows = w.details;
  }
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], "row 0: Desktop");
}

TEST(FrameWindows, WithoutABrowserWindow) {
  ProgramSession session({"c/work"});
  ASSERT_EQ(session.run("C:\\work", {"key alt+o", "key d", "key ctrl+F4", session.dumpCommand("none"), "key F5",
                                     session.dumpCommand("refreshed"), "key RETURN", session.dumpCommand("enter"),
                                     "key RETURN", newWindowButton, session.dumpCommand("new"), newWindowButton,
                                     session.dumpCommand("another")}),
            0);
  WindowDump none = session.dump("none");
  EXPECT_TRUE(none.all("QRV_Tree").empty());
  const DumpedWindow *hiddenDrives = none.find("ToolbarWindow32", 258);
  ASSERT_NE(hiddenDrives, nullptr);
  EXPECT_FALSE(hiddenDrives->has("visible"));
  // F5 rebuilds the drive bar, which comes back shown.
  WindowDump refreshed = session.dump("refreshed");
  const DumpedWindow *drives = refreshed.find("ToolbarWindow32", 258);
  ASSERT_NE(drives, nullptr);
  EXPECT_TRUE(drives->has("visible"));
  // Enter (Open) has no window to go to.
  WindowDump enter = session.dump("enter");
  const DumpedWindow *box = enter.find("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Virurirar");
  ASSERT_NE(enter.find("Static"), nullptr);
  EXPECT_EQ(enter.find("Static")->text, "Not yet implemented");
  // New Window opens on the process's current directory, the folder last entered; with a
  // window open, that window opens the next one on its own folder.
  EXPECT_EQ(captions(session.dump("new")), std::vector<std::string>{"C:\\work"});
  EXPECT_EQ(captions(session.dump("another")), (std::vector<std::string>{"C:\\work", "C:\\work"}));
}

}  // namespace
