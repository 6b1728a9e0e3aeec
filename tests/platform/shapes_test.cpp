// Filled figures and curves: where their outlines and interiors fall, pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// A canvas with a red solid brush and the default black pen selected.
class Figures : public ::testing::Test {
 protected:
  void SetUp() override {
    brush_ = CreateSolidBrush(kRed);
    old_ = SelectObject(canvas_.dc(), brush_);
  }
  void TearDown() override {
    SelectObject(canvas_.dc(), old_);
    DeleteObject(brush_);
  }
  void noPen() { SelectObject(canvas_.dc(), GetStockObject(NULL_PEN)); }

  Canvas canvas_{40, 40};
  HBRUSH brush_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(Figures, PolygonFillsInsideItsOutlineWhichCoversEveryVertex) {
  POINT square[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  ASSERT_TRUE(Polygon(canvas_.dc(), square, 4));
  EXPECT_TRUE((canvas_.inkBox() == RECT{5, 5, 16, 16}));  // the pen reaches every vertex
  EXPECT_EQ(9 * 9, canvas_.count(kRed));                  // the brush fills what the pen leaves
  EXPECT_EQ(40, canvas_.count(kBlack));

  canvas_.fill(kWhite);
  noPen();
  ASSERT_TRUE(Polygon(canvas_.dc(), square, 4));
  EXPECT_TRUE((canvas_.inkBox() == RECT{5, 5, 15, 15}));  // without a pen: top-left corners inside
  EXPECT_EQ(100, canvas_.count(kRed));
}

TEST_F(Figures, FillModesDifferOnAStar) {
  // A five-pointed star drawn in one stroke: its centre is wound twice.
  POINT star[5];
  for (int i = 0; i < 5; ++i) {
    double angle = -3.14159265358979 / 2 + i * 4 * 3.14159265358979 / 5;
    star[i] = POINT{int(20 + 18 * std::cos(angle)), int(20 + 18 * std::sin(angle))};
  }
  noPen();
  EXPECT_EQ(ALTERNATE, SetPolyFillMode(canvas_.dc(), WINDING));
  Polygon(canvas_.dc(), star, 5);
  EXPECT_EQ(kRed, canvas_.at(20, 21));
  canvas_.fill(kWhite);
  SetPolyFillMode(canvas_.dc(), ALTERNATE);
  Polygon(canvas_.dc(), star, 5);
  EXPECT_EQ(kWhite, canvas_.at(20, 21));  // even-odd leaves the centre empty
  EXPECT_EQ(kRed, canvas_.at(20, 5));     // but fills the points
  EXPECT_EQ(0, SetPolyFillMode(canvas_.dc(), 7));
}

TEST_F(Figures, PolyPolygonFillsEachOutline) {
  POINT points[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {20, 20}, {30, 20}, {30, 30}, {20, 30}};
  INT counts[] = {4, 4};
  noPen();
  ASSERT_TRUE(PolyPolygon(canvas_.dc(), points, counts, 2));
  EXPECT_EQ(64 + 100, canvas_.count(kRed));
  INT bad[] = {4, 1};
  EXPECT_FALSE(PolyPolygon(canvas_.dc(), points, bad, 2));
}

TEST_F(Figures, EllipseStaysInsideItsBoxAndTouchesEachSide) {
  ASSERT_TRUE(Ellipse(canvas_.dc(), 4, 6, 36, 30));
  EXPECT_TRUE((canvas_.inkBox() == RECT{4, 6, 36, 30}));
  EXPECT_EQ(kRed, canvas_.at(20, 18));    // the centre is filled
  EXPECT_EQ(kWhite, canvas_.at(4, 6));    // the corners are not
  EXPECT_EQ(kWhite, canvas_.at(35, 29));
  EXPECT_EQ(kBlack, canvas_.at(4, 18));   // the outline meets the middle of each side
  EXPECT_EQ(kBlack, canvas_.at(35, 18));
  // Swapped corners draw the same ellipse.
  Canvas other(40, 40);
  SelectObject(other.dc(), brush_);
  Ellipse(other.dc(), 36, 30, 4, 6);
  EXPECT_EQ(canvas_.count(kRed), other.count(kRed));
  EXPECT_EQ(canvas_.count(kBlack), other.count(kBlack));
  SelectObject(other.dc(), GetStockObject(WHITE_BRUSH));
}

TEST_F(Figures, RoundRectCutsItsCornersOnly) {
  ASSERT_TRUE(RoundRect(canvas_.dc(), 2, 2, 30, 20, 10, 10));
  EXPECT_TRUE((canvas_.inkBox() == RECT{2, 2, 30, 20}));
  EXPECT_EQ(kWhite, canvas_.at(2, 2));
  EXPECT_EQ(kBlack, canvas_.at(16, 2));   // straight edges run along the box
  EXPECT_EQ(kBlack, canvas_.at(2, 11));
  EXPECT_EQ(kRed, canvas_.at(16, 11));
}

TEST_F(Figures, PieAndChordAndArcFollowTheRadials) {
  // The right half of a circle: from the top radial counterclockwise... is the left half.
  ASSERT_TRUE(Pie(canvas_.dc(), 0, 0, 40, 40, 20, 0, 20, 40));
  EXPECT_EQ(kRed, canvas_.at(10, 20));    // counterclockwise from top to bottom passes the left
  EXPECT_EQ(kWhite, canvas_.at(30, 20));
  canvas_.fill(kWhite);
  EXPECT_EQ(AD_COUNTERCLOCKWISE, SetArcDirection(canvas_.dc(), AD_CLOCKWISE));
  Chord(canvas_.dc(), 0, 0, 40, 40, 20, 0, 20, 40);
  EXPECT_EQ(kRed, canvas_.at(30, 20));
  EXPECT_EQ(kWhite, canvas_.at(10, 20));
  canvas_.fill(kWhite);
  SetArcDirection(canvas_.dc(), AD_COUNTERCLOCKWISE);
  Arc(canvas_.dc(), 0, 0, 40, 40, 40, 20, 0, 20);  // the upper half, not filled
  EXPECT_EQ(0, canvas_.count(kRed));
  RECT ink = canvas_.inkBox();
  EXPECT_LE(ink.bottom, 21);
  EXPECT_EQ(0, ink.top);
}

TEST_F(Figures, ArcToDrawsFromTheCurrentPositionAndMovesIt) {
  MoveToEx(canvas_.dc(), 0, 39, nullptr);
  ASSERT_TRUE(ArcTo(canvas_.dc(), 10, 10, 30, 30, 30, 20, 10, 20));
  POINT now;
  GetCurrentPositionEx(canvas_.dc(), &now);
  EXPECT_NEAR(10, now.x, 1);
  EXPECT_NEAR(20, now.y, 1);
  EXPECT_EQ(kBlack, canvas_.at(0, 39));  // the joining line starts at the old position
}

TEST_F(Figures, BezierPassesThroughItsEndsAndBendsTowardsItsControls) {
  POINT curve[] = {{2, 35}, {2, 2}, {37, 2}, {37, 35}};
  ASSERT_TRUE(PolyBezier(canvas_.dc(), curve, 4));
  EXPECT_EQ(kBlack, canvas_.at(2, 35));
  RECT ink = canvas_.inkBox();
  EXPECT_GE(ink.top, 9);   // the middle of the curve lies at three quarters of the way up
  EXPECT_LE(ink.top, 12);
  EXPECT_EQ(0, canvas_.count(kRed));
  EXPECT_FALSE(PolyBezier(canvas_.dc(), curve, 3));

  MoveToEx(canvas_.dc(), 0, 0, nullptr);
  POINT tail[] = {{10, 0}, {20, 0}, {30, 0}};
  ASSERT_TRUE(PolyBezierTo(canvas_.dc(), tail, 3));
  POINT now;
  GetCurrentPositionEx(canvas_.dc(), &now);
  EXPECT_EQ(30, now.x);
  EXPECT_EQ(kBlack, canvas_.at(15, 0));
}

}  // namespace
