// The up-down control ("msctls_updown32"): a pair of arrow buttons that step a position
// within a range, optionally shown as a number in a buddy window it sits beside. Each step
// asks the parent first (UDN_DELTAPOS, which may refuse it), then reports the new position
// with WM_VSCROLL (WM_HSCROLL for UDS_HORZ) SB_THUMBPOSITION; a held button repeats, faster
// as the accelerators say; the end of an action is SB_ENDSCROLL.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "comctl32/control.h"

namespace comctl32 {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatDelay = 500, kRepeatInterval = 100;
constexpr UINT_PTR kBuddySubclass = 0x5544;  // the buddy's arrow keys, for UDS_ARROWKEYS

enum class Button { None, Up, Down };

struct UpDown {
  int low = 100, high = 0;  // the documented default range runs downwards
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;
  std::vector<UDACCEL> accels{{0, 1}, {2, 5}, {5, 20}};
  Button pressed = Button::None;
  bool over = false;     // the mouse is over the pressed button
  DWORD pressTime = 0;   // for the accelerators (message time)
};

DWORD styleOf(HWND window) { return DWORD(GetWindowLongA(window, GWL_STYLE)); }
bool horizontal(HWND window) { return styleOf(window) & UDS_HORZ; }

int lowest(const UpDown &u) { return std::min(u.low, u.high); }
int highest(const UpDown &u) { return std::max(u.low, u.high); }

std::string thousandsSeparator() {
  char separator[8] = ",";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
  return separator;
}

std::string formatted(HWND window, const UpDown &u, int value) {
  char digits[32];
  if (u.base == 16) {
    snprintf(digits, sizeof digits, "0x%04X", unsigned(value));
    return digits;
  }
  snprintf(digits, sizeof digits, "%d", std::abs(value));
  std::string text = digits;
  if (!(styleOf(window) & UDS_NOTHOUSANDS)) {
    std::string separator = thousandsSeparator();
    for (int at = int(text.size()) - 3; at > 0; at -= 3) text.insert(size_t(at), separator);
  }
  return value < 0 ? "-" + text : text;
}

// The buddy's text as a position: false when it is not a number of the base within the range.
bool parsed(const UpDown &u, const std::string &text, int &value) {
  std::string digits = text, separator = thousandsSeparator();
  if (u.base == 10 && !separator.empty())
    for (size_t at; (at = digits.find(separator)) != std::string::npos;) digits.erase(at, separator.size());
  if (digits.empty()) return false;
  char *end = nullptr;
  long v = strtol(digits.c_str(), &end, u.base == 16 ? 16 : 10);
  if (*end || v < lowest(u) || v > highest(u)) return false;
  value = int(v);
  return true;
}

bool showsInBuddy(HWND window, const UpDown &u) { return u.buddy && IsWindow(u.buddy) && (styleOf(window) & UDS_SETBUDDYINT); }

void updateBuddy(HWND window, const UpDown &u) {
  if (showsInBuddy(window, u)) SetWindowTextA(u.buddy, formatted(window, u, u.pos).c_str());
}

// The position from the buddy's text, where it shows one; false when that text is no position.
bool readBuddy(HWND window, UpDown &u) {
  if (!showsInBuddy(window, u)) return true;
  char text[64] = "";
  GetWindowTextA(u.buddy, text, sizeof text);
  return parsed(u, text, u.pos);
}

int setPos(HWND window, UpDown &u, int pos) {
  int old = u.pos;
  u.pos = std::clamp(pos, lowest(u), highest(u));
  updateBuddy(window, u);
  return old;
}

void notifyScroll(HWND window, WORD code, int pos) {
  SendMessageA(GetParent(window), horizontal(window) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, WORD(SHORT(pos))),
               LPARAM(window));
}

UINT currentIncrement(const UpDown &u) {
  UINT inc = u.accels.empty() ? 1 : u.accels.front().nInc;
  DWORD held = (DWORD(GetMessageTime()) - u.pressTime) / 1000;
  for (const UDACCEL &a : u.accels)
    if (held >= a.nSec) inc = a.nInc;
  return std::max(1u, inc);
}

// One step of the up or the down button: toward the range's second end for up.
void step(HWND window, UpDown &u, Button button) {
  readBuddy(window, u);
  int direction = (button == Button::Up) == (u.high >= u.low) ? 1 : -1;
  int delta = direction * int(currentIncrement(u));
  NMUPDOWN nm{};
  nm.iPos = u.pos;
  nm.iDelta = delta;
  HWND self = window;
  if (notifyParent(window, UDN_DELTAPOS, &nm.hdr) || !IsWindow(self)) return;
  long next = long(u.pos) + nm.iDelta;
  if (next > highest(u)) next = (styleOf(window) & UDS_WRAP) ? lowest(u) : highest(u);
  if (next < lowest(u)) next = (styleOf(window) & UDS_WRAP) ? highest(u) : lowest(u);
  if (next == u.pos) return;
  setPos(window, u, int(next));
  notifyScroll(window, SB_THUMBPOSITION, u.pos);
}

// Up is the upper half (the right half of a horizontal control).
Button buttonAt(HWND window, POINT p) {
  RECT rc;
  GetClientRect(window, &rc);
  if (!PtInRect(&rc, p)) return Button::None;
  if (horizontal(window)) return p.x >= rc.right / 2 ? Button::Up : Button::Down;
  return p.y < rc.bottom / 2 ? Button::Up : Button::Down;
}

void press(HWND window, UpDown &u, POINT p) {
  Button button = buttonAt(window, p);
  if (button == Button::None || !IsWindowEnabled(window)) return;
  u.pressed = button;
  u.over = true;
  u.pressTime = DWORD(GetMessageTime());
  SetCapture(window);
  InvalidateRect(window, nullptr, FALSE);
  step(window, u, button);
  if (IsWindow(window) && u.pressed != Button::None) SetTimer(window, kRepeatTimer, kFirstRepeatDelay, nullptr);
}

void repeat(HWND window, UpDown &u) {
  if (u.pressed == Button::None) return;
  if (u.over) step(window, u, u.pressed);
  if (IsWindow(window)) SetTimer(window, kRepeatTimer, kRepeatInterval, nullptr);
}

void moved(HWND window, UpDown &u, POINT p) {
  if (u.pressed == Button::None) return;
  bool over = buttonAt(window, p) == u.pressed;
  if (over == u.over) return;
  u.over = over;
  InvalidateRect(window, nullptr, FALSE);
}

void release(HWND window, UpDown &u) {
  if (u.pressed == Button::None) return;
  u.pressed = Button::None;
  KillTimer(window, kRepeatTimer);
  if (GetCapture() == window) ReleaseCapture();
  InvalidateRect(window, nullptr, FALSE);
  notifyScroll(window, SB_ENDSCROLL, u.pos);
}

LRESULT CALLBACK buddyKeys(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref) {
  HWND window = HWND(ref);
  UpDown *u = IsWindow(window) ? stateOf<UpDown>(window) : nullptr;
  if (u && message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
    u->pressTime = DWORD(GetMessageTime());
    step(window, *u, wParam == VK_UP ? Button::Up : Button::Down);
    return 0;
  }
  if (u && message == WM_KEYUP && (wParam == VK_UP || wParam == VK_DOWN)) {
    notifyScroll(window, SB_ENDSCROLL, u->pos);
    return 0;
  }
  if (u && message == WM_GETDLGCODE) return DefSubclassProc(buddy, message, wParam, lParam) | DLGC_WANTARROWS;
  return DefSubclassProc(buddy, message, wParam, lParam);
}

// With UDS_ALIGNLEFT or UDS_ALIGNRIGHT the control takes the buddy's height and a strip of
// its width at that side.
void alignToBuddy(HWND window, const UpDown &u) {
  DWORD style = styleOf(window);
  if (!u.buddy || !(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) return;
  RECT own, buddy;
  GetWindowRect(window, &own);
  GetWindowRect(u.buddy, &buddy);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&buddy), 2);
  int width = own.right > own.left ? int(own.right - own.left) : GetSystemMetrics(SM_CXVSCROLL);
  width = std::min<int>(width, buddy.right - buddy.left);
  int height = buddy.bottom - buddy.top;
  int buddyWidth = buddy.right - buddy.left - width;
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(u.buddy, nullptr, 0, 0, buddyWidth, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window, nullptr, buddy.left + buddyWidth, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(u.buddy, nullptr, buddy.left + width, buddy.top, buddyWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window, nullptr, buddy.left, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HWND setBuddy(HWND window, UpDown &u, HWND buddy) {
  HWND old = u.buddy;
  if (old && IsWindow(old)) RemoveWindowSubclass(old, buddyKeys, kBuddySubclass);
  u.buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
  if (u.buddy && (styleOf(window) & UDS_ARROWKEYS)) SetWindowSubclass(u.buddy, buddyKeys, kBuddySubclass, DWORD_PTR(window));
  alignToBuddy(window, u);
  updateBuddy(window, u);
  return old;
}

// UDS_AUTOBUDDY takes the window before the control in the z-order: where each new child is
// linked below its older siblings, that is the one created just before it. Here new children
// are linked on top (dialogs reorder theirs afterwards), but handles grow with creation, so
// the sibling with the nearest smaller handle is that window whichever way they are linked.
HWND createdBefore(HWND window) {
  HWND best = nullptr;
  for (HWND s = GetWindow(GetParent(window), GW_CHILD); s; s = GetWindow(s, GW_HWNDNEXT))
    if (UINT_PTR(s) < UINT_PTR(window) && UINT_PTR(s) > UINT_PTR(best)) best = s;
  return best;
}

void paint(HWND window, const UpDown &u) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT rc;
  GetClientRect(window, &rc);
  bool across = horizontal(window);
  RECT up = rc, down = rc;
  if (across) {
    down.right = up.left = rc.right / 2;
  } else {
    up.bottom = down.top = rc.bottom / 2;
  }
  UINT inactive = IsWindowEnabled(window) ? 0 : DFCS_INACTIVE;
  auto pushed = [&](Button b) { return u.pressed == b && u.over ? UINT(DFCS_PUSHED) : 0u; };
  DrawFrameControl(dc, &up, DFC_SCROLL, (across ? DFCS_SCROLLRIGHT : DFCS_SCROLLUP) | inactive | pushed(Button::Up));
  DrawFrameControl(dc, &down, DFC_SCROLL,
                   (across ? DFCS_SCROLLLEFT : DFCS_SCROLLDOWN) | inactive | pushed(Button::Down));
  EndPaint(window, &ps);
}

POINT pointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

LRESULT onMessage(HWND window, UpDown &u, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (styleOf(window) & UDS_AUTOBUDDY) setBuddy(window, u, createdBefore(window));
      return 0;
    case WM_DESTROY:
      setBuddy(window, u, nullptr);
      return 0;
    case UDM_SETRANGE:
      u.high = SHORT(LOWORD(lParam));
      u.low = SHORT(HIWORD(lParam));
      setPos(window, u, u.pos);
      return 0;
    case UDM_GETRANGE: return MAKELONG(WORD(u.high), WORD(u.low));
    case UDM_SETRANGE32:
      u.low = int(wParam);
      u.high = int(lParam);
      setPos(window, u, u.pos);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int *>(wParam) = u.low;
      if (lParam) *reinterpret_cast<int *>(lParam) = u.high;
      return 0;
    case UDM_SETPOS: return setPos(window, u, SHORT(LOWORD(lParam)));
    case UDM_SETPOS32: return setPos(window, u, int(lParam));
    case UDM_GETPOS: {
      bool valid = readBuddy(window, u);
      return MAKELONG(WORD(u.pos), valid ? 0 : 1);
    }
    case UDM_GETPOS32: {
      bool valid = readBuddy(window, u);
      if (lParam) *reinterpret_cast<BOOL *>(lParam) = !valid;
      return u.pos;
    }
    case UDM_SETBUDDY: return LRESULT(setBuddy(window, u, HWND(wParam)));
    case UDM_GETBUDDY: return LRESULT(u.buddy);
    case UDM_SETACCEL: {
      auto *accels = reinterpret_cast<const UDACCEL *>(lParam);
      if (!accels || wParam == 0) return FALSE;
      u.accels.assign(accels, accels + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto *out = reinterpret_cast<UDACCEL *>(lParam);
      size_t n = std::min<size_t>(wParam, u.accels.size());
      if (out) std::copy_n(u.accels.begin(), n, out);
      return LRESULT(n);
    }
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      int old = u.base;
      u.base = int(wParam);
      updateBuddy(window, u);
      return old;
    }
    case UDM_GETBASE: return u.base;
    // The second of two quick clicks is another press.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: press(window, u, pointOf(lParam)); return 0;
    case WM_MOUSEMOVE: moved(window, u, pointOf(lParam)); return 0;
    case WM_LBUTTONUP: release(window, u); return 0;
    case WM_CAPTURECHANGED:
      if (HWND(lParam) != window) release(window, u);
      return 0;
    case WM_TIMER:
      if (wParam != kRepeatTimer) break;
      repeat(window, u);
      return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_PAINT: paint(window, u); return 0;
    case WM_ERASEBKGND: return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK upDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UpDown *u = trackState<UpDown>(window, message);
  if (!u || message == WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
  return onMessage(window, *u, message, wParam, lParam);
}

void dumpUpDown(HWND window, std::vector<std::string> &lines) {
  if (UpDown *u = stateOf<UpDown>(window))
    lines.push_back("pos=" + std::to_string(u->pos) + " range=" + std::to_string(u->low) + "," + std::to_string(u->high));
}

}  // namespace

void registerUpDownClass() { registerControlClass(UPDOWN_CLASSA, upDownProc, nullptr, dumpUpDown); }

}  // namespace comctl32

extern "C" {

HWND WINAPI CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                                HWND buddy, int upper, int lower, int pos) {
  comctl32::registerAllClasses();
  HWND window = CreateWindowExA(0, UPDOWN_CLASSA, "", style, x, y, cx, cy, parent, HMENU(INT_PTR(id)), instance, nullptr);
  if (!window) return nullptr;
  SendMessageA(window, UDM_SETRANGE, 0, MAKELONG(WORD(upper), WORD(lower)));
  SendMessageA(window, UDM_SETPOS, 0, MAKELONG(WORD(pos), 0));
  if (buddy) SendMessageA(window, UDM_SETBUDDY, WPARAM(buddy), 0);
  return window;
}

}  // extern "C"
