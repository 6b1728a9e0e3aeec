// Image-list drawing speed: the glyph a list row draws for every visible row, masked and
// opaque, into a memory bitmap.
#include <benchmark/benchmark.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

namespace {

// Times ImageList_Draw into an off-screen bitmap, for a list with a mask and one without. Both
// benchmarks share one loop and differ only in the flags they pass; it cycles through the ten
// images while moving down the bitmap.
struct Target {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Target() {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 400, -400, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~Target() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// Ten 16x13 glyphs on a green key, like a file manager's strip.
HIMAGELIST glyphs(UINT flags) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 160, -13, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto *p = static_cast<uint32_t *>(bits);
  // The first 3 of every 16 columns get the key colour: pixel 34 is column 2 of the third glyph
  // and green, pixel 35 is column 3 and drawn.
  for (int i = 0; i < 160 * 13; ++i) p[i] = (i % 160) % 16 < 3 ? 0x00FF00 : 0x804020;
  HIMAGELIST list = ImageList_Create(16, 13, flags, 10, 0);
  ImageList_AddMasked(list, strip, RGB(0, 255, 0));
  // The image list holds its own copy of the pixels, so the strip can go.
  DeleteObject(strip);
  return list;
}

void drawRows(benchmark::State &state, UINT flags) {
  Target target;
  HIMAGELIST list = glyphs(flags);
  int row = 0;
  for (auto _ : state) {
    // The position wraps after 24 rows: row 23 draws at 368 and ends at 381, inside the 400 lines,
    // and row 24 is back at 0.
    ImageList_Draw(list, row % 10, target.dc, 4, (row * 16) % 384, ILD_NORMAL);
    ++row;
  }
  state.SetItemsProcessed(state.iterations());
  ImageList_Destroy(list);
}

void BM_DrawMaskedGlyph(benchmark::State &state) { drawRows(state, ILC_COLOR32 | ILC_MASK); }
void BM_DrawOpaqueGlyph(benchmark::State &state) { drawRows(state, ILC_COLOR32); }
BENCHMARK(BM_DrawMaskedGlyph);
BENCHMARK(BM_DrawOpaqueGlyph);

}  // namespace

BENCHMARK_MAIN();
