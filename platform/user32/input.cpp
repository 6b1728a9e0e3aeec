// Screen input to messages. Mouse: the capture window or the window under the cursor
// (WM_NCHITTEST decides client or non-client), WM_MOUSEACTIVATE and activation on a press,
// WM_SETCURSOR, double clicks within the double-click time and rectangle. Keys: to the
// focus window, or as WM_SYSKEY* to the active window when nothing has the focus.
#include "user32/input.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "user32/dispatch.h"
#include "user32/dump.h"
#include "user32/focus.h"
#include "user32/geometry.h"
#include "user32/hooks.h"
#include "user32/message_queue.h"
#include "user32/painting.h"
#include "user32/window_tree.h"

namespace user32 {
namespace {

// Turns screen events into window messages. handleScreenEvent picks a handler by event kind; the
// mouse and key handlers record the cursor or key state in the one shared InputState before they
// look for a target, so the state functions at the end answer correctly even when no window takes
// the input. Mouse input passes a hit test, and a press also passes activation and the cursor
// message before it is posted. Sent messages run window code that may destroy the target, so
// handlers keep its handle and look the window up again afterwards.
struct InputState {
  POINT cursor{0, 0};
  // Bit 0x80 is set while the key is down and bit 0x01 flips on each press, the layout
  // GetKeyboardState hands out.
  BYTE keys[256] = {};
  // The last press, for double clicks.
  DWORD lastDownTime = 0;
  POINT lastDownPos{0, 0};
  // Minus one matches no button, so the very first press cannot complete a double click.
  int lastDownButton = -1;
  // Kept as a handle and only compared, so a window destroyed since the last press is not touched.
  HWND lastDownWindow = nullptr;
  // Makes a third quick press count as a single one again: down, double, down, double.
  bool lastWasDouble = false;
  // Set when another key is handled while Alt is held; it decides which message the release of Alt
  // becomes.
  bool altUsedWithKey = false;
};

// The one state object, built on the first call and kept until the program ends.
InputState &state() {
  static InputState s;
  return s;
}

// In milliseconds; SetDoubleClickTime turns 0 back into 500.
UINT doubleClickTime = 500;

// The mask keeps the index within the 256 entries.
bool down(int vk) { return state().keys[vk & 0xFF] & 0x80; }

// Callers run setKey first, so a button-down message includes its own button's flag and a
// button-up message does not.
WPARAM mouseKeys() {
  WPARAM k = 0;
  if (down(VK_LBUTTON)) k |= MK_LBUTTON;
  if (down(VK_RBUTTON)) k |= MK_RBUTTON;
  if (down(VK_MBUTTON)) k |= MK_MBUTTON;
  if (down(VK_SHIFT)) k |= MK_SHIFT;
  if (down(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

// The toggle bit must change only when the key goes from up to down, or auto-repeat would flip it.
// From 0x00, a press gives 0x81, release 0x01, the next press 0x80 and release 0x00.
void setKey(int vk, bool isDown) {
  BYTE &k = state().keys[vk & 0xFF];
  if (isDown && !(k & 0x80)) k ^= 0x01;  // toggle state flips on each press
  k = BYTE(isDown ? (k | 0x80) : (k & ~0x80));
}

// Any button that is neither right nor middle counts as the left one.
int buttonVk(int button) { return button == screen::RightButton ? VK_RBUTTON : button == screen::MiddleButton ? VK_MBUTTON : VK_LBUTTON; }

// The button number picks the row and the kind the column, so the button must be 0 for left, 1 for
// right or 2 for middle.
UINT buttonMessage(int button, int kind /*0 down 1 up 2 dbl*/, bool client) {
  static const UINT clientMsgs[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                        {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                        {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
  static const UINT ncMsgs[3][3] = {{WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK},
                                    {WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK},
                                    {WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK}};
  return client ? clientMsgs[button][kind] : ncMsgs[button][kind];
}

// The window that gets the mouse at a point and its hit-test code.
Window *mouseTarget(POINT pt, LRESULT &hit) {
  // A capture skips the hit test. The point counts as client area even outside the window, so
  // postMouse can then produce negative coordinates.
  if (Window *c = captureWindow()) {
    hit = HTCLIENT;
    return c;
  }
  Window *w = windowAtPoint(pt);
  while (w) {
    HWND h = w->handle;
    // The hit test runs the window's own code, which may destroy it, so the handle is saved before
    // and looked up after.
    hit = send(w, WM_NCHITTEST, 0, MAKELPARAM(SHORT(pt.x), SHORT(pt.y)));
    if (!(w = findWindow(h))) return nullptr;
    if (hit != HTTRANSPARENT) return w;
    // A transparent window passes the mouse to what lies beneath it among its siblings.
    Window *below = nullptr;
    auto &list = siblingsOf(w);
    // Siblings listed before w lie above it, so only those that come after it are candidates.
    bool after = false;
    for (Window *s : list) {
      if (s == w) {
        after = true;
        continue;
      }
      RECT r = windowRectOnScreen(s);
      if (after && (s->style & WS_VISIBLE) && !(s->style & WS_DISABLED) && PtInRect(&r, pt)) {
        below = s;
        break;
      }
    }
    // With no sibling beneath, the parent is tried. Whichever is chosen gets its own hit test in
    // the next round.
    w = below ? below : w->parent;
  }
  hit = HTNOWHERE;
  return nullptr;
}

// Client messages carry key flags and client coordinates, non-client ones the hit code and screen
// coordinates. With a client origin of (100, 50), the screen point (130, 70) is posted as (30,
// 20).
void postMouse(Window *w, UINT message, LRESULT hit, POINT pt) {
  if (hit == HTCLIENT) {
    POINT c = clientOrigin(w);
    postInputMessage(w->handle, message, mouseKeys(), MAKELPARAM(SHORT(pt.x - c.x), SHORT(pt.y - c.y)));
  } else {
    postInputMessage(w->handle, message, WPARAM(hit), MAKELPARAM(SHORT(pt.x), SHORT(pt.y)));
  }
}

// Does nothing during a capture, so the capturing window's cursor stays. The hit code goes in the
// low word and the mouse message in the high word.
void sendSetCursor(Window *w, LRESULT hit, UINT mouseMessage) {
  if (captureWindow()) return;
  send(w, WM_SETCURSOR, WPARAM(w->handle), MAKELPARAM(WORD(hit), WORD(mouseMessage)));
}

// Activation by a press; false when the click is eaten.
bool activateByClick(Window *w, LRESULT hit, UINT message) {
  // Activation concerns the top-level window, while the question WM_MOUSEACTIVATE goes to the
  // window that was pressed.
  Window *top = rootOf(w);
  if (top->style & WS_DISABLED) {
    // A window disabled by a modal popup: the popup comes forward instead.
    HWND popup = GetWindow(top->handle, GW_ENABLEDPOPUP);
    if (Window *p = findWindow(popup)) activate(p, true);
    MessageBeep(0);
    return false;
  }
  // A press directly on the active top-level window needs no question. A child is still asked,
  // because it may eat the click.
  if (top == activeWindow() && !(w->style & WS_CHILD)) return true;
  HWND h = w->handle;
  LRESULT r = send(w, WM_MOUSEACTIVATE, WPARAM(top->handle), MAKELPARAM(WORD(hit), WORD(message)));
  if (!findWindow(h)) return false;
  // An answer of 0 is treated like MA_ACTIVATE.
  if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) && top != activeWindow()) activate(top, true);
  // Activation can run window code too, so the window is looked up once more. The two "eat"
  // answers drop the click even though activation may have taken place.
  return findWindow(h) && r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT;
}

void mouseMove(POINT pt) {
  InputState &s = state();
  s.cursor = pt;
  LRESULT hit;
  Window *w = mouseTarget(pt, hit);
  // Tracking needs the window really under the cursor, which can differ from the target during a
  // capture. It is told before the early return, so that leaving all windows is reported as null.
  Window *under = windowAtPoint(pt);
  mouseTrackingMoved(under ? under->handle : nullptr, pt);
  if (!w) return;
  HWND h = w->handle;
  sendSetCursor(w, hit, WM_MOUSEMOVE);
  if (!findWindow(h)) return;
  postMouse(w, hit == HTCLIENT ? WM_MOUSEMOVE : WM_NCMOUSEMOVE, hit, pt);
}

void mouseButton(const screen::Event &e, bool isDown) {
  InputState &s = state();
  POINT pt{e.x, e.y};
  s.cursor = pt;
  setKey(buttonVk(e.button), isDown);
  LRESULT hit;
  Window *w = mouseTarget(pt, hit);
  if (!w) return;
  HWND h = w->handle;
  bool client = hit == HTCLIENT;
  // Activation and WM_SETCURSOR are given this plain press message even when a double click is
  // posted at the end.
  UINT first = buttonMessage(e.button, isDown ? 0 : 1, client);
  if (!isDown) {
    postMouse(w, first, hit, pt);
    return;
  }
  // Half the rectangle applies to each side of the first press: a width of 4 allows 2 pixels left
  // or right.
  int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  DWORD t = now();
  // The unsigned time difference stays right when the tick count wraps round to 0.
  bool isDouble = !e.newClickSequence && !s.lastWasDouble && s.lastDownButton == e.button &&
                  s.lastDownWindow == h && t - s.lastDownTime <= doubleClickTime &&
                  std::abs(pt.x - s.lastDownPos.x) <= dx && std::abs(pt.y - s.lastDownPos.y) <= dy;
  // Recorded before activation, so a press that is eaten there can still be the first half of a
  // double click.
  s.lastDownTime = t;
  s.lastDownPos = pt;
  s.lastDownButton = e.button;
  s.lastDownWindow = h;
  s.lastWasDouble = isDouble;
  if (!activateByClick(w, hit, first)) return;
  if (!(w = findWindow(h))) return;
  sendSetCursor(w, hit, first);
  if (!(w = findWindow(h))) return;
  // Client double clicks need CS_DBLCLKS; non-client ones always come.
  bool dbl = isDouble && (!client || (w->cls->info.style & CS_DBLCLKS));
  postMouse(w, buttonMessage(e.button, dbl ? 2 : 0, client), hit, pt);
}

// The wheel follows the focus, not the cursor. Key flags go in the low word and the signed delta
// in the high word; the position stays in screen coordinates.
void wheel(const screen::Event &e) {
  Window *w = focusWindow();
  if (!w) w = activeWindow();
  if (!w) return;
  postInputMessage(w->handle, WM_MOUSEWHEEL, MAKEWPARAM(WORD(mouseKeys()), WORD(SHORT(e.wheelDelta))),
              MAKELPARAM(SHORT(e.x), SHORT(e.y)));
}

void key(const screen::Event &e, bool isDown) {
  InputState &s = state();
  // Has to be read before setKey changes it: it becomes bit 30, which tells an auto-repeat from a
  // first press.
  bool wasDown = down(int(e.vk));
  setKey(int(e.vk), isDown);
  // The left-hand code is kept in step with the general one, so that asking for VK_LSHIFT works as
  // well.
  if (e.vk == VK_SHIFT || e.vk == VK_CONTROL || e.vk == VK_MENU) {
    int side = e.vk == VK_SHIFT ? VK_LSHIFT : e.vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
    setKey(side, isDown);
  }
  // Each press of Alt starts afresh; the next line then notes any other key handled while it is
  // held.
  if (e.vk == VK_MENU && isDown) s.altUsedWithKey = false;
  if (e.vk != VK_MENU && down(VK_MENU)) s.altUsedWithKey = true;
  bool alt = down(VK_MENU);
  // Alt+F is a system key, but Ctrl+Alt+F is an ordinary one. Alt itself and F10 count as system
  // keys whatever else is held.
  bool sys = (alt && !down(VK_CONTROL)) || e.vk == VK_F10 || (e.vk == VK_MENU);
  Window *target = focusWindow();
  if (!target) {
    target = activeWindow();
    sys = true;  // with no focus, keys go to the active window as system keys
  }
  if (!target) return;
  UINT message = sys ? (isDown ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (isDown ? WM_KEYDOWN : WM_KEYUP);
  // Releasing Alt after using it with another key is not a menu request.
  if (!isDown && e.vk == VK_MENU && s.altUsedWithKey) message = WM_KEYUP;
  // The low word is a repeat count of 1 and bits 16 to 23 hold the scan code. Pressing A (scan
  // code 30) gives 0x001E0001; its release adds bits 30 and 31, giving 0xC01E0001.
  LPARAM lParam = 1 | (LPARAM(MapVirtualKeyA(e.vk, 0) & 0xFF) << 16);
  if (e.extendedKey) lParam |= LPARAM(1) << 24;
  if (alt && message != WM_KEYUP && message != WM_KEYDOWN) lParam |= LPARAM(1) << 29;
  if (wasDown) lParam |= LPARAM(1) << 30;
  if (!isDown) lParam |= LPARAM(1) << 31;
  // A hook that returns nonzero stops the message, but the key state has already changed.
  if (hasHook(WH_KEYBOARD) && callHooks(WH_KEYBOARD, HC_ACTION, e.vk, lParam)) return;
  postInputMessage(target->handle, message, e.vk, lParam);
}

// Posts one WM_CHAR per byte without touching the key state. Reading the bytes as unsigned keeps
// those above 127 from being sign-extended in wParam.
void text(const std::string &chars) {
  Window *target = focusWindow();
  if (!target) target = activeWindow();
  if (!target) return;
  for (unsigned char c : chars) postInputMessage(target->handle, WM_CHAR, c, 1);
}

void closeScreen() {
  // The handles are copied first because WM_CLOSE may destroy windows and so change the list being
  // walked.
  std::vector<HWND> tops;
  for (Window *w : topLevelWindows()) tops.push_back(w->handle);
  for (HWND h : tops) {
    if (Window *w = findWindow(h)) send(w, WM_CLOSE, 0, 0);
  }
  // Reached even when a window ignores WM_CLOSE and stays open.
  markScreenClosed();
}

// A terminating signal is the session ending for this program: each top-level window is
// asked with WM_QUERYENDSESSION; when all agree they get WM_ENDSESSION TRUE and are closed
// as when the screen closes (so that what a program keeps on closing is kept too), else
// the ones asked get WM_ENDSESSION FALSE and the program goes on.
void endSession() {
  std::vector<HWND> tops, asked;
  for (Window *w : topLevelWindows())
    if (!w->destroying) tops.push_back(w->handle);
  bool agreed = true;
  // Stops at the first refusal. The refusing window is already in asked, so it gets WM_ENDSESSION
  // too, while windows after it hear nothing.
  for (HWND h : tops) {
    Window *w = findWindow(h);
    if (!w) continue;
    asked.push_back(h);
    if (!send(w, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP)) {
      agreed = false;
      break;
    }
  }
  for (HWND h : asked) {
    if (Window *w = findWindow(h)) send(w, WM_ENDSESSION, agreed, ENDSESSION_CLOSEAPP);
  }
  if (agreed) closeScreen();
}

void resizeScreen(int width, int height) {
  screen::Screen &s = screen::Screen::get();
  if (width == s.width() && height == s.height()) return;
  forgetScreenDCs();
  s.resize(width, height);
  for (Window *w : topLevelWindows()) {
    // Maximized windows are refitted to the new size; the others keep their place.
    if (w->style & WS_MAXIMIZE) {
      RECT r = maximizedRect(w);
      setWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  exposeScreenArea(gdi::Region(RECT{0, 0, width, height}));
  std::vector<HWND> tops;
  for (Window *w : topLevelWindows()) tops.push_back(w->handle);
  for (HWND h : tops) {
    // wParam is the colour depth in bits per pixel, lParam the new size.
    if (Window *w = findWindow(h)) send(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(width, height));
  }
}

}  // namespace

POINT cursorPosition() { return state().cursor; }

void refreshCursor() {
  LRESULT hit;
  if (Window *w = mouseTarget(state().cursor, hit)) sendSetCursor(w, hit, WM_MOUSEMOVE);
}

// Ctrl with a letter gives its control code, so Ctrl+C is 3; with any other key it gives 0.
char characterOfKey(UINT vk, bool shift, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return char(vk - 'A' + 1);
    bool caps = state().keys[VK_CAPITAL] & 1;
    // Shift and Caps Lock cancel each other out. Adding 32 turns the capital into the small
    // letter.
    return char((shift != caps) ? vk : vk + 32);
  }
  if (ctrl) return 0;
  // The string is indexed by digit, so Shift+2 gives '@'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : char(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return char('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    case VK_ESCAPE: return 0x1B;
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return '.';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
  }
  return 0;
}

void handleScreenEvent(const screen::Event &e) {
  switch (e.kind) {
    case screen::EventKind::MouseMove: mouseMove(POINT{e.x, e.y}); break;
    case screen::EventKind::ButtonDown: mouseButton(e, true); break;
    case screen::EventKind::ButtonUp: mouseButton(e, false); break;
    case screen::EventKind::Wheel: wheel(e); break;
    case screen::EventKind::KeyDown: key(e, true); break;
    case screen::EventKind::KeyUp: key(e, false); break;
    case screen::EventKind::Text: text(e.text); break;
    case screen::EventKind::Resize: resizeScreen(e.width, e.height); break;
    case screen::EventKind::Sleep: startSleep(e.milliseconds); break;
    case screen::EventKind::Shot:
      if (!screen::Screen::get().writePng(e.text.c_str()))
        std::fprintf(stderr, "screen: cannot write the screenshot %s\n", e.text.c_str());
      break;
    case screen::EventKind::Dump: {
      std::ofstream out(e.text);
      out << dumpWindowTree();
      if (!out) std::fprintf(stderr, "screen: cannot write the dump %s\n", e.text.c_str());
      break;
    }
    case screen::EventKind::Close: closeScreen(); break;
    case screen::EventKind::FocusLost: programDeactivated(); break;
    case screen::EventKind::FocusGained: programReactivated(); break;
    case screen::EventKind::EndSession: endSession(); break;
  }
}

}  // namespace user32

using namespace user32;

extern "C" {

// 0x8000 is the sign bit of a SHORT, so the result is negative while the key is down; the low bit
// is the toggle state.
SHORT WINAPI GetKeyState(int vk) {
  BYTE k = state().keys[vk & 0xFF];
  return SHORT(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vk) { return SHORT((state().keys[vk & 0xFF] & 0x80) ? 0x8000 : 0); }

BOOL WINAPI GetKeyboardState(PBYTE keys) {
  if (!keys) return FALSE;
  memcpy(keys, state().keys, 256);
  return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  *p = state().cursor;
  return TRUE;
}

// The move is also routed here, so the stored position and the window's messages do not wait for a
// screen event.
BOOL WINAPI SetCursorPos(int x, int y) {
  screen::Screen::get().backend().warpPointer(POINT{x, y});
  mouseMove(POINT{x, y});
  return TRUE;
}

UINT WINAPI GetDoubleClickTime(void) { return doubleClickTime; }

BOOL WINAPI SetDoubleClickTime(UINT ms) {
  doubleClickTime = ms ? ms : 500;
  return TRUE;
}

// Posts the character to the window the key message was for, using the Shift and Ctrl state of
// this moment. Ctrl together with Alt does not count as Ctrl, so Ctrl+Alt+C types a letter rather
// than code 3.
BOOL WINAPI TranslateMessage(const MSG *msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  char c = characterOfKey(UINT(msg->wParam), down(VK_SHIFT), down(VK_CONTROL) && !down(VK_MENU));
  if (!c) return FALSE;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  postMessage(msg->hwnd, charMessage, WPARAM(BYTE(c)), msg->lParam);
  return TRUE;
}

// Type 0 goes from key to scan code and type 1 back; key() relies on type 0. A key outside the
// table gives 0.
UINT WINAPI MapVirtualKeyA(UINT code, UINT type) {
  // Scan codes of the US keyboard for the keys this screen knows.
  static const struct {
    UINT vk, scan;
  } scans[] = {{VK_ESCAPE, 1},  {'1', 2},       {'2', 3},        {'3', 4},       {'4', 5},      {'5', 6},
               {'6', 7},        {'7', 8},       {'8', 9},        {'9', 10},      {'0', 11},     {VK_BACK, 14},
               {VK_TAB, 15},    {'Q', 16},      {'W', 17},       {'E', 18},      {'R', 19},     {'T', 20},
               {'Y', 21},       {'U', 22},      {'I', 23},       {'O', 24},      {'P', 25},     {VK_RETURN, 28},
               {VK_CONTROL, 29}, {'A', 30},     {'S', 31},       {'D', 32},      {'F', 33},     {'G', 34},
               {'H', 35},       {'J', 36},      {'K', 37},       {'L', 38},      {VK_SHIFT, 42}, {'Z', 44},
               {'X', 45},       {'C', 46},      {'V', 47},       {'B', 48},      {'N', 49},     {'M', 50},
               {VK_MULTIPLY, 55}, {VK_MENU, 56}, {VK_SPACE, 57},  {VK_F1, 59},    {VK_F2, 60},   {VK_F3, 61},
               {VK_F4, 62},     {VK_F5, 63},    {VK_F6, 64},     {VK_F7, 65},    {VK_F8, 66},   {VK_F9, 67},
               {VK_F10, 68},    {VK_HOME, 71},  {VK_UP, 72},     {VK_PRIOR, 73}, {VK_SUBTRACT, 74}, {VK_LEFT, 75},
               {VK_RIGHT, 77},  {VK_ADD, 78},   {VK_END, 79},    {VK_DOWN, 80},  {VK_NEXT, 81}, {VK_INSERT, 82},
               {VK_DELETE, 83}, {VK_F11, 87},   {VK_F12, 88},    {VK_APPS, 93}};
  for (const auto &s : scans) {
    if (type == 0 && s.vk == code) return s.scan;
    if (type == 1 && s.scan == code) return s.vk;
  }
  if (type == 2) return UINT(BYTE(characterOfKey(code, false, false)));
  return 0;
}

// The low byte is the key and 0x100 means Shift: 'a' gives 0x41, 'A' 0x141 and '!' 0x131. Letters
// come first because characterOfKey lets Caps Lock change them. Other characters are found by
// trying each key code in rising order, so the lowest match wins.
SHORT WINAPI VkKeyScanA(CHAR ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return SHORT(c - 32);
  if (c >= 'A' && c <= 'Z') return SHORT(0x100 | c);
  for (UINT vk = 0; vk < 256; ++vk) {
    if (characterOfKey(vk, false, false) == char(c)) return SHORT(vk);
    if (characterOfKey(vk, true, false) == char(c)) return SHORT(0x100 | vk);
  }
  return -1;
}

}  // extern "C"
