// Repainting a full 1024x768 screen of overlapping windows: every window's frame, caption,
// scroll bar and client (a fill and some text), plus the desktop between them.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK paintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (int line = 0; line < 12; ++line) {
      char text[48];
      int n = std::snprintf(text, sizeof text, "Row %d of a window's contents", line);
      TextOutA(dc, 6, 4 + line * 16, text, n);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void makeWindows() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = paintProc;
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "BenchWindow";
  RegisterClassA(&wc);
  // A cascade of twelve windows, each overlapping the last, that together cover the screen.
  for (int i = 0; i < 12; ++i) {
    int x = (i % 4) * 200, y = (i / 4) * 200;
    DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | (i % 2 ? WS_VSCROLL : 0);
    CreateWindowExA(i % 3 ? 0 : WS_EX_CLIENTEDGE, "BenchWindow", "A window of the benchmark", style, x, y, 420, 380,
                    nullptr, nullptr, nullptr, nullptr);
  }
}

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void BM_RepaintFullScreen(benchmark::State &state) {
  makeWindows();
  pump();
  for (auto _ : state) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    pump();
  }
}
BENCHMARK(BM_RepaintFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  setenv("VIRURIRAR_SCREEN", "headless", 1);
  setenv("VIRURIRAR_SCREEN_SIZE", "1024x768", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
