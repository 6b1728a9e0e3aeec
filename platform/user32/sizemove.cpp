// Moving by the caption and sizing by the borders, with the window contents shown while
// dragging (WM_ENTERSIZEMOVE, WM_MOVING/WM_SIZING, SetWindowPos for each step,
// WM_EXITSIZEMOVE); caption buttons that track the mouse while held.
//
// The window follows the pointer. Move and Size chosen from the system menu start with the
// pointer on the caption or in the middle of the window, and the arrow keys move the
// pointer by a step, so keys and mouse drive one loop. A keyboard Size waits for the first
// arrow (or for the pointer to leave the window) to pick the edge; a second arrow across it
// adds the corner. A child window keeps the pointer inside its parent's client area.
#include "user32/sizemove.h"

#include <algorithm>

#include "user32/dispatch.h"
#include "user32/geometry.h"
#include "user32/nonclient.h"

namespace user32 {
namespace {

constexpr int kKeyStep = 8;  // pixels an arrow key moves the pointer; one with Ctrl

enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// The sides of each WMSZ_* edge, in the order of the codes.
constexpr int kEdgeSides[] = {0, Left, Right, Top, Top | Left, Top | Right, Bottom, Bottom | Left, Bottom | Right};

int sidesOf(int edge) { return edge >= WMSZ_LEFT && edge <= WMSZ_BOTTOMRIGHT ? kEdgeSides[edge] : 0; }

int edgeOf(int sides) {
  for (int edge = WMSZ_LEFT; edge <= WMSZ_BOTTOMRIGHT; ++edge)
    if (kEdgeSides[edge] == sides) return edge;
  return 0;
}

LPCSTR cursorFor(int sides) {
  switch (sides) {
    case Left:
    case Right: return IDC_SIZEWE;
    case Top:
    case Bottom: return IDC_SIZENS;
    case Top | Left:
    case Bottom | Right: return IDC_SIZENWSE;
    case Top | Right:
    case Bottom | Left: return IDC_SIZENESW;
  }
  return IDC_SIZEALL;
}

RECT sizedRect(RECT r, int sides, int dx, int dy, const MINMAXINFO &mmi) {
  auto clampSize = [](int size, LONG lo, LONG hi) { return std::clamp<int>(size, int(lo), std::max<int>(int(lo), int(hi))); };
  if (sides & Left) r.left = r.right - clampSize(r.right - r.left - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (sides & Right) r.right = r.left + clampSize(r.right - r.left + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (sides & Top) r.top = r.bottom - clampSize(r.bottom - r.top - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  if (sides & Bottom) r.bottom = r.top + clampSize(r.bottom - r.top + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  return r;
}

bool isArrow(WPARAM vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

class MoveSize {
 public:
  MoveSize(Window *w, bool moving, int edge, bool byKeyboard)
      : h_(w->handle), moving_(moving), sides_(sidesOf(edge)), byKeyboard_(byKeyboard) {}

  void run() {
    mmi_ = minMaxInfo(findWindow(h_));
    Window *w = findWindow(h_);
    if (!w) return;
    send(w, WM_ENTERSIZEMOVE, 0, 0);
    if (!(w = findWindow(h_))) return;
    original_ = w->rect;
    if (w->parent) offset_ = clientOrigin(w->parent);
    reach_ = reachOf(w);
    rebase(cursorPosition());
    // A press keeps the pointer it had on the caption or the border.
    if (byKeyboard_) startByKeyboard(w);
    bool committed = captureLoop(h_, [&](POINT p) { follow(p); }, [&](const MSG &msg) { return filter(msg); });
    Window *self = findWindow(h_);
    if (!committed && self && !EqualRect(&self->rect, &original_)) place(original_);
    if ((self = findWindow(h_))) send(self, WM_EXITSIZEMOVE, 0, 0);
  }

 private:
  // Where the pointer may go: the screen, or a child's parent's client area.
  static RECT reachOf(const Window *w) {
    if ((w->style & WS_CHILD) && w->parent) return clientRectOnScreen(w->parent);
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  POINT clamped(POINT p) const {
    return POINT{std::clamp<LONG>(p.x, reach_.left, std::max(reach_.left, reach_.right - 1)),
                 std::clamp<LONG>(p.y, reach_.top, std::max(reach_.top, reach_.bottom - 1))};
  }

  // The pointer's travel counts from `at`, applied to the window as it is now.
  void rebase(POINT at) {
    anchor_ = at;
    if (Window *w = findWindow(h_)) base_ = placed_ = w->rect;
  }

  // Move: the pointer goes to the middle of the caption; Size: to the middle of the window.
  void startByKeyboard(Window *w) {
    RECT window = windowRectOnScreen(w);
    POINT at{(window.left + window.right) / 2, (window.top + window.bottom) / 2};
    NonClientLayout layout = layoutNonClient(w, window);
    if (moving_ && !IsRectEmpty(&layout.caption))
      at = POINT{window.left + (layout.caption.left + layout.caption.right) / 2,
                 window.top + (layout.caption.top + layout.caption.bottom) / 2};
    at = clamped(at);
    SetCursorPos(at.x, at.y);
    rebase(at);
    SetCursor(LoadCursorA(nullptr, cursorFor(sides_)));
  }

  void follow(POINT p) {
    p = clamped(p);
    if (!moving_ && !sides_ && !pickSidesCrossed(p)) return;
    RECT r = base_;
    if (moving_) OffsetRect(&r, p.x - anchor_.x, p.y - anchor_.y);
    else r = sizedRect(base_, sides_, p.x - anchor_.x, p.y - anchor_.y, mmi_);
    if (!EqualRect(&r, &placed_)) place(r);
  }

  // A keyboard Size that has no edge yet takes the sides the pointer left the window by.
  bool pickSidesCrossed(POINT p) {
    Window *w = findWindow(h_);
    if (!w) return false;
    RECT r = windowRectOnScreen(w);
    int sides = (p.x < r.left ? Left : p.x >= r.right ? Right : 0) | (p.y < r.top ? Top : p.y >= r.bottom ? Bottom : 0);
    if (!sides) return false;
    chooseSides(sides, POINT{std::clamp<LONG>(p.x, r.left, r.right - 1), std::clamp<LONG>(p.y, r.top, r.bottom - 1)});
    return true;
  }

  void chooseSides(int sides, POINT anchor) {
    sides_ = sides;
    rebase(anchor);
    SetCursor(LoadCursorA(nullptr, cursorFor(sides_)));
  }

  // An arrow on a side the size has none on yet picks that side, with the pointer put on it;
  // any other arrow moves the pointer by a step.
  void arrow(WPARAM vk, bool fine) {
    int side = vk == VK_LEFT ? Left : vk == VK_RIGHT ? Right : vk == VK_UP ? Top : Bottom;
    int axis = (side & (Left | Right)) ? (Left | Right) : (Top | Bottom);
    if (!moving_ && !(sides_ & axis)) {
      Window *w = findWindow(h_);
      if (!w) return;
      RECT r = windowRectOnScreen(w);
      int sides = sides_ | side;
      POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      if (sides & Left) at.x = r.left;
      if (sides & Right) at.x = r.right - 1;
      if (sides & Top) at.y = r.top;
      if (sides & Bottom) at.y = r.bottom - 1;
      at = clamped(at);
      SetCursorPos(at.x, at.y);
      chooseSides(sides, at);
      return;
    }
    int step = fine ? 1 : kKeyStep;
    POINT at = cursorPosition();
    at.x += side == Left ? -step : side == Right ? step : 0;
    at.y += side == Top ? -step : side == Bottom ? step : 0;
    at = clamped(at);
    SetCursorPos(at.x, at.y);
    follow(at);
  }

  // Keys belong to the loop while the window moves: arrows step, Return ends, Escape goes
  // back. A click ends a move or size that the keyboard started.
  CaptureStep filter(const MSG &msg) {
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (msg.wParam == VK_RETURN) return CaptureStep::Commit;
        if (msg.wParam == VK_ESCAPE) return CaptureStep::Cancel;
        if (isArrow(msg.wParam)) arrow(msg.wParam, GetKeyState(VK_CONTROL) < 0);
        return CaptureStep::Handled;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_SYSCHAR:
      case WM_DEADCHAR:
      case WM_SYSDEADCHAR: return CaptureStep::Handled;
      case WM_LBUTTONDOWN:
        return byKeyboard_ && msg.hwnd == h_ ? CaptureStep::Commit : CaptureStep::Default;
    }
    return CaptureStep::Default;
  }

  void place(const RECT &r) {
    placed_ = r;
    Window *self = findWindow(h_);
    if (!self) return;
    RECT onScreen = r;
    OffsetRect(&onScreen, offset_.x, offset_.y);
    send(self, moving_ ? WM_MOVING : WM_SIZING, moving_ ? 0 : WPARAM(edgeOf(sides_)), LPARAM(&onScreen));
    if (!(self = findWindow(h_))) return;
    OffsetRect(&onScreen, -offset_.x, -offset_.y);
    setWindowPos(self, nullptr, onScreen.left, onScreen.top, onScreen.right - onScreen.left,
                 onScreen.bottom - onScreen.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  HWND h_;
  bool moving_;
  int sides_;        // the sides being sized (Side bits); none while a keyboard Size waits
  bool byKeyboard_;  // chosen from the system menu rather than started by a press
  MINMAXINFO mmi_{};
  RECT original_{};  // where Escape puts the window back (parent's client coordinates)
  RECT base_{};      // the rectangle the pointer's travel from anchor_ applies to
  RECT placed_{};    // the last rectangle asked for
  POINT anchor_{};
  POINT offset_{};  // the parent's client origin on the screen, for WM_MOVING/WM_SIZING
  RECT reach_{};
};

}  // namespace

void moveSizeLoop(Window *w, WPARAM command, LPARAM) {
  bool moving = (command & 0xFFF0) == SC_MOVE;
  int edge = int(command & 0x000F);
  if (w->style & WS_MAXIMIZE) return;  // a maximised window stays where it is
  // The system menu's Move and Size carry no hit-test code or edge: the keyboard drives them.
  bool byKeyboard = edge == 0;
  if (!moving && (!hasThickFrame(w) || (w->style & WS_MINIMIZE) || edge > WMSZ_BOTTOMRIGHT)) return;
  MoveSize(w, moving, moving ? 0 : edge, byKeyboard).run();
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
