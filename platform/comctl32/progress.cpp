// The progress bar ("msctls_progress32"): a position within a range, drawn as blocks (or a
// smooth bar) of the highlight colour in a sunken well.
#include <algorithm>
#include <string>

#include "comctl32/control.h"

namespace comctl32 {
namespace {

// Keeps a position inside a range and paints the filled share of the window. Messages reach
// `progressProc`, which fetches the window's `Progress` and hands it to `onMessage`. Setting,
// moving and stepping the position, as well as changing the range, go through `setPos`, which
// clamps it and asks for a repaint; `paint` relies on that clamping for its proportions.
struct Progress {
  int low = 0, high = 100;
  int pos = 0;
  int step = 10;
};

// Only the low 16 bits of each limit fit: a high limit of 100000 is reported as 34464.
LRESULT packedRange(const Progress &p) { return MAKELRESULT(LOWORD(p.low), LOWORD(p.high)); }

int setPos(HWND window, Progress &p, int pos) {
  int old = p.pos;
  // The inner max keeps clamp's bounds in order, which it requires: with low 50 and high 10 the
  // position becomes 50.
  p.pos = std::clamp(pos, p.low, std::max(p.low, p.high));
  if (p.pos != old) InvalidateRect(window, nullptr, TRUE);
  return old;
}

LRESULT setRange(HWND window, Progress &p, int low, int high) {
  LRESULT old = packedRange(p);
  p.low = low;
  p.high = high;
  // Pulls the old position into the new range. The repaint below is still needed, as an unchanged
  // position may now fill another share.
  setPos(window, p, p.pos);
  InvalidateRect(window, nullptr, TRUE);
  return old;
}

void paint(HWND window, const Progress &p) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  InflateRect(&r, -2, -2);
  DWORD style = DWORD(GetWindowLongA(window, GWL_STYLE));
  bool vertical = style & PBS_VERTICAL;
  int length = vertical ? r.bottom - r.top : r.right - r.left;
  // At least 1, so that an empty range does not divide by zero.
  long long span = std::max(1, p.high - p.low);
  // Multiplied in 64 bits, since position times length can exceed an int. Position 30 of 0 to 100
  // over 200 pixels fills 60.
  int filled = int((long long)(p.pos - p.low) * length / span);
  HBRUSH bar = GetSysColorBrush(COLOR_HIGHLIGHT);
  // Blocks are two thirds as long as the bar is thick, with a gap of two pixels.
  int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  int block = (style & PBS_SMOOTH) ? length : std::max(2, thickness * 2 / 3);
  int gap = (style & PBS_SMOOTH) ? 0 : 2;
  // A block that starts inside the filled length is drawn whole: with blocks of 12 and 30 pixels
  // filled they start at 0, 14 and 28, the last ending at 40. A smooth bar is one piece cut at
  // `filled`.
  for (int at = 0; at < filled; at += block + gap) {
    int end = std::min(at + block, (style & PBS_SMOOTH) ? filled : length);
    RECT piece = vertical ? RECT{r.left, r.bottom - end, r.right, r.bottom - at} : RECT{r.left + at, r.top, r.left + end, r.bottom};
    FillRect(dc, &piece, bar);
  }
  EndPaint(window, &ps);
}

LRESULT onMessage(HWND window, Progress &p, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE: return setRange(window, p, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32: return setRange(window, p, int(wParam), int(lParam));
    case PBM_GETRANGE:
      if (auto *range = reinterpret_cast<PBRANGE *>(lParam)) *range = PBRANGE{p.low, p.high};
      return wParam ? p.low : p.high;
    case PBM_SETPOS: return setPos(window, p, int(wParam));
    case PBM_DELTAPOS: return setPos(window, p, p.pos + int(wParam));
    case PBM_GETPOS: return p.pos;
    case PBM_SETSTEP: {
      int old = p.step;
      p.step = int(wParam);
      return old;
    }
    case PBM_STEPIT: {
      // Stepping past the end starts over from the beginning.
      int next = p.pos + p.step;
      // From 95 with step 10 and a range of 0 to 100, 105 becomes 5. A negative step wraps the
      // other way below: 5 - 10 becomes 95.
      if (next > p.high) next = p.low + (next - p.high);
      if (next < p.low) next = p.high - (p.low - next);
      return setPos(window, p, next);
    }
    case WM_PAINT: paint(window, p); return 0;
    // Claims the erasing as done; `paint` fills the whole client area itself, which avoids
    // flicker.
    case WM_ERASEBKGND: return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK progressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Progress *p = trackState<Progress>(window, message);
  if (!p || message == WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
  return onMessage(window, *p, message, wParam, lParam);
}

void dumpProgress(HWND window, std::vector<std::string> &lines) {
  if (Progress *p = stateOf<Progress>(window))
    lines.push_back("pos=" + std::to_string(p->pos) + " range=" + std::to_string(p->low) + "," + std::to_string(p->high));
}

}  // namespace

void registerProgressClass() { registerControlClass(PROGRESS_CLASSA, progressProc, nullptr, dumpProgress); }

}  // namespace comctl32
