// Overlapping top-level windows with captions that can be moved, sized, maximised and
// closed; one has window scroll bars that scroll its text. The program ends when the last
// window is closed.
#include <windows.h>

#include <cstdio>

namespace {

// WinMain creates three windows of one class and passes each the address of its own Content;
// demoProc stores that address in the window's user data at WM_CREATE and fetches it again for
// later messages. openWindows counts up at creation and down at destruction, and reaching zero
// ends the message loop. Painting goes by scrollY, so scroll and the WM_SIZE case bring it back in
// line with the scroll bar whenever the bar's position changes.
int openWindows = 0;

struct Content {
  COLORREF background;
  // Pixels, not lines: how far the text has moved up.
  int scrollY;
};

void paintContent(HWND hwnd, HDC dc, const Content &c) {
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH brush = CreateSolidBrush(c.background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  char title[64];
  GetWindowTextA(hwnd, title, sizeof title);
  for (int line = 0; line < 40; ++line) {
    char text[96];
    std::snprintf(text, sizeof text, "%s, line %d", title, line + 1);
    // With scrollY at 16, the third line is drawn at 8 + 32 - 16 = 24.
    TextOutA(dc, 8, 8 + line * 16 - c.scrollY, text, lstrlenA(text));
  }
}

void scroll(HWND hwnd, Content &c, WPARAM wParam) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &si);
  int pos = si.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= 16; break;
    case SB_LINEDOWN: pos += 16; break;
    case SB_PAGEUP: pos -= int(si.nPage); break;
    case SB_PAGEDOWN: pos += int(si.nPage); break;
    // nTrackPos carries the full 32 bits, while the position in wParam has just 16.
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    default: return;
  }
  pos = SetScrollPos(hwnd, SB_VERT, pos, TRUE);
  // SetScrollPos returns the former position, so the new one is read back here, already held
  // within the bar's range.
  pos = GetScrollPos(hwnd, SB_VERT);
  // Going from 0 to 16 shifts the pixels by -16, which is up; the strip uncovered is invalidated
  // and painted later with the new scrollY. The distance needs the old scrollY, so it is stored
  // afterwards.
  ScrollWindowEx(hwnd, 0, c.scrollY - pos, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
  c.scrollY = pos;
}

LRESULT CALLBACK demoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that come before WM_CREATE, which is why the cases below test it.
  auto *c = reinterpret_cast<Content *>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_CREATE: {
      auto *cs = reinterpret_cast<CREATESTRUCTA *>(lParam);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(cs->lpCreateParams));
      ++openWindows;
      return 0;
    }
    case WM_SIZE:
      if (c && (GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL)) {
        // 40 lines of 16 pixels and two margins of 8 make 656. With a page of 300 the last
        // position is 656 - 300 + 1 = 357. SIF_DISABLENOSCROLL greys the bar instead of hiding it
        // when the text fits.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 40 * 16 + 16, UINT(HIWORD(lParam)), 0, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        int pos = GetScrollPos(hwnd, SB_VERT);  // a taller window may need less scrolling
        if (pos != c->scrollY) {
          c->scrollY = pos;
          InvalidateRect(hwnd, nullptr, TRUE);
        }
      }
      return 0;
    case WM_VSCROLL:
      if (c) scroll(hwnd, *c, wParam);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (c) paintContent(hwnd, dc, *c);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      if (--openWindows == 0) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = demoProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "DemoWindow";
  if (!RegisterClassA(&wc)) return 1;

  // The windows keep pointers into this array, so it has to outlive them.
  static Content contents[] = {{RGB(255, 255, 255), 0}, {RGB(255, 255, 225), 0}, {RGB(230, 240, 255), 0}};
  struct Spec {
    const char *title;
    int x, y, w, h;
    DWORD style, exStyle;
  } specs[] = {
      {"First window", 40, 40, 420, 300, WS_OVERLAPPEDWINDOW, 0},
      {"Second window", 240, 160, 420, 300, WS_OVERLAPPEDWINDOW | WS_VSCROLL, WS_EX_CLIENTEDGE},
      {"Third window", 440, 280, 360, 260, WS_OVERLAPPEDWINDOW, 0},
  };
  for (int i = 0; i < 3; ++i) {
    HWND w = CreateWindowExA(specs[i].exStyle, "DemoWindow", specs[i].title, specs[i].style, specs[i].x, specs[i].y,
                             specs[i].w, specs[i].h, nullptr, nullptr, instance, &contents[i]);
    if (!w) return 1;
    // The first two windows appear without being activated; the last follows the caller's show
    // command.
    ShowWindow(w, i == 2 ? show : SW_SHOWNOACTIVATE);
    UpdateWindow(w);
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
