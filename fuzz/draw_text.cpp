// DrawTextA and the text measuring calls on arbitrary bytes (file names reach them
// unfiltered) with arbitrary format flags.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Target {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  Target() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 64;
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Target target;
  if (size < 8) return 0;
  UINT format;
  int16_t width, height;
  std::memcpy(&format, data, 4);
  std::memcpy(&width, data + 4, 2);
  std::memcpy(&height, data + 6, 2);
  // DT_MODIFYSTRING writes up to four bytes past the text, as documented.
  std::vector<char> text(data + 8, data + size);
  text.resize(text.size() + 5, 0);
  int length = int(size - 8);
  RECT r{-4, -4, -4 + width % 200, -4 + height % 100};
  DrawTextA(target.dc, text.data(), length, &r, format);
  SIZE extent;
  GetTextExtentPoint32A(target.dc, text.data(), length, &extent);
  std::vector<int> dx(size_t(length) + 1);
  int fit = 0;
  GetTextExtentExPointA(target.dc, text.data(), length, width, &fit, dx.data(), &extent);
  TextOutA(target.dc, width % 64, height % 32, text.data(), length);
  return 0;
}
