// Move and Size from the system menu (Alt+Space for a top-level window, Alt+- for an MDI
// child) driven by the arrow keys on the headless screen, against the move/size demo: the
// window's rectangle in the dump afterwards and the WM_MOVING / WM_SIZING rectangles the
// window logged on the way, with its WM_GETMINMAXINFO limits kept.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"
#include "support/scratch_folder.h"

namespace {

class KeyboardMoveSize : public ::testing::Test {
 protected:
  // Runs the demo with the script, then dumps the window tree; returns the demo's log.
  std::string run(const std::string &script) {
    scratch_.makeFile("script", script + "\ndump " + (scratch_ / "dump") + "\n");
    testing_support::ProgramRun run;
    run.program = "tests/move_size_demo";
    run.script = scratch_ / "script";
    run.arguments = {scratch_ / "log"};
    EXPECT_EQ(testing_support::runOnHeadlessScreen(run), 0);
    return testing_support::readFile(scratch_ / "log");
  }
  // The screen rectangle the dump gives the window of `windowClass`.
  std::string rectOf(const std::string &windowClass) const {
    std::string dump = testing_support::readFile(scratch_ / "dump");
    size_t line = dump.find(windowClass + " ");
    if (line == std::string::npos) return "no " + windowClass + " in\n" + dump;
    size_t from = dump.find("\" ", line) + 2;
    return dump.substr(from, dump.find(' ', from) - from);
  }

  testing_support::ScratchFolder scratch_;
};

// The frame starts at 100,100,600,500 and keeps between 440x364 and 536x420; its caption's
// middle is at 350,113. The child starts at 126,145,326,295 on the screen, no narrower
// than 184; the MDI client's area inside its edge is 106,125,594,494.
TEST_F(KeyboardMoveSize, ArrowsMoveAndSizeByStepsWithinTheLimits) {
  const std::string frameMove = "key alt+SPACE\nkey m\n", frameSize = "key alt+SPACE\nkey s\n";
  const std::string childMove = "key alt+SUBTRACT\nkey m\n", childSize = "key alt+SUBTRACT\nkey s\n";
  const std::string up6 = "key UP\nkey UP\nkey UP\nkey UP\nkey UP\nkey UP\n";
  const std::string left6 = "key LEFT\nkey LEFT\nkey LEFT\nkey LEFT\nkey LEFT\nkey LEFT\n";
  const std::string down6 = "key DOWN\nkey DOWN\nkey DOWN\nkey DOWN\nkey DOWN\nkey DOWN\n";
  struct Case {
    const char *what;
    std::string script;
    const char *window, *rect, *log;
  } cases[] = {
      {"8 pixels a step, 1 with Ctrl; Return keeps it", frameMove + "key RIGHT\nkey RIGHT\nkey DOWN\nkey ctrl+LEFT\nkey RETURN",
       "MoveSizeFrame", "115,108,615,508",
       "enter frame\nmoving frame 108,100,608,500\nmoving frame 116,100,616,500\nmoving frame 116,108,616,508\n"
       "moving frame 115,108,615,508\nexit frame\n"},
      {"Escape puts it back", frameMove + "key RIGHT\nkey ESCAPE", "MoveSizeFrame", "100,100,600,500",
       "enter frame\nmoving frame 108,100,608,500\nmoving frame 100,100,600,500\nexit frame\n"},
      {"the pointer starts on the caption, moving it moves the window, a click ends",
       frameMove + "move 400 300\nclick 400 300", "MoveSizeFrame", "150,287,650,687",
       "enter frame\nmoving frame 150,287,650,687\nexit frame\n"},
      {"the first arrow picks the edge, one across it the corner",
       frameSize + "key RIGHT\nkey RIGHT\nkey DOWN\nkey DOWN\nkey RETURN", "MoveSizeFrame", "100,100,608,508",
       "enter frame\nsizing frame 2 100,100,608,500\nsizing frame 8 100,100,608,508\nexit frame\n"},
      {"no wider and no lower than the limits", frameSize + left6 + "key UP\n" + down6 + "key RETURN", "MoveSizeFrame",
       "64,136,600,500",
       "enter frame\nsizing frame 1 92,100,600,500\nsizing frame 1 84,100,600,500\nsizing frame 1 76,100,600,500\n"
       "sizing frame 1 68,100,600,500\nsizing frame 1 64,100,600,500\nsizing frame 4 64,108,600,500\n"
       "sizing frame 4 64,116,600,500\nsizing frame 4 64,124,600,500\nsizing frame 4 64,132,600,500\n"
       "sizing frame 4 64,136,600,500\nexit frame\n"},
      {"the pointer leaving the window picks the edge it crossed", frameSize + "move 70 300\nclick 70 300",
       "MoveSizeFrame", "70,100,600,500", "enter frame\nsizing frame 1 70,100,600,500\nexit frame\n"},
      {"an MDI child by Alt+-", childMove + "key RIGHT\nkey DOWN\nkey RETURN", "MoveSizeChild", "134,153,334,303",
       "enter child\nmoving child 134,145,334,295\nmoving child 134,153,334,303\nexit child\n"},
      {"an MDI child's pointer stays in the MDI client", childMove + up6 + "key RETURN", "MoveSizeChild",
       "126,112,326,262",
       "enter child\nmoving child 126,137,326,287\nmoving child 126,129,326,279\nmoving child 126,121,326,271\n"
       "moving child 126,113,326,263\nmoving child 126,112,326,262\nexit child\n"},
      {"an MDI child keeps its smallest width",
       childSize + "key RIGHT\nkey LEFT\nkey LEFT\nkey LEFT\nkey DOWN\nkey DOWN\nkey RETURN", "MoveSizeChild",
       "126,145,310,303",
       "enter child\nsizing child 2 126,145,318,295\nsizing child 2 126,145,310,295\nsizing child 8 126,145,310,303\n"
       "exit child\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(run(c.script), c.log) << c.what;
    EXPECT_EQ(rectOf(c.window), c.rect) << c.what;
  }
}

}  // namespace
