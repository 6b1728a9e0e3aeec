// The header control ("SysHeader32"): a row of column titles whose dividers the user drags.
#include <algorithm>
#include <string>
#include <vector>

#include "comctl32/control.h"

namespace comctl32 {
namespace {

// Keeps a row of titled columns and turns mouse input into divider drags, button clicks and
// notifications to the parent. headerProc gets the window's Header from trackState and passes it
// to the handlers; hitTest decides whether a point grabs a divider or a title. A drag runs through
// beginTrack, onMouseMove and then endTrack or cancelTrack, with the mouse captured throughout.
// Width changes that the parent may refuse go through changeItem. Item positions are not stored
// but summed from the widths each time.
constexpr int kDividerReach = 4;  // pixels either side of a divider that grab it
constexpr int kTextMargin = 6;

struct Item {
  std::string text;
  int width = 0;
  int format = HDF_LEFT | HDF_STRING;
  LPARAM data = 0;
  HBITMAP bitmap = nullptr;
  int image = 0;
};

struct Header {
  std::vector<Item> items;
  HFONT font = nullptr;
  // A divider drag: the item, where it began and the item's width then.
  int trackItem = -1;
  int trackStartX = 0;
  int trackStartWidth = 0;
  // The width last proposed in the drag. Without HDS_FULLDRAG the item keeps its old width until
  // endTrack applies this one.
  int trackWidth = 0;
  // -1 when no item is held; the same convention as trackItem.
  int pressedItem = -1;  // an item held down (HDS_BUTTONS)
  // Whether the mouse is still over the held item's title; decides the sunken look and whether
  // releasing counts as a click.
  bool pressedInside = false;
};

// The font's line height plus 6 pixels for edges and spacing: a 13-pixel line gives a 19-pixel
// header.
int headerHeight(const Header &h) { return measureText(h.font, "Ag").cy + 6; }

// Sums the widths before `index`, which must not exceed the item count. Zero-width items add
// nothing, so they share their left edge with the next item.
int leftOf(const Header &h, int index) {
  int x = 0;
  for (int i = 0; i < index; ++i) x += h.items[size_t(i)].width;
  return x;
}

RECT itemRect(HWND window, const Header &h, int index) {
  RECT client;
  GetClientRect(window, &client);
  int left = leftOf(h, index);
  return RECT{left, 0, left + h.items[size_t(index)].width, client.bottom};
}

// The documented hit test; a point right of an edge with zero-width items after it grabs the
// last of them, so a hidden column can be dragged open again.
void hitTest(HWND window, const Header &h, HDHITTESTINFO &info) {
  RECT client;
  GetClientRect(window, &client);
  POINT p = info.pt;
  info.iItem = -1;
  info.flags = 0;
  if (p.x < client.left) info.flags |= HHT_TOLEFT;
  if (p.x >= client.right) info.flags |= HHT_TORIGHT;
  if (p.y < client.top) info.flags |= HHT_ABOVE;
  if (p.y >= client.bottom) info.flags |= HHT_BELOW;
  if (info.flags) return;

  // Example with widths 50, 0 and 30: x = 51 is 1 pixel right of the edge at 50, which items 0 and
  // 1 share, so item 1 is chosen and HHT_ONDIVOPEN reported. At x = 48, left of that edge, item
  // 0's divider is grabbed instead.
  int openItem = -1, openDistance = kDividerReach + 1;  // right of an edge
  int closeItem = -1, closeDistance = kDividerReach + 1;  // left of an edge
  int left = 0;
  for (size_t i = 0; i < h.items.size(); ++i) {
    int right = left + h.items[i].width;
    // The <= lets a later item at the same distance replace an earlier one, which is what selects
    // the last zero-width item. The reach on this side is 0 to 3 pixels.
    if (p.x >= right && p.x - right < kDividerReach && p.x - right <= openDistance) {
      openItem = int(i);
      openDistance = p.x - right;
    }
    // Edges never move left as the loop advances, so the first one within reach is the nearest.
    // The reach on this side is 1 to 4 pixels.
    if (p.x < right && right - p.x <= kDividerReach && right - p.x < closeDistance && closeItem < 0) {
      closeItem = int(i);
      closeDistance = right - p.x;
    }
    if (p.x >= left && p.x < right && info.iItem < 0) info.iItem = int(i);
    left = right;
  }
  // On a tie the edge to the right wins: with edges at 50 and 54, x = 52 is 2 pixels from both and
  // grabs the divider at 54.
  if (openItem >= 0 && openDistance < closeDistance) {
    info.iItem = openItem;
    info.flags = h.items[size_t(openItem)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
  } else if (closeItem >= 0) {
    info.iItem = closeItem;
    info.flags = HHT_ONDIVIDER;
  } else {
    info.flags = info.iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
  }
}

HDHITTESTINFO hitAt(HWND window, const Header &h, LPARAM lParam) {
  HDHITTESTINFO info{};
  info.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  hitTest(window, h, info);
  return info;
}

// Writes just the fields named in `mask`. Text needs a caller's buffer and is cut to fit with its
// NUL: "Name" with cchTextMax 4 arrives as "Nam".
void fillItem(const Item &item, UINT mask, HDITEMA &out) {
  if (mask & HDI_WIDTH) out.cxy = item.width;
  if (mask & HDI_FORMAT) out.fmt = item.format;
  if (mask & HDI_LPARAM) out.lParam = item.data;
  if (mask & HDI_BITMAP) out.hbm = item.bitmap;
  if (mask & HDI_IMAGE) out.iImage = item.image;
  if ((mask & HDI_TEXT) && out.pszText && out.cchTextMax > 0) lstrcpynA(out.pszText, item.text.c_str(), out.cchTextMax);
}

// Fields outside the mask keep their values, so a width change leaves text and format alone.
// Negative widths become 0, which keeps the running sums in leftOf and hitTest from going
// backwards.
void applyItem(const HDITEMA &in, Item &item) {
  if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
  if (in.mask & HDI_FORMAT) item.format = in.fmt;
  if (in.mask & HDI_LPARAM) item.data = in.lParam;
  if (in.mask & HDI_BITMAP) item.bitmap = in.hbm;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
  // LPSTR_TEXTCALLBACKA ((LPSTR)-1) asks for texts on demand; without that request shown, empty.
  if (in.mask & HDI_TEXT) item.text = in.pszText && in.pszText != LPSTR(-1) ? in.pszText : "";
}

// Sends a notification about item `index`; `width` goes in pitem->cxy (HDI_WIDTH).
LRESULT notifyItem(HWND window, UINT code, int index, const HDITEMA *item) {
  NMHEADERA n{};
  n.iItem = index;
  n.iButton = 0;
  n.pitem = const_cast<HDITEMA *>(item);
  return notifyParent(window, code, &n.hdr);
}

LRESULT notifyWidth(HWND window, UINT code, int index, int width) {
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  return notifyItem(window, code, index, &item);
}

// Changes an item as HDM_SETITEMA does: asked first, announced after.
bool changeItem(HWND window, Header &h, int index, const HDITEMA &change) {
  // A nonzero answer from the parent refuses the change, and the item stays as it was.
  if (notifyItem(window, HDN_ITEMCHANGINGA, index, &change)) return false;
  applyItem(change, h.items[size_t(index)]);
  InvalidateRect(window, nullptr, TRUE);
  notifyItem(window, HDN_ITEMCHANGEDA, index, &change);
  return true;
}

void paintItem(HDC dc, const Header &h, const Item &item, RECT r, bool pressed) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT text{r.left + kTextMargin, r.top + 1, r.right - kTextMargin, r.bottom - 1};
  if (pressed) OffsetRect(&text, 1, 1);
  // The margins take 12 pixels, so an item 12 or fewer pixels wide shows its face and edge but no
  // text.
  if (text.right <= text.left || item.text.empty()) return;
  UINT align = (item.format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
               : (item.format & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                               : DT_LEFT;
  HGDIOBJ old = SelectObject(dc, controlFont(h.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextA(dc, item.text.c_str(), int(item.text.size()), &text,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

void paint(HWND window, const Header &h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  int x = 0;
  for (size_t i = 0; i < h.items.size(); ++i) {
    const Item &item = h.items[i];
    // Zero-width items are skipped, as DrawEdge would otherwise be asked to frame an empty
    // rectangle.
    if (item.width > 0) {
      bool pressed = int(i) == h.pressedItem && h.pressedInside;
      paintItem(dc, h, item, RECT{x, 0, x + item.width, client.bottom}, pressed);
    }
    x += item.width;
  }
  // The space after the last item is drawn as one blank raised cell. Together with the items it
  // covers the whole client area, which is why WM_ERASEBKGND can claim to have erased.
  if (x < client.right) {
    RECT rest{x, 0, client.right, client.bottom};
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
  }
  EndPaint(window, &ps);
}

// Asks the parent first; a nonzero answer stops the drag before any state is set. The capture
// keeps mouse moves coming when the pointer leaves the header.
void beginTrack(HWND window, Header &h, int index, int x) {
  if (notifyWidth(window, HDN_BEGINTRACKA, index, h.items[size_t(index)].width)) return;
  h.trackItem = index;
  h.trackStartX = x;
  h.trackStartWidth = h.trackWidth = h.items[size_t(index)].width;
  SetCapture(window);
}

void endTrack(HWND window, Header &h) {
  int index = h.trackItem;
  // Must be cleared before ReleaseCapture: that call sends WM_CAPTURECHANGED, whose handler would
  // see a running drag and cancel it, putting the old width back.
  h.trackItem = -1;
  if (GetCapture() == window) ReleaseCapture();
  notifyWidth(window, HDN_ENDTRACKA, index, h.trackWidth);
  // The parent may have deleted items during the notification, so the index is checked again.
  // After a full drag the item usually has this width already and no further change is announced.
  if (index < int(h.items.size()) && h.items[size_t(index)].width != h.trackWidth) {
    HDITEMA change{};
    change.mask = HDI_WIDTH;
    change.cxy = h.trackWidth;
    changeItem(window, h, index, change);
  }
}

// Ends the drag without applying its result. The starting width is written straight into the item,
// because a full drag may already have changed it, and no HDN_ITEMCHANGINGA answer can block the
// way back.
void cancelTrack(HWND window, Header &h) {
  int index = h.trackItem;
  h.trackItem = -1;
  if (GetCapture() == window) ReleaseCapture();
  if (index < int(h.items.size())) h.items[size_t(index)].width = h.trackStartWidth;
  InvalidateRect(window, nullptr, TRUE);
}

void onMouseMove(HWND window, Header &h, LPARAM lParam) {
  int x = GET_X_LPARAM(lParam);
  if (h.trackItem >= 0) {
    SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));  // the capture holds no WM_SETCURSOR
    // Measured from the start of the drag, not from the last move, so clamping loses nothing. A
    // column 80 wide grabbed at x = 100 becomes 110 at x = 130 and 0 at x = 10; moving back to 100
    // gives 80 again.
    int width = std::max(0, h.trackStartWidth + x - h.trackStartX);
    if (width == h.trackWidth) return;
    h.trackWidth = width;
    // A nonzero answer to HDN_TRACKA ends the drag at once, at the width just proposed.
    if (notifyWidth(window, HDN_TRACKA, h.trackItem, width)) {
      endTrack(window, h);
    } else if (GetWindowLongA(window, GWL_STYLE) & HDS_FULLDRAG) {
      // Full drag: the column follows the mouse, not only at the end.
      HDITEMA change{};
      change.mask = HDI_WIDTH;
      change.cxy = width;
      changeItem(window, h, h.trackItem, change);
    }
  } else if (h.pressedItem >= 0) {
    HDHITTESTINFO hit = hitAt(window, h, lParam);
    // Reaching the item's own divider counts as leaving it, since hitTest then no longer reports
    // HHT_ONHEADER.
    bool inside = hit.iItem == h.pressedItem && (hit.flags & HHT_ONHEADER);
    if (inside != h.pressedInside) {
      h.pressedInside = inside;
      InvalidateRect(window, nullptr, FALSE);
    }
  }
}

// Dividers come first, so a press near an edge starts a drag even with HDS_BUTTONS. Titles react
// to a press only with that style.
void onButtonDown(HWND window, Header &h, LPARAM lParam) {
  HDHITTESTINFO hit = hitAt(window, h, lParam);
  if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    beginTrack(window, h, hit.iItem, GET_X_LPARAM(lParam));
  } else if ((hit.flags & HHT_ONHEADER) && (GetWindowLongA(window, GWL_STYLE) & HDS_BUTTONS)) {
    h.pressedItem = hit.iItem;
    h.pressedInside = true;
    SetCapture(window);
    InvalidateRect(window, nullptr, FALSE);
  }
}

void onButtonUp(HWND window, Header &h) {
  if (h.trackItem >= 0) {
    endTrack(window, h);
  } else if (h.pressedItem >= 0) {
    // Both values are saved and the press state is cleared before the capture goes and the parent
    // hears of the click, so a handler that sends messages back finds no press in progress.
    int index = h.pressedItem;
    bool clicked = h.pressedInside;
    h.pressedItem = -1;
    h.pressedInside = false;
    if (GetCapture() == window) ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    if (clicked) notifyItem(window, HDN_ITEMCLICKA, index, nullptr);
  }
}

// Arrives because registerControlClass sets CS_DBLCLKS; the second press comes here instead of to
// onButtonDown and so starts no drag.
void onDoubleClick(HWND window, Header &h, LPARAM lParam) {
  HDHITTESTINFO hit = hitAt(window, h, lParam);
  if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    notifyWidth(window, HDN_DIVIDERDBLCLICKA, hit.iItem, h.items[size_t(hit.iItem)].width);
  } else if (hit.flags & HHT_ONHEADER) {
    notifyItem(window, HDN_ITEMDBLCLICKA, hit.iItem, nullptr);
  }
}

// Computes a position but moves nothing. The header takes its height off the top of the rectangle:
// for top 0 and height 19, cy is 19 and top becomes 19 for the content below. With HDS_HIDDEN the
// height is 0 and the rectangle is unchanged.
LRESULT layout(HWND window, const Header &h, HDLAYOUT *layout) {
  if (!layout || !layout->prc || !layout->pwpos) return FALSE;
  RECT &r = *layout->prc;
  int height = (GetWindowLongA(window, GWL_STYLE) & HDS_HIDDEN) ? 0 : headerHeight(h);
  WINDOWPOS &pos = *layout->pwpos;
  pos.hwnd = window;
  pos.hwndInsertAfter = nullptr;
  pos.x = r.left;
  pos.y = r.top;
  pos.cx = r.right - r.left;
  pos.cy = height;
  pos.flags = SWP_NOZORDER | SWP_NOACTIVATE;
  r.top += height;
  return TRUE;
}

LRESULT insertItem(HWND window, Header &h, WPARAM at, const HDITEMA *in) {
  if (!in) return -1;
  Item item;
  applyItem(*in, item);
  // An index past the end appends: 10 in a header of three items becomes 3, and that is the index
  // returned.
  size_t index = std::min(size_t(at), h.items.size());
  h.items.insert(h.items.begin() + std::ptrdiff_t(index), item);
  InvalidateRect(window, nullptr, TRUE);
  return LRESULT(index);
}

LRESULT CALLBACK headerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must run before everything else, as it creates and deletes the state. Messages outside the
  // state's lifetime go to the default procedure.
  Header *h = trackState<Header>(window, message);
  if (!h) return DefWindowProcA(window, message, wParam, lParam);
  // WPARAM is unsigned, so an index of -1 becomes a huge number and fails the same test.
  bool valid = wParam < h->items.size();
  switch (message) {
    case HDM_GETITEMCOUNT: return LRESULT(h->items.size());
    case HDM_INSERTITEMA: return insertItem(window, *h, wParam, reinterpret_cast<const HDITEMA *>(lParam));
    case HDM_DELETEITEM:
      if (!valid) return FALSE;
      h->items.erase(h->items.begin() + std::ptrdiff_t(wParam));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMA:
      if (!valid || !lParam) return FALSE;
      fillItem(h->items[wParam], reinterpret_cast<HDITEMA *>(lParam)->mask, *reinterpret_cast<HDITEMA *>(lParam));
      return TRUE;
    case HDM_SETITEMA:
      if (!valid || !lParam) return FALSE;
      return changeItem(window, *h, int(wParam), *reinterpret_cast<const HDITEMA *>(lParam));
    case HDM_LAYOUT: return layout(window, *h, reinterpret_cast<HDLAYOUT *>(lParam));
    case HDM_GETITEMRECT:
      if (!valid || !lParam) return FALSE;
      *reinterpret_cast<RECT *>(lParam) = itemRect(window, *h, int(wParam));
      return TRUE;
    case HDM_HITTEST: {
      auto *info = reinterpret_cast<HDHITTESTINFO *>(lParam);
      if (!info) return -1;
      hitTest(window, *h, *info);
      return info->iItem;
    }
    case WM_SETFONT:
      h->font = HFONT(wParam);
      // The low word of lParam is the caller's redraw flag.
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return LRESULT(h->font);
    case WM_PAINT: paint(window, *h); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: onButtonDown(window, *h, lParam); return 0;
    case WM_LBUTTONDBLCLK: onDoubleClick(window, *h, lParam); return 0;
    case WM_MOUSEMOVE: onMouseMove(window, *h, lParam); return 0;
    case WM_LBUTTONUP: onButtonUp(window, *h); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && h->trackItem >= 0) cancelTrack(window, *h);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window that gains the capture. Losing it to another window, or to none,
      // abandons a drag or press, since the button release may never arrive here.
      if (HWND(lParam) != window) {
        if (h->trackItem >= 0) cancelTrack(window, *h);
        h->pressedItem = -1;
      }
      return 0;
    case WM_SETCURSOR: {
      // WM_SETCURSOR carries no mouse position, so it is fetched and converted to client
      // coordinates for hitTest.
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      HDHITTESTINFO hit{};
      hit.pt = p;
      hitTest(window, *h, hit);
      if (h->trackItem >= 0 || (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      // Away from dividers the default procedure sets the class cursor, an arrow since
      // registerHeaderClass passes none.
      break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void dumpHeader(HWND window, std::vector<std::string> &lines) {
  Header *h = stateOf<Header>(window);
  if (!h) return;
  for (size_t i = 0; i < h->items.size(); ++i)
    lines.push_back("item " + std::to_string(i) + ": " + quoted(h->items[i].text) + " w=" +
                    std::to_string(h->items[i].width));
}

}  // namespace

void registerHeaderClass() { registerControlClass(WC_HEADERA, headerProc, nullptr, dumpHeader); }

}  // namespace comctl32
