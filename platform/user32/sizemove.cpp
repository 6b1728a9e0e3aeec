// Moving by the caption and sizing by the borders, with the window contents shown while
// dragging (WM_ENTERSIZEMOVE, WM_MOVING/WM_SIZING, SetWindowPos for each step,
// WM_EXITSIZEMOVE); caption buttons that track the mouse while held.
#include "user32/sizemove.h"

#include <algorithm>

#include "user32/dispatch.h"
#include "user32/geometry.h"
#include "user32/nonclient.h"

namespace user32 {
namespace {

RECT sizedRect(RECT r, int edge, int dx, int dy, const MINMAXINFO &mmi) {
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  auto clampSize = [](int size, LONG lo, LONG hi) { return std::clamp<int>(size, int(lo), std::max<int>(int(lo), int(hi))); };
  if (left) r.left = r.right - clampSize(r.right - r.left - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (right) r.right = r.left + clampSize(r.right - r.left + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (top) r.top = r.bottom - clampSize(r.bottom - r.top - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  if (bottom) r.bottom = r.top + clampSize(r.bottom - r.top + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  return r;
}

}  // namespace

void moveSizeLoop(Window *w, WPARAM command, LPARAM) {
  HWND h = w->handle;
  bool moving = (command & 0xFFF0) == SC_MOVE;
  int edge = int(command & 0x000F);
  if (w->style & WS_MAXIMIZE) return;  // a maximised window stays where it is
  if (!moving && (!hasThickFrame(w) || (w->style & WS_MINIMIZE) || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) return;
  POINT start = cursorPosition();
  RECT original = w->rect;
  MINMAXINFO mmi = minMaxInfo(w);
  if (!findWindow(h)) return;
  send(w, WM_ENTERSIZEMOVE, 0, 0);
  POINT offset{0, 0};  // parent client origin on the screen, for WM_MOVING/WM_SIZING
  if (w->parent) offset = clientOrigin(w->parent);
  auto place = [&](const RECT &r) {
    Window *self = findWindow(h);
    if (!self) return;
    RECT onScreen = r;
    OffsetRect(&onScreen, offset.x, offset.y);
    send(self, moving ? WM_MOVING : WM_SIZING, moving ? 0 : WPARAM(edge), LPARAM(&onScreen));
    if (!(self = findWindow(h))) return;
    OffsetRect(&onScreen, -offset.x, -offset.y);
    setWindowPos(self, nullptr, onScreen.left, onScreen.top, onScreen.right - onScreen.left,
                 onScreen.bottom - onScreen.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  bool committed = captureLoop(h, [&](POINT p) {
    int dx = p.x - start.x, dy = p.y - start.y;
    RECT r = original;
    if (moving) OffsetRect(&r, dx, dy);
    else r = sizedRect(original, edge, dx, dy, mmi);
    place(r);
  });
  if (!committed) place(original);
  if (Window *self = findWindow(h)) send(self, WM_EXITSIZEMOVE, 0, 0);
}

void trackCaptionButton(Window *w, int hit) {
  HWND h = w->handle;
  bool enabled = hit == HTCLOSE || (hit == HTMAXBUTTON ? (w->style & WS_MAXIMIZEBOX) : (w->style & WS_MINIMIZEBOX));
  if (!enabled) return;
  auto over = [&](POINT p) {
    Window *self = findWindow(h);
    return self && defaultHitTest(self, p) == hit;
  };
  auto show = [&](bool pressed) {
    Window *self = findWindow(h);
    if (!self || (self->pressedHit == hit) == pressed) return;
    self->pressedHit = pressed ? hit : HTNOWHERE;
    paintCaption(self);
  };
  show(true);
  bool committed = captureLoop(h, [&](POINT p) { show(over(p)); });
  POINT at = cursorPosition();
  bool release = committed && over(at);
  show(false);
  Window *self = findWindow(h);
  if (!release || !self) return;
  WPARAM command = SC_CLOSE;
  if (hit == HTMAXBUTTON) command = (self->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
  if (hit == HTMINBUTTON) command = (self->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
  send(self, WM_SYSCOMMAND, command, MAKELPARAM(SHORT(at.x), SHORT(at.y)));
}

}  // namespace user32
