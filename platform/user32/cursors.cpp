// System cursors: LoadCursorA(NULL, IDC_*) gives one fixed handle per shape; SetCursor asks
// the screen backend to show that shape.
#include "user32/cursors.h"

#include "screen/screen.h"

namespace user32 {
namespace {

struct SystemCursor {
  ULONG_PTR id;
};

SystemCursor cursors[] = {{32512}, {32513}, {32514}, {32515}, {32516}, {32640}, {32641}, {32642},
                          {32643}, {32644}, {32645}, {32646}, {32648}, {32649}, {32650}, {32651}};

HCURSOR current = nullptr;
int showCount = 0;

}  // namespace

LPCSTR systemCursorId(HCURSOR cursor) {
  for (SystemCursor &c : cursors) {
    if (reinterpret_cast<HCURSOR>(&c) == cursor) return MAKEINTRESOURCEA(c.id);
  }
  return nullptr;
}

}  // namespace user32

using namespace user32;

extern "C" {

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    for (SystemCursor &c : cursors) {
      if (c.id == ULONG_PTR(name)) return reinterpret_cast<HCURSOR>(&c);
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  HCURSOR old = current;
  if (cursor != current) {
    current = cursor;
    LPCSTR id = systemCursorId(cursor);
    screen::Screen::get().backend().setCursor(showCount >= 0 ? (id ? id : IDC_ARROW) : nullptr);
  }
  return old;
}

HCURSOR WINAPI GetCursor(void) { return current; }

int WINAPI ShowCursor(BOOL show) {
  showCount += show ? 1 : -1;
  LPCSTR id = systemCursorId(current);
  screen::Screen::get().backend().setCursor(showCount >= 0 ? (id ? id : IDC_ARROW) : nullptr);
  return showCount;
}

BOOL WINAPI DestroyCursor(HCURSOR cursor) {
  // System cursors are shared and live as long as the process.
  return systemCursorId(cursor) != nullptr;
}

}  // extern "C"
