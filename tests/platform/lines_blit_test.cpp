// Pens, rectangles, pixels and block transfers, checked pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/canvas.h"

namespace {

// Draws on small canvases through GDI and compares single pixels, colour counts and the bounding
// box of the ink with results worked out by hand. Rectangles exclude their right and bottom edges
// throughout, which decides most of the numbers. Pens, brushes and bitmaps made here are
// deselected before they are deleted, since GDI objects must not be deleted while a device context
// holds them.
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

TEST(Lines, EndPointIsNotDrawn) {
  struct Case {
    POINT from, to;
    int pixels;
  } cases[] = {
      {{2, 5}, {10, 5}, 8},   // horizontal, left to right
      {{10, 5}, {2, 5}, 8},   // right to left
      {{4, 1}, {4, 9}, 8},    // vertical
      {{1, 1}, {9, 9}, 8},    // diagonal
      {{1, 2}, {13, 6}, 12},  // shallow slope: one pixel per column
      {{3, 3}, {3, 3}, 0},    // a zero-length line draws nothing
  };
  // A fresh canvas for each case keeps the pixel count to that one line.
  for (const Case &c : cases) {
    Canvas canvas(16, 12);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(c.pixels, canvas.count(kBlack)) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    // The zero-length case is skipped because its start pixel stays white as well.
    if (c.pixels) {
      EXPECT_EQ(kBlack, canvas.at(c.from.x, c.from.y));
      EXPECT_EQ(kWhite, canvas.at(c.to.x, c.to.y));
    }
    POINT now;
    GetCurrentPositionEx(canvas.dc(), &now);
    // The position moves to the end point although that pixel is not drawn, so a following LineTo
    // starts there and the joint is drawn just once.
    EXPECT_EQ(c.to.x, now.x);
    EXPECT_EQ(c.to.y, now.y);
  }
}

TEST(Lines, PolylineJoinsWithoutMovingTheCurrentPosition) {
  Canvas canvas(12, 12);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ old = SelectObject(canvas.dc(), red);
  MoveToEx(canvas.dc(), 11, 11, nullptr);
  POINT square[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 1}};
  EXPECT_TRUE(Polyline(canvas.dc(), square, 5));
  // Each side runs from 1 to 6 and leaves its end pixel to the next side, so four sides of 5
  // pixels make 20 with no corner missing.
  EXPECT_EQ(20, canvas.count(kRed));  // a closed 6x6 outline
  EXPECT_TRUE((canvas.inkBox() == RECT{1, 1, 7, 7}));
  POINT now;
  GetCurrentPositionEx(canvas.dc(), &now);
  EXPECT_EQ(11, now.x);
  SelectObject(canvas.dc(), old);
  DeleteObject(red);
}

TEST(Lines, DottedPenAndXorMix) {
  Canvas canvas(20, 3);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(canvas.dc(), dot);
  // In opaque mode the gaps would be painted in the background colour instead of being left alone.
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 12, 1);
  // 3 on, 3 off
  EXPECT_EQ(kBlack, canvas.at(0, 1));
  EXPECT_EQ(kBlack, canvas.at(2, 1));
  EXPECT_EQ(kWhite, canvas.at(3, 1));
  EXPECT_EQ(kBlack, canvas.at(6, 1));
  // The line covers x 0 to 11, with dots at 0 to 2 and 6 to 8.
  EXPECT_EQ(6, canvas.count(kBlack));
  // Takes the dotted pen out of the device context and supplies the white that the XOR below
  // combines with the pixels.
  SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
  DeleteObject(dot);
  SetROP2(canvas.dc(), R2_XORPEN);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 12, 1);
  EXPECT_EQ(kWhite, canvas.at(0, 1));  // black xor white
  EXPECT_EQ(kBlack, canvas.at(3, 1));  // white xor white
}

TEST(Shapes, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  Canvas canvas(20, 20);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(canvas.dc(), red);
  Rectangle(canvas.dc(), 2, 2, 10, 8);
  // The box spans 8 by 6 pixels: two full rows of 8 and two sides of 4 between them are outline,
  // leaving 6 by 4 for the brush.
  EXPECT_EQ(2 * 8 + 2 * 4, canvas.count(kBlack));
  EXPECT_EQ(6 * 4, canvas.count(kRed));
  EXPECT_TRUE((canvas.inkBox() == RECT{2, 2, 10, 8}));
  // Without a pen the interior alone is one pixel smaller to the right and bottom.
  canvas.fill(kWhite);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.dc(), 2, 2, 10, 8);
  EXPECT_TRUE((canvas.inkBox() == RECT{2, 2, 9, 7}));
  EXPECT_EQ(7 * 5, canvas.count(kRed));
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Pixels, SetAndGetPixelHonourTheClip) {
  Canvas canvas(8, 8);
  EXPECT_EQ(kRed, SetPixel(canvas.dc(), 3, 4, kRed));
  EXPECT_EQ(kRed, GetPixel(canvas.dc(), 3, 4));
  EXPECT_EQ(kRed, canvas.at(3, 4));
  EXPECT_EQ(CLR_INVALID, GetPixel(canvas.dc(), 8, 0));
  IntersectClipRect(canvas.dc(), 0, 0, 2, 2);
  // The clip now covers only x and y 0 to 1, so a pixel inside the bitmap is refused too.
  EXPECT_EQ(CLR_INVALID, SetPixel(canvas.dc(), 5, 5, kBlack));
  EXPECT_EQ(kWhite, canvas.at(5, 5));
}

TEST(Blit, RasterOperationsCombineSourceAndDestination) {
  // The source and 0x3C share some bits and differ in others, so the operations give distinct
  // results: red is 0xFC for OR, 0x30 for AND and 0xCC for XOR. SRCERASE combines the source with
  // the inverted destination, 0xC3.
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, RGB(0xF0, 0x0F, 0x33)},   {SRCAND, RGB(0xF0 & 0x3C, 0x0F & 0x3C, 0x33 & 0x3C)},
      {SRCPAINT, RGB(0xFC, 0x3F, 0x3F)},  {SRCINVERT, RGB(0xF0 ^ 0x3C, 0x0F ^ 0x3C, 0x33 ^ 0x3C)},
      {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)}, {DSTINVERT, RGB(0xC3, 0xC3, 0xC3)},
      {BLACKNESS, kBlack},                {WHITENESS, kWhite},
      {SRCERASE, RGB(0xF0 & 0xC3, 0x0F & 0xC3, 0x33 & 0xC3)},
  };
  for (const Case &c : cases) {
    Canvas src(4, 4, RGB(0xF0, 0x0F, 0x33)), dst(4, 4, RGB(0x3C, 0x3C, 0x3C));
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(c.expected, dst.at(1, 1)) << std::hex << c.rop;
    EXPECT_EQ(c.expected, dst.at(2, 2)) << std::hex << c.rop;
    // Pixels outside the 2 by 2 target must keep the old colour, even for operations that ignore
    // the source.
    EXPECT_EQ(RGB(0x3C, 0x3C, 0x3C), dst.at(0, 0));
    EXPECT_EQ(RGB(0x3C, 0x3C, 0x3C), dst.at(3, 3));
  }
}

TEST(Blit, OverlappingCopyOnOneSurfaceReadsTheOldPixels) {
  Canvas canvas(6, 1);
  for (int x = 0; x < 6; ++x) SetPixel(canvas.dc(), x, 0, RGB(x, 0, 0));
  // Source and target overlap by four pixels. A plain left-to-right copy would read pixels it had
  // just written and smear the first value along the row; the right result is 0, 0, 1, 2, 3, 4.
  BitBlt(canvas.dc(), 1, 0, 5, 1, canvas.dc(), 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(RGB(x - 1, 0, 0), canvas.at(x, 0));
}

TEST(Blit, MonochromeConversionsUseTheDcColours) {
  // Colour to monochrome: the source background colour becomes white, all else black.
  Canvas colour(4, 1, RGB(0, 255, 0));
  SetPixel(colour.dc(), 1, 0, kRed);
  HDC monoDc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(monoDc, mono);
  // Going to monochrome, the background colour is read from the source's device context; on the
  // way back below, both colours come from the target's.
  SetBkColor(colour.dc(), RGB(0, 255, 0));
  BitBlt(monoDc, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(kWhite, GetPixel(monoDc, 0, 0));
  EXPECT_EQ(kBlack, GetPixel(monoDc, 1, 0));
  // Monochrome to colour: black takes the text colour, white the background colour.
  Canvas target(4, 1);
  SetTextColor(target.dc(), RGB(1, 2, 3));
  SetBkColor(target.dc(), RGB(4, 5, 6));
  BitBlt(target.dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(RGB(4, 5, 6), target.at(0, 0));
  EXPECT_EQ(RGB(1, 2, 3), target.at(1, 0));
  SelectObject(monoDc, old);
  DeleteObject(mono);
  DeleteDC(monoDc);
}

TEST(Blit, StretchBltScalesByNearestPixelAndMirrors) {
  Canvas src(2, 2), dst(6, 4);
  SetPixel(src.dc(), 0, 0, kRed);
  SetPixel(src.dc(), 1, 1, kBlack);
  StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY);
  // Each source pixel becomes a 2 by 2 block, so red fills the top left and black the bottom right
  // of the 4 by 4 area.
  EXPECT_EQ(4, dst.count(kRed, RECT{0, 0, 2, 2}));
  EXPECT_EQ(4, dst.count(kBlack, RECT{2, 2, 4, 4}));
  EXPECT_EQ(kWhite, dst.at(2, 0));
  // A negative destination width mirrors horizontally.
  dst.fill(kWhite);
  // Starting at 3 with width -2 covers columns 2 and 1, not 3: source column 0 lands on 2 and
  // column 1 on 1.
  StretchBlt(dst.dc(), 3, 0, -2, 2, src.dc(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(kRed, dst.at(2, 0));
  EXPECT_EQ(kWhite, dst.at(1, 0));
  EXPECT_EQ(kBlack, dst.at(1, 1));
}

}  // namespace
