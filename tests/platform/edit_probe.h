// What the edit control tests read and set: an edit's text and selection, and the
// clipboard's text.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>

namespace edit_probe {

inline std::string textOf(HWND edit) {
  std::string text(size_t(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(size_t(GetWindowTextA(edit, text.data(), int(text.size()))));
  return text;
}

inline std::pair<DWORD, DWORD> selectionOf(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return {start, end};
}

inline std::string clipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<closed>";
  if (HANDLE h = GetClipboardData(CF_TEXT)) text = static_cast<const char *>(GlobalLock(h)), GlobalUnlock(h);
  CloseClipboard();
  return text;
}

// Puts `text` on the clipboard; with nullptr, leaves the clipboard empty.
inline void setClipboardText(const char *text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    memcpy(GlobalLock(h), text, strlen(text) + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
  }
  CloseClipboard();
}

}  // namespace edit_probe
