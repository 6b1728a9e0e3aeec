// The desktop window: the screen itself, parent of the top-level windows in the API's view
// (GetDesktopWindow, GetClientRect of it gives the screen size).
#include "user32/classes.h"
#include "user32/window_tree.h"

namespace user32 {

bool isDesktop(const Window *w) { return w == desktopWindow(); }

Window *desktopWindow() {
  static Window *desktop = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "#32769";
    registerSystemClass(wc);
    auto *w = new Window;  // lives as long as the process
    w->cls = findClass("#32769", nullptr);
    w->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
    w->proc = DefWindowProcA;
    addWindow(w);
    return w;
  }();
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  desktop->rect = desktop->client = screen;
  return desktop;
}

}  // namespace user32

extern "C" HWND WINAPI GetDesktopWindow(void) { return user32::desktopWindow()->handle; }
