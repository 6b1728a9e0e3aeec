// A 32-bit top-down DIB section selected into a memory DC, for tests that paint and
// then read pixels back.
#pragma once
#include <windows.h>

#include <cstdint>

// Gives a test a drawing surface whose pixels it can read directly. The constructor creates the
// section, selects it into its own DC and fills it with the background; GDI calls then draw
// through dc(), and at(), count() and inkBox() read the same memory through the bits pointer. That
// pointer belongs to the bitmap and ends with it. Copying is disabled because the destructor
// releases the DC and the bitmap.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first, which y * width_ + x in at() relies on.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t *>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    fill(background);
  }
  ~Canvas() {
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel as a COLORREF.
  COLORREF at(int x, int y) const {
    // Nothing checks the range: x and y must lie inside the canvas.
    uint32_t p = bits_[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  void fill(COLORREF color) {
    // A COLORREF has red in its low byte, the section in bits 16 to 23, so RGB(255, 0, 0) is
    // stored as 0x00FF0000.
    uint32_t p = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = p;
  }
  // Pixels of `color` within the rectangle.
  int count(COLORREF color, RECT r) const {
    // Right and bottom are exclusive, and the rectangle must lie within the canvas.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += at(x, y) == color;
    return n;
  }
  int count(COLORREF color) const { return count(color, RECT{0, 0, width_, height_}); }
  // The smallest rectangle holding every pixel that is not `background`.
  RECT inkBox(COLORREF background = RGB(255, 255, 255)) const {
    // The box starts inside out, so the first differing pixel sets its four sides: one at (2, 3)
    // gives {2, 3, 3, 4}.
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) != background) {
          if (x < box.left) box.left = x;
          if (y < box.top) box.top = y;
          if (x + 1 > box.right) box.right = x + 1;
          if (y + 1 > box.bottom) box.bottom = y + 1;
        }
    // Any ink makes right at least 1, so 0 means that none was found.
    if (box.right == 0) box = RECT{0, 0, 0, 0};
    return box;
  }

 private:
  int width_, height_;
  HBITMAP bitmap_;
  HDC dc_;
  // The bitmap the new DC came with, selected again before the DC is deleted.
  HGDIOBJ previous_;
  uint32_t *bits_;
};

// It stands outside any namespace, like RECT, so that the comparison macros of gtest find it.
inline bool operator==(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
