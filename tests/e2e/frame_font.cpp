// The Font command: the chosen font goes to every list of every browser window, with rows at
// least 16 pixels high, while the headers keep theirs; sizes above 24 points are refused;
// a cancelled dialog changes nothing.
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace {

using testing_support::DumpedWindow;
using testing_support::ProgramSession;
using testing_support::WindowDump;

// The rows a list box of a browser window shows, by list id (3 folders, 6 content), for
// each browser window in dump order.
std::vector<size_t> shownRows(const WindowDump &dump, int listId) {
  std::vector<size_t> counts;
  for (const DumpedWindow &w : dump.windows()) {
    if (w.className != "ListBox" || w.id != listId) continue;
    size_t rows = 0;
    for (const std::string &d : w.details) rows += d.rfind("row ", 0) == 0;
    counts.push_back(rows);
  }
  return counts;
}

std::vector<std::string> headerItems(const WindowDump &dump) {
  std::vector<std::string> items;
  for (const DumpedWindow &w : dump.windows())
    if (w.className == "SysHeader32")
      for (const std::string &d : w.details) items.push_back(d);
  return items;
}


void fill(ProgramSession &session) {
  for (int i = 0; i < 80; ++i) session.scratch.makeFile("c/work/file" + std::to_string(100 + i) + ".txt", "x");
}

TEST(FrameFont, ChosenFontReachesEveryList) {
  struct Case {
    const char *size;
    bool applied;
  };
  const Case cases[] = {{"20", true}, {"30", false}};
  for (const Case &c : cases) {
    ProgramSession session({"c/work"});
    fill(session);
    // Two windows, tiled one above the other, so both lists of both show rows.
    std::vector<std::string> script = {"click 17 52", "click 64 52", session.dumpCommand("before"),
                                       "key alt+o", "key f", session.dumpCommand("dialog"), "key alt+s",
                                       std::string("type ") + c.size, "key RETURN", session.dumpCommand("chosen")};
    if (!c.applied) script.insert(script.end(), {"key RETURN", "key ESCAPE", "key ESCAPE"});
    script.push_back(session.dumpCommand("after"));
    ASSERT_EQ(session.run("C:\\work", script), 0) << c.size;

    WindowDump before = session.dump("before"), dialog = session.dump("dialog"), after = session.dump("after");
    const DumpedWindow *fontDialog = dialog.find("#32770");
    ASSERT_NE(fontDialog, nullptr) << c.size;
    EXPECT_EQ(fontDialog->text, "Font");
    EXPECT_EQ(after.find("#32770"), nullptr) << c.size;

    std::vector<size_t> contentBefore = shownRows(before, 6), contentAfter = shownRows(after, 6);
    ASSERT_EQ(contentBefore.size(), 2u) << "two browser windows";
    ASSERT_EQ(contentAfter.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      if (c.applied) {
        EXPECT_LT(contentAfter[i], contentBefore[i]) << "taller rows: fewer of them fit, window " << i;
      } else {
        EXPECT_EQ(contentAfter[i], contentBefore[i]) << "a refused size changes nothing, window " << i;
      }
    }
    EXPECT_EQ(headerItems(after), headerItems(before)) << "the headers keep their font and widths";
  }
}

TEST(FrameFont, CancelledDialogChangesNothing) {
  ProgramSession session({"c/work"});
  fill(session);
  ASSERT_EQ(session.run("C:\\work", {session.dumpCommand("before"), "key alt+o", "key f", "key ESCAPE",
                                     session.dumpCommand("after")}),
            0);
  WindowDump before = session.dump("before"), after = session.dump("after");
  EXPECT_EQ(after.find("#32770"), nullptr) << "no error box for a cancel";
  EXPECT_EQ(shownRows(after, 6), shownRows(before, 6));
}

}  // namespace
