// Per-window data: the window longs, extra bytes, properties and the window text.
#include <cstring>

#include "user32/dispatch.h"
#include "user32/window_tree.h"

using namespace user32;

namespace {

// Serves the window long, word, property and text calls from the Window record. windowLong and
// setWindowLong take the value size from their callers; an index of zero or more is a byte offset
// into the extra bytes, a negative one names a field. Extra bytes are copied with memcpy after a
// bounds check, as an offset need not be aligned. Text is not read from the record here but asked
// of the window by message, so its procedure decides the answer.
LONG_PTR readExtra(Window *w, int index, size_t size) {
  // The whole value must fit: with 8 extra bytes and size 8, index 0 passes, while index 4 would
  // end at 12 and fails.
  if (index < 0 || size_t(index) + size > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR v = 0;
  if (size == sizeof(LONG)) {
    LONG l;
    memcpy(&l, &w->extra[size_t(index)], sizeof l);
    v = l;
  } else {
    memcpy(&v, &w->extra[size_t(index)], sizeof v);
  }
  return v;
}

LONG_PTR windowLong(HWND hwnd, int index, size_t size) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  if (index >= 0) return readExtra(w, index, size);
  switch (index) {
    case GWLP_WNDPROC: return LONG_PTR(w->proc);
    case GWLP_HINSTANCE: return LONG_PTR(w->instance);
    case GWLP_HWNDPARENT:
      // A child reports its parent, any other window its owner.
      return LONG_PTR((w->style & WS_CHILD) ? (w->parent ? w->parent->handle : nullptr)
                                            : (w->owner ? w->owner->handle : nullptr));
    case GWLP_ID: return LONG_PTR(w->menu);
    case GWLP_USERDATA: return w->userData;
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR setWindowLong(HWND hwnd, int index, LONG_PTR value, size_t size) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    // readExtra sets the error for a bad index, but its 0 may also be a real old value, so the
    // bounds are tested again before writing.
    LONG_PTR old = readExtra(w, index, size);
    if (size_t(index) + size > w->extra.size()) return 0;
    if (size == sizeof(LONG)) {
      LONG l = LONG(value);
      memcpy(&w->extra[size_t(index)], &l, sizeof l);
    } else {
      memcpy(&w->extra[size_t(index)], &value, sizeof value);
    }
    return old;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      if (!value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = LONG_PTR(w->proc);
      w->proc = WNDPROC(value);
      return old;
    case GWLP_HINSTANCE:
      old = LONG_PTR(w->instance);
      w->instance = HINSTANCE(value);
      return old;
    case GWLP_HWNDPARENT:
      // A child has to be relinked in the window tree, which SetParent does; for other windows
      // only the owner changes.
      if (w->style & WS_CHILD) return LONG_PTR(SetParent(hwnd, HWND(value)));
      old = LONG_PTR(w->owner ? w->owner->handle : nullptr);
      w->owner = findWindow(HWND(value));
      // An unknown handle, the desktop or the window itself leaves no owner, so a window can not
      // own itself.
      if (w->owner && (w->owner == w || isDesktop(w->owner))) w->owner = nullptr;
      return old;
    case GWLP_ID:
      old = LONG_PTR(w->menu);
      w->menu = HMENU(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      bool ex = index == GWL_EXSTYLE;
      STYLESTRUCT change{ex ? w->exStyle : w->style, DWORD(value)};
      // Sent before the store, so the window procedure can still alter styleNew; what it leaves
      // there is what gets written.
      send(w, WM_STYLECHANGING, WPARAM(index), LPARAM(&change));
      // The handler may have destroyed the window.
      if (!findWindow(hwnd)) return 0;
      (ex ? w->exStyle : w->style) = change.styleNew;
      send(w, WM_STYLECHANGED, WPARAM(index), LPARAM(&change));
      return LONG(change.styleOld);
    }
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

}  // namespace

extern "C" {

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) { return windowLong(hwnd, index, sizeof(LONG_PTR)); }
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  return setWindowLong(hwnd, index, value, sizeof(LONG_PTR));
}
LONG WINAPI GetWindowLongA(HWND hwnd, int index) { return LONG(windowLong(hwnd, index, sizeof(LONG))); }
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
  return LONG(setWindowLong(hwnd, index, value, sizeof(LONG)));
}

WORD WINAPI GetWindowWord(HWND hwnd, int index) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  if (index < 0 || size_t(index) + sizeof(WORD) > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  WORD v;
  memcpy(&v, &w->extra[size_t(index)], sizeof v);
  return v;
}

static std::string propKey(LPCSTR name) {
  // An integer atom is stored as text, so atom 49 and the string "#49" name the same property.
  return IS_INTRESOURCE(name) ? "#" + std::to_string(ULONG_PTR(name)) : std::string(name);
}

BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  Window *w = checkWindow(hwnd);
  if (!w || !name) return FALSE;
  w->props[propKey(name)] = data;
  return TRUE;
}

HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name) {
  // findWindow rather than checkWindow: a bad handle gives null without touching the last error.
  Window *w = findWindow(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(propKey(name));
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name) {
  Window *w = checkWindow(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(propKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE h = it->second;
  // Only the entry goes; the handle itself is returned and not closed or freed.
  w->props.erase(it);
  return h;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  return send(w, WM_SETTEXT, 0, LPARAM(text ? text : "")) != 0;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  Window *w = checkWindow(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  // The caller finds an empty string even when the window procedure writes nothing.
  buffer[0] = 0;
  return int(send(w, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  return int(send(w, WM_GETTEXTLENGTH, 0, 0));
}

}  // extern "C"
