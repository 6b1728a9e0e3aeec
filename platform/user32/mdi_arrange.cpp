// Arranging MDI children (cascade, tile, icons) and the client's scroll bars, which appear
// when children reach beyond the client area.
#include <algorithm>

#include "user32/mdi_client.h"
#include "user32/mdi_geometry.h"

namespace user32::mdi {
namespace {

constexpr int kScrollLine = 16;

// The children an arrangement moves, top of the z-order first.
std::vector<HWND> arrangeable(const Client &c, UINT flags) {
  std::vector<HWND> out;
  for (HWND w = GetWindow(c.window, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (std::find(c.children.begin(), c.children.end(), w) == c.children.end()) continue;
    if (!IsWindowVisible(w) || IsIconic(w)) continue;
    if ((flags & MDITILE_SKIPDISABLED) && !IsWindowEnabled(w)) continue;
    out.push_back(w);
  }
  return out;
}

int iconCount(const Client &c) {
  return int(std::count_if(c.children.begin(), c.children.end(), [](HWND w) { return IsIconic(w); }));
}

// Arranging works on restored windows: a maximised child is restored first.
void restoreMaximized(Client &c) {
  if (c.active && isMaximized(c.active)) ShowWindow(c.active, SW_RESTORE);
}

void place(const std::vector<HWND> &windows, const std::vector<RECT> &rects) {
  for (size_t i = 0; i < windows.size() && i < rects.size(); ++i) {
    const RECT &r = rects[i];
    SetWindowPos(windows[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

RECT clientRect(const Client &c) {
  RECT r;
  GetClientRect(c.window, &r);
  return r;
}

RECT rectInClient(const Client &c, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, c.window, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

// The scroll bars follow the children once the outermost arrangement is done (hiding the
// bars resizes the client, which arranges the icons inside a tiling).
struct ArrangeGuard {
  Client &c;
  bool outermost;
  explicit ArrangeGuard(Client &client) : c(client), outermost(!client.arranging) { c.arranging = true; }
  ~ArrangeGuard() {
    if (!outermost) return;
    c.arranging = false;
    updateScrollBars(c);
  }
};

// Cascading and tiling fill the area the client has without its scroll bars: they go
// first (they come back afterwards only if the children still need them).
void hideScrollBars(const Client &c) { ShowScrollBar(c.window, SB_BOTH, FALSE); }

}  // namespace

void cascade(Client &c, UINT flags) {
  ArrangeGuard guard(c);
  restoreMaximized(c);
  hideScrollBars(c);
  std::vector<HWND> windows = arrangeable(c, flags);
  std::reverse(windows.begin(), windows.end());  // the bottom of the stack takes the first slot
  place(windows, cascadeRects(areaAboveIcons(clientRect(c), iconCount(c)), int(windows.size())));
}

void tile(Client &c, UINT flags) {
  ArrangeGuard guard(c);
  restoreMaximized(c);
  hideScrollBars(c);
  std::vector<HWND> windows = arrangeable(c, flags);
  place(windows, tileRects(areaAboveIcons(clientRect(c), iconCount(c)), int(windows.size()),
                           flags & MDITILE_HORIZONTAL));
}

void arrangeIcons(Client &c) {
  ArrangeGuard guard(c);
  ArrangeIconicWindows(c.window);
}

void updateScrollBars(Client &c) {
  if (c.arranging || c.scrolling) return;
  c.scrolling = true;
  RECT client = clientRect(c);
  RECT all = client;
  bool maximized = c.active && isMaximized(c.active);
  if (!maximized) {
    for (HWND child : c.children) {
      if (!IsWindowVisible(child)) continue;
      RECT r = rectInClient(c, child);
      UnionRect(&all, &all, &r);
    }
  }
  struct Axis {
    int bar;
    LONG min, max, page;
  } axes[] = {{SB_HORZ, all.left, all.right, client.right}, {SB_VERT, all.top, all.bottom, client.bottom}};
  for (const Axis &a : axes) {
    bool needed = a.min < 0 || a.max > a.page;
    if (needed) {
      SCROLLINFO si{sizeof si, SIF_ALL, int(a.min), int(a.max) - 1, UINT(std::max<LONG>(a.page, 0)), 0, 0};
      SetScrollInfo(c.window, a.bar, &si, TRUE);
    }
    ShowScrollBar(c.window, a.bar, needed);
  }
  c.scrolling = false;
}

void scrollClient(Client &c, int bar, WPARAM request) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(c.window, bar, &si)) return;
  int last = si.nMax - int(si.nPage) + 1;
  int pos = si.nPos;
  switch (LOWORD(request)) {
    case SB_LINEUP: pos -= kScrollLine; break;
    case SB_LINEDOWN: pos += kScrollLine; break;
    case SB_PAGEUP: pos -= int(si.nPage); break;
    case SB_PAGEDOWN: pos += int(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = last; break;
    case SB_ENDSCROLL: updateScrollBars(c); return;
  }
  pos = std::clamp(pos, si.nMin, std::max(si.nMin, last));
  int delta = pos - si.nPos;
  if (!delta) return;
  c.scrolling = true;
  for (HWND child : c.children) {
    RECT r = rectInClient(c, child);
    int dx = bar == SB_HORZ ? -delta : 0, dy = bar == SB_VERT ? -delta : 0;
    SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetScrollPos(c.window, bar, pos, TRUE);
  c.scrolling = false;
}

}  // namespace user32::mdi

using namespace user32::mdi;

extern "C" UINT WINAPI ArrangeIconicWindows(HWND parent) {
  RECT client;
  if (!GetClientRect(parent, &client)) return 0;
  int slot = 0;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsIconic(w) || !IsWindowVisible(w)) continue;
    POINT at = iconSlot(client, slot++);
    SetWindowPos(w, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return slot ? UINT(iconSize().cy) : 0;
}
