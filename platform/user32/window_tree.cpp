// Handles, records and the window tree: parents, children in z-order, owners.
#include "user32/window_tree.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "user32/classes.h"
#include "user32/dispatch.h"

namespace user32 {
namespace {

// Holds the table of live windows and the tree their records form, and answers the API's searches
// through them. addWindow enters a record, insertAmongSiblings links it, and retireWindow takes it
// out of both but keeps the memory until freeRetiredWindows finds no call running. siblingsOf
// hides whether a window sits in its parent's children or in the top-level list; both are in
// z-order, top first. The enumerations copy handles before running a callback and look each one up
// again.
struct Tree {
  std::unordered_map<HWND, Window *> handles;
  std::vector<Window *> topLevel;
  // Owns the records of destroyed windows, as callers further up the stack may still hold pointers
  // to them.
  std::vector<std::unique_ptr<Window>> retired;
  uintptr_t nextHandle = 0x10010;
};

// Never destroyed: windows still open when a program ends (one that returns from WinMain
// without destroying its window) stay reachable, as the system takes them down at exit.
Tree &tree() {
  static Tree *t = new Tree;
  return *t;
}

// Depth first: a window comes before its children, and those follow in z-order.
void collect(Window *w, std::vector<Window *> &out) {
  out.push_back(w);
  for (Window *c : w->children) collect(c, out);
}

}  // namespace

Window *findWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = tree().handles.find(hwnd);
  return it == tree().handles.end() ? nullptr : it->second;
}

Window *checkWindow(HWND hwnd) {
  Window *w = findWindow(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::vector<Window *> &topLevelWindows() { return tree().topLevel; }

HWND addWindow(Window *w) {
  // Handles are never reused, so a stale handle can not reach a newer window.
  w->handle = HWND(tree().nextHandle);
  tree().nextHandle += 4;
  tree().handles[w->handle] = w;
  return w->handle;
}

// Takes over ownership of the record. The parent pointer is left in place, and it must still be
// right here, as it decides which list the window is removed from.
void retireWindow(Window *w) {
  unlinkFromSiblings(w);
  tree().handles.erase(w->handle);
  tree().retired.emplace_back(w);
}

void freeRetiredWindows() {
  // At a depth above zero, a procedure call in progress may still be using one of these records.
  if (callDepth() == 0) tree().retired.clear();
}

std::vector<Window *> &siblingsOf(Window *w) { return w->parent ? w->parent->children : tree().topLevel; }

void unlinkFromSiblings(Window *w) {
  auto &list = siblingsOf(w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Places the window just below `after`, or at one of the special positions. It is removed first,
// so the same call serves a new window and one that only changes its z-order.
void insertAmongSiblings(Window *w, HWND after) {
  auto &list = siblingsOf(w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  // Gives the place just below the leading topmost windows: with two of them in front, an ordinary
  // window goes in at index 2.
  auto topmostEnd = [&] {
    auto it = list.begin();
    while (it != list.end() && ((*it)->exStyle & WS_EX_TOPMOST)) ++it;
    return it;
  };
  // The topmost style counts only for top-level windows; among children it has no effect on the
  // order.
  bool topmost = !w->parent && (w->exStyle & WS_EX_TOPMOST);
  if (after == HWND_BOTTOM) {
    list.push_back(w);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    list.insert(w->parent || topmost ? list.begin() : topmostEnd(), w);
  } else {
    Window *a = findWindow(after);
    auto it = a ? std::find(list.begin(), list.end(), a) : list.end();
    // An `after` that is unknown or belongs to another parent is treated like HWND_TOP.
    if (it == list.end()) {
      list.insert(w->parent || topmost ? list.begin() : topmostEnd(), w);
    } else {
      list.insert(it + 1, w);
    }
  }
}

// The walk starts at the parent, so a window is not its own descendant.
bool isDescendant(const Window *ancestor, const Window *w) {
  for (const Window *p = w ? w->parent : nullptr; p; p = p->parent) {
    if (p == ancestor) return true;
  }
  return false;
}

Window *rootOf(Window *w) {
  while (w && w->parent) w = w->parent;
  return w;
}

std::vector<Window *> allWindowsTopDown() {
  std::vector<Window *> out;
  for (Window *w : tree().topLevel) collect(w, out);
  return out;
}

bool isVisibleOnScreen(const Window *w) {
  for (; w; w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

}  // namespace user32

using namespace user32;

extern "C" {

BOOL WINAPI IsWindow(HWND hwnd) { return findWindow(hwnd) != nullptr; }

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window *p = findWindow(parent), *w = findWindow(hwnd);
  if (!p || !w) return FALSE;
  // The climb stops at the first window without WS_CHILD, so a popup is not a child of its owner,
  // nor is anything inside it.
  for (Window *a = w; a->parent && (a->style & WS_CHILD); a = a->parent) {
    if (a->parent == p) return TRUE;
  }
  return FALSE;
}

HWND WINAPI GetParent(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent ? w->parent->handle : nullptr;
  return w->owner ? w->owner->handle : nullptr;  // a popup's "parent" is its owner
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    // Unlike GetParent, this does not give the owner: a top-level window yields the desktop.
    case GA_PARENT: return w->parent ? w->parent->handle : GetDesktopWindow();
    case GA_ROOT: return rootOf(w)->handle;
    case GA_ROOTOWNER: {
      // Climbs parents and owners in turn: from a button in an owned dialog to the dialog, then to
      // the dialog's owner, until a root has no owner.
      Window *r = rootOf(w);
      while (r->owner) r = rootOf(r->owner);
      return r->handle;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HWND WINAPI SetParent(HWND child, HWND newParent) {
  Window *w = checkWindow(child);
  if (!w) return nullptr;
  Window *p = newParent ? checkWindow(newParent) : nullptr;
  if (newParent && !p) return nullptr;
  if (p && isDesktop(p)) p = nullptr;  // a child of the desktop is a top-level window
  // Moving a window under itself or its own descendant would close a loop in the parent chain, and
  // rootOf would not end.
  if (p == w || (p && isDescendant(w, p))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->parent ? w->parent->handle : GetDesktopWindow();
  // The numbers are kept, not the place on screen: a window at 10, 20 in its old parent lands at
  // 10, 20 in the new one.
  POINT origin{w->rect.left, w->rect.top};
  bool visible = w->style & WS_VISIBLE;
  if (visible) ShowWindow(child, SW_HIDE);
  // Must come before the parent changes, since the list to remove it from is chosen by the current
  // parent.
  unlinkFromSiblings(w);
  w->parent = p;
  insertAmongSiblings(w, HWND_TOP);
  SetWindowPos(child, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (visible) ShowWindow(child, SW_SHOWNA);
  return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  if (isDesktop(w)) {  // the top-level windows are the desktop's children
    if (cmd == GW_CHILD) return topLevelWindows().empty() ? nullptr : topLevelWindows().front()->handle;
    return nullptr;
  }
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (cmd == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
  if (cmd == GW_ENABLEDPOPUP) {
    for (Window *t : topLevelWindows()) {
      if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return t->handle;
    }
    return nullptr;
  }
  auto &list = siblingsOf(w);
  auto it = std::find(list.begin(), list.end(), w);
  switch (cmd) {
    // A live window is in its own sibling list, so the list has at least one entry and front and
    // back are valid.
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == list.begin() ? nullptr : (*(it - 1))->handle;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  if (!hwnd) return topLevelWindows().empty() ? nullptr : topLevelWindows().front()->handle;
  return GetWindow(hwnd, GW_CHILD);
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  Window *w = checkWindow(dialog);
  if (!w) return nullptr;
  for (Window *c : w->children) {
    // Ids live in the menu field. Only direct children are searched, and the topmost in z-order
    // wins when an id is used twice.
    if (c->menu == HMENU(INT_PTR(id))) return c->handle;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w || !(w->style & WS_CHILD)) return 0;
  return int(INT_PTR(w->menu));
}

HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR className, LPCSTR title) {
  Window *p = parent ? checkWindow(parent) : nullptr;
  if (parent && !p) return nullptr;
  auto &list = p ? p->children : topLevelWindows();
  auto it = list.begin();
  // The search starts below `after`. If that window is not in this list nothing is found, while a
  // null or dead handle starts from the top.
  if (Window *a = findWindow(after)) {
    it = std::find(list.begin(), list.end(), a);
    if (it != list.end()) ++it;
  }
  for (; it != list.end(); ++it) {
    Window *w = *it;
    if (className) {
      // A class is given as an atom or as a name, and names are compared without regard to case.
      bool match = IS_INTRESOURCE(className) ? w->cls->atom == ATOM(ULONG_PTR(className))
                                             : lstrcmpiA(w->cls->name.c_str(), className) == 0;
      if (!match) continue;
    }
    // Compared exactly, case included, with the text in the record; no WM_GETTEXT is sent.
    if (title && w->text != title) continue;
    return w->handle;
  }
  SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
  return nullptr;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR title) { return FindWindowExA(nullptr, nullptr, className, title); }

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> handles;
  for (Window *w : topLevelWindows()) handles.push_back(w->handle);
  for (HWND h : handles) {
    // A window destroyed by an earlier callback is skipped; a callback that returns FALSE ends the
    // walk.
    if (findWindow(h) && !proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window *p = parent ? checkWindow(parent) : nullptr;
  if (!proc || (parent && !p)) return FALSE;
  std::vector<Window *> all;
  if (p) {
    for (Window *c : p->children) collect(c, all);
  } else {
    // Without a parent, the walk covers every window, the top-level ones included.
    all = allWindowsTopDown();
  }
  std::vector<HWND> handles;
  for (Window *w : all) handles.push_back(w->handle);
  for (HWND h : handles) {
    if (findWindow(h) && !proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  if (!checkWindow(hwnd)) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return GetCurrentThreadId();
}

}  // extern "C"

namespace user32 {

// Scans the live handles only, so a class whose windows are all retired counts as unused.
bool classInUse(const WindowClass *c) {
  for (auto &entry : tree().handles) {
    if (entry.second->cls == c) return true;
  }
  return false;
}

}  // namespace user32
