// Keyboard navigation in dialogs: IsDialogMessageA with Tab, arrows, Enter, Escape and
// mnemonics, and the tab and group orders it walks.
#include <cctype>
#include <vector>

#include "user32/control_util.h"
#include "user32/dialog.h"

namespace user32 {
namespace {

std::vector<HWND> controlsOf(HWND dialog) {
  std::vector<HWND> list;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) list.push_back(c);
  return list;
}

LONG styleOf(HWND w) { return GetWindowLongA(w, GWL_STYLE); }

// By the control's own style, so the order is known before the dialog is shown.
bool usable(HWND w) { return (styleOf(w) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

int indexOf(const std::vector<HWND> &list, HWND w) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == w) return int(i);
  return -1;
}

// The direct child of `dialog` that contains `w` (a control's own child, such as a combo
// box's edit, counts as the control).
HWND controlContaining(HWND dialog, HWND w) {
  while (w && GetParent(w) != dialog) w = GetParent(w);
  return w;
}

HWND focusedControl(HWND dialog) { return controlContaining(dialog, GetFocus()); }

UINT dialogCode(HWND control, const MSG *msg) {
  return UINT(SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, LPARAM(msg)));
}

bool isPushButton(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

void pressButton(HWND dialog, HWND button) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), LPARAM(button));
}

void enterKey(HWND dialog, HWND focus) {
  if (focus && isPushButton(dialogCode(focus, nullptr)) && usable(focus)) {
    pressButton(dialog, focus);
    return;
  }
  LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : WORD(IDOK);
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button));
}

void arrowKey(HWND dialog, HWND focus, WPARAM key) {
  bool previous = key == VK_LEFT || key == VK_UP;
  HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  if (!next || next == focus) return;
  setDialogFocus(dialog, next);
  UINT code = dialogCode(next, nullptr);
  if ((code & DLGC_RADIOBUTTON) && (styleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
}

bool isPlainStatic(HWND w) {
  char cls[16];
  return GetClassNameA(w, cls, sizeof cls) && lstrcmpiA(cls, "Static") == 0;
}

// The control whose label has `ch` as its mnemonic, searching after the focus and wrapping.
HWND mnemonicControl(HWND dialog, HWND focus, char ch) {
  std::vector<HWND> list = controlsOf(dialog);
  int n = int(list.size()), start = indexOf(list, focus);
  for (int k = 1; k <= n; ++k) {
    HWND c = list[size_t((start + k + n) % n)];
    if (!usable(c)) continue;
    if (isPlainStatic(c) && (styleOf(c) & SS_NOPREFIX)) continue;
    if (labelMnemonic(windowText(c)) == ch) return c;
  }
  return nullptr;
}

bool mnemonic(HWND dialog, HWND focus, WPARAM wp) {
  char ch = char(std::tolower(int(wp & 0xFF)));
  HWND target = mnemonicControl(dialog, focus, ch);
  if (!target) return false;
  UINT code = dialogCode(target, nullptr);
  if (code & DLGC_STATIC) {
    // A label hands the focus to the control it names: the next tab stop after it.
    HWND next = GetNextDlgTabItem(dialog, target, FALSE);
    if (next) setDialogFocus(dialog, next);
  } else if (isPushButton(code)) {
    SendMessageA(target, BM_CLICK, 0, 0);
  } else if (code & DLGC_BUTTON) {
    setDialogFocus(dialog, target);
    SendMessageA(target, BM_CLICK, 0, 0);
  } else {
    setDialogFocus(dialog, target);
  }
  return true;
}

bool keyDown(HWND dialog, const MSG *msg) {
  HWND focus = focusedControl(dialog);
  UINT code = focus ? dialogCode(GetFocus(), msg) : 0;
  if (code & DLGC_WANTALLKEYS) return false;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
      if (next) setDialogFocus(dialog, next);
      return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      arrowKey(dialog, focus, msg->wParam);
      return true;
    case VK_RETURN:
      enterKey(dialog, focus);
      return true;
    case VK_ESCAPE:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDCANCEL)));
      return true;
  }
  return false;
}

}  // namespace

}  // namespace user32

using namespace user32;

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = controlsOf(dialog);
  int n = int(list.size());
  if (n == 0) return nullptr;
  int start = indexOf(list, controlContaining(dialog, control));
  if (start < 0) start = previous ? 0 : n - 1;  // so the first step lands on the first (last) control
  for (int k = 1; k <= n; ++k) {
    int i = previous ? (start - k + 2 * n) % n : (start + k) % n;
    HWND c = list[size_t(i)];
    if ((styleOf(c) & WS_TABSTOP) && usable(c)) return c;
  }
  return nullptr;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = controlsOf(dialog);
  int n = int(list.size());
  int at = indexOf(list, controlContaining(dialog, control));
  if (n == 0) return nullptr;
  if (at < 0) at = 0;
  // The group runs from the nearest WS_GROUP control at or before `at` to the next one.
  int first = at;
  while (first > 0 && !(styleOf(list[size_t(first)]) & WS_GROUP)) --first;
  int end = at + 1;
  while (end < n && !(styleOf(list[size_t(end)]) & WS_GROUP)) ++end;
  int size = end - first;
  for (int k = 1; k <= size; ++k) {
    int offset = previous ? (at - first - k + 2 * size) % size : (at - first + k) % size;
    HWND c = list[size_t(first + offset)];
    if (usable(c)) return c;
  }
  return list[size_t(at)];
}

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  bool handled = false;
  switch (msg->message) {
    case WM_KEYDOWN:
      handled = keyDown(dialog, msg);
      break;
    case WM_CHAR: {
      HWND focus = GetFocus();
      UINT code = focus ? dialogCode(focus, msg) : 0;
      if (msg->wParam == '\t' && !(code & DLGC_WANTTAB)) handled = true;  // Tab moved the focus already
      else if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && msg->wParam > ' ')
        handled = mnemonic(dialog, focusedControl(dialog), msg->wParam);
      break;
    }
    case WM_SYSCHAR:
      handled = mnemonic(dialog, focusedControl(dialog), msg->wParam);
      break;
  }
  if (!handled) {
    TranslateMessage(msg);
    DispatchMessageA(msg);
  }
  return TRUE;
}

}  // extern "C"
