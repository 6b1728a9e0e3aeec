// The user32 drawing helpers: rectangles, system colours, edges, focus rectangles and
// frame controls.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
// kFace also serves as the light outer line of a raised edge, so some edge pixels have the same
// colour as the middle.
const COLORREF kFace = RGB(212, 208, 200), kShadow = RGB(128, 128, 128), kDark = RGB(64, 64, 64);

TEST(Rects, Arithmetic) {
  RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_TRUE((out == RECT{5, 5, 10, 10}));
  RECT far{20, 20, 30, 30};
  // With no overlap the call returns FALSE and still writes the output, as an empty rectangle.
  EXPECT_FALSE(IntersectRect(&out, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &b));
  EXPECT_TRUE((out == RECT{0, 0, 15, 15}));
  RECT empty{3, 3, 3, 8};
  EXPECT_TRUE(UnionRect(&out, &empty, &far));  // empty rectangles do not count
  EXPECT_TRUE((out == far));
  // Subtracting a full-height strip from the right leaves a rectangle; a hole does not.
  RECT strip{6, -1, 12, 11};
  EXPECT_TRUE(SubtractRect(&out, &a, &strip));
  EXPECT_TRUE((out == RECT{0, 0, 6, 10}));
  RECT hole{2, 2, 4, 4};
  EXPECT_TRUE(SubtractRect(&out, &a, &hole));
  EXPECT_TRUE((out == a));
  // `hole` lies wholly inside `a`, so nothing is left and the result is FALSE.
  EXPECT_FALSE(SubtractRect(&out, &hole, &a));
  // The left and top edges belong to a rectangle, the right and bottom ones do not: x = 10 is
  // already outside.
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
  // A negative amount shrinks and a positive one grows, on both sides: x goes from 0..10 to 2..8
  // and y from 0..10 to -1..11. This changes `a`, so the checks that need the original come before
  // it.
  InflateRect(&a, -2, 1);
  EXPECT_TRUE((a == RECT{2, -1, 8, 11}));
  OffsetRect(&a, 1, 1);
  RECT moved{3, 0, 9, 12};
  EXPECT_TRUE(EqualRect(&a, &moved));
}

TEST(SysColors, ClassicSchemeAndItsBrushes) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {
      {COLOR_BTNFACE, kFace},           {COLOR_MENU, kFace},
      {COLOR_WINDOW, kWhite},           {COLOR_WINDOWTEXT, kBlack},
      {COLOR_HIGHLIGHT, RGB(10, 36, 106)}, {COLOR_HIGHLIGHTTEXT, kWhite},
      {COLOR_ACTIVECAPTION, RGB(10, 36, 106)}, {COLOR_GRADIENTACTIVECAPTION, RGB(166, 202, 240)},
      {COLOR_INACTIVECAPTION, kShadow}, {COLOR_GRADIENTINACTIVECAPTION, RGB(192, 192, 192)},
      {COLOR_APPWORKSPACE, kShadow},    {COLOR_BTNSHADOW, kShadow},
      {COLOR_GRAYTEXT, kShadow},        {COLOR_3DDKSHADOW, kDark},
      {COLOR_BTNHIGHLIGHT, kWhite},     {COLOR_INFOBK, RGB(255, 255, 225)},
      {COLOR_DESKTOP, RGB(58, 110, 165)},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.color, GetSysColor(c.index)) << c.index;
    LOGBRUSH lb;
    // Reads the colour back out of the brush, so the brush is checked against the table as well as
    // GetSysColor. System brushes are shared and are not deleted here.
    ASSERT_TRUE(GetObjectA(GetSysColorBrush(c.index), sizeof lb, &lb)) << c.index;
    EXPECT_EQ(c.color, lb.lbColor);
  }
  // Each index in the range has a brush, also those the table leaves out; the first one past the
  // end gives null.
  for (int i = COLOR_SCROLLBAR; i <= COLOR_MENUBAR; ++i) EXPECT_TRUE(GetSysColorBrush(i)) << i;
  EXPECT_EQ(nullptr, GetSysColorBrush(COLOR_MENUBAR + 1));
}

TEST(DrawEdge, RaisedAndSunkenRings) {
  Canvas canvas(10, 10);
  RECT r{0, 0, 10, 10};
  EXPECT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
  // Two rings of one pixel each, so BF_ADJUST moves every side in by 2.
  EXPECT_TRUE((r == RECT{2, 2, 8, 8}));
  EXPECT_EQ(kFace, canvas.at(0, 0));    // outer light
  EXPECT_EQ(kWhite, canvas.at(1, 1));   // inner highlight
  EXPECT_EQ(kDark, canvas.at(9, 9));    // outer dark shadow
  EXPECT_EQ(kShadow, canvas.at(8, 8));  // inner shadow
  EXPECT_EQ(kDark, canvas.at(9, 0));    // the bottom-right edges own the corners
  EXPECT_EQ(kFace, canvas.at(5, 5));    // the middle
  canvas.fill(kWhite);
  r = RECT{0, 0, 10, 10};
  DrawEdge(canvas.dc(), &r, EDGE_SUNKEN, BF_RECT);
  // Sunken reverses the light: shadow and dark shadow at the left, highlight and face colour at
  // the right, each pair listed from the outside in.
  EXPECT_EQ(kShadow, canvas.at(0, 5));
  EXPECT_EQ(kDark, canvas.at(1, 5));
  EXPECT_EQ(kWhite, canvas.at(9, 5));
  EXPECT_EQ(kFace, canvas.at(8, 5));
  EXPECT_TRUE((r == RECT{0, 0, 10, 10}));  // without BF_ADJUST the rectangle stays
  // On black, the single white line can be counted: one outer ring, bottom side only, is 10 pixels
  // wide and 1 high.
  canvas.fill(kBlack);
  r = RECT{0, 0, 10, 10};
  DrawEdge(canvas.dc(), &r, BDR_SUNKENOUTER, BF_BOTTOM);
  EXPECT_EQ(10, canvas.count(kWhite));
}

TEST(FocusRect, DottedAndUndoneBySecondCall) {
  Canvas canvas(12, 8);
  RECT r{1, 1, 11, 7};
  DrawFocusRect(canvas.dc(), &r);
  // Every other pixel of the outline is inverted; nothing inside.
  EXPECT_NE(canvas.at(1, 1), canvas.at(2, 1));
  EXPECT_EQ(canvas.at(1, 1), canvas.at(3, 1));
  // The outline of the 10 by 6 rectangle has 2 * 10 + 2 * 6 - 4 = 28 pixels, half of them 14. The
  // range leaves room for how the dots meet at the corners.
  int dots = canvas.count(kBlack);
  EXPECT_GE(dots, 12);
  EXPECT_LE(dots, 16);
  EXPECT_EQ(0, canvas.count(kBlack, RECT{2, 2, 10, 6}));
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(0, canvas.count(kBlack));
  // The second focus rectangle has restored the white canvas, so inverting the full area gives 10
  // * 6 = 60 black pixels.
  InvertRect(canvas.dc(), &r);
  EXPECT_EQ(60, canvas.count(kBlack));
}

TEST(FrameControl, CheckBoxesRadiosAndButtons) {
  Canvas canvas(13, 13);
  RECT box{0, 0, 13, 13};
  DrawFrameControl(canvas.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK);
  EXPECT_EQ(kShadow, canvas.at(0, 0));
  EXPECT_EQ(kWhite, canvas.at(6, 6));
  // Looks only inside the two-pixel border, where an unchecked box has no black.
  EXPECT_EQ(0, canvas.count(kBlack, RECT{2, 2, 11, 11}));
  DrawFrameControl(canvas.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_GE(canvas.count(kBlack, RECT{2, 2, 11, 11}), 15);  // the check mark
  // Drawn over the checked box without a fill; the inactive state shows in the face colour at the
  // centre instead of white.
  DrawFrameControl(canvas.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
  EXPECT_EQ(kFace, canvas.at(6, 6));

  // The check box left shadow colour at (0, 0), which the corner check below expects to be white.
  canvas.fill(kWhite);
  RECT radio{0, 0, 12, 12};
  DrawFrameControl(canvas.dc(), &radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  EXPECT_EQ(kWhite, canvas.at(0, 0));   // outside the circle
  EXPECT_EQ(kShadow, canvas.at(5, 0));  // the upper ring
  EXPECT_EQ(kBlack, canvas.at(5, 5));   // the dot
  EXPECT_EQ(kWhite, canvas.at(5, 11));  // the lower ring (highlight)

  Canvas button(20, 10);
  RECT face{0, 0, 20, 10};
  DrawFrameControl(button.dc(), &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  EXPECT_TRUE((face == RECT{2, 2, 18, 8}));
  EXPECT_EQ(kFace, button.at(10, 5));
  EXPECT_EQ(kDark, button.at(19, 9));

  Canvas arrow(16, 16);
  RECT up{0, 0, 16, 16};
  DrawFrameControl(arrow.dc(), &up, DFC_SCROLL, DFCS_SCROLLUP);
  // Leaves out three pixels on each side, so black in the button's frame cannot be taken for the
  // arrow.
  RECT ink = RECT{3, 3, 13, 13};
  int top = -1, bottom = -1;
  for (int y = ink.top; y < ink.bottom; ++y)
    if (arrow.count(kBlack, RECT{3, y, 13, y + 1})) {
      // `top` keeps the first row with black and `bottom` ends on the last one. Without an arrow
      // both stay -1, and the assertion stops the test before they are used as rows.
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GE(top, 0);
  // An up arrow widens downwards.
  EXPECT_LT(arrow.count(kBlack, RECT{3, top, 13, top + 1}), arrow.count(kBlack, RECT{3, bottom, 13, bottom + 1}));
}

}  // namespace
