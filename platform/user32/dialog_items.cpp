// Convenience calls on dialog controls by id, and dialog-unit conversion.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "user32/control_util.h"
#include "user32/dialog.h"

using namespace user32;

extern "C" {

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A missing control still leaves the caller with a valid empty string.
    if (buffer && size > 0) *buffer = 0;
    return 0;
  }
  return UINT(GetWindowTextA(item, buffer, size));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // Room for the longest result, "-2147483648", which takes 12 bytes with its terminator.
  char text[16];
  if (isSigned) snprintf(text, sizeof text, "%d", int(value));
  else snprintf(text, sizeof text, "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

// Zero is both a valid value and the failure result, so `translated` is what tells them apart; it
// turns TRUE only after every check has passed.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL *translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  std::string text = windowText(item);
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return 0;
  const char *begin = text.c_str() + start;
  char *end = nullptr;
  // strtoll sets errno on overflow but doesn't clear it on success.
  errno = 0;
  long long value = strtoll(begin, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Only blanks may follow the digits: "12 " gives 12, while "12x" and text without digits fail.
  if (end == begin || (end && *end) || errno == ERANGE) return 0;
  // "3000000000" passes as unsigned but not as signed; "-1" passes only as signed and comes back
  // as 0xFFFFFFFF.
  if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX)) return 0;
  if (translated) *translated = TRUE;
  return UINT(value);
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, msg, wp, lp) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? UINT(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

// Ids without a control are skipped. If `checked` lies outside the range, every button found is
// cleared. FALSE means that no id in the range had a control.
BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int checked) {
  bool found = false;
  for (int id = first; id <= last; ++id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) continue;
    found = true;
    SendMessageA(item, BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return found;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
  DialogInfo *info = dialogInfo(dialog);
  if (!info || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Four horizontal units make one average character width and eight vertical units one character
  // height. At base units 7 by 16, x = 10 becomes 18 (17.5 rounded) and y = 20 becomes 40.
  rect->left = MulDiv(rect->left, info->baseX, 4);
  rect->right = MulDiv(rect->right, info->baseX, 4);
  rect->top = MulDiv(rect->top, info->baseY, 8);
  rect->bottom = MulDiv(rect->bottom, info->baseY, 8);
  return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) {
  // The system font's units, whatever font our own dialogs use: a program spaces lines of
  // the system font by the high word.
  SIZE units = fontBaseUnits(HFONT(GetStockObject(SYSTEM_FONT)));
  return MAKELONG(units.cx, units.cy);
}

}  // extern "C"
