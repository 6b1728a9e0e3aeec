// Resource loading on the paths a program takes often: a string by number (every text the
// user sees), a menu from its template, and drawing a small icon into a row.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void loadString(benchmark::State &state) {
  char text[1024];
  for (auto _ : state) benchmark::DoNotOptimize(LoadStringA(nullptr, 16, text, sizeof text));
}
BENCHMARK(loadString);

void loadMenu(benchmark::State &state) {
  for (auto _ : state) {
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(100));
    DestroyMenu(menu);
  }
}
BENCHMARK(loadMenu);

void drawSmallIcon(benchmark::State &state) {
  HICON icon = static_cast<HICON>(LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 256, -256, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (auto _ : state) DrawIconEx(dc, 10, 10, icon, 16, 16, 0, nullptr, DI_NORMAL);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}
BENCHMARK(drawSmallIcon);

}  // namespace

BENCHMARK_MAIN();
