// An owner-drawn push button: its parent paints it in one colour per state and is told, under
// the script (owner_drawn_button.script: a click on the button), of every change in order.
// A click takes the focus back to the parent and disables the button. Exits with the number
// of failed checks.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const int kButtonId = 7;
std::string drawn;  // "action:state" per WM_DRAWITEM
int clicks = 0;
int failures = 0;

COLORREF colourOf(UINT state) {
  if (state & ODS_DISABLED) return RGB(128, 128, 128);
  if (state & ODS_SELECTED) return RGB(200, 0, 0);
  return (state & ODS_FOCUS) ? RGB(0, 160, 0) : RGB(0, 0, 200);
}

void check(bool ok, const char *what) {
  if (ok) return;
  std::fprintf(stderr, "failed: %s\n", what);
  ++failures;
}

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
      check(wParam == kButtonId && item->CtlType == ODT_BUTTON && item->CtlID == kButtonId, "item names the button");
      RECT client;
      GetClientRect(item->hwndItem, &client);
      check(EqualRect(&client, &item->rcItem) != FALSE, "rcItem is the button's client area");
      char entry[32];
      std::snprintf(entry, sizeof entry, "%u:%u ", item->itemAction, item->itemState);
      drawn += entry;
      HBRUSH brush = CreateSolidBrush(colourOf(item->itemState));
      FillRect(item->hDC, &item->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
        ++clicks;
        SetFocus(hwnd);
        EnableWindow(reinterpret_cast<HWND>(lParam), FALSE);
      }
      return 0;
    case WM_CLOSE: {
      HWND button = GetDlgItem(hwnd, kButtonId);
      HDC dc = GetDC(button);
      check(GetPixel(dc, 0, 0) == RGB(128, 128, 128) && GetPixel(dc, 50, 15) == RGB(128, 128, 128),
            "the button shows only what its parent drew");
      ReleaseDC(button, dc);
      break;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = parentProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = TEXT("OwnerDrawnParent");
  if (!RegisterClass(&wc)) return 100;
  HWND hwnd = CreateWindow(TEXT("OwnerDrawnParent"), TEXT("owner drawn"), WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                           nullptr, nullptr, instance, nullptr);
  CreateWindow(TEXT("BUTTON"), TEXT("Caption"), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 100, 30, hwnd,
               reinterpret_cast<HMENU>(kButtonId), instance, nullptr);
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // Painted whole, focused by the press, pressed, released, focus gone, painted disabled.
  const std::string expected = "1:0 4:16 2:17 2:16 4:0 1:4 ";
  if (drawn != expected) std::fprintf(stderr, "drawn \"%s\", expected \"%s\"\n", drawn.c_str(), expected.c_str());
  check(drawn == expected, "the parent is told of each change");
  check(clicks == 1, "one click");
  return failures;
}
