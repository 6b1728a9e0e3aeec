// The windows demo driven by a script on the headless screen: a caption drag moves a
// window, a corner drag sizes one, the maximise button maximises, the close button closes,
// the scroll bar scrolls; the dump after each step describes the screen.
#include <gtest/gtest.h>


#include "support/headless_run.h"
#include "support/png_image.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::readFile;

int runDemo(const std::string &script) { return testing_support::runOnHeadlessScreen("windows_demo", script); }

TEST(WindowsDemo, MoveSizeMaximiseCloseByScript) {
  testing_support::ScratchFolder scratch;
  auto d = [&](int i) { return scratch / ("dump" + std::to_string(i)); };
  std::string script =
      "dump " + d(0) + "\n" +
      // Drag the first window by its caption; the press also activates it.
      "down 100 50\nmove 130 70\nmove 150 80\nup 150 80\n"
      "dump " + d(1) + "\n" +
      // Size the third window by its bottom-right corner.
      "down 797 537\nmove 850 600\nup 850 600\n"
      "dump " + d(2) + "\n" +
      // Bring the second window up and page down in its scroll bar (below the thumb).
      "click 560 170\n"
      "shot " + (scratch / "before.png") + "\n" +
      "click 646 440\n"
      "shot " + (scratch / "scrolled.png") + "\n" +
      // Maximise it with its caption button, then close it.
      "click 628 172\n"
      "dump " + d(3) + "\n"
      "shot " + (scratch / "max.png") + "\n" +
      "click 1014 9\n"
      "dump " + d(4) + "\n";
  scratch.makeFile("script", script);
  EXPECT_EQ(runDemo(scratch / "script"), 0) << "the end of the script closes every window and the demo ends";

  EXPECT_EQ(readFile(d(0)),
            "DemoWindow id=0 \"Third window\" 440,280,800,540 [visible] [focus] [active]\n"
            "DemoWindow id=0 \"Second window\" 240,160,660,460 [visible]\n"
            "DemoWindow id=0 \"First window\" 40,40,460,340 [visible]\n");
  EXPECT_EQ(readFile(d(1)),
            "DemoWindow id=0 \"First window\" 90,70,510,370 [visible] [focus] [active]\n"
            "DemoWindow id=0 \"Third window\" 440,280,800,540 [visible]\n"
            "DemoWindow id=0 \"Second window\" 240,160,660,460 [visible]\n");
  EXPECT_EQ(readFile(d(2)),
            "DemoWindow id=0 \"Third window\" 440,280,853,603 [visible] [focus] [active]\n"
            "DemoWindow id=0 \"First window\" 90,70,510,370 [visible]\n"
            "DemoWindow id=0 \"Second window\" 240,160,660,460 [visible]\n");
  EXPECT_EQ(readFile(d(3)),
            "DemoWindow id=0 \"Second window\" -4,-4,1028,772 [visible] [focus] [active] [maximized]\n"
            "DemoWindow id=0 \"Third window\" 440,280,853,603 [visible]\n"
            "DemoWindow id=0 \"First window\" 90,70,510,370 [visible]\n");
  EXPECT_EQ(readFile(d(4)),
            "DemoWindow id=0 \"Third window\" 440,280,853,603 [visible] [focus] [active]\n"
            "DemoWindow id=0 \"First window\" 90,70,510,370 [visible]\n");

  testing_support::Image before, scrolled, max;
  ASSERT_TRUE(testing_support::readPng(scratch / "before.png", before));
  ASSERT_TRUE(testing_support::readPng(scratch / "scrolled.png", scrolled));
  ASSERT_TRUE(testing_support::readPng(scratch / "max.png", max));
  EXPECT_EQ(max.at(0, 5), RGB(10, 36, 106)) << "the maximised caption starts at the screen edge";
  EXPECT_EQ(max.at(1023, 5), RGB(166, 202, 240)) << "and fades to light blue";
  EXPECT_EQ(max.at(700, 400), RGB(255, 255, 225)) << "the client fills the screen";
  // The page down moved the text: some pixels of the client changed, the caption did not.
  int changed = 0;
  for (int y = 190; y < 450; ++y) {
    for (int x = 250; x < 400; ++x) changed += before.at(x, y) != scrolled.at(x, y);
  }
  EXPECT_GT(changed, 100);
  EXPECT_EQ(before.at(560, 170), scrolled.at(560, 170));
}

}  // namespace
