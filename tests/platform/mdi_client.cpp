// The MDI client: creating, activating and destroying children, the window menu, the
// maximised child's merge into the frame, and arranging. (The keyboard interface is driven
// through the gallery's message loop by scripted keys.)
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/message_log.h"

namespace {

HWND theClient = nullptr;

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::instance().record(window, message, wParam, lParam);
  return DefFrameProcA(window, theClient, message, wParam, lParam);
}

struct Activation {
  HWND receiver, deactivated, activated;
};
std::vector<Activation> activations;
LPARAM creationData = 0;  // what the last child found in its MDICREATESTRUCT

// Which system menu items were enabled when the menu last opened (SC_* -> enabled).
std::map<UINT, bool> systemMenuStates;

LRESULT CALLBACK childProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIACTIVATE) activations.push_back({window, HWND(wParam), HWND(lParam)});
  if (message == WM_INITMENUPOPUP && HMENU(wParam) == GetSystemMenu(window, FALSE)) {
    for (UINT id : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
      systemMenuStates[id] = !(GetMenuState(HMENU(wParam), id, MF_BYCOMMAND) & MF_GRAYED);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);  // the menu closes again
  }
  if (message == WM_CREATE) {
    auto *cs = reinterpret_cast<const CREATESTRUCTA *>(lParam);
    creationData = static_cast<const MDICREATESTRUCTA *>(cs->lpCreateParams)->lParam;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}

constexpr UINT kFirstChild = 0xC000;

class Mdi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerLoggingClass("MdiTestFrame", 0, frameProc);
    registerLoggingClass("MdiTestChild", 0, childProc);
  }
  void SetUp() override {
    activations.clear();
    menuBar = CreateMenu();
    windowMenu = CreatePopupMenu();
    AppendMenuA(windowMenu, MF_STRING, 57650, "&Cascade");
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 115, "E&xit");
    AppendMenuA(menuBar, MF_POPUP, UINT_PTR(file), "&File");
    AppendMenuA(menuBar, MF_POPUP, UINT_PTR(windowMenu), "&Window");
    frame = CreateWindowExA(0, "MdiTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                            menuBar, nullptr, nullptr);
    CLIENTCREATESTRUCT ccs{windowMenu, kFirstChild};
    theClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, frame,
                                nullptr, nullptr, &ccs);
    ASSERT_TRUE(theClient);
    SetActiveWindow(frame);
    RECT r;
    GetClientRect(frame, &r);
    SendMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
  }
  void TearDown() override {
    DestroyWindow(frame);
    theClient = nullptr;
    pumpMessages();
  }

  HWND open(const char *title, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int cx = 0, int cy = 0) {
    MDICREATESTRUCTA mcs{"MdiTestChild", title, nullptr, x, y, cx, cy, 0, 0};
    return HWND(SendMessageA(theClient, WM_MDICREATE, 0, LPARAM(&mcs)));
  }
  HWND active(BOOL *maximized = nullptr) {
    return HWND(SendMessageA(theClient, WM_MDIGETACTIVE, 0, LPARAM(maximized)));
  }
  // A child's rectangle in the client's coordinates.
  RECT placeOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, theClient, reinterpret_cast<POINT *>(&r), 2);
    return r;
  }
  RECT clientArea() {
    RECT r;
    GetClientRect(theClient, &r);
    return r;
  }
  std::vector<HWND> zOrder() {
    std::vector<HWND> out;
    for (HWND w = GetWindow(theClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
    return out;
  }
  // The window menu's items after the program's own, as "text" with "[x]" when checked.
  std::vector<std::string> windowList() {
    std::vector<std::string> out;
    for (int i = 1; i < GetMenuItemCount(windowMenu); ++i) {
      char text[128] = "";
      GetMenuStringA(windowMenu, UINT(i), text, sizeof text, MF_BYPOSITION);
      UINT state = GetMenuState(windowMenu, UINT(i), MF_BYPOSITION);
      std::string item = (state & MF_SEPARATOR) ? "-" : text;
      if (state & MF_CHECKED) item = "[x]" + item;
      if (!(state & MF_SEPARATOR)) item += "=" + std::to_string(GetMenuItemID(windowMenu, i) - kFirstChild);
      out.push_back(item);
    }
    return out;
  }
  std::string textOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
  }

  HWND frame = nullptr;
  HMENU menuBar = nullptr, windowMenu = nullptr;
};

TEST_F(Mdi, ChildrenTakeCascadeSlotsAndActivationMovesThemToTheTop) {
  HWND a = open("A"), b = open("B"), c = open("C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(active(), c);
  EXPECT_EQ(zOrder(), (std::vector<HWND>{c, b, a}));
  EXPECT_EQ(GetWindowLongA(b, GWL_EXSTYLE) & WS_EX_MDICHILD, WS_EX_MDICHILD);
  EXPECT_EQ(GetDlgCtrlID(b), int(kFirstChild + 1));
  RECT ra = placeOf(a), rb = placeOf(b), area = clientArea();
  int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(ra.left, 0);
  EXPECT_EQ(ra.top, 0);
  EXPECT_EQ(rb.left, step);
  EXPECT_EQ(rb.top, step);
  EXPECT_EQ(ra.right - ra.left, area.right * 3 / 4);  // the default size
  EXPECT_EQ(ra.bottom - ra.top, area.bottom * 3 / 4);
  HWND placed = open("D", 10, 20, 200, 100);
  RECT rd = placeOf(placed);
  EXPECT_EQ(rd.left, 10);
  EXPECT_EQ(rd.right - rd.left, 200);

  activations.clear();
  SendMessageA(theClient, WM_MDIACTIVATE, WPARAM(a), 0);
  EXPECT_EQ(active(), a);
  EXPECT_EQ(zOrder().front(), a);
  // Both children hear of the change: wParam the one losing, lParam the one gaining.
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].receiver, placed);
  EXPECT_EQ(activations[0].deactivated, placed);
  EXPECT_EQ(activations[0].activated, a);
  EXPECT_EQ(activations[1].receiver, a);
  EXPECT_EQ(activations[1].deactivated, placed);
  EXPECT_EQ(activations[1].activated, a);

  // Next goes down the z-order and sends the window it leaves to the back.
  SendMessageA(theClient, WM_MDINEXT, 0, 0);
  EXPECT_EQ(active(), placed);
  EXPECT_EQ(zOrder().back(), a);
  SendMessageA(theClient, WM_MDINEXT, 0, 1);  // previous: the bottom one
  EXPECT_EQ(active(), a);

  // Destroying the active child activates the next one in the z-order.
  SendMessageA(theClient, WM_MDIDESTROY, WPARAM(a), 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(active(), placed);
  EXPECT_EQ(GetDlgCtrlID(b), int(kFirstChild));  // ids follow the creation order again
}

TEST_F(Mdi, WindowMenuListsTheChildrenWithTheActiveOneChecked) {
  HWND a = open("Alpha"), b = open("B&B");
  (void)b;
  EXPECT_EQ(windowList(), (std::vector<std::string>{"-", "&1 Alpha=0", "[x]&2 B&&B=1"}));
  SetWindowTextA(a, "Renamed");
  SendMessageA(theClient, WM_MDIACTIVATE, WPARAM(a), 0);
  EXPECT_EQ(windowList(), (std::vector<std::string>{"-", "[x]&1 Renamed=0", "&2 B&&B=1"}));

  // A window-menu command activates its child.
  SendMessageA(frame, WM_COMMAND, kFirstChild + 1, 0);
  EXPECT_EQ(active(), b);
  SendMessageA(theClient, WM_MDIDESTROY, WPARAM(b), 0);
  EXPECT_EQ(windowList(), (std::vector<std::string>{"-", "[x]&1 Renamed=0"}));
  SendMessageA(theClient, WM_MDIDESTROY, WPARAM(a), 0);
  EXPECT_TRUE(windowList().empty());  // no children, no separator

  std::vector<HWND> many;
  for (int i = 0; i < 11; ++i) many.push_back(open(("W" + std::to_string(i)).c_str()));
  std::vector<std::string> list = windowList();
  ASSERT_EQ(list.size(), 11u);  // separator, nine children, More Windows...
  EXPECT_EQ(list[9], "[x]&9 W10=10");  // the active one past nine takes the ninth place
  EXPECT_EQ(list[10], "&More Windows...=9");
}

TEST_F(Mdi, MaximisedChildMergesIntoTheFrame) {
  HWND a = open("Alpha"), b = open("Beta");
  SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(b), 0);
  BOOL maximized = FALSE;
  EXPECT_EQ(active(&maximized), b);
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_EQ(textOf(frame), "Frame - [Beta]");
  // Its client area is exactly the MDI client's; caption and borders lie outside.
  RECT childClient, area = clientArea();
  GetClientRect(b, &childClient);
  EXPECT_EQ(childClient.right, area.right);
  EXPECT_EQ(childClient.bottom, area.bottom);
  POINT origin{0, 0};
  MapWindowPoints(b, theClient, &origin, 1);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  // The menu bar: the child's system menu first, its three buttons last.
  int count = GetMenuItemCount(menuBar);
  ASSERT_EQ(count, 2 + 4);
  EXPECT_EQ(GetSubMenu(menuBar, 0), GetSystemMenu(b, FALSE));
  EXPECT_EQ(GetMenuItemID(menuBar, count - 3), UINT(SC_MINIMIZE));
  EXPECT_EQ(GetMenuItemID(menuBar, count - 2), UINT(SC_RESTORE));
  EXPECT_EQ(GetMenuItemID(menuBar, count - 1), UINT(SC_CLOSE));

  // Another child activated is maximised in its place.
  SendMessageA(theClient, WM_MDIACTIVATE, WPARAM(a), 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(textOf(frame), "Frame - [Alpha]");
  EXPECT_EQ(GetMenuItemCount(menuBar), 6);
  EXPECT_EQ(GetSubMenu(menuBar, 0), GetSystemMenu(a, FALSE));
  SetWindowTextA(a, "Alpha 2");
  EXPECT_EQ(textOf(frame), "Frame - [Alpha 2]");
  SetWindowTextA(frame, "New frame");
  EXPECT_EQ(textOf(frame), "New frame - [Alpha 2]");

  // The bar's buttons arrive at the frame as WM_COMMAND and reach the child.
  SendMessageA(frame, WM_COMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(a));
  EXPECT_EQ(textOf(frame), "New frame");
  EXPECT_EQ(GetMenuItemCount(menuBar), 2);
  SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(a), 0);
  SendMessageA(frame, WM_COMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(active(), b);
  EXPECT_TRUE(IsZoomed(b));  // the next child inherits the maximised state
  SendMessageA(theClient, WM_MDIRESTORE, WPARAM(b), 0);
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(GetMenuItemCount(menuBar), 2);
}

TEST_F(Mdi, CascadeAndTileGeometry) {
  HWND a = open("A"), b = open("B"), c = open("C");
  RECT area = clientArea();
  int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  ASSERT_TRUE(SendMessageA(theClient, WM_MDICASCADE, 0, 0));
  // The bottom of the stack first; the active child ends on top at the last slot.
  RECT ra = placeOf(a), rb = placeOf(b), rc = placeOf(c);
  EXPECT_EQ(ra.left, 0);
  EXPECT_EQ(rb.left, step);
  EXPECT_EQ(rc.left, 2 * step);
  EXPECT_EQ(rc.top, 2 * step);
  EXPECT_EQ(rc.right, area.right);
  EXPECT_EQ(rc.bottom, area.bottom);
  EXPECT_EQ(ra.right - ra.left, rc.right - rc.left);
  EXPECT_EQ(active(), c);

  struct Case {
    WPARAM how;
    std::vector<RECT> expected;  // c, b, a: top of the z-order first
  } cases[] = {
      {MDITILE_HORIZONTAL,
       {{0, 0, area.right, area.bottom / 3},
        {0, area.bottom / 3, area.right, area.bottom * 2 / 3},
        {0, area.bottom * 2 / 3, area.right, area.bottom}}},
      {MDITILE_VERTICAL,
       {{0, 0, area.right / 3, area.bottom},
        {area.right / 3, 0, area.right * 2 / 3, area.bottom},
        {area.right * 2 / 3, 0, area.right, area.bottom}}},
  };
  for (const Case &t : cases) {
    ASSERT_TRUE(SendMessageA(theClient, WM_MDITILE, t.how, 0));
    HWND order[] = {c, b, a};
    for (int i = 0; i < 3; ++i) {
      RECT r = placeOf(order[i]);
      EXPECT_EQ(r.left, t.expected[size_t(i)].left) << t.how << " " << i;
      EXPECT_EQ(r.top, t.expected[size_t(i)].top) << t.how << " " << i;
      EXPECT_EQ(r.right, t.expected[size_t(i)].right) << t.how << " " << i;
      EXPECT_EQ(r.bottom, t.expected[size_t(i)].bottom) << t.how << " " << i;
    }
  }

  // Four tile as a grid; a maximised child is restored first, a minimised one stays an icon.
  HWND d = open("D");
  SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(d), 0);
  ShowWindow(a, SW_MINIMIZE);
  SendMessageA(theClient, WM_MDITILE, MDITILE_VERTICAL, 0);
  EXPECT_FALSE(IsZoomed(d));
  EXPECT_TRUE(IsIconic(a));
  RECT rd = placeOf(d);
  EXPECT_EQ(rd.right - rd.left, area.right / 3);  // three windows left to tile
  EXPECT_LE(rd.bottom, placeOf(a).top);            // above the row of icons
}

TEST_F(Mdi, MinimisedChildrenLineUpAlongTheBottom) {
  HWND a = open("A"), b = open("B");
  ShowWindow(a, SW_MINIMIZE);
  ShowWindow(b, SW_MINIMIZE);
  RECT area = clientArea();
  MoveWindow(a, 300, 50, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED), TRUE);
  SendMessageA(theClient, WM_MDIICONARRANGE, 0, 0);
  RECT ra = placeOf(a), rb = placeOf(b);
  EXPECT_EQ(ra.bottom, area.bottom);
  EXPECT_EQ(rb.bottom, area.bottom);
  EXPECT_EQ(std::min(ra.left, rb.left), 0);
  EXPECT_EQ(std::abs(ra.left - rb.left), GetSystemMetrics(SM_CXMINSPACING));
}

TEST_F(Mdi, ScrollBarsAppearWhenChildrenReachBeyondTheClient) {
  RECT full = clientArea();
  HWND a = open("A", 0, 0, 200, 150);
  EXPECT_EQ(clientArea().right, full.right);  // everything inside: no scroll bars
  MoveWindow(a, full.right - 50, 40, 200, 150, TRUE);
  RECT narrowed = clientArea();
  EXPECT_EQ(narrowed.bottom, full.bottom - GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(narrowed.right, full.right);  // nothing below the bottom edge
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(theClient, SB_HORZ, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, full.right - 50 + 200 - 1);
  EXPECT_EQ(si.nPage, UINT(full.right));

  // Scrolling moves the children; the range follows once the scroll ends.
  SendMessageA(theClient, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(placeOf(a).left, full.right - 50 - 16);
  SendMessageA(theClient, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(placeOf(a).right, full.right);
  SendMessageA(theClient, WM_HSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(clientArea().bottom, full.bottom);  // all in view again: the bar goes

  MoveWindow(a, -30, 10, 200, 150, TRUE);  // beyond the left edge
  ASSERT_TRUE(GetScrollInfo(theClient, SB_HORZ, &si));
  EXPECT_EQ(si.nMin, -30);
  EXPECT_EQ(si.nPos, 0);
  SendMessageA(theClient, WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(placeOf(a).left, 0);
}

TEST_F(Mdi, AMaximisedChildFollowsTheClientsSize) {
  HWND a = open("A");
  SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(a), 0);
  MoveWindow(theClient, 0, 30, 500, 300, TRUE);  // as a frame's own layout does
  RECT childClient;
  GetClientRect(a, &childClient);
  EXPECT_EQ(childClient.right, clientArea().right);
  EXPECT_EQ(childClient.bottom, clientArea().bottom);
  EXPECT_TRUE(IsZoomed(a));
}

TEST_F(Mdi, PlacementShowsAChildMaximisedWithItsRestoredRectangle) {
  HWND a = open("A");
  WINDOWPLACEMENT placement{sizeof placement, 0, SW_SHOWMAXIMIZED, {0, 0}, {0, 0}, {0, 0, 320, 280}};
  ASSERT_TRUE(SetWindowPlacement(a, &placement));
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(textOf(frame), "Frame - [A]");
  SendMessageA(theClient, WM_MDIRESTORE, WPARAM(a), 0);
  RECT r = placeOf(a);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 320);
  EXPECT_EQ(r.bottom, 280);
}

TEST_F(Mdi, SetMenuMovesTheWindowListAndTheMergedItems) {
  HWND a = open("A");
  SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(a), 0);
  HMENU bar = CreateMenu(), window = CreatePopupMenu();
  AppendMenuA(window, MF_STRING, 57651, "&Tile");
  AppendMenuA(bar, MF_POPUP, UINT_PTR(window), "&Windows");
  EXPECT_EQ(HMENU(SendMessageA(theClient, WM_MDISETMENU, WPARAM(bar), LPARAM(window))), menuBar);
  EXPECT_EQ(GetMenu(frame), bar);
  EXPECT_EQ(GetMenuItemCount(menuBar), 2);  // the old bar lost the child's items
  EXPECT_EQ(GetMenuItemCount(bar), 1 + 4);  // the new one has them
  EXPECT_EQ(GetMenuItemCount(windowMenu), 1);  // and the old window menu its list
  EXPECT_EQ(GetMenuItemCount(window), 3);
  EXPECT_EQ(HMENU(SendMessageA(theClient, WM_MDIREFRESHMENU, 0, 0)), bar);
  SetMenu(frame, menuBar);
  DestroyMenu(bar);
}

TEST_F(Mdi, CreateMDIWindowMakesAChildOfTheClient) {
  HWND a = CreateMDIWindowA("MdiTestChild", "Made directly", WS_MAXIMIZE, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200,
                            theClient, nullptr, 77);
  ASSERT_TRUE(a);
  EXPECT_EQ(GetParent(a), theClient);
  EXPECT_EQ(creationData, 77);  // the creation data travels in the MDICREATESTRUCT
  EXPECT_EQ(textOf(a), "Made directly");
  EXPECT_EQ(active(), a);
  EXPECT_TRUE(IsZoomed(a));  // WS_MAXIMIZE asks for a maximised child
  EXPECT_EQ(textOf(frame), "Frame - [Made directly]");
  EXPECT_FALSE(CreateMDIWindowA("NoSuchClass", "x", 0, 0, 0, 10, 10, theClient, nullptr, 0));
  EXPECT_EQ(windowList(), (std::vector<std::string>{"-", "[x]&1 Made directly=0"}));
}

TEST_F(Mdi, ChildSystemMenuItemsFollowTheChildsState) {
  HWND a = open("A");
  using States = std::map<UINT, bool>;
  struct Case {
    bool maximized;
    States states;
  } cases[] = {
      {false, {{SC_RESTORE, false}, {SC_MOVE, true}, {SC_SIZE, true}, {SC_MINIMIZE, true}, {SC_MAXIMIZE, true}}},
      {true, {{SC_RESTORE, true}, {SC_MOVE, false}, {SC_SIZE, false}, {SC_MINIMIZE, true}, {SC_MAXIMIZE, false}}},
  };
  for (const Case &c : cases) {
    if (c.maximized) SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(a), 0);
    systemMenuStates.clear();
    SendMessageA(a, WM_SYSCOMMAND, SC_KEYMENU, '-');  // Alt+- opens the child's system menu
    EXPECT_EQ(systemMenuStates, c.states) << (c.maximized ? "maximised" : "normal");
  }
}

TEST_F(Mdi, ChildSystemMenuNamesTheMdiKeys) {
  HWND a = open("A");
  HMENU menu = GetSystemMenu(a, FALSE);
  char text[64] = "";
  GetMenuStringA(menu, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Close\tCtrl+F4");
  GetMenuStringA(menu, SC_NEXTWINDOW, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Nex&t\tCtrl+F6");
  HWND b = open("B");
  SendMessageA(b, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_EQ(active(), a);
}

// The frame's accelerators reach the menu bar that shows: with a child maximised its system
// menu is the bar's first popup, so File is the second, and the child's own items (Next)
// are chosen there and reach the child.
TEST_F(Mdi, AcceleratorsInitialiseTheFramesBarWithTheMaximisedChildsMenu) {
  HWND a = open("A"), b = open("B");
  SendMessageA(theClient, WM_MDIMAXIMIZE, WPARAM(b), 0);
  ACCEL entries[] = {{FVIRTKEY | FNOINVERT, VK_F5, 115}, {FVIRTKEY, VK_F7, WORD(SC_NEXTWINDOW)}};
  HACCEL table = CreateAcceleratorTableA(entries, 2);
  HMENU file = GetSubMenu(menuBar, 1), system = GetSystemMenu(b, FALSE);
  ASSERT_EQ(GetSubMenu(menuBar, 0), system);
  struct Case {
    WPARAM key;
    std::vector<LoggedMessage> sent;
  } cases[] = {
      {VK_F5,
       {{frame, WM_INITMENU, WPARAM(menuBar), 0},
        {frame, WM_INITMENUPOPUP, WPARAM(file), MAKELPARAM(1, 0)},
        {frame, WM_COMMAND, MAKEWPARAM(115, 1), 0}}},
      {VK_F7,
       {{frame, WM_INITMENU, WPARAM(menuBar), 0},
        {frame, WM_INITMENUPOPUP, WPARAM(system), MAKELPARAM(0, 0)},
        {frame, WM_COMMAND, MAKEWPARAM(SC_NEXTWINDOW, 1), 0}}},
  };
  MessageLog::instance().watch({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
  for (const Case &c : cases) {
    MessageLog::instance().clear();
    MSG key{frame, WM_KEYDOWN, c.key, 1, 0, {0, 0}};
    EXPECT_TRUE(TranslateAcceleratorA(frame, table, &key));
    EXPECT_EQ(MessageLog::instance().entries(), c.sent) << c.key;
  }
  MessageLog::instance().watch({});
  EXPECT_EQ(active(), a) << "Next reached the maximised child";
  DestroyAcceleratorTable(table);
}

}  // namespace
