// Non-client layout, size calculation and hit testing.
#include "user32/nonclient.h"

#include "user32/geometry.h"

namespace user32 {
namespace {

// Works out where the parts around a window's client area lie, and which part a point hits.
// layoutNonClient goes from the window rectangle inwards: frame, caption, menu bar, edges and
// scroll bars each take their strip off `inner`, and the rest is the client area.
// defaultClientRect and defaultHitTest both build on that layout, so size and hit results agree.
// Parts a window lacks stay empty rectangles, which match no point. The menu bar's height comes
// from a hook if one is set.
MenuBarHooks hooks;

// Right and bottom are excluded, so neighbouring parts share no pixel and an empty rectangle
// contains nothing.
bool contains(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

int menuBarHeight(const Window *w, int width) {
  // For a child window Win32 uses the menu value as the control's id, so it never means a menu
  // bar.
  if ((w->style & WS_CHILD) || !w->menu) return 0;
  if (hooks.height) return hooks.height(w->handle, w->menu, width);
  return GetSystemMetrics(SM_CYMENU);
}

}  // namespace

void setMenuBarHooks(const MenuBarHooks &h) { hooks = h; }
const MenuBarHooks &menuBarHooks() { return hooks; }

NonClientLayout layoutNonClient(const Window *w, const RECT &windowRect) {
  NonClientLayout l;
  int width = windowRect.right - windowRect.left, height = windowRect.bottom - windowRect.top;
  l.window = RECT{0, 0, width, height};
  // The frame alone: both edge styles are masked out here because they lie further in, below the
  // caption and menu bar, and are taken off there.
  l.border = frameSize(w->style, w->exStyle & ~DWORD(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)).cx;
  RECT inner = l.window;
  InflateRect(&inner, -l.border, -l.border);
  if (hasCaption(w->style)) {
    bool tool = w->exStyle & WS_EX_TOOLWINDOW;
    int cy = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    // The bar is one pixel shorter than its strip. With a border of 4 and a height of 19 it covers
    // rows 4 to 21, row 22 is the line beneath it, and the content starts at 23.
    l.caption = RECT{inner.left, inner.top, inner.right, inner.top + cy - 1};
    inner.top += cy;
    if (w->style & WS_SYSMENU) {
      int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
      int bh = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4;
      int y = l.caption.top + 2;
      // Buttons are placed from the right: 16 by 14 pixels normally (18 - 2, 18 - 4), 10 by 11 on
      // a tool window.
      l.closeButton = RECT{l.caption.right - 2 - bw, y, l.caption.right - 2, y + bh};
      // Either style makes room for both buttons, so one of them can be present but disabled.
      if (!tool && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        l.maxButton = RECT{l.closeButton.left - 2 - bw, y, l.closeButton.left - 2, y + bh};
        l.minButton = RECT{l.maxButton.left - bw, y, l.maxButton.left, y + bh};
      }
      if (!tool && !(w->exStyle & WS_EX_DLGMODALFRAME)) {
        int icon = GetSystemMetrics(SM_CXSMICON);
        int top = l.caption.top + (l.caption.bottom - l.caption.top - icon) / 2;
        l.sysIcon = RECT{l.caption.left + 2, top, l.caption.left + 2 + icon, top + icon};
      }
    }
  }
  if (!(w->style & WS_MINIMIZE)) {
    int menu = menuBarHeight(w, inner.right - inner.left);
    if (menu) {
      l.menuBar = RECT{inner.left, inner.top, inner.right, inner.top + menu};
      inner.top += menu;
    }
  }
  int edge = 0;
  if (w->exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (w->exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  InflateRect(&inner, -edge, -edge);
  // A window smaller than its frame would give negative sizes; these are raised to zero.
  if (inner.bottom < inner.top) inner.bottom = inner.top;
  if (inner.right < inner.left) inner.right = inner.left;
  l.edge = inner;
  if (w->style & WS_MINIMIZE) {
    inner.bottom = inner.top;
  } else {
    int sx = GetSystemMetrics(SM_CXVSCROLL), sy = GetSystemMetrics(SM_CYHSCROLL);
    // A scroll bar that doesn't fit is left out. Both are decided before either takes its strip,
    // so neither affects the other's test.
    bool v = (w->style & WS_VSCROLL) && inner.right - inner.left >= sx;
    bool h = (w->style & WS_HSCROLL) && inner.bottom - inner.top >= sy;
    if (v) {
      l.vscroll = RECT{inner.right - sx, inner.top, inner.right, inner.bottom - (h ? sy : 0)};
      inner.right -= sx;
    }
    if (h) {
      l.hscroll = RECT{inner.left, inner.bottom - sy, inner.right, inner.bottom};
      inner.bottom -= sy;
    }
    // The corner square where the two bars would meet; with one bar it stays empty and that bar
    // runs the full length.
    if (v && h) l.sizeBox = RECT{inner.right, inner.bottom, inner.right + sx, inner.bottom + sy};
  }
  l.client = inner;
  return l;
}

// The layout is relative to the window's corner, so the result is moved back into windowRect's
// coordinates.
RECT defaultClientRect(const Window *w, const RECT &windowRect) {
  RECT c = layoutNonClient(w, windowRect).client;
  OffsetRect(&c, windowRect.left, windowRect.top);
  return c;
}

LRESULT defaultHitTest(Window *w, POINT screen) {
  RECT wr = windowRectOnScreen(w);
  if (!contains(wr, screen)) return HTNOWHERE;
  POINT p{screen.x - wr.left, screen.y - wr.top};
  NonClientLayout l = layoutNonClient(w, wr);
  if (contains(l.client, p)) return HTCLIENT;
  bool sizable = hasThickFrame(w) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE));
  // Outside this inner rectangle the point is on the frame itself, which only a sizable window
  // that is neither maximized nor minimized can be resized by.
  if (!contains(RECT{l.border, l.border, l.window.right - l.border, l.window.bottom - l.border}, p)) {
    if (!sizable) return HTBORDER;
    // Corners reach along the edges as far as a caption button is wide.
    int corner = GetSystemMetrics(SM_CXSIZE) + l.border;
    // With a border of 4 a corner reaches 22 pixels (18 + 4): on the top frame x 21 is HTTOPLEFT
    // and x 22 is HTTOP.
    bool left = p.x < corner, right = p.x >= l.window.right - corner;
    bool top = p.y < corner, bottom = p.y >= l.window.bottom - corner;
    if (p.y < l.border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= l.window.bottom - l.border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < l.border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (contains(l.caption, p)) {
    if (contains(l.closeButton, p)) return HTCLOSE;
    if (contains(l.maxButton, p)) return HTMAXBUTTON;
    if (contains(l.minButton, p)) return HTMINBUTTON;
    if (contains(l.sysIcon, p)) return HTSYSMENU;
    return HTCAPTION;
  }
  // The one-pixel line under the bar also drags the window. The last test matters without a
  // caption: its empty rectangle ends at 0 and would claim row 0.
  if (p.y >= l.caption.bottom && p.y < l.caption.bottom + 1 && l.caption.bottom > l.caption.top) return HTCAPTION;
  if (contains(l.menuBar, p)) return HTMENU;
  if (contains(l.vscroll, p)) return HTVSCROLL;
  if (contains(l.hscroll, p)) return HTHSCROLL;
  if (contains(l.sizeBox, p)) return sizable ? HTSIZE : HTNOWHERE;
  // What remains is the client edge, or the body of a minimized window, whose client area has no
  // height.
  return HTBORDER;
}

}  // namespace user32
