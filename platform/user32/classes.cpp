// Window classes: registration by name, atoms, the class longs, built-in global classes.
#include <strings.h>

#include <cstring>
#include <memory>

#include "user32/classes.h"
#include "user32/control_classes.h"
#include "user32/window_impl.h"

namespace user32 {
namespace {

// Keeps the window classes in one table, in registration order, and answers lookups by name or
// atom. The public register calls and registerSystemClass both end in addClass, which checks the
// request, copies its strings and hands out the next atom. findClass searches the table,
// preferring an application's own class over a global one. The class-long functions start from a
// window instead and work on its class record, so a write there is seen by whatever reads that
// class.
struct ClassTable {
  // Held by pointer so that a WindowClass keeps its address when the vector grows: windows refer
  // to it, and its `info` points into its own strings.
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;  // the range of registered class atoms
};

ClassTable &table() {
  static ClassTable t;
  return t;
}

bool sameName(const WindowClass &c, LPCSTR name) {
  // A value small enough for an integer resource is an atom, such as 0xC000, not a pointer, and
  // must not be read as a string.
  if (IS_INTRESOURCE(name)) return c.atom == ATOM(ULONG_PTR(name));
  return strcasecmp(c.name.c_str(), name) == 0;
}

ATOM addClass(const WNDCLASSEXA &wc, bool system, DumpLinesProc dump) {
  // A class must be registered under a string; an atom in place of the name is refused.
  if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
      wc.cbClsExtra > 40 || wc.cbWndExtra > 4096 ||
      (IS_INTRESOURCE(wc.lpszClassName))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Built-in classes clash only with built-in ones, application classes only with those of the
  // same instance. So a program may register its own "Edit" beside the built-in one, and findClass
  // then gives it the program's.
  for (auto &c : table().classes) {
    if (sameName(*c, wc.lpszClassName) && (c->system == system) &&
        (system || c->info.hInstance == wc.hInstance)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_unique<WindowClass>();
  c->name = wc.lpszClassName;
  c->info = wc;
  c->info.cbSize = sizeof(WNDCLASSEXA);
  // The caller's strings may go away after the call, so the record points at its own copies; a
  // menu given as an integer id is kept as it stands.
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
    c->menuName = wc.lpszMenuName;
    c->info.lpszMenuName = c->menuName.c_str();
  }
  c->info.lpszClassName = c->name.c_str();
  c->extra.assign(size_t(wc.cbClsExtra), 0);
  c->system = system;
  c->dump = dump;
  c->atom = table().nextAtom++;
  ATOM atom = c->atom;
  table().classes.push_back(std::move(c));
  return atom;
}

}  // namespace

WindowClass *findClass(LPCSTR name, HINSTANCE instance) {
  if (!name) return nullptr;
  registerControlClasses();  // the built-in controls and the dialog class exist from the start
  WindowClass *systemMatch = nullptr;
  for (auto &c : table().classes) {
    if (!sameName(*c, name)) continue;
    if (!c->system && (c->info.hInstance == instance || !instance)) return c.get();
    // A global match is only remembered, since the instance's own class may come later in the
    // table.
    if (c->system || (c->info.style & CS_GLOBALCLASS)) systemMatch = c.get();
  }
  return systemMatch;
}

void releaseAllClassDCs() {
  for (auto &c : table().classes) {
    if (c->classDC) releaseClassDC(c.get());
  }
}

ATOM registerSystemClass(const WNDCLASSEXA &wc, DumpLinesProc dump) { return addClass(wc, true, dump); }

void setClassDump(LPCSTR className, DumpLinesProc dump) {
  if (WindowClass *c = findClass(className, nullptr)) c->dump = dump;
}

}  // namespace user32

using namespace user32;

extern "C" {

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return addClass(*wc, false, nullptr);
}

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                 wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                 wc->lpszClassName, nullptr};
  return addClass(ex, false, nullptr);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE instance) {
  auto &classes = table().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    WindowClass &c = **it;
    // Only an exact instance matches here: null is not a wildcard as it is in findClass, and
    // built-in classes can't be removed.
    if (c.system || !sameName(c, name) || c.info.hInstance != instance) continue;
    if (classInUse(&c)) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    if (c.classDC) releaseClassDC(&c);
    classes.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR name, LPWNDCLASSEXA out) {
  WindowClass *c = findClass(name, instance);
  if (!c || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = c->info;
  return TRUE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA out) {
  WNDCLASSEXA ex;
  if (!out || !GetClassInfoExA(instance, name, &ex)) return FALSE;
  *out = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon,
                   ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  Window *w = checkWindow(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  lstrcpynA(buffer, w->cls->name.c_str(), size);
  // The length is that of the copy: "Button" in a buffer of 5 gives "Butt" and 4.
  return lstrlenA(buffer);
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  WindowClass &c = *w->cls;
  if (index >= 0) {
    // The whole value must fit: with 8 extra bytes and an 8-byte LONG_PTR, index 0 is accepted and
    // index 1 is not.
    if (size_t(index) + sizeof(LONG_PTR) > c.extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG_PTR v;
    memcpy(&v, &c.extra[size_t(index)], sizeof v);
    return ULONG_PTR(v);
  }
  switch (index) {
    case GCLP_MENUNAME: return ULONG_PTR(c.info.lpszMenuName);
    case GCLP_HBRBACKGROUND: return ULONG_PTR(c.info.hbrBackground);
    case GCLP_HCURSOR: return ULONG_PTR(c.info.hCursor);
    case GCLP_HICON: return ULONG_PTR(c.info.hIcon);
    case GCLP_HICONSM: return ULONG_PTR(c.info.hIconSm);
    case GCLP_HMODULE: return ULONG_PTR(c.info.hInstance);
    case GCLP_WNDPROC: return ULONG_PTR(c.info.lpfnWndProc);
    case GCL_CBWNDEXTRA: return ULONG_PTR(c.info.cbWndExtra);
    case GCL_CBCLSEXTRA: return ULONG_PTR(c.info.cbClsExtra);
    case GCL_STYLE: return c.info.style;
    case GCW_ATOM: return c.atom;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

ULONG_PTR WINAPI SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  WindowClass &c = *w->cls;
  // Read first so that the old value can be returned; for an index out of range this call has also
  // set the last error.
  ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  if (index >= 0) {
    if (size_t(index) + sizeof(LONG_PTR) > c.extra.size()) return 0;
    memcpy(&c.extra[size_t(index)], &value, sizeof value);
    return old;
  }
  switch (index) {
    case GCLP_HBRBACKGROUND: c.info.hbrBackground = HBRUSH(value); break;
    case GCLP_HCURSOR: c.info.hCursor = HCURSOR(value); break;
    case GCLP_HICON: c.info.hIcon = HICON(value); break;
    case GCLP_HICONSM: c.info.hIconSm = HICON(value); break;
    case GCLP_WNDPROC: c.info.lpfnWndProc = WNDPROC(value); break;
    case GCL_STYLE: c.info.style = UINT(value); break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

DWORD WINAPI GetClassLongA(HWND hwnd, int index) { return DWORD(GetClassLongPtrA(hwnd, index)); }
DWORD WINAPI SetClassLongA(HWND hwnd, int index, LONG value) { return DWORD(SetClassLongPtrA(hwnd, index, value)); }

}  // extern "C"
