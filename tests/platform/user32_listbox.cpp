// List boxes: owner-drawn lists whose items are their item data (search by value, drawing
// requests and their states, 100,000 rows), string lists (sorting, text, type-ahead), and
// the notifications of keyboard and mouse use, and lists of several selected rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "user32/dump.h"

namespace {

// A copy of the fields the tests check from a DRAWITEMSTRUCT. The structure itself belongs to the
// sender and can't be kept after the message returns.
struct Draw {
  UINT item, action, state;
  ULONG_PTR data;
  RECT rc;
};

// Everything the frame was told or asked by its lists, each kind in order of arrival. Tests clear
// single vectors midway to look at one action alone.
struct Parent {
  std::vector<Draw> draws;
  // Whole wParams of WM_COMMAND: the control id in the low word, the notification code in the high
  // word.
  std::vector<WPARAM> commands;
  std::vector<ULONG_PTR> deleted;
  std::vector<WPARAM> keys;  // WM_VKEYTOITEM and WM_CHARTOITEM
  UINT measuredHeight = 0;  // answered to WM_MEASUREITEM when nonzero
  int measureCalls = 0;
};
// The running fixture's record. While it is null, parentProc leaves every message to
// DefWindowProcA.
Parent *parent = nullptr;

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (parent) {
    switch (msg) {
      case WM_DRAWITEM: {
        auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
        parent->draws.push_back({d->itemID, d->itemAction, d->itemState, d->itemData, d->rcItem});
        // The request for an empty list's focus rectangle names no row and has no data to label.
        // The tests give their rows nonzero values, so real rows do get text.
        if (d->itemData) {
          std::string text = "node " + std::to_string(d->itemData);
          TextOutA(d->hDC, d->rcItem.left + 20, d->rcItem.top, "x", 1);
          TextOutA(d->hDC, d->rcItem.left + 2, d->rcItem.top, text.c_str(), int(text.size()));
        }
        return TRUE;
      }
      case WM_MEASUREITEM:
        ++parent->measureCalls;
        // With no height set, the one the list proposed stays in the structure.
        if (parent->measuredHeight) reinterpret_cast<MEASUREITEMSTRUCT *>(lp)->itemHeight = parent->measuredHeight;
        return TRUE;
      case WM_DELETEITEM:
        parent->deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT *>(lp)->itemData);
        return TRUE;
      case WM_COMMAND:
        parent->commands.push_back(wp);
        return 0;
      case WM_VKEYTOITEM:
        parent->keys.push_back(wp);
        // For both key messages, -1 asks the list for its default action, -2 says the owner has
        // dealt with the key, and 0 or more names a row to select.
        return LOWORD(wp) == VK_END ? -2 : -1;  // the owner takes End itself
      case WM_CHARTOITEM:
        parent->keys.push_back(wp);
        return LOWORD(wp) == 'z' ? 7 : -1;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class ListBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = &record;
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "ListParent";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, "ListParent", "lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Destroying the frame destroys its lists, which may still report deleted rows, so the record
    // stays connected until afterwards. The class can be unregistered once its window is gone.
    DestroyWindow(frame);
    UnregisterClassA("ListParent", nullptr);
    parent = nullptr;
  }
  // Without LBS_HASSTRINGS, the lParam of LB_ADDSTRING is stored as the row's data and not read as
  // a string. LBS_DISABLENOSCROLL keeps the bars in place when there is nothing to scroll, so the
  // client area doesn't change size as rows come, and LBS_NOINTEGRALHEIGHT keeps the height asked
  // for. LBS_NOTIFY is needed for the LBN_ codes.
  HWND ownerDrawn(int height = 100, DWORD extra = 0) {
    return CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL |
                               LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY | extra,
                           0, 0, 200, height, frame, HMENU(6), nullptr, nullptr);
  }
  // A list that holds its own strings, with id 7 where the owner-drawn one has 6. Unless extra has
  // LBS_NOINTEGRALHEIGHT, the list may shrink to a whole number of rows.
  HWND strings(DWORD extra = 0) {
    return CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | extra, 0, 0, 200, 100,
                           frame, HMENU(7), nullptr, nullptr);
  }
  // Runs the queue dry, pending paints included, so that the draw requests are recorded on return.
  // Characters are sent directly in these tests, so nothing needs TranslateMessage.
  void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    UpdateWindow(frame);
  }
  static int clientHeight(HWND list) {
    RECT rc;
    GetClientRect(list, &rc);
    return rc.bottom;
  }
  // Keeps drawing order and repeats, so comparing it with a list of rows also catches a row drawn
  // twice.
  std::vector<UINT> drawnItems() {
    std::vector<UINT> items;
    for (const Draw &d : record.draws) items.push_back(d.item);
    return items;
  }
  Parent record;
  HWND frame = nullptr;
};

TEST_F(ListBoxes, FindStringOnItemDataSearchesAfterTheStartAndWraps) {
  HWND list = ownerDrawn();
  for (ULONG_PTR v : {100, 200, 300, 200}) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(v));
  SendMessageA(list, LB_INSERTSTRING, 1, LPARAM(150));  // 100 150 200 300 200
  // The search begins at the row after start, wraps at the end and tries the start row last. For
  // 200 from row 2 it passes 300 and finds row 4; from row 4 it wraps round to row 2; for 100 from
  // row 0 it goes all the way round to row 0 again.
  struct Case { int start; ULONG_PTR value; LRESULT row; } cases[] = {
      {-1, 200, 2}, {0, 100, 0}, {2, 200, 4}, {4, 200, 2}, {3, 150, 1}, {0, 999, LB_ERR}, {-1, 100, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, WPARAM(c.start), LPARAM(c.value)), c.row) << c.start << " " << c.value;
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(c.start), LPARAM(c.value)), c.row);
  }
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 150);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);
  ULONG_PTR got = 0;
  // A list without strings copies the row's data into the buffer and returns its size, so the
  // buffer must be as wide as a ULONG_PTR.
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 3, LPARAM(&got)), LRESULT(sizeof got));
  EXPECT_EQ(got, 300u);
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 4);
  EXPECT_EQ(record.deleted, std::vector<ULONG_PTR>{100});
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // One row was deleted by hand and the reset reports the other four.
  EXPECT_EQ(record.deleted.size(), 5u);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxes, OwnerDrawnRowsAreDrawnWithTheirStates) {
  // Has to be set before the list is created: a fixed-height list asks for its row height once,
  // during creation.
  record.measuredHeight = 18;
  HWND list = ownerDrawn();
  EXPECT_EQ(record.measureCalls, 1);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 18);
  SetFocus(list);
  pump();
  // An empty list with the focus asks for the focus rectangle alone.
  ASSERT_FALSE(record.draws.empty());
  EXPECT_EQ(record.draws.back().item, UINT(-1));
  EXPECT_EQ(record.draws.back().action, UINT(ODA_FOCUS));
  EXPECT_EQ(record.draws.back().state & ODS_FOCUS, UINT(ODS_FOCUS));

  // Row i holds i + 1, which the checks on the drawn data below rely on.
  for (ULONG_PTR v = 1; v <= 20; ++v) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(v));
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
  record.draws.clear();
  record.commands.clear();
  pump();
  // Every row that shows, the last one perhaps in part, and no other.
  std::vector<UINT> visible;
  // Counts a row as soon as its top edge lies inside the client area. With 83 pixels, rows 0 to 4
  // count, since row 4 starts at 72 and is cut off.
  for (UINT i = 0; int(i * 18) < clientHeight(list); ++i) visible.push_back(i);
  EXPECT_EQ(drawnItems(), visible);
  for (const Draw &d : record.draws) {
    EXPECT_EQ(d.action, UINT(ODA_DRAWENTIRE));
    EXPECT_EQ(d.data, d.item + 1);
    EXPECT_EQ(d.rc.top, LONG(d.item * 18));
    EXPECT_EQ(d.state & (ODS_SELECTED | ODS_FOCUS), d.item == 2 ? UINT(ODS_SELECTED | ODS_FOCUS) : 0u);
  }
  EXPECT_TRUE(record.commands.empty());  // LB_SETCURSEL does not notify

  record.draws.clear();
  // No pump follows, so the two draw requests must come while the key is handled: first the old
  // row without its selection, then the new one with it.
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  ASSERT_EQ(record.draws.size(), 2u);
  EXPECT_EQ(record.draws[0].item, 2u);
  EXPECT_EQ(record.draws[0].action, UINT(ODA_SELECT));
  EXPECT_EQ(record.draws[0].state & ODS_SELECTED, 0u);
  EXPECT_EQ(record.draws[1].item, 3u);
  EXPECT_EQ(record.draws[1].state & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(record.commands, (std::vector<WPARAM>{MAKEWPARAM(6, LBN_SELCHANGE)}));

  int page = clientHeight(list) / 18;
  // Each key starts from where the last one left the list. With four whole rows to a page, Page
  // Down goes from row 3 to 6 and puts 6 at the bottom, so the top is 3; End selects 19 with the
  // top at 16. Up on row 0 stays there.
  struct Key { WPARAM vk; int sel, top; } keys[] = {
      {VK_NEXT, 3 + page - 1, 3 + page - 1 - page + 1}, {VK_END, 19, 20 - page}, {VK_HOME, 0, 0}, {VK_UP, 0, 0}};
  for (const Key &k : keys) {
    SendMessageA(list, WM_KEYDOWN, k.vk, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), k.sel) << k.vk;
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), k.top) << k.vk;
  }
  RECT rc;
  SendMessageA(list, LB_SETTOPINDEX, 4, 0);
  SendMessageA(list, LB_GETITEMRECT, 5, LPARAM(&rc));
  EXPECT_EQ(rc.top, 18);
  // With row 4 at the top and rows of 18 pixels, y = 40 is two rows down, row 6. The high word of
  // the result is 0 inside the client area and 1 outside, where the last row is given.
  EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 40)), MAKELONG(6, 0));
  EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 400)), MAKELONG(19, 1));
}

TEST_F(ListBoxes, MouseSelectsDoubleClicksAndWheelScrolls) {
  HWND list = ownerDrawn();
  SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(16, 0));
  for (ULONG_PTR v = 1; v <= 30; ++v) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(v));
  record.commands.clear();
  // With rows of 16 pixels, y = 40 is row 2 and y = 60 is row 3, so the drag moves the selection
  // one row on.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 40));
  SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 60));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 60));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(GetFocus(), list);
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 60));
  // Pressing and dragging touched two rows but must give a single LBN_SELCHANGE, after the focus
  // notice.
  std::vector<WPARAM> expected{MAKEWPARAM(6, LBN_SETFOCUS), MAKEWPARAM(6, LBN_SELCHANGE), MAKEWPARAM(6, LBN_DBLCLK)};
  EXPECT_EQ(record.commands, expected);
  SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  // One wheel notch toward the user moves the list three rows.
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 3);
  SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page is one row less than fits, so one row stays in sight: if five whole rows fit, the top
  // goes from 3 to 7.
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 3 + clientHeight(list) / 16 - 1);
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 500, 0);
  SendMessageA(list, WM_HSCROLL, SB_PAGERIGHT, 0);
  RECT client;
  GetClientRect(list, &client);
  // A page to the right is one client width, held to the furthest position, 500 less that width.
  // At 183 pixels wide the limit is 317, so the position is 183.
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), std::min(LONG(500) - client.right, client.right));
  SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 500 - client.right);
  RECT row;
  SendMessageA(list, LB_GETITEMRECT, 8, LPARAM(&row));
  EXPECT_EQ(row.left, client.right - 500);  // rows shift left by the scroll position
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 500);
}

TEST_F(ListBoxes, AHundredThousandRowsPaintOnlyTheVisibleOnes) {
  // The horizontal bar's height is added on top so that exactly 160 pixels remain, ten rows of 16.
  // The draw counts below depend on there being no partial row.
  HWND list = ownerDrawn(160 + GetSystemMetrics(SM_CYHSCROLL));
  SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(16, 0));
  ASSERT_EQ(clientHeight(list), 160);
  // Hidden while it fills, so that the 100,000 insertions cause no painting.
  ShowWindow(list, SW_HIDE);
  for (ULONG_PTR v = 1; v <= 100000; ++v) ASSERT_EQ(SendMessageA(list, LB_INSERTSTRING, WPARAM(-1), LPARAM(v)), LRESULT(v - 1));
  ShowWindow(list, SW_SHOW);
  record.draws.clear();
  pump();
  EXPECT_EQ(record.draws.size(), 10u);
  SendMessageA(list, LB_SETCURSEL, 99999, 0);
  record.draws.clear();
  pump();
  // Selecting the last row brings it to the bottom of the ten that show: 100,000 - 10 = 99,990.
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 99990);
  EXPECT_EQ(drawnItems().front(), 99990u);
  EXPECT_EQ(record.draws.size(), 10u);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, LPARAM(99999)), 99998);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_VERT, &si);
  // The bar counts rows from 0, so its furthest position is nMax - nPage + 1, that is 99999 - 10 +
  // 1 = 99990.
  EXPECT_EQ(si.nMax, 99999);
  EXPECT_EQ(si.nPage, 10u);
  EXPECT_EQ(si.nPos, 99990);
}

TEST_F(ListBoxes, KeyboardInputGoesToTheOwnerFirst) {
  HWND list = ownerDrawn(100, LBS_WANTKEYBOARDINPUT);
  for (ULONG_PTR v = 1; v <= 10; ++v) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(v));
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);  // -1: the list does the default
  SendMessageA(list, WM_KEYDOWN, VK_END, 0);   // -2: handled by the owner
  SendMessageA(list, WM_CHAR, 'z', 0);         // a row index: the list selects it
  // The low word is the key, the high word the caret row before the key acts. Down arrives with
  // row 2 and moves to 3; End still finds 3 and, being handled by the owner, leaves it there for
  // "z".
  EXPECT_EQ(record.keys, (std::vector<WPARAM>{MAKEWPARAM(VK_DOWN, 2), MAKEWPARAM(VK_END, 3), MAKEWPARAM('z', 3)}));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 7);
  EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), 7);
}

TEST_F(ListBoxes, StringListsSortFindAndTypeAhead) {
  HWND list = strings(LBS_SORT);
  for (const char *s : {"delta", "Alpha", "charlie", "bravo", "alpha2", "Echo"}) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(s));
  std::vector<std::string> rows;
  for (int i = 0; i < 6; ++i) {
    // LB_GETTEXT isn't told the buffer's size, so the buffer must hold the longest row and its
    // null; 32 is ample for these words.
    char text[32];
    ASSERT_EQ(SendMessageA(list, LB_GETTEXT, i, LPARAM(text)), SendMessageA(list, LB_GETTEXTLEN, i, 0));
    rows.push_back(text);
  }
  // The order ignores case: by byte values "Echo" would come before "alpha2".
  EXPECT_EQ(rows, (std::vector<std::string>{"Alpha", "alpha2", "bravo", "charlie", "delta", "Echo"}));
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, WPARAM(-1), LPARAM("ALP")), 0);
  // The plain search matches beginnings in any case. Starting after row 0 it finds "alpha2", while
  // the exact search below refuses "alp" because it is no whole row.
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, LPARAM("alp")), 1);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("ALPHA")), 0);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("alp")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, WPARAM(-1), LPARAM("ch")), 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  SendMessageA(list, WM_CHAR, 'e', 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 5);
  // The two characters come in quick succession, so they are joined into one search text. Taken
  // alone, "a" would have selected row 0.
  SendMessageA(list, WM_CHAR, 'a', 0);  // "ea" matches nothing: the selection stays
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 9, 0), LB_ERR);
  // Clearing the selection also returns LB_ERR, so the result can't tell it from a failure; the
  // next check shows that it worked.
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, WPARAM(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

// Gives the selected rows in the list's order. A single-selection list answers LB_ERR, which is
// clamped to 0 and yields an empty vector. The count sizes the buffer and is passed along as the
// most the list may write.
std::vector<int> selectedRows(HWND list) {
  int count = int(SendMessageA(list, LB_GETSELCOUNT, 0, 0));
  std::vector<int> rows(size_t(std::max(count, 0)));
  if (count > 0) {
    EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, WPARAM(count), LPARAM(rows.data())), count);
  }
  return rows;
}

TEST_F(ListBoxes, ExtendedSelectionByClicksWithControlAndShift) {
  HWND list = strings(LBS_EXTENDEDSEL);
  for (const char *s : {"a", "b", "c", "d", "e", "f"}) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(s));
  int h = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // Aims two pixels below the row's top edge. This holds while the list isn't scrolled, as row is
  // counted from the top of the client area.
  auto click = [&](int row, WPARAM keys) {
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(5, row * h + 2));
    SendMessageA(list, WM_LBUTTONUP, keys, MAKELPARAM(5, row * h + 2));
  };
  // The steps build on each other. A plain click selects one row and makes it the anchor, Shift
  // selects from the anchor to the row, and Ctrl turns one row over and moves the anchor there.
  // Ctrl on 2 takes that row off yet anchors it, so Shift on 0 gives 0 to 2 and drops 3 and 5.
  struct Step {
    int row;
    WPARAM keys;
    std::vector<int> selected;
  } steps[] = {
      {1, 0, {1}},
      {3, MK_SHIFT, {1, 2, 3}},
      {5, MK_CONTROL, {1, 2, 3, 5}},
      {2, MK_CONTROL, {1, 3, 5}},
      {0, MK_SHIFT, {0, 1, 2}},  // the range from the anchor that Ctrl set
      {4, 0, {4}},
  };
  for (const Step &step : steps) {
    click(step.row, step.keys);
    EXPECT_EQ(selectedRows(list), step.selected) << "click on " << step.row << " with " << step.keys;
    EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), step.row);
  }
  // A drag selects the rows from where it started.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1 * h + 2));
  SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 3 * h + 2));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * h + 2));
  EXPECT_EQ(selectedRows(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SendMessageA(list, LB_GETANCHORINDEX, 0, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3) << "the row with the focus";
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), LB_ERR) << "for single-selection lists only";
  std::string dump = user32::dumpWindowTree();
  // The line break in the searched text makes sure that no further row follows 3.
  EXPECT_NE(dump.find("items=6 sel=3 top=0 selected=1,2,3\n"), std::string::npos) << dump;
}

TEST_F(ListBoxes, MultipleSelectionByMessagesAndTheSpaceBar) {
  HWND list = strings(LBS_MULTIPLESEL);
  for (int i = 0; i < 8; ++i) SendMessageA(list, LB_ADDSTRING, 0, LPARAM("row"));
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, 2), 0);
  // The low word is the first row and the high word the last, both included: 4, 5 and 6.
  EXPECT_EQ(SendMessageA(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(4, 6)), 0);
  EXPECT_EQ(selectedRows(list), (std::vector<int>{2, 4, 5, 6}));
  // A first row greater than the last means deselecting, so 5 and 4 go and 2 and 6 stay.
  EXPECT_EQ(SendMessageA(list, LB_SELITEMRANGEEX, 5, 4), 0) << "backwards: taken off";
  EXPECT_EQ(selectedRows(list), (std::vector<int>{2, 6}));
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 6, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 5, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, 9), LB_ERR);
  // Two rows are selected but there is room for one, so the list must stop at the count passed in
  // wParam.
  int room[1];
  EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, 1, LPARAM(room)), 1) << "no more than the room given";
  // Arrows move the focus only; the space bar turns the row with the focus on and off; a
  // click turns its row over.
  SetFocus(list);
  record.commands.clear();
  SendMessageA(list, LB_SETCARETINDEX, 0, 0);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(selectedRows(list), (std::vector<int>{2, 6}));
  // A real press of the space bar brings both messages, yet the row must turn over once. If each
  // of them acted, row 1 would end up unselected.
  SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(list, WM_CHAR, ' ', 0);
  EXPECT_EQ(selectedRows(list), (std::vector<int>{1, 2, 6}));
  int h = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2 * h + 2));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 2 * h + 2));
  EXPECT_EQ(selectedRows(list), (std::vector<int>{1, 6}));
  // One notice for the space bar and one for the click; moving the caret gives none.
  EXPECT_EQ(record.commands, (std::vector<WPARAM>{MAKEWPARAM(7, LBN_SELCHANGE), MAKEWPARAM(7, LBN_SELCHANGE)}));
  // A row of -1 applies to the whole list.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
  HWND single = strings();
  EXPECT_EQ(SendMessageA(single, LB_GETSELCOUNT, 0, 0), LB_ERR) << "a single-selection list has no count";
}

}  // namespace

TEST_F(ListBoxes, TheVerticalBarShowsOnceTheRowsOutgrowTheList) {
  // Unlike ownerDrawn, this list has no LBS_DISABLENOSCROLL, so its bar comes and goes with need,
  // and the window's style bit follows. The fixed height keeps the rows from resizing the list.
  HWND list = strings(LBS_NOINTEGRALHEIGHT);
  auto barShowing = [&] { return (GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0; };
  SendMessageA(list, LB_ADDSTRING, 0, LPARAM("one"));
  EXPECT_FALSE(barShowing()) << "one row fits: no bar";
  RECT without;
  GetClientRect(list, &without);
  for (int i = 0; i < 20; ++i) SendMessageA(list, LB_ADDSTRING, 0, LPARAM("more"));
  EXPECT_TRUE(barShowing()) << "a list created with WS_VSCROLL shows the bar when it needs it";
  RECT with;
  GetClientRect(list, &with);
  // The bar takes its width from the client area, so both rectangles must be measured on the same
  // list, before and after it appears.
  EXPECT_EQ(with.right, without.right - GetSystemMetrics(SM_CXVSCROLL));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(barShowing());
}
