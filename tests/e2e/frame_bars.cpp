// The frame's bars shown and hidden from the Options menu, with the MDI client taking the
// rows a hidden bar gives up and the check marks following; the drive bar rebuilt while
// hidden; full-screen mode on and off.
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

const int clientTop = 38, screenWidth = 1024, screenHeight = 768;
// The frame's sizing border, and its caption and menu bar above the client area.
const int frameBorder = 4, captionAndMenu = 38;
const char *const restoreFrameButton = "click 996 9";

struct Bars {
  const DumpedWindow *tools, *drives, *status, *mdi, *frame;
  explicit Bars(const WindowDump &dump)
      : tools(dump.find("ToolbarWindow32", 257)),
        drives(dump.find("ToolbarWindow32", 258)),
        status(dump.find("msctls_statusbar32", 256)),
        mdi(dump.find("MDICLIENT")),
        frame(dump.find("QRV_Frame")) {}
  bool complete() const { return tools && drives && status && mdi && frame; }
};

std::string optionsMenu(const ProgramSession &session, const std::string &name) {
  std::vector<std::string> menu = session.dump(name).details("#32768", 0, "menu:");
  return menu.empty() ? "" : menu[0];
}

bool marked(const std::string &menu, const std::string &item) {
  return menu.find("[x] \"" + item + "\"") != std::string::npos;
}

TEST(FrameBars, HiddenBarsGiveTheirRowsToTheMdiClient) {
  struct Case {
    const char *bars;
    std::vector<std::string> keys;  // Options menu letters: t tool bar, d drive bar, s status bar
    bool tools, drives, status;     // shown afterwards
  };
  const Case cases[] = {
      {"tool bar", {"t"}, false, true, true},
      {"drive bar", {"d"}, true, false, true},
      {"status bar", {"s"}, true, true, false},
      {"every bar", {"t", "d", "s"}, false, false, false},
  };
  for (const Case &c : cases) {
    ProgramSession session({"c/work"});
    std::vector<std::string> script = {session.dumpCommand("start")};
    for (const std::string &key : c.keys) script.insert(script.end(), {"key alt+o", "key " + key});
    script.insert(script.end(), {session.dumpCommand("hidden"), "key alt+o", session.dumpCommand("menu"),
                                 "key ESCAPE", "key ESCAPE"});
    for (const std::string &key : c.keys) script.insert(script.end(), {"key alt+o", "key " + key});
    script.insert(script.end(), {session.dumpCommand("shown"), "key alt+o", session.dumpCommand("menu again")});
    ASSERT_EQ(session.run("C:\\work", script), 0) << c.bars;

    WindowDump startDump = session.dump("start"), hiddenDump = session.dump("hidden"),
               shownDump = session.dump("shown");
    Bars start(startDump), hidden(hiddenDump), shown(shownDump);
    ASSERT_TRUE(start.complete() && hidden.complete() && shown.complete()) << c.bars;
    EXPECT_EQ(hidden.tools->has("visible"), c.tools) << c.bars;
    EXPECT_EQ(hidden.drives->has("visible"), c.drives) << c.bars;
    EXPECT_EQ(hidden.status->has("visible"), c.status) << c.bars;

    // The MDI client starts one row above the end of the last bar band shown at the top, or
    // one row above the client area, and ends at the status bar or the bottom.
    int t = start.tools->height(), band = start.drives->height();
    int top = clientTop + (c.tools ? t + 3 : 0) + (c.drives ? band - 1 : 0) - 1;
    if (c.drives) {
      EXPECT_EQ(hidden.drives->rect.top, clientTop + (c.tools ? t + 2 : -1)) << c.bars;
    }
    EXPECT_EQ(hidden.mdi->rect.left, -1) << c.bars;
    EXPECT_EQ(hidden.mdi->rect.top, top) << c.bars;
    EXPECT_EQ(hidden.mdi->rect.right, screenWidth + 1) << c.bars;
    EXPECT_EQ(hidden.mdi->rect.bottom, c.status ? start.status->rect.top : screenHeight) << c.bars;

    std::string menu = optionsMenu(session, "menu");
    EXPECT_EQ(marked(menu, "&Toolbar"), c.tools) << c.bars << ": " << menu;
    EXPECT_EQ(marked(menu, "&Drivebar"), c.drives) << c.bars << ": " << menu;
    EXPECT_EQ(marked(menu, "&Status Bar"), c.status) << c.bars << ": " << menu;

    // Shown again, everything is back where it was.
    EXPECT_EQ(shown.mdi->rect.top, start.mdi->rect.top) << c.bars;
    EXPECT_EQ(shown.mdi->rect.bottom, start.mdi->rect.bottom) << c.bars;
    EXPECT_EQ(shown.drives->rect.top, start.drives->rect.top) << c.bars;
    std::string again = optionsMenu(session, "menu again");
    for (const char *item : {"&Toolbar", "&Drivebar", "&Status Bar"}) EXPECT_TRUE(marked(again, item)) << again;
  }
}

TEST(FrameBars, RebuildingTheHiddenDriveBarShowsIt) {
  ProgramSession session({"c/work"});
  ASSERT_EQ(session.run("C:\\work", {"key alt+o", "key d", "key F5", session.dumpCommand("rebuilt"), "key alt+o",
                                     session.dumpCommand("menu"), "key d", session.dumpCommand("hidden again"),
                                     "key alt+o", session.dumpCommand("menu again")}),
            0);
  WindowDump rebuilt = session.dump("rebuilt");
  const DumpedWindow *drives = rebuilt.find("ToolbarWindow32", 258);
  ASSERT_NE(drives, nullptr);
  EXPECT_TRUE(drives->has("visible"));
  EXPECT_EQ(rebuilt.details("ToolbarWindow32", 258, "button").size(), 3u) << "Shell, C:\\ and D:\\";
  EXPECT_FALSE(marked(optionsMenu(session, "menu"), "&Drivebar")) << "the mark keeps its cleared state";
  WindowDump hiddenAgain = session.dump("hidden again");
  const DumpedWindow *hidden = hiddenAgain.find("ToolbarWindow32", 258);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->has("visible"));
  EXPECT_FALSE(marked(optionsMenu(session, "menu again"), "&Drivebar"));
}

// The frame rectangle that puts the MDI area, measured in `dump`, on the whole screen.
RECT fullScreenFrame(const WindowDump &dump, bool withStatusBar) {
  Bars bars(dump);
  RECT frame = bars.frame->rect;
  RECT area = {frame.left + frameBorder,
               frame.top + frameBorder + captionAndMenu + bars.tools->height() + 2 + bars.drives->height() + 2,
               frame.right - frameBorder,
               frame.bottom - frameBorder - (withStatusBar ? bars.status->height() : 0)};
  return {frame.left - area.left, frame.top - area.top, screenWidth + frame.right - area.right,
          screenHeight + frame.bottom - area.bottom};
}

void expectFrameAt(const WindowDump &dump, const RECT &expected, const char *when) {
  const DumpedWindow *frame = dump.find("QRV_Frame");
  ASSERT_NE(frame, nullptr) << when;
  EXPECT_EQ(frame->rect.left, expected.left) << when;
  EXPECT_EQ(frame->rect.top, expected.top) << when;
  EXPECT_EQ(frame->rect.right, expected.right) << when;
  EXPECT_EQ(frame->rect.bottom, expected.bottom) << when;
}

TEST(FrameBars, FullScreenOnAndOff) {
  for (bool maximized : {true, false}) {
    ProgramSession session({"c/work"});
    std::vector<std::string> script;
    if (!maximized) script.push_back(restoreFrameButton);
    script.insert(script.end(),
                  {session.dumpCommand("before"), "key ctrl+shift+S", session.dumpCommand("on"), "key alt+o",
                   session.dumpCommand("menu on"), "key s", session.dumpCommand("no status bar"), "key ctrl+shift+S",
                   session.dumpCommand("off"), "key alt+o", session.dumpCommand("menu off")});
    ASSERT_EQ(session.run("C:\\work", script), 0);
    const char *kind = maximized ? "maximised" : "restored";

    WindowDump before = session.dump("before"), on = session.dump("on"), noStatus = session.dump("no status bar");
    ASSERT_TRUE(Bars(before).complete() && Bars(on).complete() && Bars(noStatus).complete()) << kind;
    expectFrameAt(on, fullScreenFrame(before, true), kind);
    EXPECT_EQ(Bars(on).frame->has("maximized"), maximized) << kind;
    EXPECT_TRUE(marked(optionsMenu(session, "menu on"), "F&ull Screen\\tCtrl+Shift+S")) << kind;

    // Without the status bar the area reaches the frame's bottom border: the frame is refitted.
    EXPECT_FALSE(Bars(noStatus).status->has("visible")) << kind;
    RECT refitted = fullScreenFrame(on, false);
    expectFrameAt(noStatus, refitted, kind);
    EXPECT_EQ(Bars(noStatus).mdi->rect.bottom, screenHeight) << kind;

    // Leaving puts the frame back where it was, maximised again if it was.
    WindowDump off = session.dump("off");
    expectFrameAt(off, Bars(before).frame->rect, kind);
    EXPECT_EQ(Bars(off).frame->has("maximized"), maximized) << kind;
    EXPECT_FALSE(marked(optionsMenu(session, "menu off"), "F&ull Screen\\tCtrl+Shift+S")) << kind;
  }
}

}  // namespace
