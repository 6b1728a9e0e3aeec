// The caret: one per thread, drawn by inverting its rectangle on the owner window. It does
// not blink, so screenshots stay deterministic.
#include "user32/caret.h"

namespace {

// Keeps one shared caret record and draws it by inverting pixels, so the same operation both
// paints and removes it. CreateCaret gives it an owner and leaves it hidden; ShowCaret and
// HideCaret then step a counter, and the caret appears only when that is zero. Whatever moves,
// hides or destroys it must erase first, while the old position and size are still stored.
struct Caret {
  HWND owner = nullptr;
  int width = 1, height = 1;
  POINT pos{0, 0};
  int hideCount = 1;  // a new caret starts hidden
  bool drawn = false;
  UINT blinkTime = 530;
};

Caret &caret() {
  static Caret c;
  return c;
}

// Inverting the same pixels twice restores them, so `drawn` flips with each inversion. It must
// stay in step with the screen, or a later erase would paint a caret instead of removing one.
void invert(Caret &c) {
  if (!c.owner || !IsWindow(c.owner)) return;
  HDC dc = GetDC(c.owner);
  RECT rc{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
  InvertRect(dc, &rc);
  ReleaseDC(c.owner, dc);
  c.drawn = !c.drawn;
}

void erase(Caret &c) {
  if (c.drawn) invert(c);
}

void draw(Caret &c) {
  if (!c.drawn && c.hideCount == 0 && IsWindowVisible(c.owner)) invert(c);
}

bool owns(const Caret &c, HWND hwnd) { return c.owner && (!hwnd || hwnd == c.owner); }

}  // namespace

namespace user32 {

bool hideCaretForPaint(HWND hwnd) { return hwnd && caret().owner == hwnd && HideCaret(hwnd); }
void showCaretAfterPaint(HWND hwnd) { ShowCaret(hwnd); }

}  // namespace user32

extern "C" {

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  DestroyCaret();
  Caret &c = caret();
  c.owner = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  c.pos = {0, 0};
  c.hideCount = 1;
  c.drawn = false;
  return TRUE;
}

BOOL WINAPI DestroyCaret(void) {
  Caret &c = caret();
  if (!c.owner) return FALSE;
  erase(c);
  c.owner = nullptr;
  return TRUE;
}

BOOL WINAPI HideCaret(HWND hwnd) {
  Caret &c = caret();
  if (!owns(c, hwnd)) return FALSE;
  erase(c);
  ++c.hideCount;
  return TRUE;
}

BOOL WINAPI ShowCaret(HWND hwnd) {
  Caret &c = caret();
  if (!owns(c, hwnd) || c.hideCount == 0) return FALSE;
  // Hides nest: after CreateCaret and one HideCaret the count is 2, so the first ShowCaret leaves
  // 1 and draws nothing, and the second reaches 0 and draws.
  --c.hideCount;
  draw(c);
  return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y) {
  Caret &c = caret();
  if (!c.owner) return FALSE;
  if (c.pos.x == x && c.pos.y == y) return TRUE;
  bool wasDrawn = c.drawn;
  erase(c);
  c.pos = {x, y};
  if (wasDrawn) draw(c);
  return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = caret().pos;
  return TRUE;
}

UINT WINAPI GetCaretBlinkTime(void) { return caret().blinkTime; }

BOOL WINAPI SetCaretBlinkTime(UINT ms) {
  caret().blinkTime = ms;
  return TRUE;
}

}  // extern "C"
