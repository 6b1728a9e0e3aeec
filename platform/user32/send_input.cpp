// SendInput: synthesized mouse and key input joins the screen's own input. Like hardware
// input it is turned into messages one event at a time, when the queue is otherwise empty,
// so each event goes to the window that is under the mouse or has the focus by then.
#include <deque>

#include "screen/screen.h"
#include "user32/input.h"

namespace user32 {
namespace {

std::deque<screen::Event> &injected() {
  static std::deque<screen::Event> events;
  return events;
}

void addMouse(const MOUSEINPUT &mi) {
  POINT at = cursorPosition();
  screen::Event e;
  if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute coordinates run from 0 to 65535 across the screen.
    at.x = LONG(int64_t(mi.dx) * GetSystemMetrics(SM_CXSCREEN) / 65536);
    at.y = LONG(int64_t(mi.dy) * GetSystemMetrics(SM_CYSCREEN) / 65536);
  } else if (mi.dwFlags & MOUSEEVENTF_MOVE) {
    at.x += mi.dx;
    at.y += mi.dy;
  }
  e.x = at.x;
  e.y = at.y;
  if (mi.dwFlags & (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE)) {
    e.kind = screen::EventKind::MouseMove;
    injected().push_back(e);
  }
  struct Button {
    DWORD flag;
    screen::EventKind kind;
    int button;
  };
  static const Button buttons[] = {{MOUSEEVENTF_LEFTDOWN, screen::EventKind::ButtonDown, screen::LeftButton},
                                   {MOUSEEVENTF_LEFTUP, screen::EventKind::ButtonUp, screen::LeftButton},
                                   {MOUSEEVENTF_RIGHTDOWN, screen::EventKind::ButtonDown, screen::RightButton},
                                   {MOUSEEVENTF_RIGHTUP, screen::EventKind::ButtonUp, screen::RightButton},
                                   {MOUSEEVENTF_MIDDLEDOWN, screen::EventKind::ButtonDown, screen::MiddleButton},
                                   {MOUSEEVENTF_MIDDLEUP, screen::EventKind::ButtonUp, screen::MiddleButton}};
  for (const Button &b : buttons) {
    if (!(mi.dwFlags & b.flag)) continue;
    e.kind = b.kind;
    e.button = b.button;
    injected().push_back(e);
  }
  if (mi.dwFlags & MOUSEEVENTF_WHEEL) {
    e.kind = screen::EventKind::Wheel;
    e.wheelDelta = int(LONG(mi.mouseData));
    injected().push_back(e);
  }
}

void addKey(const KEYBDINPUT &ki) {
  screen::Event e;
  if (ki.dwFlags & KEYEVENTF_UNICODE) {
    if (ki.dwFlags & KEYEVENTF_KEYUP) return;
    // The character, as UTF-8 bytes of the ANSI code page.
    char32_t c = ki.wScan;
    std::string text;
    if (c < 0x80) {
      text = char(c);
    } else if (c < 0x800) {
      text = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    } else {
      text = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    }
    e.kind = screen::EventKind::Text;
    e.text = text;
    injected().push_back(e);
    return;
  }
  e.kind = (ki.dwFlags & KEYEVENTF_KEYUP) ? screen::EventKind::KeyUp : screen::EventKind::KeyDown;
  e.vk = (ki.dwFlags & KEYEVENTF_SCANCODE) ? MapVirtualKeyA(ki.wScan, 1) : ki.wVk;
  e.extendedKey = ki.dwFlags & KEYEVENTF_EXTENDEDKEY;
  if (e.vk) injected().push_back(e);
}

}  // namespace

bool handleInjectedInput() {
  if (injected().empty()) return false;
  screen::Event e = injected().front();
  injected().pop_front();
  handleScreenEvent(e);
  return true;
}

void sendInputs(UINT count, const INPUT *inputs) {
  for (UINT i = 0; i < count; ++i) {
    if (inputs[i].type == INPUT_MOUSE) addMouse(inputs[i].mi);
    else if (inputs[i].type == INPUT_KEYBOARD) addKey(inputs[i].ki);
  }
}

}  // namespace user32

extern "C" UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size) {
  if (!inputs || size != int(sizeof(INPUT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  user32::sendInputs(count, inputs);
  return count;
}
