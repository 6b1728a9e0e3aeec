// The "MDICLIENT" window: creates, activates, maximises and destroys the MDI children.
#include "user32/mdi_client.h"

#include <algorithm>

#include "user32/mdi_geometry.h"
#include "user32/system_menu_texts.h"

namespace user32::mdi {
namespace {

// Added to each child's style unless the client was created with MDIS_ALLCHILDSTYLES, in which
// case the program's own choice stands, apart from WS_CHILD.
constexpr DWORD kChildStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION |
                               WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The null test matters: while a child is being created the list holds a null placeholder, which
// would otherwise match a null handle.
bool isChildOf(const Client &c, HWND child) {
  return child && std::find(c.children.begin(), c.children.end(), child) != c.children.end();
}

// The children from the top of the z-order down, without `skip`.
std::vector<HWND> zOrder(const Client &c, HWND skip = nullptr) {
  std::vector<HWND> out;
  // GetWindow walks siblings from the top down, which the creation-ordered list cannot tell. The
  // filter drops windows that are not MDI children.
  for (HWND w = GetWindow(c.window, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w != skip && isChildOf(c, w)) out.push_back(w);
  return out;
}

bool activatable(HWND w) { return IsWindowVisible(w) && IsWindowEnabled(w); }

// Keeps ids consecutive in creation order. With a first id of 100 and three children, destroying
// 101 turns 102 into 101.
void renumber(Client &c) {
  for (size_t i = 0; i < c.children.size(); ++i)
    SetWindowLongPtrA(c.children[i], GWLP_ID, LONG_PTR(c.firstChildId + i));
}

RECT clientArea(const Client &c) {
  RECT r;
  GetClientRect(c.window, &r);
  return r;
}

// An MDI child's system menu names the MDI keys: Ctrl+F4 closes, Ctrl+F6 moves on.
void adaptSystemMenu(HWND child) {
  // With FALSE the window gets its own copy of the menu, so the edits stay with this child. A
  // child without a system menu yields null.
  HMENU menu = GetSystemMenu(child, FALSE);
  if (!menu) return;
  const SystemMenuTexts &t = systemMenuTexts(GetUserDefaultUILanguage());
  ModifyMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, t.closeChild);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, SC_NEXTWINDOW, t.nextChild);
}

HWND createChild(Client &c, const MDICREATESTRUCTA &mcs) {
  RECT area = clientArea(c);
  int x = mcs.x, y = mcs.y, cx = mcs.cx, cy = mcs.cy;
  // Only x is tested; when it is the default, y is ignored too. The new child is not in the list
  // yet, so the first child gets slot 0.
  if (x == CW_USEDEFAULT) {
    POINT slot = cascadeSlot(area, int(c.children.size()));
    x = slot.x;
    y = slot.y;
  }
  SIZE size = defaultChildSize(area);
  if (cx == CW_USEDEFAULT || cx == 0) cx = size.cx;
  if (cy == CW_USEDEFAULT || cy == 0) cy = size.cy;

  DWORD style = mcs.style;
  if (!(GetWindowLongA(c.window, GWL_STYLE) & MDIS_ALLCHILDSTYLES)) style |= kChildStyles;
  style |= WS_CHILD;
  // Read before the new child is activated, because a maximised active child makes its successor
  // open maximised too. If minimising is also asked for, it wins in the ShowWindow call below.
  bool maximize = (c.active && isMaximized(c.active)) || (style & WS_MAXIMIZE);
  bool minimize = style & WS_MINIMIZE;
  style &= ~DWORD(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);  // shown below, always, as Windows does

  UINT id = c.firstChildId + UINT(c.children.size());
  c.children.push_back(nullptr);  // reserves the id while the child is created
  // The child finds the MDICREATESTRUCT through its CREATESTRUCT's lpCreateParams, where MDI
  // programs expect it.
  HWND child = CreateWindowExA(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle, style, x, y, cx, cy, c.window,
                               HMENU(UINT_PTR(id)), HINSTANCE(mcs.hOwner), LPVOID(&mcs));
  // Searched for afresh, because messages handled during creation may change the list and
  // invalidate an earlier position.
  auto slot = std::find(c.children.begin(), c.children.end(), nullptr);
  if (!child) {
    c.children.erase(slot);
    return nullptr;
  }
  *slot = child;
  renumber(c);
  adaptSystemMenu(child);
  // Shown before it is activated, so that activate sees the maximised style and can merge the
  // child into the frame.
  ShowWindow(child, minimize ? SW_SHOWMINNOACTIVE : maximize ? SW_SHOWMAXIMIZED : SW_SHOW);
  activate(c, child);
  refreshWindowMenu(c);
  updateScrollBars(c);
  return child;
}

// Only unmerges and destroys. Leaving the list and choosing a successor happen in childDestroyed,
// reached through WM_PARENTNOTIFY, so a child destroyed directly takes the same path.
void destroyChild(Client &c, HWND child) {
  if (!isChildOf(c, child)) return;
  if (c.merged == child) unmergeFromFrame(c);
  DestroyWindow(child);
}

LRESULT onCreate(HWND window, const CREATESTRUCTA *cs) {
  auto *c = new Client;
  c->window = window;
  c->frame = GetParent(window);
  if (auto *ccs = static_cast<const CLIENTCREATESTRUCT *>(cs->lpCreateParams)) {
    c->windowMenu = HMENU(ccs->hWindowMenu);
    c->firstChildId = ccs->idFirstChild;
  }
  // The record lives in the window's extra bytes, where clientOf finds it, and is freed at
  // WM_NCDESTROY.
  SetWindowLongPtrA(window, 0, LONG_PTR(c));
  return 0;
}

// A maximised child has to follow the client's new size. Otherwise the icons are laid out again,
// since their slots are measured from the bottom edge.
void onSize(Client &c) {
  if (c.active && isMaximized(c.active)) {
    RECT r = maximizedRect(c.active);
    SetWindowPos(c.active, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    arrangeIcons(c);
  }
  updateScrollBars(c);
}

// The order matters: the child's items leave the old frame menu before it is replaced, and the
// window list leaves the old window menu before that handle is overwritten. The local copy
// remembers which child to merge into the new menu. A null menu leaves the present one in place.
void setMenus(Client &c, HMENU frameMenu, HMENU windowMenu) {
  HWND merged = c.merged;
  if (frameMenu && merged) unmergeFromFrame(c);
  if (windowMenu) {
    removeWindowList(c);
    c.windowMenu = windowMenu;
  }
  if (frameMenu) SetMenu(c.frame, frameMenu);
  if (frameMenu && merged) mergeIntoFrame(c, merged);
  refreshWindowMenu(c);
  DrawMenuBar(c.frame);
}

LRESULT CALLBACK clientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return onCreate(window, reinterpret_cast<const CREATESTRUCTA *>(lParam));
  Client *c = clientOf(window);
  // Messages that arrive before WM_CREATE, or after the record is gone, have no client to work on.
  if (!c) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_MDICREATE: {
      auto *mcs = reinterpret_cast<const MDICREATESTRUCTA *>(lParam);
      return mcs ? LRESULT(createChild(*c, *mcs)) : 0;
    }
    case WM_MDIDESTROY: destroyChild(*c, HWND(wParam)); return 0;
    case WM_MDIACTIVATE:
      if (isChildOf(*c, HWND(wParam))) activate(*c, HWND(wParam));
      return 0;
    case WM_MDIGETACTIVE:
      if (lParam) *reinterpret_cast<BOOL *>(lParam) = c->active && isMaximized(c->active);
      return LRESULT(c->active);
    case WM_MDINEXT: activateNext(*c, wParam ? HWND(wParam) : c->active, lParam != 0); return 0;
    case WM_MDIMAXIMIZE:
      if (isChildOf(*c, HWND(wParam))) ShowWindow(HWND(wParam), SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      if (isChildOf(*c, HWND(wParam))) ShowWindow(HWND(wParam), SW_RESTORE);
      return 0;
    case WM_MDICASCADE: cascade(*c, UINT(wParam)); return TRUE;
    case WM_MDITILE: tile(*c, UINT(wParam)); return TRUE;
    case WM_MDIICONARRANGE: arrangeIcons(*c); return 0;
    case WM_MDISETMENU: {
      // Read first, because the caller is owed the menu that was there before the change.
      HMENU previous = GetMenu(c->frame);
      setMenus(*c, HMENU(wParam), HMENU(lParam));
      return LRESULT(previous);
    }
    case WM_MDIREFRESHMENU:
      refreshWindowMenu(*c);
      DrawMenuBar(c->frame);
      return LRESULT(GetMenu(c->frame));
    case WM_SIZE: onSize(*c); break;
    case WM_SETFOCUS:
      // The client does not keep the focus but hands it to the active child, unless that one is
      // minimised.
      if (c->active && !IsIconic(c->active)) SetFocus(c->active);
      return 0;
    case WM_HSCROLL: scrollClient(*c, SB_HORZ, wParam); return 0;
    case WM_VSCROLL: scrollClient(*c, SB_VERT, wParam); return 0;
    case WM_PARENTNOTIFY:
      // Sent while the child's window still exists, so its style and merge can still be examined.
      if (LOWORD(wParam) == WM_DESTROY) childDestroyed(*c, HWND(lParam));
      return 0;
    case WM_SETCURSOR:
      if (HWND(wParam) == window && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      if (c->merged) unmergeFromFrame(*c);
      // A parent gets WM_DESTROY before its children are destroyed. The flag tells childDestroyed
      // not to activate one doomed child after another.
      c->closing = true;
      break;
    case WM_NCDESTROY:
      // By now the children are gone. The slot is cleared before the record is freed, so that
      // clientOf returns null rather than a dangling pointer.
      SetWindowLongPtrA(window, 0, 0);
      delete c;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

Client *clientOf(HWND window) {
  if (!window) return nullptr;
  char name[16];
  // The class is checked because another class's extra bytes would not hold a Client. A longer
  // class name is cut to 15 characters and so cannot match.
  if (!GetClassNameA(window, name, sizeof name) || lstrcmpiA(name, "MDICLIENT") != 0) return nullptr;
  return reinterpret_cast<Client *>(GetWindowLongPtrA(window, 0));
}

Client *clientOfChild(HWND child) {
  Client *c = clientOf(GetParent(child));
  return c && isChildOf(*c, child) ? c : nullptr;
}

bool isMaximized(HWND child) { return child && (GetWindowLongA(child, GWL_STYLE) & WS_MAXIMIZE); }

// Grows the client area outwards by the child's borders and caption. With 4-pixel borders and a
// 20-pixel caption, an 800 by 600 client gives (-4, -24, 804, 604).
RECT maximizedRect(HWND child) {
  RECT r;
  GetClientRect(GetParent(child), &r);
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(child, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(child, GWL_EXSTYLE)));
  return r;
}

// The new child is recorded before any message goes out, so a handler that activates it again
// returns at once. Both children are sent the same WM_MDIACTIVATE pair, the one leaving and the
// one arriving. A null child only deactivates.
void activate(Client &c, HWND child) {
  if (child == c.active) return;
  HWND previous = c.active;
  bool keepMaximized = previous && isMaximized(previous) && child;
  c.active = child;
  if (previous && IsWindow(previous)) {
    SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(previous, WM_MDIACTIVATE, WPARAM(previous), LPARAM(child));
  }
  if (!child) {
    refreshWindowMenu(c);
    return;
  }
  if (keepMaximized) {
    // The maximised state passes to the child being activated.
    if (c.merged == previous) unmergeFromFrame(c);
    // The old child is restored before the new one is maximised, and without being activated, so
    // the two are not left maximised together.
    ShowWindow(previous, SW_SHOWNOACTIVATE);
    ShowWindow(child, SW_SHOWMAXIMIZED);
  }
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The second test prevents merging twice if the child has already been merged while it was
  // shown.
  if (isMaximized(child) && c.merged != child) mergeIntoFrame(c, child);
  SendMessageA(child, WM_NCACTIVATE, GetActiveWindow() == c.frame, 0);
  SendMessageA(child, WM_MDIACTIVATE, WPARAM(previous), LPARAM(child));
  HWND focus = GetFocus();
  // Focus moves only while the frame is active, and not if it is already in the child, so a
  // control that its WM_MDIACTIVATE handler focused keeps it.
  if (GetActiveWindow() == c.frame && !(focus && IsChild(child, focus)) && focus != child) SetFocus(child);
  refreshWindowMenu(c);
}

void activateNext(Client &c, HWND from, bool previous) {
  std::vector<HWND> order = zOrder(c);
  // The starting window stays in the list even if it is hidden or disabled, since the step is
  // counted from it.
  std::erase_if(order, [&](HWND w) { return w != from && !activatable(w); });
  if (order.size() < 2) return;
  auto at = std::find(order.begin(), order.end(), from);
  if (at == order.end()) return;
  HWND next;
  // With order A B C, a forward step from A activates B and sends A to the back, giving B C A. A
  // backward step from B then takes the rearmost, A, and restores A B C.
  if (previous) {
    next = order.back() == from ? order[order.size() - 2] : order.back();
  } else {
    next = at + 1 == order.end() ? order.front() : *(at + 1);
  }
  activate(c, next);
  // Moving on sends the window we leave to the back, so repeated steps visit every child.
  if (!previous) SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void childDestroyed(Client &c, HWND child) {
  auto at = std::find(c.children.begin(), c.children.end(), child);
  if (at == c.children.end()) return;
  bool wasMaximized = isMaximized(child);
  if (c.merged == child) unmergeFromFrame(c);
  c.children.erase(at);
  // During shutdown only the list and the active handle are kept correct; menus and scroll bars
  // are left alone.
  if (c.closing) {
    if (c.active == child) c.active = nullptr;
    return;
  }
  renumber(c);
  if (c.active == child) {
    // Cleared first so that activate has no previous child to message. It then cannot carry the
    // maximised state over either, which is why the successor is maximised by hand below.
    c.active = nullptr;
    std::vector<HWND> order = zOrder(c, child);
    auto next = std::find_if(order.begin(), order.end(), activatable);
    if (next != order.end()) {
      if (wasMaximized) ShowWindow(*next, SW_SHOWMAXIMIZED);
      activate(c, *next);
    }
  }
  refreshWindowMenu(c);
  updateScrollBars(c);
}

}  // namespace user32::mdi

namespace {

// MDI programs always call DefFrameProcA, which lives beside this file's procedures, so this
// file is linked into each of them and the class exists before the program creates a client.
const struct ClientClass {
  ClientClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // A global class is found whatever module handle a program passes to CreateWindow.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = user32::mdi::clientProc;
    // Room for the Client pointer that onCreate stores at offset 0.
    wc.cbWndExtra = sizeof(void *);
    wc.hbrBackground = HBRUSH(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "MDICLIENT";
    RegisterClassExA(&wc);
  }
} registration;

}  // namespace
