// Combo boxes (drop-down list, drop-down, simple, owner-drawn) and the scroll bar control: their
// messages, the notifications keyboard use sends to the parent, and the focused scroll bar's
// blinking.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/message_log.h"
#include "screen/screen.h"
#include "user32/timers.h"

namespace {

// Drives combo boxes and scroll bars inside a real parent window and checks their state, the
// messages the parent receives and, in places, the screen's pixels. The parent's window procedure
// is a plain function, so it reaches the running test through two global pointers: one to the log
// of notifications, one to the owner-draw requests written as text. Nothing is recorded while a
// pointer is null. Tests either send messages straight to a control or queue mouse and key input
// and pump it, which also exercises capture and focus.
std::vector<std::pair<UINT, WPARAM>> *seen = nullptr;

// What an owner-drawn combo box asks its parent: "measure T id item", "draw T id item data
// field|row class-of-hwndItem", "delete T id data".
std::vector<std::string> *ownerDrawing = nullptr;

// Needs ownerDrawing to be set; parentProc checks that before calling.
void noteOwnerDrawing(UINT msg, LPARAM lp) {
  if (msg == WM_MEASUREITEM) {
    auto *m = reinterpret_cast<MEASUREITEMSTRUCT *>(lp);
    // itemID is unsigned, so the cast makes the selection field's number print as -1.
    ownerDrawing->push_back("measure " + std::to_string(m->CtlType) + " " + std::to_string(m->CtlID) + " " + std::to_string(int(m->itemID)));
    // This is the parent's answer to the control; the row height of 20 and the field height of 26
    // expected later follow from it.
    m->itemHeight = 20;
  } else if (msg == WM_DRAWITEM) {
    auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    char drawnBy[32] = "";
    // The class name shows which window the request names, the combo box or its separate list
    // window.
    GetClassNameA(d->hwndItem, drawnBy, sizeof drawnBy);
    ownerDrawing->push_back("draw " + std::to_string(d->CtlType) + " " + std::to_string(d->CtlID) + " " + std::to_string(int(d->itemID)) +
                            " " + std::to_string(d->itemData) + ((d->itemState & ODS_COMBOBOXEDIT) ? " field" : " row") +
                            " " + drawnBy);
  } else if (msg == WM_DELETEITEM) {
    auto *d = reinterpret_cast<DELETEITEMSTRUCT *>(lp);
    ownerDrawing->push_back("delete " + std::to_string(d->CtlType) + " " + std::to_string(d->CtlID) + " " + std::to_string(d->itemData));
  }
}

// Notifications are logged and still go on to the default procedure, while owner-draw requests are
// answered here with TRUE. The log leaves out lParam, so expected entries need no window handle.
LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (seen && (msg == WM_COMMAND || msg == WM_HSCROLL || msg == WM_VSCROLL)) seen->push_back({msg, wp});
  if (ownerDrawing && (msg == WM_MEASUREITEM || msg == WM_DRAWITEM || msg == WM_DELETEITEM)) {
    noteOwnerDrawing(msg, lp);
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The fixture owns the parent window and the log that parentProc fills. A test creates its
// controls with child() and clears the log just before the step it wants to check.
class ComboAndScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = &log;
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "ComboParent";
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, "ComboParent", "combo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The children go with the frame, and the class can be unregistered only once its window is
    // gone. The pointer to the log is reset last, while the log still exists.
    DestroyWindow(frame);
    UnregisterClassA("ComboParent", nullptr);
    seen = nullptr;
  }
  // For a child window the menu argument carries the control id, which comes back in the low word
  // of WM_COMMAND. Every control starts at 10,10, so a test with two of them has to move one.
  HWND child(const char *cls, DWORD style, int w, int h, int id) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, frame, HMENU(UINT_PTR(id)),
                           nullptr, nullptr);
  }
  std::vector<std::pair<UINT, WPARAM>> log;
  HWND frame = nullptr;
};

// CB_GETLBTEXT is not told the buffer size, so rows read this way must be shorter than 64 bytes.
std::string lbText(HWND combo, int row) {
  char text[64] = "";
  SendMessageA(combo, CB_GETLBTEXT, WPARAM(row), LPARAM(text));
  return text;
}

TEST_F(ComboAndScroll, DropDownListSelectsByKeyboardAndDropsItsList) {
  // The height of 120 includes the dropped list; the closed control is much lower.
  HWND combo = child("ComboBox", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 150, 120, 40);
  for (const char *s : {"gamma", "Alpha", "beta"}) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(s));
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
  // Sorting gives Alpha, beta, gamma, so the indexes below are 0, 1 and 2 in that order, not in
  // the order of adding.
  EXPECT_EQ(lbText(combo, 0), "Alpha");
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
  char text[32];
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "");  // a drop-down list has no edit text of its own
  RECT rc;
  GetWindowRect(combo, &rc);
  EXPECT_LT(rc.bottom - rc.top, 120) << "the selection field is a line high; the rest is the drop-down";

  SetFocus(combo);
  log.clear();
  // The selection moves from beta at 1 to gamma at 2.
  SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  // A typed letter selects a row that begins with it whatever the case, so a finds Alpha.
  SendMessageA(combo, WM_CHAR, 'a', 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  // Two key presses give two notifications and nothing else; the list stayed closed, so no
  // CBN_CLOSEUP belongs here.
  std::vector<std::pair<UINT, WPARAM>> changes{{WM_COMMAND, MAKEWPARAM(40, CBN_SELCHANGE)},
                                               {WM_COMMAND, MAKEWPARAM(40, CBN_SELCHANGE)}};
  EXPECT_EQ(log, changes);

  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  RECT list;
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&list));
  EXPECT_EQ(list.top, rc.bottom) << "the list opens below the field";
  SendMessageA(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
}

// Queues one mouse event at a screen point and dispatches until the queue is empty, so the effect
// can be checked on return. A flag of 0 gives a plain move.
void mouseAt(DWORD flags, POINT at) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute input runs over 65536 steps per screen axis. The division rounds down, and the added
  // 1 keeps the point from falling into the pixel before: on a screen 800 wide, x 3 gives 245,
  // which stands for 2.99, while 246 stands for 3.003.
  in.mi.dx = at.x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = at.y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof in);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The mouse on a dropped list: the highlight follows the pointer, with the button held from
// the arrow or not; a release on a row chooses it and closes the list; a press outside cancels.
TEST_F(ComboAndScroll, TheDroppedListFollowsThePointerAndARowIsChosenOnRelease) {
  HWND combo = child("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 150, 120, 41);
  for (const char *s : {"one", "two", "three", "four"}) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(s));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  RECT field;
  GetWindowRect(combo, &field);
  // Middle of the arrow button: half a scroll bar width in from the right edge, past a border of 2
  // pixels.
  POINT arrow{field.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, (field.top + field.bottom) / 2};
  int rowHeight = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  auto row = [&](int index) {
    RECT list;
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&list));
    // Middle of a row below the list's 1 pixel border. With rows 16 high, index 2 lies 1 + 32 + 8
    // = 41 pixels under the list's top. It holds while the list is not scrolled.
    return POINT{list.left + 20, list.top + 1 + rowHeight * index + rowHeight / 2};
  };
  auto dropped = [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
  auto selected = [&] { return int(SendMessageA(combo, CB_GETCURSEL, 0, 0)); };

  // Pressed on the arrow, dragged to a row and released there.
  mouseAt(MOUSEEVENTF_LEFTDOWN, arrow);
  ASSERT_TRUE(dropped());
  mouseAt(0, row(1));
  EXPECT_EQ(selected(), 1) << "the highlight follows the held button";
  // The log restarts in mid-drag, so it covers one more move and the release; together they must
  // give a single CBN_SELCHANGE.
  log.clear();
  mouseAt(0, row(2));
  mouseAt(MOUSEEVENTF_LEFTUP, row(2));
  EXPECT_FALSE(dropped());
  EXPECT_EQ(selected(), 2);
  std::vector<std::pair<UINT, WPARAM>> chosen{{WM_COMMAND, MAKEWPARAM(41, CBN_SELCHANGE)},
                                              {WM_COMMAND, MAKEWPARAM(41, CBN_SELENDOK)},
                                              {WM_COMMAND, MAKEWPARAM(41, CBN_CLOSEUP)}};
  EXPECT_EQ(log, chosen);

  // Clicked on the arrow: the list stays down, the highlight follows, a click chooses.
  mouseAt(MOUSEEVENTF_LEFTDOWN, arrow);
  mouseAt(MOUSEEVENTF_LEFTUP, arrow);
  ASSERT_TRUE(dropped());
  // The button is up during this move, yet CB_GETCURSEL already answers with the highlighted row.
  mouseAt(0, row(3));
  EXPECT_EQ(selected(), 3);
  mouseAt(MOUSEEVENTF_LEFTDOWN, row(0));
  mouseAt(MOUSEEVENTF_LEFTUP, row(0));
  EXPECT_FALSE(dropped());
  EXPECT_EQ(selected(), 0);

  // A press outside the list closes it with the selection it had.
  mouseAt(MOUSEEVENTF_LEFTDOWN, arrow);
  mouseAt(MOUSEEVENTF_LEFTUP, arrow);
  mouseAt(0, row(2));
  // A point 60 pixels right of the field lies outside both the field and its list.
  mouseAt(MOUSEEVENTF_LEFTDOWN, POINT{field.right + 60, field.top});
  mouseAt(MOUSEEVENTF_LEFTUP, POINT{field.right + 60, field.top});
  EXPECT_FALSE(dropped());
  // The pointer had moved the highlight to row 2; cancelling brings back row 0, chosen by the
  // click before.
  EXPECT_EQ(selected(), 0);
  // A capture left behind would keep sending the mouse to the closed list.
  EXPECT_EQ(GetCapture(), nullptr);
}

// The dropped list's own scroll bar scrolls it, each of two quick clicks too, and the list stays down.
TEST_F(ComboAndScroll, TheDroppedListsScrollBarScrollsItAndKeepsItDown) {
  HWND combo = child("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 150, 120, 43);
  // Thirty rows are more than the list can show, so its scroll bar has something to scroll. The
  // temporary string lives until SendMessageA returns.
  for (int i = 0; i < 30; ++i) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(("row " + std::to_string(i)).c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  RECT field;
  GetWindowRect(combo, &field);
  mouseAt(MOUSEEVENTF_LEFTDOWN, POINT{field.right - 8, (field.top + field.bottom) / 2});
  mouseAt(MOUSEEVENTF_LEFTUP, POINT{field.right - 8, (field.top + field.bottom) / 2});
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  RECT list;
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&list));
  // Middle of the bar's lower arrow, measured from the list's bottom right corner inside its 1
  // pixel border.
  POINT downArrow{list.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, list.bottom - 1 - GetSystemMetrics(SM_CYVSCROLL) / 2};
  // The release is queued with the press: the bar's loop, which the press starts, takes it.
  auto click = [&] {
    INPUT in[2]{};
    for (INPUT &i : in) {
      i.type = INPUT_MOUSE;
      i.mi.dx = downArrow.x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
      i.mi.dy = downArrow.y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
    }
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    // One call queues press and release together; mouseAt would dispatch the press before the
    // release was queued.
    SendInput(2, in, sizeof in[0]);
    pumpMessages();
  };
  click();
  EXPECT_EQ(SendMessageA(combo, CB_GETTOPINDEX, 0, 0), 1);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  click();
  click();  // quick after the one before: a double click for the system
  // One row from the first click and one from each of these two. The second of the pair may arrive
  // as a double click and must scroll like a plain press.
  EXPECT_EQ(SendMessageA(combo, CB_GETTOPINDEX, 0, 0), 3);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0) << "scrolling chooses nothing";
  // The list still takes the mouse: a click on a row chooses it.
  int rowHeight = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  // The top visible row is item 3 after the scrolling, which is why a click on the first place
  // selects 3 and not 0.
  mouseAt(MOUSEEVENTF_LEFTDOWN, POINT{list.left + 20, list.top + 1 + rowHeight / 2});
  mouseAt(MOUSEEVENTF_LEFTUP, POINT{list.left + 20, list.top + 1 + rowHeight / 2});
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
}

// Closing the list repaints all that it covered: nothing of it stays on the screen, also
// over an etched line under the field (the dialog's separator, a static a few pixels high).
TEST_F(ComboAndScroll, AClosedListLeavesNothingBehind) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  wc.lpszClassName = "ComboDialogFace";
  RegisterClassA(&wc);
  HWND face = CreateWindowExA(0, "ComboDialogFace", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, nullptr,
                              nullptr, nullptr);
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150,
                               120, face, HMENU(42), nullptr, nullptr);
  for (const char *s : {"one", "two", "three"}) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(s));
  RECT fieldInFace;
  GetWindowRect(combo, &fieldInFace);
  // Converting two points turns the whole rectangle from screen to face coordinates, as the
  // separator below is placed relative to face.
  MapWindowPoints(nullptr, face, reinterpret_cast<POINT *>(&fieldInFace), 2);
  CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 4, fieldInFace.bottom + 8, 200, 5, face,
                  nullptr, nullptr, nullptr);
  // Everything must be painted before the first snapshot, or late painting would look like remains
  // of the list.
  pumpMessages();
  // From here on frame means the screen's framebuffer and hides the fixture's window handle of the
  // same name.
  screen::Framebuffer &frame = screen::Screen::get().frame();
  RECT field;
  GetWindowRect(combo, &field);
  // Copies a screen rectangle row by row into a flat vector. Coordinates are not checked, so the
  // rectangle must lie on the screen.
  auto pixels = [&](const RECT &r) {
    std::vector<uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(frame.pixels[size_t(y) * frame.width + x]);
    return out;
  };
  // The 80 rows under the field, with 4 more columns on either side to catch a border or anything
  // else drawn past the list's edge.
  RECT below{field.left - 4, field.bottom, field.right + 4, field.bottom + 80};
  std::vector<uint32_t> before = pixels(below);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  pumpMessages();
  // Without this the comparison after closing would also pass if the list had never appeared.
  ASSERT_NE(pixels(below), before) << "the list was not drawn";
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  pumpMessages();
  std::vector<uint32_t> after = pixels(below);
  int width = below.right - below.left, firstRow = -1, lastRow = -1;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) {
      // The vector runs row by row, so dividing by the width gives the row. The field is 150 wide
      // and the area 158, so index 400 lies in row 2.
      int rowIndex = int(i) / width;
      if (firstRow < 0) firstRow = rowIndex;
      lastRow = rowIndex;
    }
  EXPECT_EQ(firstRow, -1) << "rows " << firstRow << " to " << lastRow << " below the field keep the list";
  // Destroying face takes the combo box and the separator with it and frees the class for
  // unregistering.
  DestroyWindow(face);
  UnregisterClassA("ComboDialogFace", nullptr);
}

// Queues key strokes, where true means a release, and pumps once after the last, so the strokes
// are all waiting before the first is handled.
void keys(std::initializer_list<std::pair<WORD, bool>> strokes) {
  for (auto [vk, up] : strokes) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
  }
  pumpMessages();
}

TEST_F(ComboAndScroll, AltDownAndAltUpOpenAndCloseTheList) {
  for (DWORD style : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
    HWND combo = child("ComboBox", style | WS_VSCROLL, 150, 120, 43);
    SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("one"));
    SetFocus(combo);
    pumpMessages();
    // Alt goes down first and up last, so the arrow key arrives while Alt is held.
    keys({{VK_MENU, false}, {VK_DOWN, false}, {VK_DOWN, true}, {VK_MENU, true}});
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) << style;
    keys({{VK_MENU, false}, {VK_UP, false}, {VK_UP, true}, {VK_MENU, true}});
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) << style;
    // The next style reuses the same id and place, so the first combo box has to go.
    DestroyWindow(combo);
  }
}

TEST_F(ComboAndScroll, EditableCombosKeepTheirText) {
  for (DWORD kind : {DWORD(CBS_DROPDOWN), DWORD(CBS_SIMPLE)}) {
    HWND combo = child("ComboBox", kind, 150, 100, 41);
    SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("first"));
    SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("second"));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    char text[32];
    GetWindowTextA(combo, text, sizeof text);
    // Selecting a row copies its text into the edit field.
    EXPECT_STREQ(text, "second");
    SetWindowTextA(combo, "typed");
    GetWindowTextA(combo, text, sizeof text);
    // Text set directly stays, although no row of the list matches it.
    EXPECT_STREQ(text, "typed");
    // A start of -1 searches from the first row. The whole text must match but case does not
    // count, so FIRST finds row 0.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("FIRST")), 0);
    DestroyWindow(combo);
  }
}

TEST_F(ComboAndScroll, AnOwnerDrawnComboAsksItsParentToMeasureAndDrawItsFieldAndRows) {
  std::vector<std::string> asked;
  // Must be set before the combo box exists, because the parent is asked for the heights while the
  // control is being created.
  ownerDrawing = &asked;
  HWND combo = child("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL, 150, 120, 44);
  // The type 3 is ODT_COMBOBOX. Item 0 asks for the height of the rows and -1 for that of the
  // selection field.
  EXPECT_EQ(asked, (std::vector<std::string>{"measure 3 44 0", "measure 3 44 -1"}));
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 20);
  RECT field;
  GetWindowRect(combo, &field);
  // The measured 20 pixels plus 3 above and 3 below.
  EXPECT_EQ(field.bottom - field.top, 26) << "the field holds a measured row";
  for (LPARAM data : {11, 22, 33}) SendMessageA(combo, CB_ADDSTRING, 0, data);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 22) << "without CBS_HASSTRINGS an item is its data";
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  asked.clear();
  UpdateWindow(frame);
  // With the list closed just the field is drawn, carrying the selected row's index 1 and its data
  // 22.
  EXPECT_EQ(asked, (std::vector<std::string>{"draw 3 44 1 22 field ComboBox"}));
  asked.clear();
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // The dropped list is a top-level window, not a child of the combo box, so it is looked up with
  // no parent.
  HWND list = FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  UpdateWindow(list);
  // Other rows are drawn too, so the test looks for one entry. Even for a row of the list, the
  // request names the combo box as its window.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "draw 3 44 2 33 row ComboBox"), asked.end()) << asked.size();
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  asked.clear();
  SendMessageA(combo, CB_DELETESTRING, 0, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"delete 3 44 11"}));
  // Reset before the combo box is destroyed, so requests sent for its two remaining items are not
  // noted and the pointer does not outlive the local vector.
  ownerDrawing = nullptr;
  DestroyWindow(combo);
}

TEST_F(ComboAndScroll, ScrollBarControlKeepsItsRangeAndNotifies) {
  HWND bar = child("ScrollBar", SBS_HORZ, 200, 16, 50);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
  // SetScrollPos returns the position before the change, here 50.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 50);
  // The highest position is maximum - page + 1, here 100 - 10 + 1 = 91, so the 500 asked for is
  // cut to that.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 91) << "the position stops where the page reaches the end";
  int lo = -1, hi = -1;
  GetScrollRange(bar, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  log.clear();
  SendMessageA(bar, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(bar, WM_KEYDOWN, VK_NEXT, 0);
  // Each key press reports its step and then SB_ENDSCROLL. These codes carry no position, so the
  // whole WPARAM equals the code.
  std::vector<std::pair<UINT, WPARAM>> expected{{WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_ENDSCROLL},
                                                {WM_HSCROLL, SB_PAGERIGHT}, {WM_HSCROLL, SB_ENDSCROLL}};
  EXPECT_EQ(log, expected);
  // A press on the left arrow: the bar reports the line step, then the end of scrolling.
  log.clear();
  // The bar is 16 high, so 4,8 lies in the left arrow at half height.
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 8));
  SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(4, 8));
  expected = {{WM_HSCROLL, SB_LINELEFT}, {WM_HSCROLL, SB_ENDSCROLL}};
  EXPECT_EQ(log, expected);
  // A disabled arrow takes no press.
  EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP);
  log.clear();
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 8));
  SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(4, 8));
  // Not even SB_ENDSCROLL may be sent, since no scrolling began.
  EXPECT_EQ(log, (std::vector<std::pair<UINT, WPARAM>>{}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboAndScroll, AFocusedScrollBarBlinksItsThumbUntilItLosesTheFocus) {
  HWND bar = child("ScrollBar", SBS_HORZ | WS_TABSTOP, 200, 16, 50);
  HWND other = child("Button", BS_PUSHBUTTON, 60, 20, 51);
  // child() puts both controls at 10,10; moving the button to y 40 keeps it off the bar whose
  // pixels are read.
  SetWindowPos(other, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  pumpMessages();
  // At position 0 the thumb starts after the left arrow; its middle is inside it however long it is.
  auto thumbMiddle = [&] {
    HDC dc = GetDC(bar);
    // Four pixels past the left arrow, at half the bar's height.
    COLORREF c = GetPixel(dc, GetSystemMetrics(SM_CXHSCROLL) + 4, 8);
    ReleaseDC(bar, dc);
    return c;
  };
  // Inverting flips the 24 colour bits, so drawing the thumb inverted twice restores the face
  // colour.
  const COLORREF face = GetSysColor(COLOR_BTNFACE), inverted = face ^ 0xFFFFFF;
  ASSERT_EQ(thumbMiddle(), face);
  const UINT blink = GetCaretBlinkTime();
  SetFocus(bar);
  pumpMessages();
  EXPECT_EQ(thumbMiddle(), inverted) << "the thumb shows the focus at once";
  // Half a period shifts the checks to the middle of each phase, at 0.5, 1.5 and 2.5 periods after
  // the focus, so a small delay does not change the result.
  runMessagesFor(blink / 2);
  EXPECT_EQ(thumbMiddle(), inverted);
  runMessagesFor(blink);
  EXPECT_EQ(thumbMiddle(), face);
  runMessagesFor(blink);
  EXPECT_EQ(thumbMiddle(), inverted);
  SetFocus(other);
  pumpMessages();
  EXPECT_EQ(thumbMiddle(), face);
  // A negative answer means that no timer is pending, so losing the focus must also stop the
  // blinking timer.
  EXPECT_LT(user32::msUntilNextTimer(), 0) << "a bar without the focus keeps no timer running";
}

// A click on a bar that is a tab stop gives it the focus, as a click on a button does; a bar
// the Tab key skips leaves the focus where it was.
TEST_F(ComboAndScroll, AClickFocusesAScrollBarThatIsATabStop) {
  const struct {
    DWORD style;
    bool focused;
  } cases[] = {{SBS_HORZ | WS_TABSTOP, true}, {SBS_HORZ, false}};
  HWND other = child("Button", BS_PUSHBUTTON, 60, 20, 51);
  SetWindowPos(other, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (const auto &c : cases) {
    HWND bar = child("ScrollBar", c.style, 200, 16, 50);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    // The button gets the focus anew for each case, so a bar that leaves the focus alone is told
    // apart from one that takes it.
    SetFocus(other);
    // At position 0 the thumb sits at the left end, so x 150 on a bar 200 wide hits the track
    // between thumb and right arrow.
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 8));
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(150, 8));
    EXPECT_EQ(GetFocus(), c.focused ? bar : other) << "style " << std::hex << c.style;
    // The next bar takes the same place and id, so this one is removed first.
    DestroyWindow(bar);
  }
}

}  // namespace
