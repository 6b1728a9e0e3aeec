// A window with a menu bar, accelerators and a context menu, for the menu tests: it writes
// each menu message it gets to the log file named by its argument, one line each.
#include <windows.h>

#include <cstdio>

namespace {

FILE *logFile = nullptr;
HACCEL accelerators = nullptr;

void log(const char *format, unsigned long a, unsigned long b = 0) {
  std::fprintf(logFile, format, a, b);
  std::fputc('\n', logFile);
  std::fflush(logFile);
}

HMENU contextMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "&First");
  AppendMenuA(menu, MF_STRING, 2, "&Second");
  AppendMenuA(menu, MF_STRING | MF_CHECKED, 3, "&Third");
  return menu;
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The owner-drawn item is made so at run time, as programs do.
      HMENU view = GetSubMenu(GetMenu(hwnd), 1);
      ModifyMenuA(view, 410, MF_BYCOMMAND | MF_OWNERDRAW, 410, reinterpret_cast<LPCSTR>(0x5150));
      return 0;
    }
    case WM_COMMAND: log("command %lu %lu", LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_INITMENU: log("initmenu %lu", GetMenuItemCount(reinterpret_cast<HMENU>(wParam))); return 0;
    case WM_INITMENUPOPUP:
      log("initmenupopup %lu %lu", LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_MENUSELECT:
      // The end of the menu, and the greyed item with its flags (grey, mouse) when selected.
      if (HIWORD(wParam) == 0xFFFF && lParam == 0) log("menuselect end", 0);
      else if (LOWORD(wParam) == 403)
        log("menuselect 403 %lu %lu", (HIWORD(wParam) & MF_GRAYED) ? 1 : 0, (HIWORD(wParam) & MF_MOUSESELECT) ? 1 : 0);
      return 0;
    case WM_ENTERMENULOOP: log("entermenuloop %lu", wParam); return 0;
    case WM_EXITMENULOOP: log("exitmenuloop %lu", wParam); return 0;
    case WM_MENUCHAR:
      log("menuchar %lu", LOWORD(wParam));
      return MAKELRESULT(0, MNC_CLOSE);
    case WM_MEASUREITEM: {
      auto *measure = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
      log("measureitem %lu %lu", wParam, measure->itemData);
      measure->itemWidth = 80;
      measure->itemHeight = 20;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto *draw = reinterpret_cast<DRAWITEMSTRUCT *>(lParam);
      FillRect(draw->hDC, &draw->rcItem, GetSysColorBrush((draw->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_MENU));
      log("drawitem %lu %lu", wParam, (draw->itemState & ODS_SELECTED) ? 1 : 0);
      return TRUE;
    }
    case WM_RBUTTONUP: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &at);
      HMENU menu = contextMenu();
      UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr));
      log("context %lu", chosen);
      DestroyMenu(menu);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_DELETE) log("keydown %lu", wParam);  // a key that no menu uses
      if (wParam == VK_F3) ShowWindow(hwnd, SW_MINIMIZE);
      if (wParam == VK_F12) SetCapture(hwnd);
      if (wParam == VK_F11) {  // a command item on the bar itself, where its rectangle is
        HMENU bar = GetMenu(hwnd);
        AppendMenuA(bar, MF_STRING, 520, "&Go");
        DrawMenuBar(hwnd);
        RECT item{};
        GetMenuItemRect(hwnd, bar, UINT(GetMenuItemCount(bar) - 1), &item);
        log("baritem %lu %lu", ULONG((item.left + item.right) / 2), ULONG((item.top + item.bottom) / 2));
      }
      if (wParam == VK_F9) {  // a context menu kept off a rectangle of the screen
        TPMPARAMS params{sizeof params, RECT{150, 150, 300, 300}};
        HMENU menu = contextMenu();
        log("excluded %lu", UINT(TrackPopupMenuEx(menu, TPM_RETURNCMD, 200, 200, hwnd, &params)));
        DestroyMenu(menu);
      }
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  logFile = std::fopen(commandLine, "w");
  if (!logFile) return 1;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = frameProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = "MenuDemo";
  RegisterClassExA(&wc);
  accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(100));
  HWND frame = CreateWindowExA(0, "MenuDemo", "Menu demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                               nullptr, LoadMenuA(instance, MAKEINTRESOURCEA(100)), instance, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorA(frame, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::fclose(logFile);
  return 0;
}
