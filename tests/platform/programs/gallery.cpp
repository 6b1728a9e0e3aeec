// The gallery: an MDI frame that shows the common controls at work. Two children each hold
// a header over an owner-drawn list; the frame has a tool bar, a second tool bar of text
// buttons, a status bar with parts, and menus with the window list. Scripts drive it in
// the tests; by hand it is a place to try the controls.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Menu items and tool bar buttons share these numbers, so one WM_COMMAND switch in frameProc
// serves both.
enum Command {
  kNewWindow = 100,
  kExit = 101,
  kCascade = 110,
  kTileHorizontally = 111,
  kTileVertically = 112,
  kArrangeIcons = 113,
  kLock = 120,
  kPlace = 200,  // the text buttons: kPlace + n
};
enum ControlId { kStatusBar = 256, kToolBar = 257, kPlaceBar = 258, kHeader = 2, kList = 3 };
// The MDI client numbers its children upwards from here, 0xC000, 0xC001 and so on, and uses those
// numbers in the window list. The range must stay clear of the Command values, or picking a window
// would run a command.
constexpr UINT kFirstChild = 0xC000;
constexpr UINT kToolImages = 100;  // bitmap resource: four 16x15 pictures
constexpr int kColumns = 3;

const char *const kTitles[kColumns] = {"Name", "Size", "Kind"};
const int kFormats[kColumns] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
const char *const kRows[][kColumns] = {
    {"readme.txt", "1 kB", "Text"},     {"photo of the harbour.png", "2.4 MB", "Image"},
    {"notes", "", "Folder"},            {"build.log", "310 kB", "Log"},
    {"a.out", "17 kB", "Program"},
};
// The position in this array is at once the button's picture, its string index and its offset from
// kPlace, so reordering it changes all three.
const char *const kPlaces[] = {"Shell", "C:\\", "Data"};

HINSTANCE instance;
HWND frame, client, toolBar, placeBar, statusBar;
int childCount = 0;

void setStatus(int part, const std::string &text) {
  SendMessageA(statusBar, SB_SETTEXTA, WPARAM(part), LPARAM(text.c_str()));
}

// The first number of each entry picks a picture from the bitmap and -1 means no text. There are
// four pictures, so the lock and arrange buttons reuse numbers 3 and 2.
HWND makeToolBar() {
  const TBBUTTON buttons[] = {
      {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
      {0, kNewWindow, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
      {1, kCascade, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
      {2, kTileHorizontally, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
      {3, kTileVertically, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1},
      {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
      {3, kLock, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, -1},
      {2, kArrangeIcons, 0, TBSTYLE_BUTTON, {}, 0, -1},  // disabled until a child is minimised
  };
  return CreateToolbarEx(frame, WS_CHILD | WS_VISIBLE, kToolBar, 4, instance, kToolImages, buttons,
                         int(std::size(buttons)), 16, 15, 16, 15, sizeof(TBBUTTON));
}

HWND makePlaceBar() {
  // CCS_NOMOVEY keeps the bar from moving itself to the top of the frame, where the first tool bar
  // is; layoutFrame sets its y instead.
  HWND bar = CreateToolbarEx(frame, WS_CHILD | WS_VISIBLE | TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NOMOVEY, kPlaceBar, 4,
                             instance, kToolImages, nullptr, 0, 16, 13, 16, 15, sizeof(TBBUTTON));
  std::string texts;
  // TB_ADDSTRINGA reads strings that each end in a null, with one more null after the last:
  // "Shell\0C:\\0Data\0\0". The bar's string list starts empty, so they get indexes 0 to 2,
  // matching the i given to each button below.
  for (const char *place : kPlaces) texts += std::string(place) + '\0';
  texts += '\0';
  SendMessageA(bar, TB_ADDSTRINGA, 0, LPARAM(texts.data()));
  for (int i = 0; i < int(std::size(kPlaces)); ++i) {
    TBBUTTON b{i, kPlace + i, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, i};
    SendMessageA(bar, TB_INSERTBUTTONA, WPARAM(i), LPARAM(&b));
  }
  return bar;
}

// The frame's layout: tool bars at the top, the status bar at the bottom, the MDI client
// between them.
void layoutFrame(int width, int height) {
  // y is the next free row from the top and rest the height left for the client. With a height of
  // 600, tool bars of 28 and 26 and a status bar of 20, the client goes to y 54 with height 526. A
  // hidden bar takes no room.
  int y = 0, rest = height;
  for (HWND bar : {toolBar, placeBar}) {
    if (!IsWindowVisible(bar)) continue;
    // WM_SIZE makes the bar work out its own height, so it has to come before the client rectangle
    // is read.
    SendMessageA(bar, WM_SIZE, SIZE_RESTORED, 0);
    RECT r;
    GetClientRect(bar, &r);
    MoveWindow(bar, 0, y, width, r.bottom, TRUE);
    y += r.bottom;
    rest -= r.bottom;
  }
  if (IsWindowVisible(statusBar)) {
    SendMessageA(statusBar, WM_SIZE, SIZE_RESTORED, 0);
    // These are the right edges of the parts, not their widths: the second part is 200 wide, and
    // -1 runs the last one to the end of the bar.
    const int parts[] = {220, 420, -1};
    SendMessageA(statusBar, SB_SETPARTS, 3, LPARAM(parts));
    RECT r;
    GetClientRect(statusBar, &r);
    rest -= r.bottom;
  }
  MoveWindow(client, 0, y, width, std::max(rest, 0), TRUE);
}

// Also hands back the Window popup, because the MDI client needs that handle to add its list of
// children. The popups belong to the bar, and the bar to the frame once it is attached, so they
// are destroyed along with the frame.
HMENU makeMenus(HMENU *windowMenu) {
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), window = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kNewWindow, "&New Window");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, kExit, "E&xit");
  AppendMenuA(window, MF_STRING, kCascade, "&Cascade");
  AppendMenuA(window, MF_STRING, kTileHorizontally, "Tile &Horizontally");
  AppendMenuA(window, MF_STRING, kTileVertically, "Tile &Vertically");
  AppendMenuA(window, MF_STRING, kArrangeIcons, "&Arrange Icons");
  AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
  AppendMenuA(bar, MF_POPUP, UINT_PTR(window), "&Window");
  *windowMenu = window;
  return bar;
}

void openChild() {
  char title[32];
  std::snprintf(title, sizeof title, "Child %d", ++childCount);
  MDICREATESTRUCTA mcs{"GalleryChild", title, instance, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, 0};
  SendMessageA(client, WM_MDICREATE, 0, LPARAM(&mcs));
}

// Writes the active child's title to the third status part, or clears that part when no child is
// active, since title then stays empty.
void describeActive() {
  BOOL maximized = FALSE;
  HWND active = HWND(SendMessageA(client, WM_MDIGETACTIVE, 0, LPARAM(&maximized)));
  char title[64] = "";
  if (active) GetWindowTextA(active, title, sizeof title);
  setStatus(2, std::string(title) + (maximized ? " (maximized)" : ""));
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning here keeps WM_SIZE from DefFrameProcA, which would stretch the MDI client over the
    // whole frame and cover the bars.
    case WM_SIZE: layoutFrame(LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_COMMAND: {
      UINT id = LOWORD(wParam);
      // Turns a text button's number back into its array index: 201 gives entry 1, "C:\". Other
      // numbers go on to the switch, and those it does not know must reach DefFrameProcA, which
      // activates children picked from the window list.
      if (id >= kPlace && id < kPlace + std::size(kPlaces)) {
        setStatus(0, std::string("place: ") + kPlaces[id - kPlace]);
        return 0;
      }
      switch (id) {
        case kNewWindow: openChild(); return 0;
        case kExit: DestroyWindow(window); return 0;
        case kCascade: SendMessageA(client, WM_MDICASCADE, 0, 0); return 0;
        case kTileHorizontally: SendMessageA(client, WM_MDITILE, MDITILE_HORIZONTAL, 0); return 0;
        case kTileVertically: SendMessageA(client, WM_MDITILE, MDITILE_VERTICAL, 0); return 0;
        case kArrangeIcons: SendMessageA(client, WM_MDIICONARRANGE, 0, 0); return 0;
        case kLock:
          // The check button has already flipped when its command arrives, so this reads the new
          // state.
          setStatus(0, SendMessageA(toolBar, TB_ISBUTTONCHECKED, kLock, 0) ? "locked" : "unlocked");
          return 0;
      }
      break;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefFrameProcA(window, client, message, wParam, lParam);
}

// ---- A child: a header over an owner-drawn list --------------------------------------------

struct Child {
  HWND header = nullptr, list = nullptr;
  int widths[kColumns] = {150, 70, 90};
};

// Gives null for messages that come before WM_CREATE has stored the pointer, which is why
// childProc tests it before use.
Child *childOf(HWND window) { return reinterpret_cast<Child *>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void placeChildControls(Child &c, int width, int height) {
  RECT area{0, 0, width, height};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  // The header fills pos with the place it wants and shrinks area to what remains, so this must
  // run before the list is moved. If the header takes 20 pixels, area.top becomes 20 and the list
  // starts there.
  SendMessageA(c.header, HDM_LAYOUT, 0, LPARAM(&layout));
  SetWindowPos(c.header, pos.hwndInsertAfter, pos.x, pos.y, pos.cx, pos.cy, pos.flags);
  MoveWindow(c.list, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

int textWidth(HWND window, const char *text) {
  HDC dc = GetDC(window);
  // A fresh DC has the system font selected, so the control's own font goes in before measuring.
  // The old one is put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

// A divider double click fits the column to its widest text.
void fitColumn(Child &c, int column) {
  int widest = 0;
  for (const auto &row : kRows) widest = std::max(widest, textWidth(c.list, row[column]));
  // drawRow leaves 4 pixels free on each side, so 8 of the 12 are margin and 4 are spare: a widest
  // text of 40 gives a column of 52 and a cell of 44.
  c.widths[column] = widest + 12;
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = c.widths[column];
  SendMessageA(c.header, HDM_SETITEMA, WPARAM(column), LPARAM(&item));
  InvalidateRect(c.list, nullptr, TRUE);
}

LRESULT onHeaderNotify(Child &c, const NMHEADERA &n) {
  char text[64];
  switch (n.hdr.code) {
    // The new width is stored, sent to the header and drawn in the list on every tracking step, so
    // the columns follow the mouse during the drag. Returning 0 lets the tracking go on.
    case HDN_TRACKA:
    case HDN_ENDTRACKA:
      if (!n.pitem || n.iItem < 0 || n.iItem >= kColumns) return 0;
      c.widths[n.iItem] = n.pitem->cxy;
      SendMessageA(c.header, HDM_SETITEMA, WPARAM(n.iItem), LPARAM(n.pitem));
      InvalidateRect(c.list, nullptr, TRUE);
      std::snprintf(text, sizeof text, "%s %d w=%d", n.hdr.code == HDN_TRACKA ? "track" : "end track", n.iItem,
                    n.pitem->cxy);
      setStatus(1, text);
      return 0;
    case HDN_DIVIDERDBLCLICKA:
      if (n.iItem < 0 || n.iItem >= kColumns) return 0;
      fitColumn(c, n.iItem);
      std::snprintf(text, sizeof text, "fit %d w=%d", n.iItem, c.widths[n.iItem]);
      setStatus(1, text);
      return 0;
    case HDN_ITEMCLICKA:
      std::snprintf(text, sizeof text, "click %d", n.iItem);
      setStatus(1, text);
      return 0;
  }
  return 0;
}

void drawRow(const Child &c, const DRAWITEMSTRUCT &d) {
  bool selected = d.itemState & ODS_SELECTED;
  FillRect(d.hDC, &d.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // An empty list box can ask for drawing with itemID -1, which as an unsigned number is huge and
  // stops here, after the background has been filled.
  if (d.itemID >= std::size(kRows)) return;
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  int x = d.rcItem.left;
  const UINT align[kColumns] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  for (int col = 0; col < kColumns; ++col) {
    // With the starting widths 150, 70 and 90 and a left edge of 0, the cells run from 4 to 146,
    // 154 to 216 and 224 to 306. A column of 8 pixels or less has no room between its margins, so
    // its text is skipped, but x still moves on.
    RECT cell{x + 4, d.rcItem.top, x + c.widths[col] - 4, d.rcItem.bottom};
    if (c.widths[col] > 8)
      DrawTextA(d.hDC, kRows[d.itemID][col], -1, &cell, align[col] | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    x += c.widths[col];
  }
}

// Both controls start with no size; placeChildControls gives them their places when the child gets
// WM_SIZE.
void createChildControls(HWND window, Child &c) {
  c.header = CreateWindowExA(0, WC_HEADERA, nullptr, WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, 0, 0, window,
                             HMENU(kHeader), instance, nullptr);
  SendMessageA(c.header, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  for (int i = 0; i < kColumns; ++i) {
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = c.widths[i];
    item.pszText = const_cast<char *>(kTitles[i]);
    item.fmt = kFormats[i] | HDF_STRING;
    SendMessageA(c.header, HDM_INSERTITEMA, WPARAM(i), LPARAM(&item));
  }
  c.list = CreateWindowExA(0, "ListBox", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                           0, 0, 0, 0, window, HMENU(kList), instance, nullptr);
  SendMessageA(c.list, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // An owner-drawn list without LBS_HASSTRINGS keeps the value itself as item data and does not
  // read it as a string pointer. The list is not sorted, so item n stays row n of kRows, as
  // drawRow expects.
  for (size_t i = 0; i < std::size(kRows); ++i) SendMessageA(c.list, LB_ADDSTRING, 0, LPARAM(i));
}

LRESULT CALLBACK childProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Child *c = childOf(window);
  switch (message) {
    case WM_CREATE:
      c = new Child;
      SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(c));
      createChildControls(window, *c);
      return 0;
    case WM_SIZE:
      // A minimised child keeps its old layout. WM_SIZE goes on to DefMDIChildProcA in either
      // case, because MDI relies on it to follow maximising and restoring.
      if (c && wParam != SIZE_MINIMIZED) placeChildControls(*c, LOWORD(lParam), HIWORD(lParam));
      if (wParam == SIZE_MINIMIZED) SendMessageA(toolBar, TB_ENABLEBUTTON, kArrangeIcons, TRUE);
      break;
    case WM_NOTIFY:
      if (c && wParam == kHeader) return onHeaderNotify(*c, *reinterpret_cast<const NMHEADERA *>(lParam));
      break;
    // The list sends this while it is being created, before c->list is set, so the answer must not
    // depend on that handle. With LBS_OWNERDRAWFIXED one height serves for all rows.
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = 16;
      return TRUE;
    case WM_DRAWITEM:
      if (c && wParam == kList) {
        drawRow(*c, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
      }
      break;
    case WM_SETFOCUS:
      if (c) SetFocus(c->list);
      return 0;
    case WM_MDIACTIVATE:
      // Both the child losing activation and the one gaining it get this message. lParam is the
      // one gaining it, so just that child updates the status bar.
      if (HWND(lParam) == window) describeActive();
      break;
    // This is the window's last message and comes after its header and list are destroyed, so
    // anything they send while closing still finds a live Child.
    case WM_NCDESTROY:
      delete c;
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}

// The one structure is filled for the frame and then changed for the child, which therefore shares
// the instance and cursor. The frame gets no background brush, as its bars and the MDI client
// cover it.
void registerClasses() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = frameProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "GalleryFrame";
  RegisterClassExA(&wc);
  wc.lpfnWndProc = childProc;
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "GalleryChild";
  RegisterClassExA(&wc);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int show) {
  instance = hInstance;
  INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&init);
  registerClasses();
  HMENU windowMenu = nullptr;
  HMENU menu = makeMenus(&windowMenu);
  frame = CreateWindowExA(0, "GalleryFrame", "Gallery", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 900, 640,
                          nullptr, menu, instance, nullptr);
  // The client takes the menu and the first child number from this structure during its creation,
  // so the menus have to be made first.
  CLIENTCREATESTRUCT ccs{windowMenu, kFirstChild};
  client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, frame,
                           nullptr, instance, &ccs);
  toolBar = makeToolBar();
  placeBar = makePlaceBar();
  statusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "Ready", frame, kStatusBar);
  ShowWindow(frame, show);
  RECT r;
  GetClientRect(frame, &r);
  // IsWindowVisible is false for the bars while the frame is hidden, so the layout is done here,
  // once the frame has been shown and its bars exist.
  layoutFrame(r.right, r.bottom);
  openChild();
  openChild();
  UpdateWindow(frame);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Handles the MDI keys such as Ctrl+F4 and Ctrl+F6. It has to see each message before the
    // normal dispatch, and one it uses goes no further.
    if (TranslateMDISysAccel(client, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
