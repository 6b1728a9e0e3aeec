// The textbook program of shapes in an isotropic mapping mode (tests/sdk/mapped_shapes.c)
// on the headless screen: each shape lies where the mapping puts it, in its brush, with the
// outline Windows gives it; the picture is the screen's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/headless_run.h"
#include "support/png_image.h"
#include "support/scratch_folder.h"
#include "support/window_dump.h"

namespace {

using testing_support::Image;
using testing_support::ScratchFolder;
using testing_support::WindowDump;

const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 128, 0),
               kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);

TEST(MappedShapesProgram, DrawsEachShapeWhereTheIsotropicMappingPutsIt) {
  ScratchFolder scratch;
  scratch.makeFile("script", "dump " + scratch / "dump" + "\nshot " + scratch / "shot.png" + "\n");
  ASSERT_EQ(testing_support::runOnHeadlessScreen("sdk_mapped_shapes", scratch / "script"), 0)
      << "the program's own checks";
  WindowDump dump(testing_support::readFile(scratch / "dump"));
  const testing_support::DumpedWindow *window = dump.find("MappedShapes");
  ASSERT_NE(window, nullptr);
  Image shot;
  ASSERT_TRUE(testing_support::readPng(scratch / "shot.png", shot));

  // The client area inside the frame, and the mapping the program sets up for it: 1000
  // logical units to the shorter half-side, y upwards from the centre.
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  int left = window->rect.left - frame.left, top = window->rect.top - frame.top;
  int cx = window->width() - (frame.right - frame.left), cy = window->height() - (frame.bottom - frame.top);
  ASSERT_GT(cx, cy) << "a wide window, so the mapping has to keep the shapes round";
  double unit = std::min(cx / 2, cy / 2) / 1000.0;
  auto pixel = [&](int x, int y) {
    return shot.at(left + cx / 2 + int(std::lround(x * unit)), top + cy / 2 - int(std::lround(y * unit)));
  };

  struct Point {
    const char *what;
    int x, y;  // logical
    COLORREF colour;
  } points[] = {
      {"the ellipse", -500, 500, kRed},
      {"outside the ellipse, inside its bounds", -880, 880, kWhite},
      {"left of the ellipse where a stretched mapping would put it", -1400, 500, kWhite},
      {"the rounded rectangle", 500, 500, kGreen},
      {"inside a rounded corner", 850, 780, kGreen},
      {"outside a rounded corner", 885, 885, kWhite},
      {"the triangle", -500, -633, kBlue},
      {"beside the triangle, inside its bounds", -850, -150, kWhite},
      {"the pie's upper right quarter", 650, -350, kYellow},
      {"the pie's missing lower right quarter", 650, -650, kWhite},
      {"the pie's missing lower left quarter", 350, -650, kWhite},
      {"the pie's missing upper left quarter", 350, -350, kWhite},
      {"the centre", 0, 0, kWhite},
  };
  for (const Point &p : points) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what;

  // Each shape has the black pen's outline: along a row through the ellipse's centre, the
  // first pixel that is not white is black, and red follows.
  int row = top + cy / 2 - int(std::lround(500 * unit));
  int x = left;
  while (x < left + cx / 2 && shot.at(x, row) == kWhite) ++x;
  EXPECT_EQ(shot.at(x, row), RGB(0, 0, 0));
  EXPECT_EQ(shot.at(x + 2, row), kRed);
}

}  // namespace
