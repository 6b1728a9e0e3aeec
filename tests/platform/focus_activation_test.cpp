// Activation, focus and capture: the messages and their order, z-order on activation,
// focus following activation, hiding and destroying the active or focused window,
// disabled windows, capture changes.
#include <gtest/gtest.h>

#include "platform/message_log.h"

namespace {

// Two top-level windows trade activation, focus and mouse capture, and the tests check both the
// state the system reports and the messages the windows logged. The fixture makes the windows
// afresh for each test, with b shown last and therefore active at the start. A test that destroys
// a must set it to null, because TearDown destroys whatever handles remain.
const std::vector<UINT> focusMessages = {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED};

class FocusActivation : public ::testing::Test {
 protected:
  // A window class is registered once per process, so this runs once for the suite and not for
  // each test.
  static void SetUpTestSuite() { registerLoggingClass("FocusWindow"); }
  void SetUp() override {
    a = top("a", 0);
    b = top("b", 100);
    MessageLog::instance().watch(focusMessages);
    // Clearing after both windows exist keeps their own activation messages out of the log, so
    // entry 0 comes from the test's first action.
    MessageLog::instance().clear();
  }
  void TearDown() override {
    for (HWND w : {a, b}) DestroyWindow(w);
  }
  // x serves as both left and top, so b spans 100 to 300 horizontally; the minimising test relies
  // on those numbers.
  static HWND top(const char *name, int x) {
    return CreateWindowExA(0, "FocusWindow", name, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, x, 200, 150, nullptr, nullptr,
                           nullptr, nullptr);
  }
  HWND a = nullptr, b = nullptr;
};

using P = std::pair<HWND, UINT>;

TEST_F(FocusActivation, ActivatingAnotherWindowDeactivatesFirstAndMovesTheFocus) {
  ASSERT_EQ(GetActiveWindow(), b) << "a window shown with WS_VISIBLE is activated";
  ASSERT_EQ(GetFocus(), b);
  EXPECT_EQ(SetActiveWindow(a), b);
  // The old window hears of its deactivation before the new one is activated, and the focus moves
  // only after that. The indexes into the log below follow this list: 1 is b's WM_ACTIVATE and 3
  // is a's.
  EXPECT_EQ(MessageLog::instance().pairs(), (std::vector<P>{{b, WM_NCACTIVATE}, {b, WM_ACTIVATE}, {a, WM_NCACTIVATE},
                                                            {a, WM_ACTIVATE}, {b, WM_KILLFOCUS}, {a, WM_SETFOCUS}}));
  const auto &e = MessageLog::instance().entries();
  // The low word of wParam holds the activation state, and lParam names the other window of the
  // pair.
  EXPECT_EQ(LOWORD(e[1].wParam), WA_INACTIVE);
  EXPECT_EQ(HWND(e[1].lParam), a);
  EXPECT_EQ(LOWORD(e[3].wParam), WA_ACTIVE);
  EXPECT_EQ(HWND(e[3].lParam), b);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), a) << "activation brings the window to the top";
}

TEST_F(FocusActivation, FocusOnAChildActivatesItsTopLevelWindow) {
  HWND child = CreateWindowExA(0, "FocusWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, a, HMENU(1), nullptr, nullptr);
  MessageLog::instance().clear();
  // The return value is the focus before the call, b, even though a holds it for a moment on the
  // way to the child.
  EXPECT_EQ(SetFocus(child), b);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), child);
  // a's DefWindowProc took the focus on WM_ACTIVATE before the child got it.
  auto pairs = MessageLog::instance().pairs();
  // Guards the size() - 2 below, which would wrap round on a shorter list.
  ASSERT_GE(pairs.size(), 2u);
  EXPECT_EQ(pairs.back(), (P{child, WM_SETFOCUS}));
  EXPECT_EQ(pairs[pairs.size() - 2], (P{a, WM_KILLFOCUS}));

  // Hiding the focused child gives the focus to its parent; destroying the active window
  // activates the next one.
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(GetFocus(), a);
  // The child goes with its parent, so it needs no cleanup of its own.
  DestroyWindow(a);
  a = nullptr;
  EXPECT_EQ(GetActiveWindow(), b);
}

TEST_F(FocusActivation, DisabledWindowsTakeNoFocusAndLoseIt) {
  HWND child = CreateWindowExA(0, "FocusWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, b, HMENU(1), nullptr, nullptr);
  SetFocus(child);
  EXPECT_FALSE(EnableWindow(child, FALSE)) << "returns whether it was disabled before";
  EXPECT_NE(GetFocus(), child);
  EXPECT_FALSE(IsWindowEnabled(child));
  // A disabled window is refused, and null is returned.
  EXPECT_EQ(SetFocus(child), nullptr);
  EXPECT_NE(GetFocus(), child);
  EXPECT_TRUE(EnableWindow(child, TRUE));
  // SetFocus returns the previous holder; a result other than child shows that enabling the window
  // did not hand the focus back.
  EXPECT_NE(SetFocus(child), child);
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(FocusActivation, CaptureChangesAreAnnounced) {
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  std::vector<LoggedMessage> changes;
  for (auto &e : MessageLog::instance().entries()) {
    if (e.message == WM_CAPTURECHANGED) changes.push_back(e);
  }
  // The first SetCapture takes the mouse from nobody and announces nothing. SetCapture(b) tells a,
  // and ReleaseCapture tells b; lParam names the window gaining the capture, null on a release.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].hwnd, a);
  EXPECT_EQ(HWND(changes[0].lParam), b);
  EXPECT_EQ(changes[1].hwnd, b);
  EXPECT_EQ(HWND(changes[1].lParam), nullptr);
  SetCapture(a);
  DestroyWindow(a);  // a destroyed capture window lets go of the mouse
  a = nullptr;
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FocusActivation, MinimisingTheActiveWindowActivatesAnother) {
  ASSERT_EQ(GetActiveWindow(), b);
  ShowWindow(b, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(b));
  EXPECT_EQ(GetActiveWindow(), a);
  ShowWindow(b, SW_RESTORE);
  EXPECT_FALSE(IsIconic(b));
  EXPECT_EQ(GetActiveWindow(), b);
  ShowWindow(b, SW_MAXIMIZE);
  RECT r;
  GetWindowRect(b, &r);
  // A maximised window hangs its 4-pixel border over each side of the screen.
  EXPECT_EQ(r.left, -4);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) + 4);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(b, &wp);
  EXPECT_EQ(wp.showCmd, UINT(SW_SHOWMAXIMIZED));
  // The placement keeps the restored rectangle while the window is maximised: left 100 plus width
  // 200 gives 300.
  EXPECT_EQ(wp.rcNormalPosition.left, 100);
  EXPECT_EQ(wp.rcNormalPosition.right, 300);
}

TEST_F(FocusActivation, OwnedWindowsFollowTheirOwner) {
  // For a WS_POPUP window the parent argument sets the owner, so it stays top-level and is not
  // clipped to a.
  HWND owned = CreateWindowExA(0, "FocusWindow", "owned", WS_POPUP | WS_VISIBLE, 30, 30, 50, 50, a, nullptr, nullptr,
                               nullptr);
  HWND hiddenOwned = CreateWindowExA(0, "FocusWindow", "hidden", WS_POPUP, 30, 30, 50, 50, a, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), a);
  SetActiveWindow(a);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), owned) << "owned windows stay above their owner";
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_FALSE(IsWindowVisible(owned));
  // Restoring shows again only what minimising hid, which is why the second window, created
  // without WS_VISIBLE, must stay hidden.
  ShowWindow(a, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(owned));
  EXPECT_FALSE(IsWindowVisible(hiddenOwned)) << "a window the program hid stays hidden";
  DestroyWindow(a);
  a = nullptr;
  EXPECT_FALSE(IsWindow(owned)) << "owned windows are destroyed with their owner";
  EXPECT_FALSE(IsWindow(hiddenOwned));
}

}  // namespace
