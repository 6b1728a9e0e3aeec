// Helpers the built-in controls share: their state object, notifications to the parent,
// colours from WM_CTLCOLOR*, fonts and mnemonics.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace user32 {

// A control keeps its state object in the first pointer of its window extra bytes.
constexpr int kControlExtraBytes = sizeof(LONG_PTR);

template <typename State>
State *controlState(HWND control) {
  return reinterpret_cast<State *>(GetWindowLongPtrA(control, 0));
}
inline void setControlState(HWND control, void *state) {
  SetWindowLongPtrA(control, 0, reinterpret_cast<LONG_PTR>(state));
}

// A dialog's state object, kept in DWLP_USER from WM_INITDIALOG, whose lParam hands it
// over; null for the messages a dialog gets before that one.
template <typename State>
State *dialogState(HWND dialog, UINT message, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  return reinterpret_cast<State *>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Makes the control's State at WM_NCCREATE and frees it at WM_NCDESTROY. True when `msg`
// was one of the two; `result` is then the procedure's answer.
template <typename State>
bool manageControlState(HWND control, UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) {
  if (msg == WM_NCCREATE) {
    setControlState(control, new State);
  } else if (msg == WM_NCDESTROY) {
    delete controlState<State>(control);
    setControlState(control, nullptr);
  } else {
    return false;
  }
  result = DefWindowProcA(control, msg, wp, lp);
  return true;
}

// The messages a control that paints itself in its own font answers alike: painting (also
// into a given DC), no erasing, repainting after a new text, state or font. `paint(dc)`
// draws the whole control. True when `msg` was one of them; `result` is then the answer.
template <typename Paint>
bool paintedControlMessage(HWND control, HFONT &font, UINT msg, WPARAM wp, LPARAM lp, Paint paint,
                           LRESULT &result) {
  result = 0;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(control, &ps);
      paint(dc);
      EndPaint(control, &ps);
      return true;
    }
    case WM_PRINTCLIENT:
      paint(HDC(wp));
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_SETTEXT:
      result = DefWindowProcA(control, msg, wp, lp);
      InvalidateRect(control, nullptr, TRUE);
      return true;
    case WM_ENABLE:
      InvalidateRect(control, nullptr, TRUE);
      return true;
    case WM_SETFONT:
      font = HFONT(wp);
      if (LOWORD(lp)) InvalidateRect(control, nullptr, TRUE);
      return true;
    case WM_GETFONT:
      result = LRESULT(font);
      return true;
  }
  return false;
}

// Registers a global built-in class whose windows get a state pointer of extra bytes.
void registerControlClass(const char *name, WNDPROC proc, UINT style, LPCSTR cursor,
                          void (*dump)(HWND, std::vector<std::string> &));

// WM_COMMAND with the control's id and `code` to its parent.
void notifyParent(HWND control, WORD code);

// Sends `message` (a WM_CTLCOLOR*) to the parent and returns its brush; when the parent gives
// none, sets the standard colours on `dc` and returns the standard brush.
HBRUSH controlColor(HWND control, HDC dc, UINT message);

// The 8-point UI font used until WM_SETFONT gives another.
HFONT defaultGuiFont();
// The font's height and average character width on the control's screen.
TEXTMETRICA fontMetrics(HFONT font);

// The lower-case character after the single '&' of a label, or 0.
char labelMnemonic(const std::string &text);

std::string windowText(HWND window);
// The text of the control `id` of `dialog`.
std::string controlText(HWND dialog, int id);
// `text` quoted as the window-tree dump writes strings.
std::string dumpQuoted(const std::string &text);

}  // namespace user32
