// Brush fills and clipping, checked pixel by pixel in memory bitmaps and on a surface DC.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../platform/gdi32/surface_dc.h"
#include "platform/canvas.h"

namespace {

// These tests paint with GDI calls and compare exact pixel counts, bounding boxes and single
// pixels with values worked out by hand. Most draw on a Canvas, which starts white unless given a
// colour; the last draws on a surface DC whose pixels are a vector the test reads directly. Steps
// within a test build on each other, since pixels, clip and brush origin carry over until
// something resets them.
const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Owns its handle and deletes it at the end of the scope, so pass it on as an HBRUSH rather than
// copying the struct: two copies would delete the same handle.
struct Brush {
  HBRUSH h;
  explicit Brush(COLORREF c) : h(CreateSolidBrush(c)) {}
  ~Brush() { DeleteObject(h); }
  operator HBRUSH() const { return h; }
};

TEST(Fill, FillRectCoversLeftTopButNotRightBottom) {
  Canvas canvas(20, 20);
  Brush red(kRed);
  RECT r{2, 3, 7, 9};
  FillRect(canvas.dc(), &r, red);
  // Columns 2 to 6 and rows 3 to 8 are painted: 7 - 2 = 5 by 9 - 3 = 6, so 30 pixels.
  EXPECT_EQ(5 * 6, canvas.count(kRed));
  EXPECT_TRUE((canvas.inkBox() == r));
  // A reversed rectangle paints nothing; a system colour index plus one is a brush.
  RECT reversed{10, 10, 5, 5};
  FillRect(canvas.dc(), &reversed, red);
  EXPECT_EQ(30, canvas.count(kRed));
  RECT all{0, 0, 20, 20};
  FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(400, canvas.count(RGB(212, 208, 200)));
}

TEST(Fill, FrameRectIsOnePixelInside) {
  Canvas canvas(20, 20);
  Brush red(kRed);
  RECT r{2, 2, 10, 8};
  FrameRect(canvas.dc(), &r, red);
  // The frame is 8 wide and 6 high: two full rows of 8, plus two columns of the 4 rows between
  // them so that corners count once, 24 in all.
  EXPECT_EQ(2 * 8 + 2 * 4, canvas.count(kRed));
  EXPECT_EQ(kRed, canvas.at(2, 2));
  EXPECT_EQ(kRed, canvas.at(9, 7));
  EXPECT_EQ(kWhite, canvas.at(10, 7));
  EXPECT_EQ(kWhite, canvas.at(3, 3));
}

TEST(Fill, PatBltRasterOperations) {
  Canvas canvas(4, 1, RGB(0x12, 0x34, 0x56));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  PatBlt(canvas.dc(), 0, 0, 1, 1, DSTINVERT);
  PatBlt(canvas.dc(), 1, 0, 1, 1, WHITENESS);
  PatBlt(canvas.dc(), 2, 0, 1, 1, PATCOPY);
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  // PATINVERT XORs the brush with the destination. White has every bit set, so the result equals
  // DSTINVERT: 0x12 becomes 0xED.
  PatBlt(canvas.dc(), 3, 0, 1, 1, PATINVERT);
  EXPECT_EQ(RGB(0xED, 0xCB, 0xA9), canvas.at(0, 0));
  EXPECT_EQ(kWhite, canvas.at(1, 0));
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(2, 0));
  EXPECT_EQ(RGB(0xED, 0xCB, 0xA9), canvas.at(3, 0));
  EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 1, 1, SRCCOPY));  // PatBlt has no source
}

TEST(Fill, HatchAndPatternBrushesRepeatFromTheBrushOrigin) {
  Canvas canvas(16, 16, kBlue);
  HBRUSH cross = CreateHatchBrush(HS_CROSS, kRed);
  RECT all{0, 0, 16, 16};
  SetBkMode(canvas.dc(), TRANSPARENT);  // the gaps keep what was there
  FillRect(canvas.dc(), &all, cross);
  // The hatch repeats every 8 pixels, so 16 pixels hold two lines each way. The 4 crossings would
  // be counted twice: 64 - 4 = 60.
  EXPECT_EQ(2 * 16 + 2 * 16 - 4, canvas.count(kRed));  // two lines each way, crossing
  EXPECT_EQ(16 * 16 - canvas.count(kRed), canvas.count(kBlue));
  SetBkMode(canvas.dc(), OPAQUE);  // the gaps take the background colour
  FillRect(canvas.dc(), &all, cross);
  EXPECT_EQ(0, canvas.count(kBlue));
  DeleteObject(cross);

  // Bitmap pixels are 0xRRGGBB while a COLORREF keeps red in the low byte, so 0xFF0000 here is the
  // same red as kRed.
  uint32_t checker[4] = {0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFF0000};
  HBITMAP pattern = CreateBitmap(2, 2, 1, 32, checker);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  canvas.fill(kBlue);
  FillRect(canvas.dc(), &all, brush);
  EXPECT_EQ(128, canvas.count(kRed));
  EXPECT_EQ(kRed, canvas.at(0, 0));
  EXPECT_EQ(kWhite, canvas.at(1, 0));
  // Moving the origin one pixel right shifts the pattern: pixel 0 now takes column (0 - 1) mod 2 =
  // 1, which is white in the first row.
  SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
  FillRect(canvas.dc(), &all, brush);
  EXPECT_EQ(kWhite, canvas.at(0, 0));
  DeleteObject(brush);
}

TEST(Clip, SelectIntersectAndExclude) {
  Canvas canvas(30, 30);
  Brush red(kRed);
  HRGN region = CreateRectRgn(5, 5, 25, 25);
  EXPECT_EQ(SIMPLEREGION, SelectClipRgn(canvas.dc(), region));
  DeleteObject(region);  // the DC keeps its own copy
  // Only the top edge moves, from 5 to 10, so the clip is still one rectangle. The hole cut next
  // makes it complex but leaves its bounding box as it was.
  EXPECT_EQ(SIMPLEREGION, IntersectClipRect(canvas.dc(), 0, 10, 30, 30));
  EXPECT_EQ(COMPLEXREGION, ExcludeClipRect(canvas.dc(), 10, 15, 15, 20));
  RECT box;
  EXPECT_EQ(COMPLEXREGION, GetClipBox(canvas.dc(), &box));
  EXPECT_TRUE((box == RECT{5, 10, 25, 25}));

  RECT all{0, 0, 30, 30};
  FillRect(canvas.dc(), &all, red);
  EXPECT_EQ(20 * 15 - 5 * 5, canvas.count(kRed));
  EXPECT_TRUE((canvas.inkBox() == RECT{5, 10, 25, 25}));
  EXPECT_EQ(kWhite, canvas.at(12, 17));

  // GetClipRgn fills an existing region, so an empty one is made first. It returns 1 when a clip
  // is set and 0 when there is none.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(1, GetClipRgn(canvas.dc(), copy));
  EXPECT_FALSE(PtInRegion(copy, 12, 17));
  EXPECT_TRUE(PtInRegion(copy, 6, 11));
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(0, GetClipRgn(canvas.dc(), copy));
  DeleteObject(copy);
  canvas.fill(kWhite);
  FillRect(canvas.dc(), &all, red);
  EXPECT_EQ(900, canvas.count(kRed));
}

TEST(Clip, ClipRegionIsInDeviceUnitsUnderTheViewportOrigin) {
  Canvas canvas(20, 20);
  Brush red(kRed);
  SetViewportOrgEx(canvas.dc(), 5, 5, nullptr);
  IntersectClipRect(canvas.dc(), 0, 0, 5, 5);  // logical: device (5,5)-(10,10)
  // In device units this is (0,0)-(20,20), the whole canvas, so only the clip can limit the fill.
  RECT all{-5, -5, 15, 15};
  FillRect(canvas.dc(), &all, red);
  EXPECT_TRUE((canvas.inkBox() == RECT{5, 5, 10, 10}));
  RECT box;
  GetClipBox(canvas.dc(), &box);
  // GetClipBox answers in logical units: device (5,5)-(10,10) less the origin (5,5).
  EXPECT_TRUE((box == RECT{0, 0, 5, 5}));
}

TEST(Clip, SurfaceDcDrawsThroughItsOriginAndVisibleRegion) {
  // The surface draws straight into this vector, so it must not be resized or destroyed while the
  // DC still paints on it.
  std::vector<uint32_t> pixels(40 * 30, 0xFFFFFF);
  gdi::Surface surface{pixels.data(), 40, 30, 40};
  // The visible region is in surface coordinates, not relative to the DC's origin.
  HRGN visible = CreateRectRgn(10, 10, 30, 20);
  HRGN hole = CreateRectRgn(15, 10, 20, 20);
  CombineRgn(visible, visible, hole, RGN_DIFF);
  HDC dc = gdi::createSurfaceDC(surface, POINT{10, 5}, visible);
  DeleteObject(visible);
  DeleteObject(hole);
  Brush red(kRed);
  RECT all{-50, -50, 100, 100};
  FillRect(dc, &all, red);
  auto red_at = [&](int x, int y) { return pixels[y * 40 + x] == 0xFF0000; };
  int count = 0;
  for (uint32_t p : pixels) count += p == 0xFF0000;
  // The region is 20 by 10 and the hole takes 5 of its columns, leaving 15 by 10.
  EXPECT_EQ(15 * 10, count);
  EXPECT_TRUE(red_at(10, 10));
  EXPECT_FALSE(red_at(15, 10));
  EXPECT_TRUE(red_at(29, 19));
  // Logical (0,0) is surface (10,5); the clip box is in logical units.
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_TRUE((box == RECT{0, 5, 20, 15}));
  std::fill(pixels.begin(), pixels.end(), 0xFFFFFF);
  // With origin (10,5), logical (5,5) is surface (15,10), inside the hole, and logical (0,5) is
  // surface (10,10), which is visible.
  RECT inHole{5, 5, 6, 6}, visiblePixel{0, 5, 1, 6};
  FillRect(dc, &inHole, red);
  FillRect(dc, &visiblePixel, red);
  EXPECT_FALSE(red_at(15, 10));
  EXPECT_TRUE(red_at(10, 10));
  // New geometry: the whole surface is visible from origin (1,2).
  gdi::setSurfaceDCGeometry(dc, POINT{1, 2}, nullptr);
  // The same rectangle now lands on surface (6,7), which the earlier region would have clipped
  // away.
  FillRect(dc, &inHole, red);
  EXPECT_TRUE(red_at(6, 7));
  // A new surface (the screen after a resize) keeps the DC's other state.
  std::vector<uint32_t> larger(60 * 50, 0xFFFFFF);
  gdi::setSurfaceDCSurface(dc, gdi::Surface{larger.data(), 60, 50, 60});
  RECT corner{49, 38, 58, 47};  // surface (50,40)-(59,49)
  FillRect(dc, &corner, red);
  // Row 48 is the last one painted and row 49 the first left white, which also shows that origin
  // (1,2) outlived the change of surface.
  EXPECT_EQ(0xFF0000u, larger[48 * 60 + 58]);
  EXPECT_EQ(0xFFFFFFu, larger[49 * 60 + 58]);
  EXPECT_FALSE(DeleteDC(dc));  // window DCs are released, not deleted
  gdi::deleteSurfaceDC(dc);
}

}  // namespace
