// The status bar ("msctls_statusbar32"): sunken parts of text along the bottom of its parent,
// with a size grip at the right.
#include <algorithm>
#include <string>
#include <vector>

#include "comctl32/control.h"

namespace comctl32 {
namespace {

// Holds texts for a row of parts plus a separate one for simple mode, and paints whichever mode is
// on. `statusBarProc` fetches the window's `StatusBar` and `onMessage` changes it, mostly followed
// by a repaint of the whole bar. `place` docks the bar to its parent on creation and on size
// messages that don't merely report the bar's own size. `partRect` turns the stored right edges
// into rectangles for both painting and SB_GETRECT, so the two agree.
constexpr int kVerticalBorder = 2;  // above the parts
constexpr int kBetweenParts = 2;
constexpr int kTextInset = 3;
constexpr int kMaxParts = 256;

struct Part {
  int right = -1;  // -1: to the end of the bar
  std::string text;
  UINT type = 0;  // SBT_* drawing flags
  // The lParam the text was set with; an owner-drawn part hands it to the parent as item data.
  LPARAM ownerData = 0;
};

struct StatusBar {
  // There is at least one part: it starts with one, and `setParts` refuses a count of zero. The
  // uses of `parts[0]` depend on this.
  std::vector<Part> parts{Part{}};
  // Kept apart from `parts`, so that switching simple mode on and off loses no text.
  Part simplePart;
  bool simple = false;
  HFONT font = nullptr;
  int minHeight = 0;
  bool sizing = false;
};

bool hasGrip(HWND window) {
  DWORD style = DWORD(GetWindowLongA(window, GWL_STYLE));
  if (style & CCS_TOP) return false;
  if (style & SBARS_SIZEGRIP) return true;
  // Like Windows, a bar under a sizable window that is not maximised offers the grip.
  HWND parent = GetParent(window);
  return parent && (GetWindowLongA(parent, GWL_STYLE) & WS_THICKFRAME) && !IsZoomed(parent);
}

// A square in client coordinates, as wide as a scroll bar. In a bar lower than that it is cut at
// the top.
RECT gripRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  int size = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{client.right - size, std::max<LONG>(client.top, client.bottom - size), client.right, client.bottom};
}

// A text height of 13 gives 20 pixels unless the program asked for more.
int barHeight(const StatusBar &s) {
  return std::max(measureText(s.font, "").cy + 7, s.minHeight);
}

RECT partRect(HWND window, const StatusBar &s, size_t index) {
  RECT client;
  GetClientRect(window, &client);
  // Simple mode has one part over the full width, whatever the index.
  if (s.simple) return RECT{0, kVerticalBorder, client.right, client.bottom};
  // Only right edges are stored, so a part begins two pixels after its predecessor's: rights of
  // 100 and 200 put the second part at 102 to 200. A right edge before the left one gives an empty
  // part, not a reversed one.
  int left = index == 0 ? 0 : s.parts[index - 1].right + kBetweenParts;
  int right = s.parts[index].right < 0 ? client.right : s.parts[index].right;
  return RECT{left, kVerticalBorder, std::max(left, right), client.bottom};
}

bool isOwnSize(HWND window, LPARAM size) {
  RECT client;
  GetClientRect(window, &client);
  // A size of zero counts as a request for layout even if the bar itself is empty.
  return size == MAKELPARAM(client.right, client.bottom) && size != 0;
}

void place(HWND window, StatusBar &s) {
  DWORD style = DWORD(GetWindowLongA(window, GWL_STYLE));
  // SetWindowPos below sends WM_SIZE back to this window before it returns; `sizing` stops that
  // from placing the bar again.
  if ((style & CCS_NORESIZE) || s.sizing) return;
  HWND parent = GetParent(window);
  RECT area{};
  if (parent) GetClientRect(parent, &area);
  int height = barHeight(s);
  // The low two style bits select the edge. In a parent 400 pixels high, a bar of 20 goes to y
  // 380.
  int y = (style & 3) == CCS_TOP ? 0 : area.bottom - height;
  s.sizing = true;
  SetWindowPos(window, nullptr, 0, y, area.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  s.sizing = false;
  InvalidateRect(window, nullptr, TRUE);
}

// A part's text: up to two tabs split it into left, centred and right-aligned pieces.
void paintText(HDC dc, const Part &part, RECT r) {
  InflateRect(&r, -kTextInset, 0);
  std::vector<std::string> pieces{""};
  for (char ch : part.text) {
    // Tabs after the second stay in the last piece: "a\tb\tc\td" gives "a", "b" and "c\td". A
    // single leading tab leaves the left piece empty and centres the text.
    if (ch == '\t' && !(part.type & SBT_NOTABPARSING) && pieces.size() < 3) pieces.emplace_back();
    else pieces.back() += ch;
  }
  const UINT align[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  // The pieces share one rectangle and differ only in alignment, so long ones can overlap.
  for (size_t i = 0; i < pieces.size(); ++i)
    DrawTextA(dc, pieces[i].c_str(), int(pieces[i].size()), &r,
              align[i] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void paintPart(HWND window, HDC dc, const Part &part, RECT r, UINT itemId) {
  if (!(part.type & SBT_NOBORDERS)) DrawEdge(dc, &r, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  RECT inside = r;
  InflateRect(&inside, -1, -1);
  if (part.type & SBT_OWNERDRAW) {
    DRAWITEMSTRUCT item{};
    item.CtlID = UINT(GetDlgCtrlID(window));
    item.itemID = itemId;
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = inside;
    item.itemData = ULONG_PTR(part.ownerData);
    // Sent, not posted: `item` and the device context are valid only during this call, so the
    // parent has to draw before it returns.
    SendMessageA(GetParent(window), WM_DRAWITEM, item.CtlID, LPARAM(&item));
    return;
  }
  paintText(dc, part, inside);
}

void paint(HWND window, const StatusBar &s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, controlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  if (s.simple) {
    paintPart(window, dc, s.simplePart, partRect(window, s, 0), SB_SIMPLEID);
  } else {
    for (size_t i = 0; i < s.parts.size(); ++i) paintPart(window, dc, s.parts[i], partRect(window, s, i), UINT(i));
  }
  SelectObject(dc, oldFont);
  // Drawn after the parts, so that it lies on top of the last one.
  if (hasGrip(window)) {
    RECT grip = gripRect(window);
    DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
  EndPaint(window, &ps);
}

Part *partAt(StatusBar &s, WPARAM wParam) {
  // The low byte is the part's index and the high byte holds drawing flags. SB_SIMPLEID selects
  // the simple text in either mode; an index past the last part gives null.
  UINT index = LOBYTE(wParam);
  if (index == SB_SIMPLEID) return &s.simplePart;
  return index < s.parts.size() ? &s.parts[index] : nullptr;
}

// Length in the low word, drawing flags in the high word.
LRESULT textResult(const Part &p) { return MAKELRESULT(p.text.size(), p.type); }

LRESULT setParts(HWND window, StatusBar &s, WPARAM count, const int *rights) {
  if (count == 0 || count > kMaxParts || !rights) return FALSE;
  // Parts that remain keep their text and flags, added ones start empty, and those cut off lose
  // theirs.
  s.parts.resize(count);
  for (size_t i = 0; i < count; ++i) s.parts[i].right = rights[i];
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

LRESULT onMessage(HWND window, StatusBar &s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SB_SETTEXTA:
    case WM_SETTEXT: {
      Part *p = message == WM_SETTEXT ? &s.parts[0] : partAt(s, wParam);
      if (!p) return FALSE;
      p->type = message == WM_SETTEXT ? 0 : UINT(wParam & 0xFF00);
      p->ownerData = lParam;
      // For an owner-drawn part lParam is the program's own value and may not be a pointer, so it
      // is not read as text.
      p->text = (p->type & SBT_OWNERDRAW) || !lParam ? "" : reinterpret_cast<LPCSTR>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      // Lets the system store the window text too, alongside the first part.
      if (message == WM_SETTEXT) DefWindowProcA(window, message, wParam, lParam);
      return TRUE;
    }
    case SB_GETTEXTA: {
      Part *p = partAt(s, wParam);
      if (!p) return 0;
      if (p->type & SBT_OWNERDRAW) return p->ownerData;
      // Copies the closing NUL as well and knows no buffer size: the caller needs room for the
      // length from SB_GETTEXTLENGTHA plus one.
      if (lParam) std::copy(p->text.c_str(), p->text.c_str() + p->text.size() + 1, reinterpret_cast<char *>(lParam));
      return textResult(*p);
    }
    case SB_GETTEXTLENGTHA: {
      Part *p = partAt(s, wParam);
      return p ? textResult(*p) : 0;
    }
    case WM_GETTEXT:
      if (!lParam || !wParam) return 0;
      lstrcpynA(reinterpret_cast<char *>(lParam), s.parts[0].text.c_str(), int(wParam));
      return lstrlenA(reinterpret_cast<char *>(lParam));
    case WM_GETTEXTLENGTH: return LRESULT(s.parts[0].text.size());
    case SB_SETPARTS: return setParts(window, s, wParam, reinterpret_cast<const int *>(lParam));
    case SB_GETPARTS: {
      auto *rights = reinterpret_cast<int *>(lParam);
      // Writes at most `wParam` edges, but the full count is returned, so a caller can ask for it
      // with a null array first.
      for (size_t i = 0; rights && i < s.parts.size() && i < wParam; ++i) rights[i] = s.parts[i].right;
      return s.simple ? 1 : LRESULT(s.parts.size());
    }
    case SB_GETBORDERS: {
      auto *borders = reinterpret_cast<int *>(lParam);
      if (!borders) return FALSE;
      borders[0] = 0;
      borders[1] = kVerticalBorder;
      borders[2] = kBetweenParts;
      return TRUE;
    }
    case SB_GETRECT:
      if (!lParam || (!s.simple && wParam >= s.parts.size())) return FALSE;
      *reinterpret_cast<RECT *>(lParam) = partRect(window, s, s.simple ? 0 : wParam);
      return TRUE;
    case SB_SIMPLE:
      s.simple = wParam != 0;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case SB_ISSIMPLE: return s.simple;
    case SB_SETMINHEIGHT:
      // Stored with both borders included, so 20 becomes 24. It takes effect when the bar is next
      // placed.
      s.minHeight = int(wParam) + 2 * kVerticalBorder;
      return 0;
    case WM_CREATE: {
      auto *cs = reinterpret_cast<const CREATESTRUCTA *>(lParam);
      if (cs->lpszName) s.parts[0].text = cs->lpszName;
      place(window, s);
      return 0;
    }
    case WM_SIZE:
      // The bar's own new size follows a move by the program, which stands.
      if (!isOwnSize(window, lParam)) place(window, s);
      return 0;
    case WM_SETFONT:
      s.font = HFONT(wParam);
      // Only repaints; the height follows the new font at the next placement.
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return LRESULT(s.font);
    case WM_PAINT: paint(window, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: {
      // The hit test comes in screen coordinates, the grip is in client ones. Answering
      // HTBOTTOMRIGHT is what makes a press there arrive as WM_NCLBUTTONDOWN with that code below.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window, &p);
      RECT grip = gripRect(window);
      if (hasGrip(window) && PtInRect(&grip, p)) return HTBOTTOMRIGHT;
      break;
    }
    case WM_NCLBUTTONDOWN:
      // The grip sizes the window the bar belongs to.
      if (wParam == HTBOTTOMRIGHT) {
        // Starts the system's sizing loop on the top-level window, as if its own corner had been
        // dragged.
        SendMessageA(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
        return 0;
      }
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK statusBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StatusBar *s = trackState<StatusBar>(window, message);
  if (!s || message == WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
  return onMessage(window, *s, message, wParam, lParam);
}

void dumpStatusBar(HWND window, std::vector<std::string> &lines) {
  StatusBar *s = stateOf<StatusBar>(window);
  if (!s) return;
  // The parts are listed in simple mode too, although they are not on screen then.
  if (s->simple) lines.push_back("simple: " + quoted(s->simplePart.text));
  for (size_t i = 0; i < s->parts.size(); ++i)
    lines.push_back("part " + std::to_string(i) + ": " + quoted(s->parts[i].text));
}

}  // namespace

void registerStatusBarClass() { registerControlClass(STATUSCLASSNAMEA, statusBarProc, nullptr, dumpStatusBar); }

}  // namespace comctl32

extern "C" HWND WINAPI CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  // Comes first, because creating a window of an unregistered class fails. The zero size below is
  // provisional: WM_CREATE places the bar unless CCS_NORESIZE is set.
  comctl32::registerAllClasses();
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, DWORD(style), 0, 0, 0, 0, parent, HMENU(UINT_PTR(id)), nullptr,
                         nullptr);
}
