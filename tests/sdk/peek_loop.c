/* A game loop as old samples write it: PeekMessage, and a frame drawn whenever the queue is
   empty. Run under its script (peek_loop.script): the typed text, a pause and Escape reach
   it, and it ends on Escape, not when the screen closes. Exits with the failed checks. */
#include <windows.h>

static char typed[16];
static int typedLength = 0;
static DWORD typedAt = 0, escapeAt = 0;
static BOOL closedFirst = FALSE;

static LRESULT CALLBACK gameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CHAR:
      if (wParam < ' ') return 0; /* Escape's own character */
      if (typedLength < (int)sizeof typed - 1) typed[typedLength++] = (char)wParam;
      typedAt = (DWORD)GetMessageTime();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        escapeAt = (DWORD)GetMessageTime();
        PostQuitMessage(3);
      }
      return 0;
    case WM_CLOSE:
      if (!escapeAt) closedFirst = TRUE;
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

static void drawFrame(HWND hwnd, int frame) {
  HDC dc = GetDC(hwnd);
  RECT r;
  SetRect(&r, frame % 200, 10, frame % 200 + 10, 20);
  FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ReleaseDC(hwnd, dc);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  WNDCLASSA wc;
  HWND hwnd;
  MSG msg;
  long frames = 0;
  int failures = 0;
  (void)previous;
  (void)commandLine;

  ZeroMemory(&wc, sizeof wc);
  wc.lpfnWndProc = gameProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "PeekLoop";
  if (!RegisterClassA(&wc)) return 100;
  hwnd = CreateWindowA("PeekLoop", "game", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL, instance, NULL);
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  for (;;) {
    if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else if (++frames > 1000000L) {
      return 101; /* the script's input never came */
    } else {
      drawFrame(hwnd, (int)frames);
    }
  }
  DestroyWindow(hwnd);
  if (msg.wParam != 3 || closedFirst) ++failures;
  if (lstrcmpA(typed, "hi") != 0) ++failures;
  if (escapeAt - typedAt < 500) ++failures; /* the script's sleep passed between polls */
  return failures;
}
