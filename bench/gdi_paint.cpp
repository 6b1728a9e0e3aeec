// Painting into a 1024x768 32-bit DIB section: a full-screen fill, a full-screen copy,
// and drawing one list row of text.
#include <windows.h>

#include <benchmark/benchmark.h>

namespace {

// Times a fill, a copy and a row of text, all drawn into off-screen bitmaps. Each benchmark builds
// its surfaces before its loop, so only the drawing is timed, and the destructor releases them
// afterwards.
struct Screen {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ old;
  explicit Screen(int width = 1024, int height = 768) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, with row 0 at the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Screen() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

void BM_FillRectFullScreen(benchmark::State &state) {
  Screen screen;
  RECT all{0, 0, 1024, 768};
  for (auto _ : state) FillRect(screen.dc, &all, GetSysColorBrush(COLOR_BTNFACE));
}
BENCHMARK(BM_FillRectFullScreen)->Unit(benchmark::kMicrosecond);

void BM_BitBltFullScreen(benchmark::State &state) {
  Screen from, to;
  for (auto _ : state) BitBlt(to.dc, 0, 0, 1024, 768, from.dc, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBltFullScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawTextRow(benchmark::State &state) {
  Screen screen;
  SelectObject(screen.dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(screen.dc, TRANSPARENT);
  RECT cell{4, 4, 300, 20};
  // One draw before the loop keeps first-use costs, such as preparing the font, out of the figure.
  DrawTextA(screen.dc, "Quarterly report.doc", -1, &cell, DT_NOPREFIX | DT_SINGLELINE);
  for (auto _ : state) DrawTextA(screen.dc, "Quarterly report.doc", -1, &cell, DT_NOPREFIX | DT_SINGLELINE);
}
BENCHMARK(BM_DrawTextRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
