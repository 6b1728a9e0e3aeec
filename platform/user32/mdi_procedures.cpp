// The default procedures of MDI frames and children, and the MDI keyboard interface.
#include <algorithm>

#include "user32/mdi_client.h"
#include "user32/menu.h"

using namespace user32::mdi;

namespace {

// Supplies the default handling that MDI frames and children fall back on, and turns MDI shortcuts
// into system commands. Both default procedures first look up the Client record and act as plain
// DefWindowProcA when there is none. Shortcuts go to the active child as WM_SYSCOMMAND, where the
// child procedure cycles windows, opens the system menu or lets the default act; size changes
// there merge or unmerge a maximised child. The frame procedure turns window-list commands into
// activation and passes system commands from its menu bar to the merged child.
bool isSystemCommand(UINT id) { return id >= SC_SIZE && id <= SC_RESTORE; }

// A child's system menu, opened under its icon (or under the frame's menu-bar icon when
// the child is maximised), with the chosen command carried out.
void openSystemMenu(HWND child, Client &c) {
  HMENU menu = GetSystemMenu(child, FALSE);
  if (!menu) return;
  user32::updateSystemMenu(child, menu);
  POINT at{0, 0};
  if (c.merged == child) {
    ClientToScreen(c.frame, &at);  // just below the frame's menu bar, under the child's icon
  } else {
    RECT r;
    GetWindowRect(child, &r);
    // A child at (100, 50) with a 4 pixel frame and a 20 pixel caption gets its menu at (104, 74).
    at = POINT{r.left + GetSystemMetrics(SM_CXFRAME), r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
  }
  // TPM_RETURNCMD hands the choice back instead of posting it; 0 means that nothing was chosen.
  UINT command = UINT(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y,
                                     0, child, nullptr));
  if (command) SendMessageA(child, WM_SYSCOMMAND, command, 0);
}

// WM_GETMINMAXINFO of a child: maximised, its client area covers the MDI client's.
void fillMinMax(HWND child, MINMAXINFO &mmi) {
  RECT area = maximizedRect(child);
  mmi.ptMaxPosition = POINT{area.left, area.top};
  mmi.ptMaxSize = POINT{area.right - area.left, area.bottom - area.top};
  // The track size caps the window too, so it must be at least the maximised size. For an area
  // from (-4, -24) to (804, 604) that is 808 by 628.
  mmi.ptMaxTrackSize.x = std::max(mmi.ptMaxTrackSize.x, mmi.ptMaxSize.x);
  mmi.ptMaxTrackSize.y = std::max(mmi.ptMaxTrackSize.y, mmi.ptMaxSize.y);
}

void onChildSize(HWND child, Client &c, WPARAM kind) {
  if (kind == SIZE_MAXIMIZED) {
    if (c.active != child) activate(c, child);
    // The test keeps a child that is already merged from being merged again, for instance on a
    // resize while maximised.
    if (c.merged != child) mergeIntoFrame(c, child);
  } else if (c.merged == child) {
    unmergeFromFrame(c);
  }
  if (kind == SIZE_MINIMIZED && c.active == child) {
    // A minimised child gives way to the next window that is not minimised.
    for (HWND w = GetWindow(c.window, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      // The search runs from the top of the z-order, and clientOfChild has to find a client for
      // the window. If none fits, the minimised child stays active.
      if (w != child && !IsIconic(w) && IsWindowVisible(w) && clientOfChild(w)) {
        activate(c, w);
        break;
      }
    }
  }
  updateScrollBars(c);
}

LRESULT onChildSysCommand(HWND child, Client &c, WPARAM wParam, LPARAM lParam) {
  // The system uses the low four bits of the command internally, so they are masked off before
  // comparing.
  switch (wParam & 0xFFF0) {
    case SC_NEXTWINDOW: activateNext(c, child, false); return 0;
    case SC_PREVWINDOW: activateNext(c, child, true); return 0;
    case SC_KEYMENU:
      if (lParam == '-') {
        openSystemMenu(child, c);
        return 0;
      }
      // Menu keys belong to the frame's menu bar.
      return SendMessageA(c.frame, WM_SYSCOMMAND, wParam, lParam);
    case SC_MAXIMIZE:
      if (c.active != child) activate(c, child);
      break;
  }
  return DefWindowProcA(child, WM_SYSCOMMAND, wParam, lParam);
}

}  // namespace

extern "C" {

LRESULT WINAPI DefFrameProcA(HWND frame, HWND clientWindow, UINT message, WPARAM wParam, LPARAM lParam) {
  Client *c = clientOf(clientWindow);
  if (!c) return DefWindowProcA(frame, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND: {
      UINT id = LOWORD(wParam);
      size_t index = id - c->firstChildId;
      if (id >= c->firstChildId && index < c->children.size()) {
        if (index == size_t(kListedChildren) && c->children.size() > size_t(kListedChildren)) {
          showMoreWindows(*c);
        } else {
          HWND child = c->children[index];
          activate(*c, child);
          if (IsIconic(child)) ShowWindow(child, SW_RESTORE);
        }
        return 0;
      }
      // The merged caption buttons arrive as WM_COMMAND because they are menu items; the child
      // expects them as WM_SYSCOMMAND.
      if (isSystemCommand(id) && c->merged) return SendMessageA(c->merged, WM_SYSCOMMAND, id, lParam);
      break;
    }
    case WM_SIZE:
      // The client fills the whole frame, so a frame with a tool bar must place the client itself
      // and not pass WM_SIZE on.
      MoveWindow(clientWindow, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS: SetFocus(clientWindow); return 0;
    case WM_NCACTIVATE:
      if (c->active) SendMessageA(c->active, WM_NCACTIVATE, wParam, lParam);
      break;
    case WM_SETTEXT:
      if (c->merged) {
        // What is stored is the plain title; the child's name is added afresh, so names do not
        // pile up.
        c->frameTitle = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        refreshFrameTitle(*c);
        return TRUE;
      }
      break;
    case WM_MENUCHAR:
      if (LOWORD(wParam) == '-' && c->active) {
        // Posted, so the menu loop can end through MNC_CLOSE before the child's system menu opens.
        PostMessageA(c->active, WM_SYSCOMMAND, SC_KEYMENU, '-');
        return MAKELRESULT(0, MNC_CLOSE);
      }
      break;
    case WM_NEXTMENU:
      if (c->active && c->merged == c->active) {
        auto *next = reinterpret_cast<MDINEXTMENU *>(lParam);
        if (next && wParam == VK_LEFT && next->hmenuIn == GetMenu(frame)) {
          next->hmenuNext = GetSystemMenu(c->active, FALSE);
          next->hwndNext = c->active;
          return 0;
        }
      }
      break;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT WINAPI DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  Client *c = clientOfChild(child);
  if (!c) return DefWindowProcA(child, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: {
      // The default stores the new text first; the menu and the frame title then read it back.
      LRESULT result = DefWindowProcA(child, message, wParam, lParam);
      refreshWindowMenu(*c);
      if (c->merged == child) refreshFrameTitle(*c);
      return result;
    }
    case WM_CLOSE: SendMessageA(c->window, WM_MDIDESTROY, WPARAM(child), 0); return 0;
    case WM_CHILDACTIVATE: activate(*c, child); return 0;
    case WM_MOUSEACTIVATE: {
      // The default answer comes first because a parent may refuse activation.
      LRESULT result = DefWindowProcA(child, message, wParam, lParam);
      if (result != MA_NOACTIVATE && result != MA_NOACTIVATEANDEAT) activate(*c, child);
      return result;
    }
    case WM_SETFOCUS:
      if (c->active != child) activate(*c, child);
      break;
    case WM_GETMINMAXINFO:
      DefWindowProcA(child, message, wParam, lParam);
      fillMinMax(child, *reinterpret_cast<MINMAXINFO *>(lParam));
      return 0;
    case WM_SIZE:
      onChildSize(child, *c, wParam);
      break;
    case WM_MOVE: updateScrollBars(*c); break;
    case WM_SYSCOMMAND: return onChildSysCommand(child, *c, wParam, lParam);
    case WM_MENUCHAR:
      if (LOWORD(wParam) == '-') {
        PostMessageA(child, WM_SYSCOMMAND, SC_KEYMENU, '-');
        return MAKELRESULT(0, MNC_CLOSE);
      }
      break;
    case WM_NEXTMENU: {
      // Left and right leave the child's system menu for the frame's menu bar.
      auto *next = reinterpret_cast<MDINEXTMENU *>(lParam);
      if (next && (wParam == VK_LEFT || wParam == VK_RIGHT) && GetMenu(c->frame)) {
        next->hmenuNext = GetMenu(c->frame);
        next->hwndNext = c->frame;
      }
      return 0;
    }
    case WM_DESTROY: childDestroyed(*c, child); break;
  }
  return DefWindowProcA(child, message, wParam, lParam);
}

BOOL WINAPI TranslateMDISysAccel(HWND clientWindow, LPMSG msg) {
  Client *c = clientOf(clientWindow);
  if (!c || !msg || !c->active || !IsWindowEnabled(c->active)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  // GetKeyState is negative while a key is down. Requiring Ctrl without Alt, or Alt without Ctrl,
  // leaves out AltGr, which reports both.
  bool control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
  WPARAM command = 0;
  LPARAM extra = 0;
  if (control && !alt && msg->wParam == VK_F4) {
    command = SC_CLOSE;
  } else if (control && !alt && (msg->wParam == VK_F6 || msg->wParam == VK_TAB)) {
    command = shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
  } else if (alt && !control && (msg->wParam == VK_OEM_MINUS || msg->wParam == VK_SUBTRACT)) {
    command = SC_KEYMENU;
    extra = '-';
  } else {
    return FALSE;
  }
  SendMessageA(c->active, WM_SYSCOMMAND, command, extra);
  // TRUE tells the message loop that the key is used up and must not be translated or dispatched.
  return TRUE;
}

HWND WINAPI CreateMDIWindowA(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                             HWND clientWindow, HINSTANCE instance, LPARAM lParam) {
  MDICREATESTRUCTA mcs{className, title, HANDLE(instance), x, y, width, height, style, lParam};
  // The structure lives on this stack, which is enough because SendMessageA returns after the
  // client has handled the message.
  return HWND(SendMessageA(clientWindow, WM_MDICREATE, 0, LPARAM(&mcs)));
}

}  // extern "C"
