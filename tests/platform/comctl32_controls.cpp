// The bar controls and the header: layout, the messages that program them, and the
// notifications and commands they send their parent.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/message_log.h"

namespace {

// Drives the common controls with messages alone, as a program and its mouse input would, and
// compares the answers and positions. A fresh parent window for each test receives what the
// controls send; its procedure files header notifications and commands into two global lists,
// which the tests then read. Controls supplies the parent and the measuring helpers, and
// HeaderTest adds a header with four columns, one of them hidden by a width of zero. Mouse
// positions are client coordinates of the control, so the expected results follow from the column
// widths and button rectangles.
struct Notification {
  UINT code;
  int item;
  UINT mask;
  // -1 when the notification came without an item, which tells that apart from a width of 0.
  int width;
};
// The window procedure is a plain function without access to the fixture, so both lists are
// global.
std::vector<Notification> notifications;
std::vector<WPARAM> commands;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto *n = reinterpret_cast<const NMHEADERA *>(lParam);
    // The codes are negative numbers held as unsigned and count downwards, so the track code is
    // the lowest of this range. Notifications outside it are dropped.
    if (n->hdr.code >= HDN_TRACKA && n->hdr.code <= HDN_ITEMCHANGINGA)
      notifications.push_back({n->hdr.code, n->iItem, n->pitem ? n->pitem->mask : 0, n->pitem ? n->pitem->cxy : -1});
    // Zero also permits what the header asks about, such as the start of a drag.
    return 0;
  }
  if (message == WM_COMMAND) commands.push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

class Controls : public ::testing::Test {
 protected:
  // gtest runs this once for Controls and again for HeaderTest, which inherits it. The classes
  // must exist before SetUp creates a window.
  static void SetUpTestSuite() {
    InitCommonControls();
    registerLoggingClass("ControlParent", 0, parentProc);
  }
  void SetUp() override {
    // The lists outlive a test, so entries from the one before are removed here.
    notifications.clear();
    commands.clear();
    parent = CreateWindowExA(0, "ControlParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 300,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
  }
  // Destroying the parent destroys its child controls too, so the tests do not clean up their own.
  void TearDown() override { DestroyWindow(parent); }

  RECT clientOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
  }
  // The window's rectangle in its parent's client coordinates.
  RECT placeOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    // The rectangle is converted as two points, its top-left and bottom-right corners.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&r), 2);
    return r;
  }
  // Measures in the default GUI font. Comparisons with a control hold only as long as the control
  // draws its text in that font.
  int textWidth(const char *text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE s{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &s);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return s.cx;
  }
  void click(HWND window, int x, int y) {
    // The press carries the button flag and the release does not, because by then the button is
    // up.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  HWND parent = nullptr;
};

// ---- Tool bar -------------------------------------------------------------------------------

HWND textToolbar(HWND parent, DWORD style, const std::vector<const char *> &texts) {
  // The bar starts without buttons or images; 16 by 13 is the size given for both button and
  // image.
  HWND bar = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE | style, 258, 0, nullptr, 0, nullptr, 0, 16, 13, 16, 13,
                             sizeof(TBBUTTON));
  std::string list;
  // The message takes strings that each end in a null, with one more null after the last: "Shell"
  // and "C:\" become Shell, null, C:\, null, null.
  for (const char *t : texts) list += std::string(t) + '\0';
  list += '\0';
  // The answer is the index of the first string added, 0 in a new bar. The buttons below refer to
  // their texts by these indices.
  EXPECT_EQ(SendMessageA(bar, TB_ADDSTRINGA, 0, LPARAM(list.data())), 0);
  for (int i = 0; i < int(texts.size()); ++i) {
    TBBUTTON b{i, 300 + i, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, i};
    SendMessageA(bar, TB_INSERTBUTTONA, WPARAM(i), LPARAM(&b));
  }
  return bar;
}

// The tests compare differences of widths, so the padding, which is the same for the buttons,
// cancels out and need not be known.
TEST_F(Controls, ListToolBarButtonsTakeTheWidthsOfTheirTexts) {
  HWND bar = textToolbar(parent, TBSTYLE_LIST, {"C:\\", "Shell", "A much longer text"});
  ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
  RECT r[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, WPARAM(i), LPARAM(&r[i])));
  EXPECT_EQ(r[0].right, r[1].left);  // side by side in one row
  EXPECT_EQ((r[1].right - r[1].left) - (r[0].right - r[0].left), textWidth("Shell") - textWidth("C:\\"));
  EXPECT_EQ((r[2].right - r[2].left) - (r[0].right - r[0].left), textWidth("A much longer text") - textWidth("C:\\"));
  EXPECT_GT(r[0].right - r[0].left, 16 + textWidth("C:\\"));  // the image stands left of the text

  // Without TBSTYLE_LIST every button is as wide as the widest text, which sits below the image.
  HWND below = textToolbar(parent, 0, {"C:\\", "Shell"});
  RECT a, b;
  SendMessageA(below, TB_GETITEMRECT, 0, LPARAM(&a));
  SendMessageA(below, TB_GETITEMRECT, 1, LPARAM(&b));
  EXPECT_EQ(a.right - a.left, b.right - b.left);
  // With the text under the image the button needs the height of both.
  EXPECT_GT(a.bottom - a.top, r[0].bottom - r[0].top);
}

// The bar numbers its strings in the order they arrive, and each call returns the first new
// number. The list takes 0 and 1, the first resource 2 to 4, the second 5 and 6, the third 7.
TEST_F(Controls, ToolBarTextsFromListsAndStringResources) {
  HWND bar = textToolbar(parent, TBSTYLE_LIST, {"Shell", "C:\\"});
  HINSTANCE self = GetModuleHandleA(nullptr);
  // Here wParam is the module and lParam the number of a string resource, not a pointer.
  EXPECT_EQ(SendMessageA(bar, TB_ADDSTRINGA, WPARAM(self), 1), 2);  // separated by a trailing '|'
  EXPECT_EQ(SendMessageA(bar, TB_ADDSTRINGA, WPARAM(self), 2), 5);  // or by a leading '/'
  EXPECT_EQ(SendMessageA(bar, TB_ADDSTRINGA, WPARAM(self), 3), 7);
  EXPECT_EQ(SendMessageA(bar, TB_ADDSTRINGA, WPARAM(self), 99), -1);
  // The array position equals the string number in the bar, which is what the loop gives its
  // buttons.
  const char *expected[] = {"Shell", "C:\\", "Open", "Save", "Close", "New", "Print", "Single"};
  for (int i = 0; i < 8; ++i) {
    TBBUTTON b{0, 500 + i, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, i};
    SendMessageA(bar, TB_ADDBUTTONSA, 1, LPARAM(&b));
    char text[32] = "";
    // The returned length leaves out the terminating null.
    EXPECT_EQ(SendMessageA(bar, TB_GETBUTTONTEXTA, 500 + i, LPARAM(text)), LRESULT(strlen(expected[i])));
    EXPECT_STREQ(text, expected[i]);
  }
  TBBUTTON direct{0, 600, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, INT_PTR("Given")};  // a text pointer
  SendMessageA(bar, TB_ADDBUTTONSA, 1, LPARAM(&direct));
  char text[32] = "";
  SendMessageA(bar, TB_GETBUTTONTEXTA, 600, LPARAM(text));
  EXPECT_STREQ(text, "Given");
  // An unknown command gives -1, and the null buffer is of no concern then.
  EXPECT_EQ(SendMessageA(bar, TB_GETBUTTONTEXTA, 999, 0), -1);
}

TEST_F(Controls, ToolBarSpansItsParentAndKeepsItsRowWithNoMoveY) {
  HWND top = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE, 257, 0, nullptr, 0, nullptr, 0, 16, 15, 16, 15,
                             sizeof(TBBUTTON));
  HWND kept = textToolbar(parent, TBSTYLE_LIST | CCS_NOMOVEY, {"D:\\"});
  // Both bars are first put in the wrong place, so that the layout has something to correct.
  MoveWindow(top, 30, 50, 40, 10, FALSE);
  MoveWindow(kept, 30, 50, 40, 10, FALSE);
  MoveWindow(parent, 10, 10, 420, 300, TRUE);
  // A resized parent does not resize its children by itself, so the messages that a program would
  // pass on are sent by hand.
  SendMessageA(top, WM_SIZE, SIZE_RESTORED, 0);
  SendMessageA(kept, TB_AUTOSIZE, 0, 0);
  RECT area = clientOf(parent), t = placeOf(top), k = placeOf(kept);
  EXPECT_EQ(t.left, 0);
  EXPECT_EQ(t.top, 0);
  EXPECT_EQ(t.right, area.right);
  EXPECT_EQ(t.bottom - t.top, 2 + 2 + 22 + 2);  // divider, padding, a 16x15 button, padding
  EXPECT_EQ(k.left, 0);
  // CCS_NOMOVEY keeps only the vertical place: the bar stays at 50, but its left edge and width
  // follow the parent.
  EXPECT_EQ(k.top, 50);
  EXPECT_EQ(k.right, area.right);
  // A move by the program stands (a layout may give a bar a band of its own).
  MoveWindow(kept, 0, 49, area.right, 40, TRUE);
  // The top at 49 plus the height of 40 gives 89; neither value is corrected during the move.
  EXPECT_EQ(placeOf(kept).bottom, 89);
  // The next size message brings back the bar's own height in place of the 40.
  SendMessageA(kept, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_EQ(placeOf(kept).bottom - placeOf(kept).top, k.bottom - k.top);

  HWND fixed = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE | CCS_NORESIZE, 259, 0, nullptr, 0, nullptr, 0, 16, 15,
                               16, 15, sizeof(TBBUTTON));
  // With CCS_NORESIZE the same message leaves the size of 60 by 40 alone.
  MoveWindow(fixed, 5, 100, 60, 40, FALSE);
  SendMessageA(fixed, WM_SIZE, SIZE_RESTORED, 0);
  RECT f = placeOf(fixed);
  EXPECT_EQ(f.right - f.left, 60);
  EXPECT_EQ(f.bottom - f.top, 40);
}

TEST_F(Controls, ToolBarClicksCheckAndStates) {
  // A separator, a plain button, a check button and a disabled one, since its state lacks
  // TBSTATE_ENABLED.
  const TBBUTTON buttons[] = {
      {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
      {0, 401, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 7, -1},
      {1, 402, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, -1},
      {2, 403, 0, TBSTYLE_BUTTON, {}, 0, -1},
  };
  HWND bar = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE, 257, 0, nullptr, 0, buttons, 4, 16, 15, 16, 15,
                             sizeof(TBBUTTON));
  RECT r[4];
  for (int i = 0; i < 4; ++i) SendMessageA(bar, TB_GETITEMRECT, WPARAM(i), LPARAM(&r[i]));
  // A separator whose image field is 0 gets a default width of 8, while a button adds 7 to its
  // 16-pixel image.
  EXPECT_EQ(r[0].right - r[0].left, 8);
  EXPECT_EQ(r[1].right - r[1].left, 23);

  click(bar, (r[1].left + r[1].right) / 2, (r[1].top + r[1].bottom) / 2);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0]), 401);
  // A click on a check button turns its state over and also sends a command. Two such clicks and
  // the first button's one make the three commands counted below.
  click(bar, r[2].left + 3, r[2].top + 3);
  EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONCHECKED, 402, 0));
  click(bar, r[2].left + 3, r[2].top + 3);
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 402, 0));
  click(bar, r[3].left + 3, r[3].top + 3);  // disabled: nothing
  EXPECT_EQ(commands.size(), 3u);

  // Pressed, dragged off and released outside: no command.
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r[1].left + 3, r[1].top + 3));
  EXPECT_EQ(SendMessageA(bar, TB_GETSTATE, 401, 0), TBSTATE_ENABLED | TBSTATE_PRESSED);
  // x 300 lies beyond the four buttons, so the release there cancels the press and clears the
  // pressed state.
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 3));
  SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(300, 3));
  EXPECT_EQ(commands.size(), 3u);
  EXPECT_EQ(SendMessageA(bar, TB_GETSTATE, 401, 0), TBSTATE_ENABLED);

  EXPECT_TRUE(SendMessageA(bar, TB_ENABLEBUTTON, 403, TRUE));
  EXPECT_TRUE(SendMessageA(bar, TB_CHECKBUTTON, 401, TRUE));
  EXPECT_EQ(SendMessageA(bar, TB_GETSTATE, 401, 0), TBSTATE_ENABLED | TBSTATE_CHECKED);
  // This replaces the whole state, unlike the two messages above, which change one flag.
  EXPECT_TRUE(SendMessageA(bar, TB_SETSTATE, 403, MAKELONG(TBSTATE_HIDDEN, 0)));
  EXPECT_EQ(SendMessageA(bar, TB_GETSTATE, 999, 0), -1);
  TBBUTTON got{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETBUTTON, 1, LPARAM(&got)));
  EXPECT_EQ(got.idCommand, 401);
  EXPECT_EQ(got.dwData, 7u);
  EXPECT_TRUE(SendMessageA(bar, TB_DELETEBUTTON, 0, 0));
  EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
  // With the separator deleted the later buttons move up, so command 402 goes from index 2 to 1.
  EXPECT_EQ(SendMessageA(bar, TB_COMMANDTOINDEX, 402, 0), 1);
}

// ---- Status bar -----------------------------------------------------------------------------

TEST_F(Controls, StatusBarPartsTextsAndPlace) {
  HWND bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "first", parent, 256);
  ASSERT_TRUE(bar);
  // These are right edges, not widths; -1 lets the last part reach the end of the bar.
  const int rights[] = {100, 250, -1};
  EXPECT_TRUE(SendMessageA(bar, SB_SETPARTS, 3, LPARAM(rights)));
  int got[4] = {0, 0, 0, 0};
  // The answer is the number of parts, not the number of values asked for, so the fourth element
  // is left over.
  EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 4, LPARAM(got)), 3);
  EXPECT_EQ(got[0], 100);
  EXPECT_EQ(got[1], 250);
  EXPECT_EQ(got[2], -1);
  EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 0, 0), 3);

  char text[64] = "";
  // The low word is the length and the high word the drawing style, 0 for a normal part.
  EXPECT_EQ(SendMessageA(bar, SB_GETTEXTA, 0, LPARAM(text)), MAKELONG(5, 0));
  EXPECT_STREQ(text, "first");
  // The part number and the drawing style share wParam, and both come back in the answers below.
  SendMessageA(bar, SB_SETTEXTA, 1 | SBT_POPOUT, LPARAM("12 kB of 3 GB free"));
  EXPECT_EQ(SendMessageA(bar, SB_GETTEXTLENGTHA, 1, 0), MAKELONG(18, SBT_POPOUT));
  EXPECT_EQ(SendMessageA(bar, SB_GETTEXTA, 1, LPARAM(text)), MAKELONG(18, SBT_POPOUT));
  EXPECT_STREQ(text, "12 kB of 3 GB free");
  EXPECT_FALSE(SendMessageA(bar, SB_SETTEXTA, 5, LPARAM("no such part")));

  MoveWindow(parent, 10, 10, 460, 280, TRUE);
  // The bar ignores the width it had and goes to the bottom of the parent's new client area.
  SendMessageA(bar, WM_SIZE, SIZE_RESTORED, 0);
  RECT area = clientOf(parent), placed = placeOf(bar);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.right, area.right);
  EXPECT_EQ(placed.bottom, area.bottom);
  EXPECT_GE(placed.bottom - placed.top, 18);

  RECT part{};
  ASSERT_TRUE(SendMessageA(bar, SB_GETRECT, 1, LPARAM(&part)));
  // Part 0 ends at 100, and the gap of two puts the next one at 102.
  EXPECT_EQ(part.left, 102);  // two pixels between parts
  EXPECT_EQ(part.right, 250);
  ASSERT_TRUE(SendMessageA(bar, SB_GETRECT, 2, LPARAM(&part)));
  EXPECT_EQ(part.right, clientOf(bar).right);

  SendMessageA(bar, SB_SIMPLE, TRUE, 0);
  EXPECT_TRUE(SendMessageA(bar, SB_ISSIMPLE, 0, 0));
  // Simple mode counts as a single part. The three parts are kept meanwhile and return when it is
  // switched off.
  EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 0, 0), 1);
  SendMessageA(bar, SB_SIMPLE, FALSE, 0);
  EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 0, 0), 3);

  MoveWindow(bar, 0, 100, 200, 30, TRUE);  // a move by the program stands
  EXPECT_EQ(placeOf(bar).top, 100);
  // The move held only until this message, which docks the bar to the bottom again.
  SendMessageA(bar, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_EQ(placeOf(bar).bottom, area.bottom);
}

// ---- Header ---------------------------------------------------------------------------------

class HeaderTest : public Controls {
 protected:
  // The base part must run first, because the header needs the parent window.
  void SetUp() override {
    Controls::SetUp();
    // It is created without a size; the layout below gives it one.
    header = CreateWindowExA(0, WC_HEADERA, nullptr, WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, 0, 0, parent,
                             HMENU(5), nullptr, nullptr);
    ASSERT_TRUE(header);
    const char *titles[] = {"Name", "Size", "Hidden", "Kind"};
    // The right edges are therefore 100, 160, 160 and 240, on which the mouse positions in the
    // tests rest.
    const int widths[] = {100, 60, 0, 80};
    for (int i = 0; i < 4; ++i) {
      HDITEMA item{};
      item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
      item.cxy = widths[i];
      item.pszText = const_cast<char *>(titles[i]);
      item.fmt = HDF_LEFT | HDF_STRING;
      item.lParam = 10 + i;
      EXPECT_EQ(SendMessageA(header, HDM_INSERTITEMA, WPARAM(i), LPARAM(&item)), i);
    }
    RECT area{0, 0, 400, 200};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    // The header only proposes a place in pos and does not move; SetWindowPos carries it out.
    SendMessageA(header, HDM_LAYOUT, 0, LPARAM(&layout));
    SetWindowPos(header, pos.hwndInsertAfter, pos.x, pos.y, pos.cx, pos.cy, pos.flags);
    height = pos.cy;
    // What the setup itself may have caused is dropped, so that a test finds only its own
    // notifications.
    notifications.clear();
  }
  // Half the height keeps the point inside the header whatever the font makes of it.
  LPARAM point(int x) { return MAKELPARAM(x, height / 2); }
  int widthOf(int i) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, WPARAM(i), LPARAM(&item));
    return item.cxy;
  }

  HWND header = nullptr;
  int height = 0;
};

// The layout takes its height off the top of the area, so that what is left in it is free for the
// content below. Only the top changes.
TEST_F(HeaderTest, LayoutFillsTheWindowPosAndMovesTheTopDown) {
  RECT area{5, 10, 305, 200};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  ASSERT_TRUE(SendMessageA(header, HDM_LAYOUT, 0, LPARAM(&layout)));
  EXPECT_EQ(pos.hwnd, header);
  EXPECT_EQ(pos.x, 5);
  EXPECT_EQ(pos.y, 10);
  EXPECT_EQ(pos.cx, 300);
  EXPECT_GT(pos.cy, 11);  // taller than the 11-pixel font
  EXPECT_EQ(area.top, 10 + pos.cy);
  EXPECT_EQ(area.bottom, 200);

  RECT item{};
  ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 1, LPARAM(&item)));
  EXPECT_EQ(item.left, 100);
  EXPECT_EQ(item.right, 160);
  // The item fills the height from SetUp, since this second layout was never applied with
  // SetWindowPos.
  EXPECT_EQ(item.bottom, height);
  ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 3, LPARAM(&item)));
  EXPECT_EQ(item.left, 160);  // the zero-width item takes no room
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);

  char text[16] = "";
  HDITEMA got{};
  got.mask = HDI_TEXT | HDI_LPARAM | HDI_FORMAT;
  got.pszText = text;
  got.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessageA(header, HDM_GETITEMA, 3, LPARAM(&got)));
  EXPECT_STREQ(text, "Kind");
  EXPECT_EQ(got.lParam, 13);
  EXPECT_EQ(got.fmt, HDF_LEFT | HDF_STRING);
  // Index 2 is the hidden column. Afterwards three items are left and index 7 is refused.
  EXPECT_TRUE(SendMessageA(header, HDM_DELETEITEM, 2, 0));
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_FALSE(SendMessageA(header, HDM_DELETEITEM, 7, 0));
}

// A divider can be caught on both sides of its edge: 98 and 101 both belong to the one at 100. At
// 160 two edges coincide, so the left side means item 1 and the right side the hidden item 2.
// Beyond 240 there is no item.
TEST_F(HeaderTest, HitTestFindsItemsDividersAndHiddenColumns) {
  struct Case {
    int x;
    UINT flags;
    int item;
  } cases[] = {
      {50, HHT_ONHEADER, 0}, {98, HHT_ONDIVIDER, 0},   {101, HHT_ONDIVIDER, 0},
      {130, HHT_ONHEADER, 1}, {158, HHT_ONDIVIDER, 1}, {161, HHT_ONDIVOPEN, 2},  // drags the hidden one open
      {200, HHT_ONHEADER, 3}, {300, HHT_NOWHERE, -1},
  };
  for (const Case &c : cases) {
    HDHITTESTINFO info{};
    info.pt = POINT{c.x, height / 2};
    EXPECT_EQ(SendMessageA(header, HDM_HITTEST, 0, LPARAM(&info)), c.item) << c.x;
    EXPECT_EQ(info.flags, c.flags) << c.x;
    EXPECT_EQ(info.iItem, c.item) << c.x;
  }
}

// The new width is the old one plus the distance dragged: from 100 to 110 gives 110, and to 125
// gives 125.
TEST_F(HeaderTest, DraggingADividerNotifiesBeginTrackEveryMoveAndTheEnd) {
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point(100));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point(110));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point(125));
  SendMessageA(header, WM_LBUTTONUP, 0, point(125));
  // At least four, because more notifications may follow the end of the drag.
  ASSERT_GE(notifications.size(), 4u);
  EXPECT_EQ(notifications[0].code, HDN_BEGINTRACKA);
  EXPECT_EQ(notifications[0].width, 100);
  EXPECT_EQ(notifications[1].code, UINT(-308));
  EXPECT_EQ(notifications[1].item, 0);
  EXPECT_EQ(notifications[1].mask & HDI_WIDTH, UINT(HDI_WIDTH));
  EXPECT_EQ(notifications[1].width, 110);
  EXPECT_EQ(notifications[2].code, HDN_TRACKA);
  EXPECT_EQ(notifications[2].width, 125);
  EXPECT_EQ(notifications[3].code, UINT(-307));
  EXPECT_EQ(notifications[3].item, 0);
  EXPECT_EQ(notifications[3].width, 125);
  EXPECT_EQ(widthOf(0), 125);  // the header takes the width at the end
  EXPECT_EQ(widthOf(1), 60);

  // With HDS_FULLDRAG the column follows every move.
  SetWindowLongA(header, GWL_STYLE, GetWindowLongA(header, GWL_STYLE) | HDS_FULLDRAG);
  // The press at 124 is one pixel short of the edge at 125. That pixel is kept, so 134 gives a
  // width of 135 and not 134.
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point(124));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point(134));
  EXPECT_EQ(widthOf(0), 135);
  SendMessageA(header, WM_LBUTTONUP, 0, point(134));
  EXPECT_EQ(widthOf(0), 135);
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point(134));  // back, for what follows
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point(124));
  SendMessageA(header, WM_LBUTTONUP, 0, point(124));
  // Without the style the column again changes only when the button is released.
  SetWindowLongA(header, GWL_STYLE, GetWindowLongA(header, GWL_STYLE) & ~HDS_FULLDRAG);
  EXPECT_EQ(widthOf(0), 125);

  // Narrowing below zero stops at zero. Just left of the edge grabs item 1; just right of
  // it, the hidden item 2 would open.
  notifications.clear();
  // Column 0 is now 125 wide, so item 1 ends at 185. The drag by -163 from its width of 60 would
  // give -103.
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point(183));
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point(20));
  SendMessageA(header, WM_LBUTTONUP, 0, point(20));
  EXPECT_EQ(widthOf(1), 0);
}

TEST_F(HeaderTest, DoubleClicksAndClicksNotifyWithTheirItems) {
  // Windows sends the double click in place of a second press. At 159 it hits the divider of item
  // 1, whose edge is at 160.
  SendMessageA(header, WM_LBUTTONDBLCLK, MK_LBUTTON, point(159));
  SendMessageA(header, WM_LBUTTONUP, 0, point(159));
  // The search leaves open which other notifications come with it and in what order.
  auto dbl = std::find_if(notifications.begin(), notifications.end(),
                          [](const Notification &n) { return n.code == UINT(-305); });
  ASSERT_NE(dbl, notifications.end());
  EXPECT_EQ(dbl->item, 1);

  notifications.clear();
  // x 200 lies in column 3, between 160 and 240, away from the dividers.
  click(header, 200, height / 2);
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].code, UINT(-302));
  EXPECT_EQ(notifications[0].item, 3);
  notifications.clear();
  // Item 3 is pressed but the release comes over item 0, so neither of them counts as clicked.
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point(200));  // pressed, released elsewhere
  SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, point(40));
  SendMessageA(header, WM_LBUTTONUP, 0, point(40));
  EXPECT_TRUE(notifications.empty());
}

// ---- Progress bar ---------------------------------------------------------------------------

TEST_F(Controls, ProgressBarRangesStepsAndWraps) {
  HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, parent, nullptr,
                             nullptr, nullptr);
  ASSERT_TRUE(bar);
  // The answer is the range before the call, the default of 0 to 100.
  EXPECT_EQ(SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 50)), MAKELONG(0, 100));
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 70, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 50);  // clamped to the range
  // The setters return the old value, here the default step of 10.
  EXPECT_EQ(SendMessageA(bar, PBM_SETSTEP, 20, 0), 10);
  SendMessageA(bar, PBM_SETPOS, 40, 0);
  EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 40);
  // 40 plus 20 is 60, which passes the end of 50 by 10, and that rest is the new position.
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 10);  // past the end it starts over
  // Like the step, this returns the position before the move.
  EXPECT_EQ(SendMessageA(bar, PBM_DELTAPOS, 5, 0), 10);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 15);
  // 300000 does not fit the 16 bits that PBM_SETRANGE has for a limit.
  SendMessageA(bar, PBM_SETRANGE32, 1000, 300000);
  PBRANGE range{};
  // FALSE asks for the upper limit as the answer; the structure receives both.
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, LPARAM(&range)), 300000);
  EXPECT_EQ(range.iLow, 1000);
  // The position of 15 was below the new range and was raised to its lower limit.
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 1000);
}

}  // namespace
