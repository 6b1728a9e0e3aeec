// The window record behind an HWND, for the user32 files that build on windows (menus,
// dialogs, controls, MDI). What other parts may rely on:
// - `findWindow(hwnd)` gives the live record or null; `checkWindow` also sets
//   ERROR_INVALID_WINDOW_HANDLE. A record stays readable until the window procedure call
//   that destroyed it returns, but re-check the handle after any SendMessage.
// - Coordinates: `rect` and `client` are in the parent's client coordinates (screen
//   coordinates for top-level windows), as Windows keeps them; `windowRectOnScreen` and
//   `clientRectOnScreen` give screen rectangles.
// - A built-in class registers with `registerSystemClass`: it is global (any instance
//   finds it) and may carry a dump callback that appends lines under its windows
//   (`setClassDump` adds one to a class registered otherwise).
// - Menu bars: a top-level window whose `menu` is set gets a bar SM_CYMENU high (or as high
//   as `MenuBarHooks::height` says) between caption and client; hit tests there give HTMENU,
//   which becomes WM_SYSCOMMAND SC_MOUSEMENU, and Alt / F10 / Alt+letter become SC_KEYMENU:
//   both reach `MenuBarHooks::track`. After changing `menu`, call SetWindowPos with
//   SWP_FRAMECHANGED so the frame is measured and drawn again.
// - Modal loops: `user32/capture_loop.h` runs a mouse-capture loop; `screenClosed()`
//   (user32/message_queue.h) says the session is over and a modal loop must end as cancelled.
// - Scroll bar drawing and part geometry for the scroll bar control: user32/scrollbars.h.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "gdi32/region.h"

namespace user32 {

// Appends the extra dump lines of a window (without indentation; the dump indents them).
using DumpLinesProc = void (*)(HWND window, std::vector<std::string> &lines);

struct WindowClass {
  std::string name;
  std::string menuName;
  ATOM atom = 0;
  WNDCLASSEXA info{};  // lpszClassName and lpszMenuName point into name and menuName
  std::vector<BYTE> extra;
  bool system = false;  // a built-in class, found for any instance
  HDC classDC = nullptr;
  DumpLinesProc dump = nullptr;
};

struct ScrollBar {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabledArrows = ESB_ENABLE_BOTH;
};

struct Window {
  HWND handle = nullptr;
  WindowClass *cls = nullptr;
  Window *parent = nullptr;  // null for top-level windows
  Window *owner = nullptr;
  std::vector<Window *> children;  // z-order, top first
  DWORD style = 0, exStyle = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;  // a child's id lives here, as the API passes it
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  std::string text;
  std::map<std::string, HANDLE> props;

  RECT rect{};    // window rectangle, parent client coordinates
  RECT client{};  // client rectangle, parent client coordinates
  RECT normalRect{};  // restored position while minimised or maximised
  POINT minPosition{-1, -1}, maxPosition{-1, -1};
  bool restoreToMaximized = false;

  gdi::Region update;  // invalid part of the client area, client coordinates
  bool erasePending = false;
  bool frameDirty = false;  // the non-client area needs WM_NCPAINT
  bool internalPaint = false;

  ScrollBar hscroll, vscroll;
  int pressedHit = HTNOWHERE;  // caption button or scroll part held down by the mouse
  bool active = false;         // the caption shows active (WM_NCACTIVATE)
  bool hiddenWithOwner = false;  // hidden because its owner was minimised; shown on restore
  bool destroying = false;
  bool created = false;  // WM_NCCREATE succeeded; WM_NCDESTROY is owed
};

Window *findWindow(HWND hwnd);
Window *checkWindow(HWND hwnd);
// Top-level windows in z-order, top first.
std::vector<Window *> &topLevelWindows();
bool isVisibleOnScreen(const Window *w);  // it and all its ancestors are WS_VISIBLE

ATOM registerSystemClass(const WNDCLASSEXA &wc, DumpLinesProc dump = nullptr);
// Attaches extra dump lines to an already registered class.
void setClassDump(LPCSTR className, DumpLinesProc dump);

// Screen geometry of a window.
RECT windowRectOnScreen(const Window *w);
RECT clientRectOnScreen(const Window *w);
POINT clientOrigin(const Window *w);  // screen position of client (0,0)

struct MenuBarHooks {
  // Height of the bar for a window of this width (several rows when the items wrap).
  int (*height)(HWND window, HMENU menu, int width) = nullptr;
  // Draws the bar into a window DC; `bar` is in window coordinates.
  void (*paint)(HWND window, HMENU menu, HDC windowDC, const RECT &bar) = nullptr;
  // Runs the menu for WM_SYSCOMMAND SC_MOUSEMENU / SC_KEYMENU (wParam and lParam as sent).
  void (*track)(HWND window, WPARAM command, LPARAM lParam) = nullptr;
  // The dump line of the bar (`menu: "&File" ...`).
  std::string (*dump)(HMENU menu) = nullptr;
};
void setMenuBarHooks(const MenuBarHooks &hooks);
const MenuBarHooks &menuBarHooks();

// Invalidation in client coordinates without sending anything; `erase` requests WM_ERASEBKGND.
void invalidateClient(Window *w, const gdi::Region &area, bool erase, bool children);
void invalidateFrame(Window *w);
// Marks what lies under `screenArea` on every visible window for repainting (after a window
// moved, hid or was destroyed).
void exposeScreenArea(const gdi::Region &screenArea);

}  // namespace user32
