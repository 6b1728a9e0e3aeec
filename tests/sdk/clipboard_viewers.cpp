// Two clipboard viewers written as the classic samples write them: each joins the chain,
// passes WM_DRAWCLIPBOARD on to the next and mends the chain when one leaves. Exits with the
// number of failed checks.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// One window's state, handed over as CreateWindow's last argument and kept in GWLP_USERDATA. The
// objects are global, so the checks can still read them once a window is gone.
struct Viewer {
  HWND next = nullptr;
  int draws = 0;
};
Viewer viewers[2];
int failures = 0;

void check(bool ok, const char *what) {
  if (ok) return;
  std::fprintf(stderr, "failed: %s (draws %d, %d)\n", what, viewers[0].draws, viewers[1].draws);
  ++failures;
}

LRESULT CALLBACK viewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_CREATE stores it; messages that come earlier go to DefWindowProc.
  Viewer *v = reinterpret_cast<Viewer *>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_CREATE:
      v = static_cast<Viewer *>(reinterpret_cast<CREATESTRUCT *>(lParam)->lpCreateParams);
      SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(v));
      // Joining sends WM_DRAWCLIPBOARD to this window before the call returns, so the pointer must
      // be stored first. next is still null at that moment, so that message is counted but not
      // passed on.
      v->next = SetClipboardViewer(hwnd);
      return 0;
    case WM_DRAWCLIPBOARD:
      if (v) ++v->draws;
      if (v && v->next) SendMessage(v->next, msg, wParam, lParam);
      return 0;
    case WM_CHANGECBCHAIN:
      // wParam is the window leaving and lParam the one after it. When first leaves, second finds
      // it in next and takes over its null successor; any other departure is passed down the
      // chain.
      if (reinterpret_cast<HWND>(wParam) == v->next) v->next = reinterpret_cast<HWND>(lParam);
      else if (v->next) SendMessage(v->next, msg, wParam, lParam);
      return 0;
    case WM_DESTROY:
      ChangeClipboardChain(hwnd, v->next);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void copyText(HWND owner, const char *text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  // The extra byte holds the terminator CF_TEXT needs, and clipboard memory has to be movable.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
  GlobalUnlock(block);
  // The system owns the block from here on, so it is not freed.
  SetClipboardData(CF_TEXT, block);
  // Viewers hear of the change at the close, so emptying and filling together add one draw.
  CloseClipboard();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = viewerProc;
  wc.hInstance = instance;
  wc.lpszClassName = TEXT("Viewer");
  if (!RegisterClass(&wc)) return 100;
  HWND first = CreateWindow(TEXT("Viewer"), TEXT("first"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                            instance, &viewers[0]);
  check(viewers[0].draws == 1 && viewers[0].next == nullptr, "the first viewer is told at once");
  HWND second = CreateWindow(TEXT("Viewer"), TEXT("second"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                             instance, &viewers[1]);
  check(viewers[1].next == first && GetClipboardViewer() == second, "the new viewer heads the chain");
  check(viewers[1].draws == 1, "the new viewer is told at once");
  // Taken as a baseline, so the next check does not depend on what the first viewer heard while
  // the second joined.
  const int firstDraws = viewers[0].draws;
  copyText(second, "one");
  check(viewers[1].draws == 2 && viewers[0].draws == firstDraws + 1, "a change goes down the whole chain");
  OpenClipboard(second);
  CloseClipboard();
  check(viewers[1].draws == 2, "no change, no news");
  DestroyWindow(first);  // not the head: the head mends the chain
  check(viewers[1].next == nullptr, "the chain closes over a viewer that left");
  copyText(second, "two");
  check(viewers[1].draws == 3, "the remaining viewer still hears");
  DestroyWindow(second);
  check(GetClipboardViewer() == nullptr, "no viewer left");
  return failures;
}
