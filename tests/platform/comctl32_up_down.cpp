// The up-down control driven by mouse and keys: each click steps (the second of two quick
// ones too), a held arrow repeats faster with time, the parent may refuse a step, and the
// buddy edit shows the position and gives it back.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/message_log.h"

namespace {

// Drives a real up-down control through injected mouse input and key messages, then compares its
// position, the buddy's text and the scroll codes its parent received. Input goes in through mouse
// and takes effect when the test runs the message loop. The control then asks parentProc whether
// it may step and reports the step to it. parentProc has no access to the fixture, so the log and
// the refusal switch live in the global `seen`, which SetUp resets for each test.
struct Seen {
  std::vector<std::pair<UINT, WORD>> scrolls;  // (message, code)
  bool refuse = false;
};
Seen seen;

// The low word of wParam holds the scroll code; the high word, a position, is not recorded. A
// nonzero answer to UDN_DELTAPOS stops the control from changing its position.
LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL || message == WM_HSCROLL) seen.scrolls.emplace_back(message, LOWORD(wParam));
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR *>(lParam)->code == UDN_DELTAPOS) return seen.refuse;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// ASSERT_EQ needs a function returning void, and a failure leaves this function but not the
// calling test.
void mouse(DWORD flags, POINT at) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute coordinates span the screen in 65536 steps. The 1 makes up for the division rounding
  // down: on a screen 1920 wide, x = 158 gives 5393, which scales back to 157.998, while 5394
  // gives 158.03.
  in.mi.dx = at.x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = at.y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  // Each event carries the position with it, so a press or release happens at `at` without a
  // separate move before it.
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
}

std::string textOf(HWND window) {
  // Stays an empty string if no text can be read; text beyond 63 characters is cut off.
  char text[64] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

class UpDown : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    registerLoggingClass("UpDownParent", 0, parentProc);
    frame = CreateWindowExA(0, "UpDownParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    // Reset after the frame exists, so nothing logged during its creation counts.
    seen = Seen{};
  }
  void TearDown() override {
    // Destroying the frame also destroys its child windows, so a test may leave its edit or
    // control behind.
    DestroyWindow(frame);
    pumpMessages();
  }
  HWND buddy() {
    return CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 80, 22, frame, HMENU(7), nullptr,
                           nullptr);
  }
  int position(HWND upDown) { return int(SendMessageA(upDown, UDM_GETPOS32, 0, 0)); }
  HWND frame = nullptr;
};

TEST_F(UpDown, EachOfTwoQuickClicksOnAnArrowSteps) {
  // The upper half of the control, or the right half of a horizontal one, raises the position. The
  // control is 24 high and divides at 12, so y = 5 hits the up arrow and y = 19 the down arrow.
  struct Case {
    const char *name;
    DWORD style;
    POINT at;  // in the control, 16 by 24
    int moved;
    UINT message;
  } cases[] = {
      {"up arrow", 0, {8, 5}, 2, WM_VSCROLL},
      {"down arrow", 0, {8, 19}, -2, WM_VSCROLL},
      {"right arrow of a horizontal one", UDS_HORZ, {12, 12}, 2, WM_HSCROLL},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = buddy();
    // The last three numbers are the upper end, the lower end and the start position. With the
    // upper end above the lower one, the up arrow counts upwards.
    HWND upDown = CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | c.style, 150, 20, 16, 24, frame, 8,
                                      nullptr, edit, 100, 0, 50);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(textOf(edit), "50");
    POINT at = c.at;
    ClientToScreen(upDown, &at);
    seen.scrolls.clear();
    // Both clicks are queued before any message is handled, so they follow each other closely
    // enough to count as a double click.
    for (int click = 0; click < 2; ++click) {
      mouse(MOUSEEVENTF_LEFTDOWN, at);
      mouse(MOUSEEVENTF_LEFTUP, at);
    }
    pumpMessages();
    EXPECT_EQ(position(upDown), 50 + c.moved);
    EXPECT_EQ(textOf(edit), std::to_string(50 + c.moved));
    // Each click reports its new position and then the end of scrolling, hence two pairs for two
    // clicks.
    std::vector<std::pair<UINT, WORD>> expected{{c.message, WORD(SB_THUMBPOSITION)}, {c.message, WORD(SB_ENDSCROLL)},
                                                {c.message, WORD(SB_THUMBPOSITION)}, {c.message, WORD(SB_ENDSCROLL)}};
    EXPECT_EQ(seen.scrolls, expected);
    // The next case puts its windows in the same place, so these have to be gone before its
    // clicks.
    DestroyWindow(upDown);
    DestroyWindow(edit);
  }
}

TEST_F(UpDown, AHeldArrowRepeatsFasterWithTimeAndTheParentMayRefuseAStep) {
  HWND upDown = CreateUpDownControl(WS_CHILD | WS_VISIBLE, 150, 20, 16, 24, frame, 8, nullptr, nullptr, 1000, 0, 0);
  POINT up{8, 5};
  ClientToScreen(upDown, &up);
  mouse(MOUSEEVENTF_LEFTDOWN, up);
  // The button stays down while messages run for three seconds, which gives the repeat timer time
  // to fire and to pass its faster stage.
  runMessagesFor(3000);
  mouse(MOUSEEVENTF_LEFTUP, up);
  pumpMessages();
  int held = position(upDown);
  // Steps of one at first, then of five after two seconds: more than one a step.
  long steps = std::count(seen.scrolls.begin(), seen.scrolls.end(), std::pair<UINT, WORD>{WM_VSCROLL, SB_THUMBPOSITION});
  EXPECT_GE(steps, 10);
  // Each report counts as one step whatever its size. Ten steps of one and one of five would be 11
  // steps but position 15, so a position above the count proves the larger steps.
  EXPECT_GT(held, steps);
  runMessagesFor(300);
  EXPECT_EQ(position(upDown), held) << "it went on after the release";

  seen.refuse = true;
  // Drops the codes of the long press, so the comparison below sees this click alone.
  seen.scrolls.clear();
  mouse(MOUSEEVENTF_LEFTDOWN, up);
  mouse(MOUSEEVENTF_LEFTUP, up);
  pumpMessages();
  EXPECT_EQ(position(upDown), held);
  // A refused step reports no position, but the end of scrolling is still sent.
  EXPECT_EQ(seen.scrolls, (std::vector<std::pair<UINT, WORD>>{{WM_VSCROLL, WORD(SB_ENDSCROLL)}}));
}

TEST_F(UpDown, TheBuddyShowsThePositionAndGivesItBack) {
  HWND plain = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD, 0, 0, 16, 24, frame, nullptr, nullptr, nullptr);
  // The low word is the upper end and the high word the lower end, so a control whose range was
  // never set has 0 at the top and 100 at the bottom.
  EXPECT_EQ(SendMessageA(plain, UDM_GETRANGE, 0, 0), MAKELONG(0, 100)) << "the range runs from 100 down to 0";

  // Has to be created just before the control, because UDS_AUTOBUDDY takes the preceding window as
  // the buddy; here `plain` comes earlier still.
  HWND edit = buddy();
  HWND upDown = CreateWindowExA(0, UPDOWN_CLASSA, "",
                                WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                                    UDS_ARROWKEYS | UDS_WRAP,
                                0, 0, 16, 0, frame, nullptr, nullptr, nullptr);
  EXPECT_EQ(HWND(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)), edit) << "the window before it";
  RECT e, u;
  GetWindowRect(edit, &e);
  GetWindowRect(upDown, &u);
  // The edit was 80 wide and the control is 16: 80 - 16 = 64. The control was created with height
  // 0 and takes its height from the edit.
  EXPECT_EQ(e.right - e.left, 64) << "the buddy gives up the control's width";
  EXPECT_EQ(u.left, e.right);
  EXPECT_EQ(u.top, e.top);
  EXPECT_EQ(u.bottom, e.bottom);

  // The 32-bit message takes the low end first. It also turns the default range round, so that the
  // up key counts upwards.
  SendMessageA(upDown, UDM_SETRANGE32, 0, 1500);
  SendMessageA(upDown, UDM_SETPOS32, 0, 999);
  EXPECT_EQ(textOf(edit), "999");
  SetFocus(edit);
  // The key goes to the edit, not to the control: with UDS_ARROWKEYS the control watches its
  // buddy's keys.
  SendMessageA(edit, WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(position(upDown), 1000);
  EXPECT_EQ(textOf(edit), "1,000");

  SetWindowTextA(edit, "1,200");
  // Starts as TRUE so that the FALSE checked below must have been written by the control.
  BOOL failed = TRUE;
  // With UDS_SETBUDDYINT the position is read from the buddy's text, thousands separator included.
  // Text that is no number is reported as an error, which UDM_GETPOS puts in the high word.
  EXPECT_EQ(SendMessageA(upDown, UDM_GETPOS32, 0, LPARAM(&failed)), 1200);
  EXPECT_FALSE(failed);
  SetWindowTextA(edit, "lots");
  EXPECT_EQ(HIWORD(SendMessageA(upDown, UDM_GETPOS, 0, 0)), 1) << "no number";

  SendMessageA(upDown, UDM_SETPOS32, 0, 1500);
  SendMessageA(edit, WM_KEYDOWN, VK_UP, 1);
  // One step above 1500 leads to 0, and one step below 0 leads back to 1500.
  EXPECT_EQ(position(upDown), 0) << "UDS_WRAP goes round";
  SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(position(upDown), 1500);
  DestroyWindow(upDown);
  SendMessageA(edit, WM_KEYDOWN, VK_UP, 1);  // the buddy no longer steps anything
  EXPECT_EQ(textOf(edit), "1,500");
}

}  // namespace
