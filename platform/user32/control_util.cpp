/*
 * Gives the built-in controls their shared plumbing: class registration with room for a state
 * pointer, WM_COMMAND notices, colour lookup, font measuring and text helpers. Colours come from
 * the parent's answer first and from the system colours only as a fallback. No function here keeps
 * state of its own between calls.
 */
#include "user32/control_util.h"

#include <cctype>

#include "user32/window_impl.h"

namespace user32 {

void registerControlClass(const char *name, WNDPROC proc, UINT style, LPCSTR cursor,
                          void (*dump)(HWND, std::vector<std::string> &)) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = kControlExtraBytes;
  wc.hCursor = LoadCursorA(nullptr, cursor);
  wc.lpszClassName = name;
  registerSystemClass(wc, dump);
}

void notifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), LPARAM(control));
}

HBRUSH controlColor(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  if (parent) {
    // DefWindowProcA also answers these messages with a brush, so the fallback below serves a
    // control without a parent, or a parent procedure that itself returns zero.
    if (auto brush = HBRUSH(SendMessageA(parent, message, WPARAM(dc), LPARAM(control)))) return brush;
  }
  bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

HFONT defaultGuiFont() { return HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

TEXTMETRICA fontMetrics(HFONT font) {
  TEXTMETRICA tm{};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : defaultGuiFont());
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm;
}

// Skips each "&&" pair as a literal ampersand, so "A&&B &Copy" gives 'c'. A trailing '&' has no
// character after it and gives 0.
char labelMnemonic(const std::string &text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

std::string windowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  // The extra byte holds the terminator GetWindowTextA writes; the resize then trims to the
  // characters copied, or to empty on failure.
  std::string text(size_t(length) + 1, '\0');
  int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(size_t(got > 0 ? got : 0));
  return text;
}

std::string controlText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

std::string dumpQuoted(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace user32
