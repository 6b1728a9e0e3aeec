// Image lists: cutting strips into images, mask colours and the drawing styles, checked by
// the pixels they paint.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/canvas.h"

namespace {

// Paints small lists onto a canvas of one flat colour and reads back pixel counts and single
// points, so a transparent pixel shows up as the canvas colour. makeBitmap produces the source
// bitmaps and twoImages the strip that several tests share. A test adds its bitmap to a list,
// deletes the bitmap, then draws, which works because the list keeps its own copy of the pixels.
// List owns the image list and destroys it at the end of the test, while bitmaps are plain handles
// that each test deletes itself.
const COLORREF kGreen = RGB(0, 255, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255), kYellow = RGB(255, 255, 0), kBlack = RGB(0, 0, 0);

// A 32-bit bitmap of `width` x `height` filled by `colour(x, y)`; not selected anywhere.
template <typename Colour>
HBITMAP makeBitmap(int width, int height, Colour colour) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run top-down, so row y starts at p[y * width]. With a
  // positive height the pictures would come out upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto *p = static_cast<uint32_t *>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF c = colour(x, y);
      // A COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there, so the channels
      // are swapped: kRed, 0x0000ff, is stored as 0xff0000. The top byte stays 0.
      p[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  // The caller owns the bitmap and has to call DeleteObject on it.
  return bitmap;
}

// Two 4x4 images side by side on a green key: image 0 has a red 2x2 square at (1,1),
// image 1 is blue with a green top row.
HBITMAP twoImages() {
  // Image 0 has 4 red and 12 green pixels, image 1 has 12 blue ones in its lower three rows and 4
  // green ones. The pixel counts in the tests rest on these numbers.
  return makeBitmap(8, 4, [](int x, int y) {
    if (x < 4) return (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? kRed : kGreen;
    return y == 0 ? kGreen : kBlue;
  });
}

// unique_ptr calls this for a non-null list only, so a failed ImageList_Create is not passed to
// ImageList_Destroy.
struct ListDeleter {
  void operator()(_IMAGELIST *list) const { ImageList_Destroy(list); }
};
using List = std::unique_ptr<_IMAGELIST, ListDeleter>;

TEST(ImageList, AddMaskedCutsTheStripAndDrawsTheKeyTransparently) {
  // The list starts with room for one image and grows by one, so adding the strip of two also
  // makes it grow.
  List list(ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
  ASSERT_TRUE(list);
  HBITMAP strip = twoImages();
  // The result is the index of the first image added. The number of images follows from the width:
  // 8 / 4 = 2.
  EXPECT_EQ(ImageList_AddMasked(list.get(), strip, kGreen), 0);
  DeleteObject(strip);
  EXPECT_EQ(ImageList_GetImageCount(list.get()), 2);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list.get(), &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);

  Canvas canvas(10, 10, kYellow);
  // Drawn at (3,3), the red square at (1,1) of the image lands on (4,4) to (5,5), and the image's
  // green corner falls on (3,3).
  ASSERT_TRUE(ImageList_Draw(list.get(), 0, canvas.dc(), 3, 3, ILD_TRANSPARENT));
  EXPECT_EQ(canvas.count(kRed), 4);
  EXPECT_EQ(canvas.at(4, 4), kRed);
  EXPECT_EQ(canvas.at(3, 3), kYellow);  // the key colour let the yellow through
  EXPECT_EQ(canvas.count(kGreen), 0);

  ASSERT_TRUE(ImageList_Draw(list.get(), 1, canvas.dc(), 0, 0, ILD_NORMAL));  // no background: transparent
  // Three blue rows of four make 12. The point (1,0) lies in the green top row, so it keeps the
  // canvas colour.
  EXPECT_EQ(canvas.count(kBlue, RECT{0, 0, 4, 4}), 12);
  EXPECT_EQ(canvas.at(1, 0), kYellow);
  // The valid indices are 0 and 1; one past the end makes the draw fail.
  EXPECT_FALSE(ImageList_Draw(list.get(), 2, canvas.dc(), 0, 0, ILD_NORMAL));
}

TEST(ImageList, DrawExBackgroundsAndTheMask) {
  List list(ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 1));
  HBITMAP strip = twoImages();
  ImageList_AddMasked(list.get(), strip, kGreen);
  DeleteObject(strip);

  // One row per way to choose what lies behind transparent pixels. A colour given to the draw call
  // wins over the list's colour, CLR_DEFAULT falls back to the list's, and ILD_TRANSPARENT ignores
  // the list's black background.
  struct Case {
    COLORREF listBackground, drawBackground;
    UINT style;
    COLORREF corner;  // what the key pixel at (0,0) of image 0 shows
  } cases[] = {
      {CLR_NONE, CLR_NONE, ILD_NORMAL, kYellow},
      {CLR_NONE, kWhite, ILD_NORMAL, kWhite},
      {kBlack, CLR_DEFAULT, ILD_NORMAL, kBlack},  // the list's own background colour
      {kBlack, CLR_DEFAULT, ILD_TRANSPARENT, kYellow},
      {kBlack, kWhite, ILD_NORMAL, kWhite},
  };
  for (const Case &c : cases) {
    // The background colour stays in the list between draws, so each case has to set it, even to
    // CLR_NONE.
    ImageList_SetBkColor(list.get(), c.listBackground);
    Canvas canvas(4, 4, kYellow);
    // A width and height of 0 draw the image at its full size.
    ASSERT_TRUE(ImageList_DrawEx(list.get(), 0, canvas.dc(), 0, 0, 0, 0, c.drawBackground, CLR_DEFAULT, c.style));
    EXPECT_EQ(canvas.at(0, 0), c.corner) << std::hex << c.listBackground << " " << c.drawBackground;
    // The red pixel is opaque in the mask, so no choice of background may change it.
    EXPECT_EQ(canvas.at(1, 1), kRed);
  }

  Canvas canvas(4, 4, kYellow);
  // The list still has the black background of the last case here. ILD_MASK paints the mask
  // itself, not the image's colours.
  ImageList_DrawEx(list.get(), 0, canvas.dc(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);
  EXPECT_EQ(canvas.at(0, 0), kWhite);  // transparent pixels are white in the mask
  EXPECT_EQ(canvas.at(1, 1), kBlack);

  Canvas clipped(4, 4, kYellow);  // dx, dy draw only the top-left part
  // Two columns by three rows of image 1 are drawn. Row 0 is transparent, so blue remains in rows
  // 1 and 2: 2 * 2 = 4 pixels. CLR_NONE keeps the list's black from filling that top row.
  ImageList_DrawEx(list.get(), 1, clipped.dc(), 0, 0, 2, 3, CLR_NONE, CLR_NONE, ILD_NORMAL);
  EXPECT_EQ(clipped.count(kBlue), 2 * 2);
}

TEST(ImageList, WithoutMaskImagesAreOpaqueAndAddAppendsAfterOthers) {
  List list(ImageList_Create(4, 4, ILC_COLOR32, 1, 1));
  HBITMAP strip = twoImages();
  // The same strip is added twice, so images 2 and 3 repeat images 0 and 1 and the second call
  // returns 2.
  EXPECT_EQ(ImageList_Add(list.get(), strip, nullptr), 0);
  EXPECT_EQ(ImageList_AddMasked(list.get(), strip, kGreen), 2);  // no ILC_MASK: the key is kept
  DeleteObject(strip);
  EXPECT_EQ(ImageList_GetImageCount(list.get()), 4);
  Canvas canvas(4, 4, kYellow);
  // Image 2 is the red square on green. Without a mask even ILD_TRANSPARENT has nothing to leave
  // out, and the corner is painted green.
  ImageList_Draw(list.get(), 2, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.at(0, 0), kGreen);

  // Removing an image moves the later ones down by one, so indices held from before the call are
  // stale.
  EXPECT_TRUE(ImageList_Remove(list.get(), 0));
  EXPECT_EQ(ImageList_GetImageCount(list.get()), 3);
  ImageList_Draw(list.get(), 0, canvas.dc(), 0, 0, ILD_NORMAL);  // the former image 1
  // The earlier draw left green at (0,3), so blue here proves that index 0 now holds the other
  // image.
  EXPECT_EQ(canvas.at(0, 3), kBlue);
}

TEST(ImageList, ASeparateMaskBitmapHidesItsWhitePixels) {
  List list(ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
  HBITMAP image = makeBitmap(4, 4, [](int, int) { return kRed; });
  // A mask is given as a picture of its own: white hides a pixel, black shows it. The left two of
  // four columns are white, which gives 8 hidden and 8 visible pixels.
  HBITMAP mask = makeBitmap(4, 4, [](int x, int) { return x < 2 ? kWhite : kBlack; });
  EXPECT_EQ(ImageList_Add(list.get(), image, mask), 0);
  DeleteObject(image);
  DeleteObject(mask);
  Canvas canvas(4, 4, kYellow);
  ImageList_Draw(list.get(), 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.count(kYellow), 8);
  EXPECT_EQ(canvas.count(kRed), 8);
  EXPECT_EQ(canvas.at(3, 0), kRed);
}

TEST(ImageList, LoadImageCutsABitmapResourceWithAMaskColour) {
  // Bitmap resource 1 of the test program is cut into images 4 wide; the 0 is the growth step.
  // Height and image count are taken from the bitmap.
  List list(ImageList_LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), 4, 0, kGreen, IMAGE_BITMAP,
                                 LR_DEFAULTCOLOR));
  ASSERT_TRUE(list);
  EXPECT_EQ(ImageList_GetImageCount(list.get()), 2);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list.get(), &cx, &cy);
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);
  Canvas canvas(8, 4, kYellow);
  ImageList_Draw(list.get(), 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  // Drawn at x = 4, beside image 0, so the two halves of the canvas can be counted apart.
  ImageList_Draw(list.get(), 1, canvas.dc(), 4, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.count(kRed, RECT{0, 0, 4, 4}), 4);
  EXPECT_EQ(canvas.count(kYellow, RECT{0, 0, 4, 4}), 12);
  EXPECT_EQ(canvas.at(4, 0), kYellow);  // the key column left of the blue block
  EXPECT_EQ(canvas.count(kBlue, RECT{4, 0, 8, 4}), 12);
  // There is no bitmap with this id, and the call returns a null list.
  EXPECT_FALSE(ImageList_LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(99), 4, 0, kGreen, IMAGE_BITMAP, 0));
}

TEST(ImageList, IconsAreAddedAndReplacedWithTheirMasks) {
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2));  // 32x32, transparent corners
  ASSERT_TRUE(icon);
  List list(ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1));
  HBITMAP red = makeBitmap(32, 32, [](int, int) { return kRed; });
  // Added without a mask bitmap, this image is fully opaque. Red left over after the replacement
  // would show that the old pixels or the old mask survived.
  ImageList_Add(list.get(), red, nullptr);
  DeleteObject(red);
  // Adding appends and returns the new index, while replacing returns the index it was given and
  // leaves the count alone. An index beyond the end gives -1.
  EXPECT_EQ(ImageList_AddIcon(list.get(), icon), 1);
  EXPECT_EQ(ImageList_ReplaceIcon(list.get(), 0, icon), 0);
  EXPECT_EQ(ImageList_GetImageCount(list.get()), 2);
  EXPECT_EQ(ImageList_ReplaceIcon(list.get(), 5, icon), -1);
  // Image 0 came from replacing and image 1 from adding; both must paint the same icon.
  for (int i = 0; i < 2; ++i) {
    Canvas canvas(32, 32, kBlue);
    ImageList_Draw(list.get(), i, canvas.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(canvas.at(0, 0), kBlue) << i;  // a transparent corner
    EXPECT_EQ(canvas.at(2, 0), kBlack) << i;
    EXPECT_EQ(canvas.at(5, 5), kYellow) << i;
    EXPECT_EQ(canvas.count(kRed), 0) << i;
  }
}

TEST(ImageList, SelectedImagesBlendWithTheForegroundColour) {
  List list(ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
  HBITMAP strip = twoImages();
  ImageList_AddMasked(list.get(), strip, kGreen);
  DeleteObject(strip);
  Canvas canvas(4, 4, kWhite);
  // ILD_BLEND50 mixes each visible pixel evenly with the foreground colour passed here: red (255 +
  // 0) / 2 = 127 and blue (0 + 255) / 2 = 127.
  ImageList_DrawEx(list.get(), 0, canvas.dc(), 0, 0, 0, 0, CLR_NONE, kBlue, ILD_BLEND50);
  EXPECT_EQ(canvas.at(1, 1), RGB(127, 0, 127));  // red half way to blue
  EXPECT_EQ(canvas.at(0, 0), kWhite);            // the mask still holds
}

}  // namespace
