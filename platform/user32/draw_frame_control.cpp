// DrawFrameControl: push buttons, check boxes, radio buttons, caption buttons, scroll
// arrows and menu glyphs in the classic look, drawn from small pixel patterns.
#include <windows.h>

#include <cmath>
#include <cstring>

namespace {

// A glyph as rows of 'x' (ink) and '.' (nothing).
struct Pattern {
  // Borrowed, not owned. Each row ends at its null character, and centred measures the width on
  // the first row, so the rows of a pattern must be equally long.
  const char *const *rows;
  int height;
};

const char *const kCheck[] = {"......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...."};
const char *const kClose[] = {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...", "..xxxx..", ".xx..xx.", "xx....xx"};
// The empty rows count towards the height, so centring the pattern puts the bar low in the button.
const char *const kMinimize[] = {"......", "......", "......", "......", "......", "......", "xxxxxx", "xxxxxx"};
const char *const kMaximize[] = {"xxxxxxxxx", "xxxxxxxxx", "x.......x", "x.......x", "x.......x",
                                 "x.......x", "x.......x", "x.......x", "xxxxxxxxx"};
const char *const kRestore[] = {"...xxxxxx", "...xxxxxx", "...x....x", "xxxxxx..x", "xxxxxx..x",
                                "x....xxxx", "x....x...", "x....x...", "xxxxxx..."};
const char *const kHelp[] = {"..xxxx..", ".xx..xx.", ".....xx.", "....xx..", "...xx...",
                             "...xx...", "........", "...xx...", "...xx..."};
const char *const kBullet[] = {".xx.", "xxxx", "xxxx", ".xx."};

void fill(HDC hdc, int l, int t, int r, int b, int sysColor) {
  RECT rect{l, t, r, b};
  FillRect(hdc, &rect, GetSysColorBrush(sysColor));
}

void stamp(HDC hdc, const Pattern &p, int x, int y, COLORREF color) {
  // The colour may be any COLORREF, so the brush is made here and must be deleted; the system
  // colour brushes that fill uses are shared and must not be.
  HBRUSH brush = CreateSolidBrush(color);
  for (int row = 0; row < p.height; ++row)
    for (int col = 0; p.rows[row][col]; ++col)
      if (p.rows[row][col] == 'x') {
        RECT dot{x + col, y + row, x + col + 1, y + row + 1};
        FillRect(hdc, &dot, brush);
      }
  DeleteObject(brush);
}

// Centres a pattern in a rectangle; a disabled glyph is etched (highlight under grey).
void centred(HDC hdc, const RECT &r, const Pattern &p, bool inactive, int shift, COLORREF color) {
  int w = int(std::strlen(p.rows[0]));
  // An 8 by 7 glyph in a 16 by 14 rectangle at the origin lands at (4, 3), or at (5, 4) with the
  // shift of 1 that pushed buttons use.
  int x = r.left + (r.right - r.left - w) / 2 + shift, y = r.top + (r.bottom - r.top - p.height) / 2 + shift;
  if (inactive) {
    // The highlight goes first, one pixel down and right, so the grey glyph covers it and leaves
    // only a light rim. The colour passed in is not used for a disabled glyph.
    stamp(hdc, p, x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    color = GetSysColor(COLOR_GRAYTEXT);
  }
  stamp(hdc, p, x, y, color);
}

// The square (check box) or circle (radio button) box: at most 13 pixels, centred on
// the left of the rectangle's height as buttons place it.
RECT boxOf(const RECT &r, int size) {
  // The shorter side, capped at size, becomes the square, centred both ways: 20 by 16 with size 13
  // gives left 3 and top 1.
  int side = r.bottom - r.top < r.right - r.left ? r.bottom - r.top : r.right - r.left;
  if (side > size) side = size;
  int top = r.top + (r.bottom - r.top - side) / 2;
  int left = r.left + (r.right - r.left - side) / 2;
  return RECT{left, top, left + side, top + side};
}

void drawButtonFace(HDC hdc, RECT &r, UINT state) {
  UINT flags = BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
  if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
    // A pushed button: a dark frame around a flat shadow, as the classic look has it.
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    DrawEdge(hdc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_FLAT);
  } else {
    DrawEdge(hdc, &r, EDGE_RAISED, flags);
  }
  // Both looks above have a border two pixels thick, so this leaves the caller the area inside it.
  // It changes r itself, after the drawing that needs the full rectangle.
  if (state & DFCS_ADJUSTRECT) InflateRect(&r, -2, -2);
}

void drawCheckBox(HDC hdc, const RECT &r, UINT state) {
  RECT box = boxOf(r, 13);
  bool inactive = state & DFCS_INACTIVE;
  // BF_ADJUST shrinks the box to its inside, which the fill and the check mark below rely on: 13
  // pixels become 9 with the two sunken rings, or 11 with the single flat one.
  DrawEdge(hdc, &box, (state & DFCS_FLAT) ? BDR_SUNKENOUTER : EDGE_SUNKEN,
           BF_RECT | BF_ADJUST | ((state & (DFCS_FLAT | DFCS_MONO)) ? BF_MONO : 0));
  // A checked three-state box is the undetermined state: a grey mark on the face colour instead of
  // a dark one on the window colour.
  bool faceColoured = inactive || (state & DFCS_PUSHED) || ((state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED));
  FillRect(hdc, &box, GetSysColorBrush(faceColoured ? COLOR_BTNFACE : COLOR_WINDOW));
  if (state & DFCS_CHECKED) {
    COLORREF ink = GetSysColor((inactive || (state & DFCS_BUTTON3STATE)) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    centred(hdc, box, Pattern{kCheck, 7}, false, 0, ink);
  }
}

void drawRadio(HDC hdc, const RECT &r, UINT state) {
  RECT box = boxOf(r, 12);
  int side = box.right - box.left;
  // Pixel positions are whole numbers, so the centre of a 12-pixel circle is 5.5 and its radius 6.
  // Distances from 5 up form the outer ring, 4 to 5 the inner ring, and below 2 the dot.
  double c = (side - 1) / 2.0, outer = side / 2.0;
  bool inactive = state & DFCS_INACTIVE;
  int fillColour = (inactive || (state & DFCS_PUSHED)) ? COLOR_BTNFACE : COLOR_WINDOW;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      double d = std::hypot(x - c, y - c);
      // The light comes from the upper left, so the rings change colour along the other diagonal
      // to look sunken.
      bool upperLeft = x + y < side - 1;
      int colour;
      // Pixels outside the circle are left alone, so the background already there shows in the
      // corners.
      if (d >= outer) continue;
      if (d >= outer - 1) colour = upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
      else if (d >= outer - 2) colour = upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
      else if ((state & DFCS_CHECKED) && d < outer / 3) colour = inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
      else colour = fillColour;
      // Monochrome replaces only the outer ring; the rest keeps the colours chosen above.
      if (state & DFCS_MONO) colour = d >= outer - 1 ? COLOR_WINDOWFRAME : colour;
      fill(hdc, box.left + x, box.top + y, box.left + x + 1, box.top + y + 1, colour);
    }
}

// A filled triangle pointing in one of four directions, centred in r.
void drawArrow(HDC hdc, const RECT &r, int direction, bool inactive, int shift) {
  int side = (r.right - r.left) < (r.bottom - r.top) ? r.right - r.left : r.bottom - r.top;
  // The depth is the distance from tip to base. A 16-pixel side gives depth 4 and base 7; very
  // small rectangles still get depth 2 and base 3.
  int depth = (side - 4) / 3;
  if (depth < 2) depth = 2;
  bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN;
  int base = 2 * depth - 1;
  int w = vertical ? base : depth, h = vertical ? depth : base;
  int x0 = r.left + (r.right - r.left - w) / 2 + shift, y0 = r.top + (r.bottom - r.top - h) / 2 + shift;
  auto draw = [&](int dx, int dy, int colour) {
    for (int i = 0; i < depth; ++i) {
      // With depth 4 and base 7, i = 0 covers 3 to 4, a single pixel, and i = 3 covers 0 to 7, the
      // whole base.
      int lo = depth - 1 - i, hi = base - (depth - 1 - i);  // the i-th row from the tip
      // Up and left arrows have their tip at the low coordinate; the other two run backwards from
      // the far end.
      int line = (direction == DFCS_SCROLLUP || direction == DFCS_SCROLLLEFT) ? i : depth - 1 - i;
      if (vertical)
        fill(hdc, x0 + dx + lo, y0 + dy + line, x0 + dx + hi, y0 + dy + line + 1, colour);
      else
        fill(hdc, x0 + dx + line, y0 + dy + lo, x0 + dx + line + 1, y0 + dy + hi, colour);
    }
  };
  if (inactive) draw(1, 1, COLOR_BTNHIGHLIGHT);
  draw(0, 0, inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
}

BOOL drawScroll(HDC hdc, RECT &r, UINT state) {
  UINT kind = state & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    fill(hdc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
    // Three ridges across the bottom-right corner: each a highlight with two shadow
    // lines on its lower right. Line n holds the pixels n steps from the corner.
    int side = (r.right - r.left) < (r.bottom - r.top) ? r.right - r.left : r.bottom - r.top;
    auto diagonal = [&](int n, int colour) {
      for (int i = 0; i <= n && n < side; ++i)
        fill(hdc, r.right - 1 - i, r.bottom - 1 - (n - i), r.right - i, r.bottom - (n - i), colour);
    };
    for (int k = 0; k < 3; ++k) {
      diagonal(4 * k + 1, COLOR_BTNSHADOW);
      diagonal(4 * k + 2, COLOR_BTNSHADOW);
      diagonal(4 * k + 3, COLOR_BTNHIGHLIGHT);
    }
    return TRUE;
  }
  bool pushed = state & DFCS_PUSHED;
  RECT face = r;
  if (pushed)
    DrawEdge(hdc, &face, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_FLAT);
  else
    DrawEdge(hdc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0));
  int direction = kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : int(kind);
  // The four directions are the values 0 to 3, so one comparison refuses every other kind before
  // drawArrow sees it.
  if (direction > DFCS_SCROLLRIGHT) return FALSE;
  drawArrow(hdc, r, direction, state & DFCS_INACTIVE, pushed ? 1 : 0);
  return TRUE;
}

BOOL drawCaption(HDC hdc, RECT &r, UINT state) {
  // Indexed by the DFCS_CAPTION kind, so the order must stay close, minimize, maximize, restore,
  // help, and each height must match its array.
  static const Pattern patterns[] = {{kClose, 7}, {kMinimize, 8}, {kMaximize, 9}, {kRestore, 9}, {kHelp, 9}};
  UINT kind = state & 0xFF;
  if (kind > DFCS_CAPTIONHELP) return FALSE;
  RECT face = r;
  // The face is drawn on a copy and without DFCS_ADJUSTRECT, so the caller's rectangle stays as it
  // was.
  drawButtonFace(hdc, face, state & ~DFCS_ADJUSTRECT);
  centred(hdc, r, patterns[kind], state & DFCS_INACTIVE, (state & DFCS_PUSHED) ? 1 : 0, GetSysColor(COLOR_BTNTEXT));
  return TRUE;
}

// Menu glyphs are black on white, to be used as masks.
BOOL drawMenu(HDC hdc, RECT &r, UINT state) {
  // The whole rectangle turns white first, so everything but the glyph is background in the mask.
  // Stock brushes need no deleting.
  FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  switch (state & 0xFF) {
    case DFCS_MENUCHECK: centred(hdc, r, Pattern{kCheck, 7}, false, 0, RGB(0, 0, 0)); return TRUE;
    case DFCS_MENUBULLET: centred(hdc, r, Pattern{kBullet, 4}, false, 0, RGB(0, 0, 0)); return TRUE;
    case DFCS_MENUARROW: case DFCS_MENUARROWRIGHT: {
      // A right-pointing triangle (DFCS_MENUARROWRIGHT points left, for right-to-left menus).
      int depth = 4, x0 = r.left + (r.right - r.left - depth) / 2, y0 = r.top + (r.bottom - r.top - 7) / 2;
      HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      for (int i = 0; i < depth; ++i) {
        // The columns are 7, 5, 3 and 1 pixels tall as i grows. Placing them from left to right
        // puts the tip on the right; the mirrored order puts it on the left.
        int col = (state & 0xFF) == DFCS_MENUARROW ? x0 + i : x0 + depth - 1 - i;
        RECT line{col, y0 + i, col + 1, y0 + 7 - i};
        FillRect(hdc, &line, black);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  if (!lprc) return FALSE;
  switch (uType) {
    case DFC_BUTTON:
      // The push style is tested first. DFCS_BUTTONCHECK is zero and cannot be tested as a bit, so
      // check boxes, along with three-state ones, are what remains in the last branch.
      if (uState & DFCS_BUTTONPUSH) {
        // Of the drawing calls here, only this one can change the caller's rectangle, and only
        // with DFCS_ADJUSTRECT.
        drawButtonFace(hdc, *lprc, uState);
      } else if (uState & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        drawRadio(hdc, *lprc, uState);
      } else {
        drawCheckBox(hdc, *lprc, uState);
      }
      return TRUE;
    case DFC_CAPTION: return drawCaption(hdc, *lprc, uState);
    case DFC_SCROLL: return drawScroll(hdc, *lprc, uState);
    case DFC_MENU: case DFC_POPUPMENU: return drawMenu(hdc, *lprc, uState);
    default: return FALSE;
  }
}

}  // extern "C"
