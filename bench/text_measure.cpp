// Text measuring with a warm cache: GetTextExtentPoint32A of a 20-character text, and
// DrawTextA with DT_CALCRECT over 100,000 short row texts.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Measures text in a memory device context that holds a small list font. Both benchmarks build a
// ListFont first, so creating the font stays outside the timed loops, and its destructor puts the
// old font back before deleting the new one, since a font must not be deleted while it is
// selected.
struct ListFont {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Microsoft Sans Serif");
  HGDIOBJ old = SelectObject(dc, font);
  ~ListFont() {
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
  }
};

void BM_GetTextExtentPoint32A(benchmark::State &state) {
  ListFont f;
  const char *text = "Quarterly report.doc";  // 20 characters
  SIZE size;
  // This untimed call measures the same text once, so the first timed pass does not pay for a cold
  // start.
  GetTextExtentPoint32A(f.dc, text, 20, &size);
  for (auto _ : state) {
    GetTextExtentPoint32A(f.dc, text, 20, &size);
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_GetTextExtentPoint32A);

void BM_DrawTextCalcRect100k(benchmark::State &state) {
  ListFont f;
  std::vector<std::string> rows;
  for (int i = 0; i < 100000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "file_%06d.txt", i * 7919 % 1000000);
    rows.push_back(name);
  }
  for (auto _ : state) {
    int widest = 0;
    for (const std::string &row : rows) {
      RECT r{0, 0, 0, 0};
      DrawTextA(f.dc, row.c_str(), int(row.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
      // DT_CALCRECT draws nothing and only sizes the rectangle; as left is 0, right is the width
      // of the text.
      if (r.right > widest) widest = r.right;
    }
    benchmark::DoNotOptimize(widest);
  }
}
BENCHMARK(BM_DrawTextCalcRect100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
