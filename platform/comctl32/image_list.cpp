// Image lists: equal-sized images in one strip, each with an optional mask.
//
// The strip keeps the colours in a 32-bit DIB whose masked-out pixels are black, and the
// mask in a second DIB that is white where the image is transparent. A transparent draw is
// then the classic pair of blits: the mask with SRCAND, the image with SRCPAINT.
#include "comctl32/image_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Stores equal-sized images side by side in two pixel strips and draws them with raster
// operations. Additions read the caller's bitmaps through readBitmap, make room with reserve and
// write cells with storeImage, which sets image and mask together so that hidden pixels are black
// in one and white in the other. Drawing relies on that pairing. Image i starts at column i * cx,
// and a row is capacity * cx pixels long, so whatever changes the capacity has to rebuild both
// strips.
struct _IMAGELIST {
  int cx = 0, cy = 0;
  UINT flags = 0;
  // Images in use, at most `capacity`; cells beyond it are spare room.
  int count = 0;
  int capacity = 0;
  int grow = 4;
  // CLR_NONE means no background: masked images are then drawn transparently even without
  // ILD_TRANSPARENT.
  COLORREF background = CLR_NONE;
  HBITMAP image = nullptr, mask = nullptr;
  uint32_t *imageBits = nullptr, *maskBits = nullptr;  // capacity * cx wide, cy high, top-down
  bool hasMask() const { return flags & ILC_MASK; }
  // Pixels per row. Rows of a 32-bit DIB have no padding, so y * stride() + i * cx + x addresses a
  // pixel directly.
  int stride() const { return capacity * cx; }
};

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

// A top-down 32-bit DIB section; `bits` receives its pixels.
HBITMAP createStrip(int width, int height, uint32_t **bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = std::max(width, 1);
  // A negative height makes the DIB top-down, so row 0 comes first in memory.
  info.bmiHeader.biHeight = -std::max(height, 1);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *p = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
  *bits = static_cast<uint32_t *>(p);
  return bitmap;
}

// COLORREF (0x00BBGGRR) and DIB pixels (0x00RRGGBB) differ in byte order.
uint32_t pixelOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

bool reserve(HIMAGELIST list, int wanted) {
  if (wanted <= list->capacity) return true;
  // Grows by at least `grow` cells so that single additions don't rebuild the strips each time:
  // from capacity 4 with grow 4, asking for 5 gives 8 and asking for 12 gives 12.
  int capacity = std::max(wanted, list->capacity + std::max(list->grow, 1));
  uint32_t *imageBits = nullptr, *maskBits = nullptr;
  HBITMAP image = createStrip(capacity * list->cx, list->cy, &imageBits);
  HBITMAP mask = createStrip(capacity * list->cx, list->cy, &maskBits);
  // Both new strips must exist before the list is touched; on failure it keeps its old bitmaps and
  // capacity.
  if (!image || !mask) {
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
    return false;
  }
  int newStride = capacity * list->cx;
  for (int y = 0; y < list->cy; ++y) {
    // New cells start black with a white mask, which is a fully transparent image.
    std::fill_n(imageBits + y * newStride, newStride, 0u);
    std::fill_n(maskBits + y * newStride, newStride, kWhite);
    // Rows are copied one by one because the two strips differ in stride. Right after creation or
    // a size change there is no old strip to copy.
    if (list->image) {
      std::memcpy(imageBits + y * newStride, list->imageBits + y * list->stride(),
                  sizeof(uint32_t) * list->count * list->cx);
      std::memcpy(maskBits + y * newStride, list->maskBits + y * list->stride(),
                  sizeof(uint32_t) * list->count * list->cx);
    }
  }
  if (list->image) DeleteObject(list->image);
  if (list->mask) DeleteObject(list->mask);
  list->image = image;
  list->mask = mask;
  list->imageBits = imageBits;
  list->maskBits = maskBits;
  list->capacity = capacity;
  return true;
}

// Copies `bitmap` (any format) into a fresh 32-bit pixel block of its own size.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;
};

bool readBitmap(HBITMAP bitmap, Pixels &out) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return false;
  uint32_t *bits = nullptr;
  HBITMAP copy = createStrip(info.bmWidth, info.bmHeight, &bits);
  if (!copy) return false;
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSource = SelectObject(source, bitmap);
  HGDIOBJ oldTarget = SelectObject(target, copy);
  // A monochrome source maps 0 to the text colour and 1 to the background colour.
  SetTextColor(target, RGB(0, 0, 0));
  SetBkColor(target, RGB(255, 255, 255));
  BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  // GDI may batch the blit, so it has to be flushed before the pixels are read straight from
  // memory.
  GdiFlush();
  out.width = info.bmWidth;
  out.height = info.bmHeight;
  out.data.assign(bits, bits + size_t(info.bmWidth) * info.bmHeight);
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  DeleteObject(copy);
  return true;
}

// Stores image `slot` from column `column` of the pixel blocks. `transparent(x, y)` says
// which pixels the mask hides.
template <typename Transparent>
void storeImage(HIMAGELIST list, int slot, const Pixels &image, int column, Transparent transparent) {
  for (int y = 0; y < list->cy; ++y) {
    uint32_t *imageRow = list->imageBits + y * list->stride() + slot * list->cx;
    uint32_t *maskRow = list->maskBits + y * list->stride() + slot * list->cx;
    for (int x = 0; x < list->cx; ++x) {
      int sx = column * list->cx + x;
      bool inside = sx < image.width && y < image.height;
      uint32_t pixel = inside ? image.data[size_t(y) * image.width + sx] & kWhite : 0;
      // `transparent` is asked only about pixels inside the source, so callers may index their
      // pixel block without checking. What lies outside is hidden if the list has a mask, else
      // black.
      bool hidden = list->hasMask() && (!inside || transparent(sx, y));
      // Hidden pixels must be black, or SRCPAINT would mix their colour into the target.
      imageRow[x] = hidden ? 0 : pixel;
      maskRow[x] = hidden ? kWhite : 0;
    }
  }
}

// Appends every image of `image` (cut into cx-wide columns); returns the first new index.
template <typename Transparent>
int addImages(HIMAGELIST list, const Pixels &image, Transparent transparent) {
  // Leftover columns are dropped: a bitmap 40 wide with cx 16 gives two images. One narrower than
  // cx still gives one, filled up by storeImage.
  int n = std::max(1, image.width / list->cx);
  // Room comes first, because storeImage computes its addresses from the stride, which reserve may
  // change.
  if (!reserve(list, list->count + n)) return -1;
  for (int i = 0; i < n; ++i) storeImage(list, list->count + i, image, i, transparent);
  int first = list->count;
  list->count += n;
  return first;
}

// Blends every pixel of a cell towards `colour` by `percent`.
void blendCell(std::vector<uint32_t> &cell, uint32_t colour, int percent) {
  for (uint32_t &p : cell) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      int a = (p >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
      out |= uint32_t((a * (100 - percent) + b * percent) / 100) << shift;
    }
    p = out;
  }
}

}  // namespace

namespace comctl32 {

// Overwrites one existing cell from the bitmap's first column. Pixels beyond a smaller mask count
// as opaque, and so does everything inside the image when no mask can be read.
bool replaceImage(HIMAGELIST list, int i, HBITMAP image, HBITMAP mask) {
  Pixels colours, hidden;
  if (!list || i < 0 || i >= list->count || !readBitmap(image, colours)) return false;
  bool masked = mask && readBitmap(mask, hidden);
  storeImage(list, i, colours, 0, [&](int x, int y) {
    return masked && x < hidden.width && y < hidden.height && (hidden.data[size_t(y) * hidden.width + x] & kWhite) != 0;
  });
  return true;
}

// Draws the image's darker opaque pixels in a single colour and leaves the target as it is
// elsewhere, using a temporary shape and mask of one cell.
void drawSilhouette(HIMAGELIST list, int i, HDC target, int x, int y, COLORREF colour) {
  if (!list || i < 0 || i >= list->count) return;
  uint32_t *shapeBits = nullptr, *maskBits = nullptr;
  HBITMAP shape = createStrip(list->cx, list->cy, &shapeBits);
  HBITMAP mask = createStrip(list->cx, list->cy, &maskBits);
  uint32_t ink = pixelOf(colour);
  for (int row = 0; row < list->cy; ++row) {
    for (int col = 0; col < list->cx; ++col) {
      size_t at = size_t(row) * list->stride() + size_t(i) * list->cx + col;
      uint32_t p = list->imageBits[at];
      // Brightness weighted 3:6:1 for red, green and blue. Mid-grey 0x808080 gives 128 and is
      // inked; light grey 0xC0C0C0 gives 192, which is not below the limit, and stays clear.
      int luma = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
      bool opaque = !(list->hasMask() && list->maskBits[at]) && luma < 0xC0;
      shapeBits[row * list->cx + col] = opaque ? ink : 0;
      maskBits[row * list->cx + col] = opaque ? 0 : kWhite;
    }
  }
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, mask);
  BitBlt(target, x, y, list->cx, list->cy, source, 0, 0, SRCAND);
  SelectObject(source, shape);
  BitBlt(target, x, y, list->cx, list->cy, source, 0, 0, SRCPAINT);
  // Bitmaps must be out of the device context before they are deleted.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(shape);
  DeleteObject(mask);
}

}  // namespace comctl32

extern "C" {

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (cx <= 0 || cy <= 0 || initial < 0) return nullptr;
  auto *list = new _IMAGELIST;
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  list->grow = std::max(grow, 1);
  // At least one cell is reserved even for an initial count of 0, so a created list has both
  // strips.
  if (!reserve(list, std::max(initial, 1))) {
    delete list;
    return nullptr;
  }
  return list;
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  DeleteObject(list->image);
  DeleteObject(list->mask);
  delete list;
  return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST list) { return list ? list->count : 0; }

BOOL WINAPI ImageList_SetImageCount(HIMAGELIST list, UINT count) {
  // The upper bound keeps the conversion to int positive. Lowering the count frees nothing; the
  // capacity stays.
  if (!list || count > 0x7FFFFFF || !reserve(list, int(count))) return FALSE;
  list->count = int(count);
  return TRUE;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int *cx, int *cy) {
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

// Empties the list: stored cells of the old size can't be addressed with the new one. Clearing the
// bitmaps and the capacity makes reserve build new strips with nothing to copy.
BOOL WINAPI ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  if (!list || cx <= 0 || cy <= 0) return FALSE;
  DeleteObject(list->image);
  DeleteObject(list->mask);
  list->image = list->mask = nullptr;
  list->cx = cx;
  list->cy = cy;
  list->count = list->capacity = 0;
  return reserve(list, 1);
}

int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  Pixels colours, hidden;
  if (!list || !readBitmap(image, colours)) return -1;
  // Without a readable mask no pixel of the bitmap is hidden.
  if (!mask || !readBitmap(mask, hidden)) return addImages(list, colours, [](int, int) { return false; });
  return addImages(list, colours, [&](int x, int y) {
    return x < hidden.width && y < hidden.height && (hidden.data[size_t(y) * hidden.width + x] & kWhite) != 0;
  });
}

int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
  Pixels colours;
  if (!list || !readBitmap(image, colours)) return -1;
  // CLR_DEFAULT takes the top-left pixel as the transparent colour. The top byte is dropped on
  // both sides of the comparison, as it holds no colour.
  uint32_t key = maskColour == CLR_DEFAULT ? colours.data[0] & kWhite : pixelOf(maskColour);
  if (maskColour == CLR_NONE) return addImages(list, colours, [](int, int) { return false; });
  return addImages(list, colours,
                   [&](int x, int y) { return (colours.data[size_t(y) * colours.width + x] & kWhite) == key; });
}

BOOL WINAPI ImageList_Remove(HIMAGELIST list, int i) {
  if (!list || i < -1 || i >= list->count) return FALSE;
  // -1 removes all images but keeps the strips for reuse.
  if (i == -1) {
    list->count = 0;
    return TRUE;
  }
  for (int y = 0; y < list->cy; ++y) {
    uint32_t *imageRow = list->imageBits + y * list->stride();
    uint32_t *maskRow = list->maskBits + y * list->stride();
    // Closes the gap in every row, so later images move down by one index. Removing image 1 of 5
    // shifts 5 - 1 - 1 = 3 cells; the ranges overlap, hence memmove.
    std::memmove(imageRow + i * list->cx, imageRow + (i + 1) * list->cx,
                 sizeof(uint32_t) * (list->count - i - 1) * list->cx);
    std::memmove(maskRow + i * list->cx, maskRow + (i + 1) * list->cx,
                 sizeof(uint32_t) * (list->count - i - 1) * list->cx);
  }
  --list->count;
  return TRUE;
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
  if (!list) return CLR_NONE;
  COLORREF old = list->background;
  list->background = colour;
  return old;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST list) { return list ? list->background : CLR_NONE; }

BOOL WINAPI ImageList_DrawEx(HIMAGELIST list, int i, HDC target, int x, int y, int dx, int dy,
                             COLORREF background, COLORREF foreground, UINT style) {
  if (!list || !target || i < 0 || i >= list->count) return FALSE;
  // Zero or negative sizes mean the whole cell, and larger ones are cut to it, so a neighbouring
  // image is never drawn.
  int w = dx > 0 ? std::min(dx, list->cx) : list->cx;
  int h = dy > 0 ? std::min(dy, list->cy) : list->cy;
  HDC source = CreateCompatibleDC(nullptr);
  if (!source) return FALSE;
  COLORREF oldText = SetTextColor(target, RGB(0, 0, 0));
  COLORREF oldBk = SetBkColor(target, RGB(255, 255, 255));

  if (style & ILD_MASK) {
    HGDIOBJ old = SelectObject(source, list->mask);
    BitBlt(target, x, y, w, h, source, i * list->cx, 0, SRCCOPY);
    SelectObject(source, old);
  } else {
    // Resolved before the test for CLR_NONE, since the list's own background may be exactly that.
    if (background == CLR_DEFAULT) background = list->background;
    bool transparent = list->hasMask() && ((style & ILD_TRANSPARENT) || background == CLR_NONE);
    int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;

    HBITMAP cellBitmap = list->image;
    int cellX = i * list->cx;
    uint32_t *cellBits = nullptr;
    HBITMAP blended = nullptr;
    if (blend) {
      // Blend a copy of the cell, keeping masked-out pixels black for SRCPAINT.
      blended = createStrip(w, h, &cellBits);
      std::vector<uint32_t> cell(size_t(w) * h);
      for (int row = 0; row < h; ++row)
        std::memcpy(&cell[size_t(row) * w], list->imageBits + row * list->stride() + cellX, sizeof(uint32_t) * w);
      COLORREF tint = foreground == CLR_DEFAULT || foreground == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
      blendCell(cell, pixelOf(tint), blend);
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
          // blendCell has tinted the hidden pixels too, so they are set back to black here.
          bool hidden = list->hasMask() && list->maskBits[row * list->stride() + cellX + col];
          cellBits[row * w + col] = hidden ? 0 : cell[size_t(row) * w + col];
        }
      cellBitmap = blended;
      // The blended copy holds just this cell, so the image is read from column 0 while the mask
      // is still read at i * cx.
      cellX = 0;
    }

    // Opaque drawing fills the background first, and the masked blits then let it show through the
    // hidden pixels. Without a mask SRCCOPY covers the whole cell, so no fill is needed.
    if (!transparent && list->hasMask()) {
      HBRUSH brush = CreateSolidBrush(background);
      RECT r{x, y, x + w, y + h};
      FillRect(target, &r, brush);
      DeleteObject(brush);
    }
    HGDIOBJ old = SelectObject(source, list->mask);
    // Where the mask is white the target survives the AND, and OR with black leaves it so:
    // 0x336699 stays 0x336699. Where it is black the target becomes 0 and then takes the image's
    // pixel.
    if (list->hasMask()) BitBlt(target, x, y, w, h, source, i * list->cx, 0, SRCAND);
    SelectObject(source, cellBitmap);
    BitBlt(target, x, y, w, h, source, cellX, 0, list->hasMask() ? SRCPAINT : SRCCOPY);
    // Takes the blended bitmap out of the device context so that it can be deleted.
    SelectObject(source, old);
    if (blended) DeleteObject(blended);
  }
  SetTextColor(target, oldText);
  SetBkColor(target, oldBk);
  DeleteDC(source);
  return TRUE;
}

// Sizes of 0 select the full cell, and the default colours select the list's background and the
// system highlight for blending.
BOOL WINAPI ImageList_Draw(HIMAGELIST list, int i, HDC target, int x, int y, UINT style) {
  return ImageList_DrawEx(list, i, target, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

}  // extern "C"
