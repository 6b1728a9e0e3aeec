// The arithmetic of the frame's layout: where the drive bar and the MDI client go for each
// set of shown bars, the MDI area the full-screen mode measures, and the window rectangle
// that puts that area on the screen.
#include <gtest/gtest.h>

#include "app/layout_math.h"

namespace {

enum { Tool = 26, Drive = 22, Status = 20, Width = 1000, Height = 700 };

struct LayoutCase {
  const char *bars;
  BarHeights heights;
  int driveBarTop, driveBarHeight;
  RECT mdiClient;
  RECT mdiArea;
};

void expectRect(const RECT &actual, const RECT &expected, const char *what, const char *bars) {
  EXPECT_EQ(actual.left, expected.left) << what << " with " << bars;
  EXPECT_EQ(actual.top, expected.top) << what << " with " << bars;
  EXPECT_EQ(actual.right, expected.right) << what << " with " << bars;
  EXPECT_EQ(actual.bottom, expected.bottom) << what << " with " << bars;
}

TEST(FrameLayout, BarsShownAndHidden) {
  const int h = HiddenBar;
  const LayoutCase cases[] = {
      // The drive bar's band runs from two rows below the tool bar; the MDI client starts one
      // row above the band's end and stops at the status bar, its side borders outside.
      {"all bars", {Tool, Drive, Status}, Tool + 2, Drive + 3, {-1, Tool + Drive + 4, Width + 1, Height - Status},
       {0, Tool + Drive + 4, Width, Height - Status}},
      {"no bar", {h, h, h}, 0, 0, {-1, -1, Width + 1, Height}, {0, 0, Width, Height}},
      {"tool bar", {Tool, h, h}, 0, 0, {-1, Tool + 2, Width + 1, Height}, {0, Tool + 2, Width, Height}},
      {"drive bar", {h, Drive, h}, -1, Drive + 3, {-1, Drive + 1, Width + 1, Height}, {0, Drive + 2, Width, Height}},
      {"status bar", {h, h, Status}, 0, 0, {-1, -1, Width + 1, Height - Status}, {0, 0, Width, Height - Status}},
      {"tool and status bars", {Tool, h, Status}, 0, 0, {-1, Tool + 2, Width + 1, Height - Status},
       {0, Tool + 2, Width, Height - Status}},
  };
  for (const LayoutCase &c : cases) {
    FramePlacement placement = planFrameLayout(Width, Height, c.heights);
    if (c.heights.driveBar != HiddenBar) {
      EXPECT_EQ(placement.driveBarTop, c.driveBarTop) << c.bars;
      EXPECT_EQ(placement.driveBarHeight, c.driveBarHeight) << c.bars;
    }
    expectRect(placement.mdiClient, c.mdiClient, "MDI client", c.bars);
    expectRect(planMdiArea({0, 0, Width, Height}, c.heights), c.mdiArea, "MDI area", c.bars);
  }
}

TEST(FrameLayout, MdiAreaOfAnOffsetClientRectangle) {
  // A restored rectangle's client area, as measured for a minimised frame, need not start at 0.
  RECT area = planMdiArea({0, 0, 632, 400}, {Tool, Drive, Status});
  expectRect(area, {0, Tool + Drive + 4, 632, 400 - Status}, "MDI area", "all bars");
}

TEST(FrameLayout, FullScreenRectanglePutsTheAreaOnTheScreen) {
  struct Case {
    RECT window, area;
    int screenWidth, screenHeight;
    RECT expected;
  };
  const Case cases[] = {
      // A restored frame: borders, caption, menu and bars go beyond the edges.
      {{100, 50, 900, 650}, {104, 130, 896, 626}, 1024, 768, {-4, -80, 1028, 792}},
      // A maximised frame already starts beyond the screen's edge.
      {{-4, -4, 1028, 772}, {0, 83, 1024, 748}, 1024, 768, {-4, -87, 1028, 792}},
      // The area already on the screen: nothing moves.
      {{-4, -87, 1028, 792}, {0, 0, 1024, 768}, 1024, 768, {-4, -87, 1028, 792}},
  };
  for (const Case &c : cases) {
    RECT target = planFullScreenRect(c.window, c.area, c.screenWidth, c.screenHeight);
    expectRect(target, c.expected, "frame", "full screen");
    // The area keeps its place in the frame, so it now spans the screen exactly.
    EXPECT_EQ(c.area.left - c.window.left + target.left, 0);
    EXPECT_EQ(c.area.top - c.window.top + target.top, 0);
    EXPECT_EQ(c.area.right - c.window.right + target.right, c.screenWidth);
    EXPECT_EQ(c.area.bottom - c.window.bottom + target.bottom, c.screenHeight);
  }
}

}  // namespace
