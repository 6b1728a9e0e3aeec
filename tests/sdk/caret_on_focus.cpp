// A caret made and shown on WM_SETFOCUS, as a text window does: it is there as soon as the
// window is painted, stays through later paints, and goes when hidden. Exits with the
// number of failed checks.
#include <windows.h>

#include <cstdio>

namespace {

// In client coordinates. A caret 2 wide and 16 high covers x 10 to 11 and y 8 to 23, clear of the
// text drawn from x 40.
const int kCaretX = 10, kCaretY = 8;
int failures = 0;

void check(bool ok, const char *what) {
  if (ok) return;
  std::fprintf(stderr, "failed: %s\n", what);
  ++failures;
}

LRESULT CALLBACK textProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFOCUS:
      CreateCaret(hwnd, nullptr, 2, 16);
      SetCaretPos(kCaretX, kCaretY);
      // A new caret starts hidden, so without this call it would never appear.
      ShowCaret(hwnd);
      return 0;
    case WM_KILLFOCUS:
      DestroyCaret();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      TextOut(dc, 40, 8, TEXT("text"), 4);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

COLORREF caretPixel(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  // Samples (11, 16), inside the caret. The caret inverts what lies under it, so the white
  // background reads black while it shows.
  COLORREF pixel = GetPixel(dc, kCaretX + 1, kCaretY + 8);
  ReleaseDC(hwnd, dc);
  return pixel;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = textProc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.lpszClassName = TEXT("CaretText");
  if (!RegisterClass(&wc)) return 100;
  HWND hwnd = CreateWindow(TEXT("CaretText"), TEXT("caret"), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           instance, nullptr);
  // A hidden window would not take the focus, and the caret is made only on WM_SETFOCUS.
  ShowWindow(hwnd, show == SW_HIDE ? SW_SHOW : show);
  // Paints before returning, so the pixel can be read without running the message loop.
  UpdateWindow(hwnd);
  check(GetFocus() == hwnd, "the shown window has the focus");
  check(caretPixel(hwnd) == RGB(0, 0, 0), "the caret shows after the first paint");
  // TRUE erases the background as well, so the caret has to survive both the erasing and the
  // painting.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  check(caretPixel(hwnd) == RGB(0, 0, 0), "the caret shows after a later paint");
  HideCaret(hwnd);
  check(caretPixel(hwnd) == RGB(255, 255, 255), "a hidden caret leaves the background");
  ShowCaret(hwnd);
  DestroyWindow(hwnd);
  // WM_DESTROY has already posted the quit message, so this loop drains the queue and ends.
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  return failures;
}
