// Bitmaps (row order of DIB sections, DIB transfers), stock and created objects,
// GetObjectA, and the SaveDC/RestoreDC state stack.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/canvas.h"

namespace {

// Checks drawing into bitmaps by reading the result twice, as raw memory through the section's
// bits and as colours through GetPixel or Canvas. Dib builds the header and colour table that the
// bitmap calls take, while Canvas supplies a ready 32-bit surface. The later tests follow the life
// of handles: what GetObjectA reports, when a deletion takes effect and what a restored DC gets
// back. Tests that select an object put the old one back or restore the DC before they rely on its
// deletion.
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// A BITMAPINFO with room for 256 colours, more than the single entry the Windows type declares.
// The bytes start as zero, so header fields that are not set, such as biClrUsed, stay 0.
struct Dib {
  std::vector<uint8_t> info = std::vector<uint8_t>(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  BITMAPINFO *bmi() { return reinterpret_cast<BITMAPINFO *>(info.data()); }
  Dib(int w, int h, int bpp) {
    bmi()->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi()->bmiHeader.biWidth = w;
    bmi()->bmiHeader.biHeight = h;
    bmi()->bmiHeader.biPlanes = 1;
    bmi()->bmiHeader.biBitCount = WORD(bpp);
    bmi()->bmiHeader.biCompression = BI_RGB;
  }
  // RGBQUAD stores blue first, the reverse of the byte order in a COLORREF, so the components are
  // taken out one by one.
  void color(int i, COLORREF c) { bmi()->bmiColors[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
};

// The same top-left pixel is written through the DC for both signs. Only its place in memory
// differs: offset 12 for height 2, offset 0 for height -2.
TEST(DibSection, RowOrderFollowsTheSignOfTheHeight) {
  for (int sign : {1, -1}) {
    Dib dib(3, 2, 24);
    dib.bmi()->bmiHeader.biHeight = 2 * sign;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, dib.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));  // the top-left pixel
    const uint8_t *b = static_cast<uint8_t *>(bits);
    int stride = 12;  // 3 pixels of 3 bytes, padded to 4
    // Bottom-up (positive height) keeps the top row last in memory.
    const uint8_t *topRow = sign > 0 ? b + stride : b;
    EXPECT_EQ(3, topRow[0]);  // blue first
    EXPECT_EQ(2, topRow[1]);
    EXPECT_EQ(1, topRow[2]);
    EXPECT_EQ(RGB(1, 2, 3), GetPixel(dc, 0, 0));
    DIBSECTION ds;
    // Passing the size of a DIBSECTION, not of a BITMAP, asks for the header as well as the bits
    // pointer.
    EXPECT_EQ(int(sizeof ds), GetObjectA(bitmap, sizeof ds, &ds));
    EXPECT_EQ(bits, ds.dsBm.bmBits);
    EXPECT_EQ(stride, ds.dsBm.bmWidthBytes);
    EXPECT_EQ(24, ds.dsBm.bmBitsPixel);
    // The height reads 2 for both signs, so this field does not tell the row order.
    EXPECT_EQ(2, ds.dsBmih.biHeight);
    // The bitmap must leave the DC first, since a selected bitmap is not deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// The fill colour is not in the table. RGB(200, 10, 10) lies 55 from red in its largest component
// but 200 from black, so index 1 is stored and GetPixel gives back pure red.
TEST(DibSection, PalettedBitmapsKeepTheNearestColour) {
  Dib dib(8, 1, 4);
  dib.bmi()->bmiHeader.biHeight = -1;
  // Only three of the sixteen possible entries are in use.
  dib.bmi()->bmiHeader.biClrUsed = 3;
  dib.color(0, kBlack);
  dib.color(1, kRed);
  dib.color(2, kWhite);
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, dib.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Right and bottom are exclusive, so this covers pixels 2 and 3. At four bits a pixel they share
  // byte 1, and byte 0 keeps index 0.
  RECT r{2, 0, 4, 1};
  HBRUSH dark = CreateSolidBrush(RGB(200, 10, 10));
  FillRect(dc, &r, dark);
  DeleteObject(dark);
  const uint8_t *b = static_cast<uint8_t *>(bits);
  EXPECT_EQ(0x00, b[0]);
  EXPECT_EQ(0x11, b[1]);  // pixels 2 and 3 are index 1, the red
  EXPECT_EQ(kRed, GetPixel(dc, 3, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// Plain 16-bit RGB has five bits of green, 0x03E0. With BI_BITFIELDS the masks after the header
// decide, here with six bits, 0x07E0.
TEST(DibSection, SixteenBitFormatsFollowTheirMasks) {
  struct Case {
    DWORD compression;
    uint16_t green;
  } cases[] = {{BI_RGB, 0x03E0}, {BI_BITFIELDS, 0x07E0}};
  for (const Case &c : cases) {
    Dib dib(2, -1, 16);
    dib.bmi()->bmiHeader.biCompression = c.compression;
    // The masks are written for both cases; the BI_RGB case also shows that they are ignored
    // there.
    DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(dib.bmi()->bmiColors, masks, sizeof masks);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, dib.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 1, 0, RGB(0, 255, 0));
    EXPECT_EQ(c.green, static_cast<uint16_t *>(bits)[1]);
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(dc, 1, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// Pixels are 0x00RRGGBB, unlike a COLORREF. Memory row 1, red and white, must land on top, and row
// 0, blue and green, below it.
TEST(DibTransfer, SetDIBitsToDeviceAndGetDIBitsRoundTrip) {
  // A 2x2 bottom-up 32-bit image: memory row 0 is the bottom row.
  uint32_t pixels[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF};
  Dib dib(2, 2, 32);
  Canvas canvas(4, 4);
  // The result is the number of scan lines set. The picture goes to (1, 1), which leaves a white
  // border around it.
  EXPECT_EQ(2, SetDIBitsToDevice(canvas.dc(), 1, 1, 2, 2, 0, 0, 0, 2, pixels, dib.bmi(), DIB_RGB_COLORS));
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(1, 1));  // top-left is memory row 1
  EXPECT_EQ(kWhite, canvas.at(2, 1));
  EXPECT_EQ(RGB(0, 0, 255), canvas.at(1, 2));
  EXPECT_EQ(RGB(0, 255, 0), canvas.at(2, 2));

  uint32_t back[16] = {};
  // The top-down query makes the index y * 4 + x, so the red at (1, 1) is back[5] and the blue at
  // (1, 2) is back[9].
  Dib query(4, -4, 32);  // top-down
  EXPECT_EQ(4, GetDIBits(canvas.dc(), canvas.bitmap(), 0, 4, back, query.bmi(), DIB_RGB_COLORS));
  EXPECT_EQ(0x00FF0000u, back[1 * 4 + 1]);
  EXPECT_EQ(0x000000FFu, back[2 * 4 + 1]);

  // StretchDIBits doubles the picture.
  Canvas big(4, 4);
  // One source pixel becomes a 2x2 block, hence four red pixels top left and four green ones
  // bottom right.
  StretchDIBits(big.dc(), 0, 0, 4, 4, 0, 0, 2, 2, pixels, dib.bmi(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(4, big.count(RGB(255, 0, 0), RECT{0, 0, 2, 2}));
  EXPECT_EQ(4, big.count(RGB(0, 255, 0), RECT{2, 2, 4, 4}));
}

TEST(Bitmaps, MemoryDcStartsWithAMonochromeBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  BITMAP bm;
  ASSERT_EQ(int(sizeof bm), GetObjectA(first, sizeof bm, &bm));
  EXPECT_EQ(1, bm.bmWidth);
  EXPECT_EQ(1, bm.bmHeight);
  EXPECT_EQ(1, bm.bmBitsPixel);
  // Compatible with that DC means monochrome; with a colour bitmap selected, colour.
  HBITMAP mono = CreateCompatibleBitmap(dc, 10, 10);
  GetObjectA(mono, sizeof bm, &bm);
  EXPECT_EQ(1, bm.bmBitsPixel);
  // Ten one-bit pixels need two bytes, and rows of such a bitmap are padded to 16 bits.
  EXPECT_EQ(2, bm.bmWidthBytes);
  Canvas canvas(2, 2);
  HBITMAP colour = CreateCompatibleBitmap(canvas.dc(), 10, 10);
  GetObjectA(colour, sizeof bm, &bm);
  EXPECT_EQ(32, bm.bmBitsPixel);
  // Unlike a DIB section, a compatible bitmap shows no pointer to its pixels.
  EXPECT_EQ(nullptr, bm.bmBits);
  // A bitmap is selected in one DC at a time, and a selected bitmap is not deleted.
  HGDIOBJ old = SelectObject(dc, colour);
  EXPECT_EQ(first, old);
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(nullptr, SelectObject(other, colour));
  EXPECT_FALSE(DeleteObject(colour));
  // Putting the first bitmap back releases the colour one, so the same deletion that failed above
  // now succeeds.
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(colour));
  DeleteObject(mono);
  DeleteDC(other);
  DeleteDC(dc);
}

// Deleting a stock object reports success but changes nothing: the handle stays the same and keeps
// its type. The brush of a system colour behaves alike, and an unknown index gives null.
TEST(Objects, StockObjectsSurviveDeletion) {
  for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, WHITE_PEN, NULL_PEN,
                DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT}) {
    HGDIOBJ stock = GetStockObject(i);
    ASSERT_TRUE(stock) << i;
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(stock, GetStockObject(i));
    EXPECT_NE(0u, GetObjectType(stock));
  }
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  DeleteObject(face);
  LOGBRUSH lb;
  ASSERT_EQ(int(sizeof lb), GetObjectA(face, sizeof lb, &lb));
  EXPECT_EQ(RGB(212, 208, 200), lb.lbColor);
  EXPECT_EQ(nullptr, GetStockObject(99));
}

TEST(Objects, GetObjectDescribesEveryKind) {
  HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  LOGPEN lp;
  EXPECT_EQ(int(sizeof lp), GetObjectA(pen, sizeof lp, &lp));
  EXPECT_EQ(UINT(PS_DASH), lp.lopnStyle);
  EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
  EXPECT_EQ(OBJ_PEN, int(GetObjectType(pen)));

  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  LOGBRUSH lb;
  EXPECT_EQ(int(sizeof lb), GetObjectA(brush, sizeof lb, &lb));
  EXPECT_EQ(UINT(BS_SOLID), lb.lbStyle);
  EXPECT_EQ(RGB(4, 5, 6), lb.lbColor);

  HFONT font = CreateFontA(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  LOGFONTA lf;
  EXPECT_EQ(int(sizeof lf), GetObjectA(font, sizeof lf, &lf));
  EXPECT_EQ(-13, lf.lfHeight);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
  EXPECT_EQ(1, lf.lfItalic);
  EXPECT_STREQ("Tahoma", lf.lfFaceName);
  EXPECT_EQ(int(sizeof lf), GetObjectA(font, 0, nullptr));  // the size needed

  HRGN region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(OBJ_REGION, int(GetObjectType(region)));
  // The handles have different types, so they are cast to one for the list.
  for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(region)}) EXPECT_TRUE(DeleteObject(h));
  EXPECT_EQ(0, GetObjectA(pen, sizeof lp, &lp));  // a deleted handle is refused
  EXPECT_EQ(0u, GetObjectType(pen));
}

// The deletion returns TRUE at once, yet the pen draws until another replaces it in the DC. LineTo
// leaves out its end point, so the line from x 0 to 3 has three pixels.
TEST(Objects, DeletingASelectedPenWaitsForItsDeselection) {
  Canvas canvas(4, 4);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ old = SelectObject(canvas.dc(), red);
  EXPECT_TRUE(DeleteObject(red));
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 3, 0);  // still draws with it
  EXPECT_EQ(3, canvas.count(kRed));
  SelectObject(canvas.dc(), old);
  EXPECT_EQ(0u, GetObjectType(red));  // now gone
}

// Two levels are saved. The first holds the defaults, the second the red text, shifted origin and
// clip. -1 undoes only the latest save, and the number returned by the first SaveDC goes back to
// the start.
TEST(SaveDC, RestoresObjectsColoursOriginsAndClip) {
  Canvas canvas(10, 10);
  HDC dc = canvas.dc();
  HBRUSH red = CreateSolidBrush(kRed);
  int level = SaveDC(dc);
  EXPECT_EQ(1, level);
  SelectObject(dc, red);
  SetTextColor(dc, kRed);
  SetBkMode(dc, TRANSPARENT);
  SetViewportOrgEx(dc, 3, 3, nullptr);
  IntersectClipRect(dc, 0, 0, 2, 2);
  EXPECT_EQ(2, SaveDC(dc));
  SetTextColor(dc, RGB(0, 0, 255));
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(kRed, GetTextColor(dc));
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(kBlack, GetTextColor(dc));
  EXPECT_EQ(OPAQUE, GetBkMode(dc));
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetCurrentObject(dc, OBJ_BRUSH));
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(0, org.x);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  // Zero means the DC has no clip region at all, not an empty one.
  EXPECT_EQ(0, GetClipRgn(dc, clip));
  DeleteObject(clip);
  EXPECT_FALSE(RestoreDC(dc, 1));  // that level is gone
  // The restore took the brush out of the DC, so this deletion takes effect at once.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(0u, GetObjectType(red));
}

TEST(DeviceCaps, DisplayAtNinetySixDpi) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(96, GetDeviceCaps(dc, LOGPIXELSX));
  EXPECT_EQ(96, GetDeviceCaps(dc, LOGPIXELSY));
  // The depth is that of the display; the memory DC itself still holds its one-bit bitmap.
  EXPECT_EQ(32, GetDeviceCaps(dc, BITSPIXEL));
  EXPECT_EQ(1, GetDeviceCaps(dc, PLANES));
  EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
  DeleteDC(dc);
  EXPECT_EQ(0, GetDeviceCaps(nullptr, LOGPIXELSX));
}

}  // namespace
