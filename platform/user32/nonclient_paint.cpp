// Drawing the non-client area in the classic look: raised frame, the caption with its
// navy-to-light-blue gradient (greys when inactive), system icon, bold title and the
// minimise/maximise/close buttons, the menu bar place, the client edge and scroll bars.
#include <algorithm>

#include "user32/geometry.h"
#include "user32/icons.h"
#include "user32/nonclient.h"
#include "user32/painting.h"
#include "user32/scrollbars.h"

namespace user32 {
namespace {

// Draws the parts that layoutNonClient placed, in window coordinates, through a DC from
// nonClientDC that excludes the client area. paintNonClient draws everything from the frame
// inwards; paintCaption repeats just the caption strip. The window's active state, pressed button,
// text and styles are read while drawing, so a change shows at the next repaint. The caption font
// is made once and kept for later calls.
HFONT captionFont() {
  static HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
  return font;
}

// Step `num` of `den` from a to b: a channel going from 10 to 166 is 88 at step 50 of 100. A
// one-pixel gradient has den 0, which is raised to 1 to avoid dividing by zero.
COLORREF blend(COLORREF a, COLORREF b, int num, int den) {
  auto mix = [&](int x, int y) { return x + (y - x) * num / std::max(den, 1); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// Neighbouring columns that round to the same colour are filled with one PatBlt. Dividing by width
// - 1 makes the last column exactly `to`. The stock DC brush is recoloured for each run, so no
// brushes are created or need deleting.
void fillGradient(HDC dc, const RECT &r, COLORREF from, COLORREF to) {
  HGDIOBJ old = SelectObject(dc, GetStockObject(DC_BRUSH));
  int width = r.right - r.left;
  int x = 0;
  while (x < width) {
    COLORREF c = blend(from, to, x, width - 1);
    int run = 1;
    while (x + run < width && blend(from, to, x + run, width - 1) == c) ++run;
    SetDCBrushColor(dc, c);
    PatBlt(dc, r.left + x, r.top, run, r.bottom - r.top, PATCOPY);
    x += run;
  }
  SelectObject(dc, old);
}

// The default application icon: a small window with a navy title bar.
void drawDefaultIcon(HDC dc, const RECT &r) {
  RECT frame{r.left + 1, r.top + 2, r.right - 1, r.bottom - 2};
  FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWTEXT));
  RECT inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
  FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
  RECT title{inside.left, inside.top, inside.right, inside.top + 3};
  FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
}

// The small icon set with WM_SETICON, else the class's small or large icon; drawn through
// the small image of its resource where it has one.
HICON windowIcon(Window *w) {
  // A null stored under either name counts as not set, and the search goes on to the next source.
  // When the class has no icon either, drawCaption falls back to drawDefaultIcon.
  auto prop = w->props.find("#icon-small");
  if (prop != w->props.end() && prop->second) return smallIconOf(HICON(prop->second));
  prop = w->props.find("#icon-big");
  if (prop != w->props.end() && prop->second) return smallIconOf(HICON(prop->second));
  return smallIconOf(w->cls->info.hIconSm ? w->cls->info.hIconSm : w->cls->info.hIcon);
}

void drawFrame(Window *w, HDC dc, const NonClientLayout &l) {
  RECT r = l.window;
  if (w->style & WS_THICKFRAME || (w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    // BF_ADJUST shrinks `r` past the two pixels of the raised edge, which is why the loop below
    // starts at 2: a border of 4 gets two more rings, a dialog's border of 3 gets one.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH face = GetSysColorBrush(w->active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    // Without a sizing frame the rings take the button face colour, whether the window is active
    // or not.
    if (!(w->style & WS_THICKFRAME)) face = GetSysColorBrush(COLOR_BTNFACE);
    for (int i = 2; i < l.border; ++i) {
      FrameRect(dc, &r, face);
      InflateRect(&r, -1, -1);
    }
  } else if (l.border > 0) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
}

void drawCaption(Window *w, HDC dc, const NonClientLayout &l) {
  if (IsRectEmpty(&l.caption)) return;
  bool active = w->active;
  fillGradient(dc, l.caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
               GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
  // The row layoutNonClient leaves free between the caption bar and what follows; the gradient
  // doesn't reach it.
  RECT line{l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
  int textLeft = l.caption.left + 2;
  if (!IsRectEmpty(&l.sysIcon)) {
    HICON icon = windowIcon(w);
    // An icon that is missing or can't be drawn is replaced by the default one, so the reserved
    // space isn't left blank.
    if (!icon || !DrawIconEx(dc, l.sysIcon.left, l.sysIcon.top, icon, l.sysIcon.right - l.sysIcon.left,
                             l.sysIcon.bottom - l.sysIcon.top, 0, nullptr, DI_NORMAL))
      drawDefaultIcon(dc, l.sysIcon);
    textLeft = l.sysIcon.right + 2;
  }
  int textRight = l.caption.right - 2;
  // The title ends 2 pixels before the leftmost button present. Empty rectangles are skipped, as
  // their left of 0 would leave no room for text.
  for (const RECT *b : {&l.minButton, &l.maxButton, &l.closeButton}) {
    if (!IsRectEmpty(b)) textRight = std::min<int>(textRight, b->left - 2);
  }
  if (!w->text.empty() && textRight > textLeft) {
    RECT text{textLeft, l.caption.top, textRight, l.caption.bottom};
    HGDIOBJ oldFont = SelectObject(dc, captionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is, and a title that is too long ends in
    // an ellipsis.
    DrawTextA(dc, w->text.c_str(), int(w->text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
  }
  // pressedHit holds a hit-test code, so a button looks pushed while it equals the button's own
  // code. The rectangle is copied because DrawFrameControl takes it as writable.
  auto button = [&](const RECT &r, UINT kind, int hit, bool enabled) {
    if (IsRectEmpty(&r)) return;
    RECT b = r;
    UINT state = kind | (w->pressedHit == hit ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &b, DFC_CAPTION, state);
  };
  bool minimized = w->style & WS_MINIMIZE, maximized = w->style & WS_MAXIMIZE;
  // The button for the state the window is already in shows the restore sign. A button whose style
  // is missing is drawn greyed, since the layout makes room for both when either is set.
  button(l.minButton, minimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, HTMINBUTTON, w->style & WS_MINIMIZEBOX);
  button(l.maxButton, maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, HTMAXBUTTON, w->style & WS_MAXIMIZEBOX);
  button(l.closeButton, DFCS_CAPTIONCLOSE, HTCLOSE, !(w->cls->info.style & CS_NOCLOSE));
}

void drawMenuBar(Window *w, HDC dc, const NonClientLayout &l) {
  if (IsRectEmpty(&l.menuBar)) return;
  // The hook must cover the whole bar itself; the plain fill is used just when there is no hook.
  if (menuBarHooks().paint) {
    menuBarHooks().paint(w->handle, w->menu, dc, l.menuBar);
  } else {
    FillRect(dc, &l.menuBar, GetSysColorBrush(COLOR_MENU));
  }
}

void drawClientEdge(Window *w, HDC dc, const NonClientLayout &l) {
  bool clientEdge = w->exStyle & WS_EX_CLIENTEDGE, staticEdge = w->exStyle & WS_EX_STATICEDGE;
  RECT r = l.edge;
  int width = (clientEdge ? GetSystemMetrics(SM_CXEDGE) : 0) + (staticEdge ? 1 : 0);
  // l.edge lies inside the edges, so it is grown by the width the layout took off: 2 for the
  // client edge plus 1 for the static edge. The static edge is outermost and drawn first;
  // BF_ADJUST then leaves `r` where the client edge begins.
  InflateRect(&r, width, width);
  if (staticEdge) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (clientEdge) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

}  // namespace

void paintNonClient(Window *w) {
  // Equal rectangles mean there is no frame to draw. A minimized window goes on regardless,
  // because its body is filled below.
  if (EqualRect(&w->rect, &w->client) && !(w->style & WS_MINIMIZE)) return;
  NonClientLayout l = layoutNonClient(w, w->rect);
  HDC dc = nonClientDC(w);
  drawFrame(w, dc, l);
  drawCaption(w, dc, l);
  drawMenuBar(w, dc, l);
  drawClientEdge(w, dc, l);
  paintWindowScrollBars(w, dc);
  if (w->style & WS_MINIMIZE) {
    // A minimized window has no client area to paint, so the space under the caption line is
    // filled here. When the window is only as high as its caption, the rectangle is empty and
    // skipped.
    RECT rest{l.border, l.caption.bottom + 1, l.window.right - l.border, l.window.bottom - l.border};
    if (rest.bottom > rest.top) FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(w->handle, dc);
}

void paintCaption(Window *w) {
  // Callers needn't check first: a hidden window or one without a caption is left alone.
  if (!isVisibleOnScreen(w) || !hasCaption(w->style)) return;
  NonClientLayout l = layoutNonClient(w, w->rect);
  HDC dc = nonClientDC(w);
  drawCaption(w, dc, l);
  ReleaseDC(w->handle, dc);
}

}  // namespace user32
