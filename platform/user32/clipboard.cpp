// The clipboard: formats held in this process, with CF_TEXT mirrored to the screen backend's
// clipboard (the desktop's, under SDL) when it is set and read from it when it is opened.
#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "screen/screen.h"

namespace {

struct Clipboard {
  std::map<UINT, HANDLE> data;
  HWND owner = nullptr;
  bool open = false;
  bool changed = false;
  HWND openedBy = nullptr;
  HWND firstViewer = nullptr;
  std::string mirroredText;  // the text last exchanged with the backend
  UINT nextFormat = 0xC000;
  std::map<std::string, UINT> registered;
};

// Lives as long as the process: what it holds stays on the clipboard until the end, and its
// blocks belong to kernel32's heap, which static destruction may already have taken down.
Clipboard &board() {
  static Clipboard *c = new Clipboard;
  return *c;
}

HGLOBAL textHandle(const std::string &text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!h) return nullptr;
  memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  return h;
}

void freeAll(Clipboard &c) {
  for (auto &entry : c.data) GlobalFree(entry.second);
  c.data.clear();
}

// Text another program put on the desktop's clipboard replaces ours.
void pullFromBackend(Clipboard &c) {
  std::string outside = screen::Screen::get().backend().clipboardText();
  if (outside == c.mirroredText) return;
  c.mirroredText = outside;
  freeAll(c);
  if (!outside.empty()) c.data[CF_TEXT] = textHandle(outside);
  c.owner = nullptr;
}

void pushToBackend(Clipboard &c) {
  auto it = c.data.find(CF_TEXT);
  std::string text;
  if (it != c.data.end() && it->second) {
    const char *p = static_cast<const char *>(GlobalLock(it->second));
    if (p) text.assign(p, strnlen(p, GlobalSize(it->second)));
    GlobalUnlock(it->second);
  }
  c.mirroredText = text;
  screen::Screen::get().backend().setClipboardText(text);
}

}  // namespace

extern "C" {

BOOL WINAPI OpenClipboard(HWND owner) {
  Clipboard &c = board();
  if (c.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  c.open = true;
  c.changed = false;
  c.openedBy = owner;
  pullFromBackend(c);
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  Clipboard &c = board();
  if (!c.open) return FALSE;
  if (c.changed) pushToBackend(c);
  c.open = false;
  if (c.changed && IsWindow(c.firstViewer)) SendMessageA(c.firstViewer, WM_DRAWCLIPBOARD, 0, 0);
  return TRUE;
}

HWND WINAPI SetClipboardViewer(HWND viewer) {
  Clipboard &c = board();
  if (!IsWindow(viewer)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HWND next = c.firstViewer;
  c.firstViewer = viewer;
  SetLastError(ERROR_SUCCESS);
  SendMessageA(viewer, WM_DRAWCLIPBOARD, 0, 0);  // the new viewer shows what is there now
  return next;
}

HWND WINAPI GetClipboardViewer(void) { return board().firstViewer; }

BOOL WINAPI ChangeClipboardChain(HWND remove, HWND next) {
  Clipboard &c = board();
  if (c.firstViewer == remove) {
    c.firstViewer = next;
    return FALSE;
  }
  // The viewers link themselves: the first passes the news on until the one before `remove`.
  if (!IsWindow(c.firstViewer)) return FALSE;
  return BOOL(SendMessageA(c.firstViewer, WM_CHANGECBCHAIN, WPARAM(remove), LPARAM(next)));
}

BOOL WINAPI EmptyClipboard(void) {
  Clipboard &c = board();
  if (!c.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  freeAll(c);
  c.owner = c.openedBy;
  c.changed = true;
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
  Clipboard &c = board();
  if (!c.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  auto it = c.data.find(format);
  if (it != c.data.end() && it->second != data) GlobalFree(it->second);
  c.data[format] = data;
  c.changed = true;
  return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
  Clipboard &c = board();
  if (!c.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  auto it = c.data.find(format);
  return it == c.data.end() ? nullptr : it->second;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  Clipboard &c = board();
  if (!c.open) pullFromBackend(c);
  return c.data.count(format) != 0;
}

int WINAPI CountClipboardFormats(void) { return int(board().data.size()); }

UINT WINAPI EnumClipboardFormats(UINT format) {
  Clipboard &c = board();
  auto it = format ? c.data.upper_bound(format) : c.data.begin();
  return it == c.data.end() ? 0 : it->first;
}

HWND WINAPI GetClipboardOwner(void) { return board().owner; }

UINT WINAPI RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Clipboard &c = board();
  std::string key = name;
  for (char &ch : key) ch = char(tolower(static_cast<unsigned char>(ch)));
  auto [it, added] = c.registered.emplace(key, c.nextFormat);
  if (added) ++c.nextFormat;
  return it->second;
}

}  // extern "C"
