// Mapping modes: logical units scaled and flipped into device pixels for points, drawing,
// clipping and text.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);

POINT toDevice(HDC dc, POINT p) {
  LPtoDP(dc, &p, 1);
  return p;
}

TEST(MappingModes, FixedModesMapAnInchToNinetySixPixelsWithYUp) {
  struct Case {
    int mode;
    int unitsPerInch;
  } cases[] = {{MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
  for (const Case &c : cases) {
    Canvas canvas(8, 8);
    EXPECT_EQ(MM_TEXT, SetMapMode(canvas.dc(), c.mode));
    POINT p = toDevice(canvas.dc(), POINT{c.unitsPerInch, -2 * c.unitsPerInch});
    EXPECT_EQ(96, p.x) << c.mode;
    EXPECT_EQ(192, p.y) << c.mode;
    POINT back = p;
    DPtoLP(canvas.dc(), &back, 1);
    EXPECT_EQ(c.unitsPerInch, back.x) << c.mode;
    EXPECT_EQ(-2 * c.unitsPerInch, back.y) << c.mode;
    // Extents are fixed in these modes: setting them succeeds and changes nothing.
    SIZE before, after;
    GetWindowExtEx(canvas.dc(), &before);
    EXPECT_TRUE(SetWindowExtEx(canvas.dc(), 3, 3, nullptr));
    GetWindowExtEx(canvas.dc(), &after);
    EXPECT_EQ(before.cx, after.cx);
  }
  Canvas canvas(8, 8);
  EXPECT_EQ(0, SetMapMode(canvas.dc(), 99));
}

TEST(MappingModes, AnisotropicScalesEachAxisAndDrawsThere) {
  Canvas canvas(40, 40);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 10, 10, nullptr);
  SetViewportExtEx(dc, 30, 20, nullptr);
  SetViewportOrgEx(dc, 5, 5, nullptr);
  POINT p = toDevice(dc, POINT{2, 3});
  EXPECT_EQ(5 + 6, p.x);
  EXPECT_EQ(5 + 6, p.y);
  RECT r{0, 0, 10, 10};
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(dc, &r, red);
  EXPECT_TRUE((canvas.inkBox() == RECT{5, 5, 35, 25}));
  EXPECT_EQ(30 * 20, canvas.count(kRed));
  // The clip box comes back in logical units.
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(-2, box.left);   // device 0 is logical -5/3, rounded
  EXPECT_EQ(12, box.right);  // device 40 is logical 35/3
  EXPECT_FALSE(SetWindowExtEx(dc, 0, 5, nullptr));
  DeleteObject(red);
}

TEST(MappingModes, IsotropicKeepsUnitsSquare) {
  Canvas canvas(8, 8);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 400, -200, nullptr);
  SIZE viewport;
  GetViewportExtEx(dc, &viewport);
  EXPECT_EQ(200, viewport.cx);  // x shrunk to the smaller scale, signs kept
  EXPECT_EQ(-200, viewport.cy);
  SIZE previous;
  ScaleViewportExtEx(dc, 1, 2, 1, 2, &previous);
  EXPECT_EQ(200, previous.cx);
  GetViewportExtEx(dc, &viewport);
  EXPECT_EQ(100, viewport.cx);
  EXPECT_EQ(-100, viewport.cy);
}

TEST(MappingModes, YUpModesStillFillTheirRectanglesAndTextLandsAtItsMappedPoint) {
  Canvas canvas(120, 120);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_LOENGLISH);  // 100 units an inch, y up
  SetViewportOrgEx(dc, 0, 119, nullptr);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(dc, red);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 0, 100, 100, 0);  // an inch square above the bottom edge
  SelectObject(dc, old);
  RECT ink = canvas.inkBox();
  EXPECT_EQ(0, ink.left);
  EXPECT_NEAR(95, ink.right, 1);
  EXPECT_NEAR(119 - 96, ink.top, 1);
  canvas.fill(kWhite);
  SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  TextOutA(dc, 50, 50, "X", 1);
  ink = canvas.inkBox();
  EXPECT_NEAR(48, ink.left, 2);  // 50 units = 48 pixels right
  EXPECT_NEAR(119 - 48, ink.bottom, 2);  // the baseline 48 pixels up
  DeleteObject(red);
}

}  // namespace
