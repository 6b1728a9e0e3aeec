// The queue and message dispatch: the order GetMessage returns things in, filters,
// timers with and without TIMERPROCs, TranslateMessage, geometry mapping and deferred moves.
#include <gtest/gtest.h>

#include <thread>

#include "platform/message_log.h"

namespace {

// Checks the message queue, timers, key translation, mouse tracking and window geometry on a
// window made anew for each test. The tests share one thread and so one queue, which is why SetUp
// and TearDown pump it: messages from creating or destroying w must not reach a test's own checks.
// The window procedure writes to the single MessageLog, which outlives a test, so tests that read
// it first set the watched messages and clear it. Loops on GetMessage need a queued message or a
// running timer to come to an end.
class Messages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerLoggingClass("QueueWindow"); }
  void SetUp() override {
    w = CreateWindowExA(0, "QueueWindow", "", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    pumpMessages();
  }
  void TearDown() override {
    DestroyWindow(w);
    pumpMessages();
  }
  HWND w = nullptr;
};

TEST_F(Messages, PostedMessagesComeBeforePaintAndTimers) {
  ShowWindow(w, SW_SHOWNA);  // needs painting now
  SetTimer(w, 9, 10, nullptr);
  // Posted after the paint and the timer were requested, these two must still come out first.
  PostMessageA(w, WM_USER + 1, 0, 0);
  PostMessageA(w, WM_USER + 2, 0, 0);
  MSG msg;
  std::vector<UINT> order;
  // GetMessage waits: on the headless screen time passes at once until the timer is due.
  while (order.size() < 4 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Other messages that showing the window may cause are dispatched but not counted.
    if (msg.message == WM_USER + 1 || msg.message == WM_USER + 2 || msg.message == WM_PAINT || msg.message == WM_TIMER)
      order.push_back(msg.message);
    // Dispatching lets the default procedure validate the window. Without it WM_PAINT would come
    // again and again and hold back the timer.
    DispatchMessageA(&msg);
  }
  KillTimer(w, 9);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER}));
  // msg still holds the last message taken, the WM_TIMER, whose wParam is the timer's id.
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_FALSE(KillTimer(w, 9)) << "already gone";
}

TEST_F(Messages, FiltersAndQuit) {
  PostMessageA(w, WM_USER + 1, 0, 0);
  PostMessageA(w, WM_USER + 5, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  // The range is one number wide, so the later message is taken past the earlier one, which stays
  // queued.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER + 5));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER + 1)) << "PM_NOREMOVE leaves it queued";
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER + 1));
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0) << "the quit comes when no posted message is left";
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  // The quit is delivered once; if it stayed pending, it would reach the tests that follow.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// A global because a TIMERPROC is given no pointer of the caller's; the test resets it before use.
int procCalls = 0;
void CALLBACK countingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++procCalls; }

TEST_F(Messages, TimerProcsRunOnlyForLiveTimers) {
  procCalls = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 50, countingTimerProc);
  ASSERT_NE(id, 0u);
  MSG msg;
  while (procCalls < 3 && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  EXPECT_EQ(procCalls, 3);
  // Killed before the post below, so a fourth call could come only from that message. With no
  // window, the id to use is the one SetTimer returned, not the 0 passed in.
  KillTimer(nullptr, id);
  // A WM_TIMER posted by anyone with some address in lParam is not a call to that address.
  PostMessageA(w, WM_TIMER, 1, LPARAM(countingTimerProc));
  pumpMessages();
  EXPECT_EQ(procCalls, 3);
}

TEST_F(Messages, TranslateMessageMakesCharactersFromKeyDowns) {
  MessageLog::instance().watch({WM_CHAR, WM_SYSCHAR});
  MessageLog::instance().clear();
  // These messages are built by hand and never queued, so just the characters made from them reach
  // the log.
  MSG down{w, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&down));
  MSG digit{w, WM_KEYDOWN, '7', 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&digit));
  MSG shift{w, WM_KEYDOWN, VK_SHIFT, 1, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&shift)) << "no character";
  // Bit 29 of lParam says that Alt is held, which goes with WM_SYSKEYDOWN and leads to WM_SYSCHAR
  // instead of WM_CHAR.
  MSG sys{w, WM_SYSKEYDOWN, 'F', LPARAM(1) << 29, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&sys));
  // TranslateMessage only posts the characters; they are logged once dispatched. Four keys give
  // three entries, as Shift makes none.
  pumpMessages();
  ASSERT_EQ(MessageLog::instance().entries().size(), 3u);
  // Lower case, because the key code 'A' names the key and Shift isn't held.
  EXPECT_EQ(MessageLog::instance().entries()[0].wParam, WPARAM('a'));
  EXPECT_EQ(MessageLog::instance().entries()[1].wParam, WPARAM('7'));
  EXPECT_EQ(MessageLog::instance().entries()[2].message, UINT(WM_SYSCHAR));
}

TEST_F(Messages, GeometryMappingAgreesWithTheFrame) {
  RECT window, client;
  GetWindowRect(w, &window);
  GetClientRect(w, &client);
  RECT adjusted = client;
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  // The client rectangle starts at 0,0, so it is moved to its place on the screen before the frame
  // is added around it.
  OffsetRect(&adjusted, origin.x, origin.y);
  AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_TRUE(EqualRect(&adjusted, &window));
  EXPECT_EQ(origin.x, window.left + 4);
  // 4 for the frame and 19 for the caption: a window at 10,10 has its client area at 14,33.
  EXPECT_EQ(origin.y, window.top + 4 + 19);

  HWND child = CreateWindowExA(0, "QueueWindow", "", WS_CHILD | WS_VISIBLE, 7, 9, 30, 30, w, HMENU(1), nullptr, nullptr);
  POINT p{1, 2};
  MapWindowPoints(child, w, &p, 1);
  // The child has no border, so its client area starts at 7,9 in the parent: 1 + 7 is 8 and 2 + 9
  // is 11.
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 11);
  ScreenToClient(child, &origin);
  EXPECT_EQ(origin.x, -7);
  EXPECT_EQ(ChildWindowFromPoint(w, POINT{10, 10}), child);
  POINT onScreen{10, 10};
  ClientToScreen(w, &onScreen);
  // WindowFromPoint passes over hidden windows, and w hasn't been shown until now.
  ShowWindow(w, SW_SHOWNA);
  EXPECT_EQ(WindowFromPoint(onScreen), child);
}

TEST_F(Messages, DeferredMovesApplyTogetherAndBadHandlesFail) {
  HWND a = CreateWindowExA(0, "QueueWindow", "", WS_CHILD, 0, 0, 10, 10, w, HMENU(1), nullptr, nullptr);
  HWND b = CreateWindowExA(0, "QueueWindow", "", WS_CHILD, 0, 0, 10, 10, w, HMENU(2), nullptr, nullptr);
  HDWP dwp = BeginDeferWindowPos(2);
  // Each call may return a different handle, so the result replaces the old one; null means the
  // batch failed.
  dwp = DeferWindowPos(dwp, a, nullptr, 5, 6, 20, 30, SWP_NOZORDER);
  dwp = DeferWindowPos(dwp, b, nullptr, 50, 60, 20, 30, SWP_NOZORDER);
  ASSERT_NE(dwp, nullptr);
  EXPECT_TRUE(EndDeferWindowPos(dwp));
  RECT r;
  GetWindowRect(b, &r);
  POINT o{0, 0};
  ClientToScreen(w, &o);
  EXPECT_EQ(r.left - o.x, 50);
  EXPECT_EQ(r.bottom - r.top, 30);
  // Cleared so that the code read below must come from the failing call.
  SetLastError(0);
  EXPECT_FALSE(EndDeferWindowPos(dwp)) << "a finished batch is gone";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DWP_HANDLE));
  EXPECT_EQ(DeferWindowPos(HDWP(0x1234), a, nullptr, 0, 0, 1, 1, 0), nullptr);
}

}  // namespace

namespace {

TEST_F(Messages, OtherThreadsPost) {
  // A pending timer keeps the headless screen from ending the session while nothing is queued.
  SetTimer(w, 1, 1000, nullptr);
  // The posts go to the queue of the thread that created w, which is this one, while the loop
  // below is already reading.
  std::thread worker([this] {
    for (int i = 0; i < 100; ++i) PostMessageA(w, WM_APP + 3, WPARAM(i), 0);
  });
  std::vector<WPARAM> got;
  MSG msg;
  while (got.size() < 100 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_APP + 3) {
      got.push_back(msg.wParam);
      EXPECT_NE(msg.time, 0u) << "stamped when taken";
    }
    DispatchMessageA(&msg);
  }
  // Joined before the ASSERT, because returning early with a joinable thread would end the program
  // through std::terminate.
  worker.join();
  KillTimer(w, 1);
  ASSERT_EQ(got.size(), 100u);
  // wParam carries the sequence number, so this shows that posts from one thread keep their order
  // and none is lost or doubled.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], WPARAM(i));
}

}  // namespace

namespace {

void moveMouse(int x, int y) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute positions divide the screen into 65536 steps. The division rounds down, and the 1
  // added keeps the point in its pixel: on a screen 1000 wide, 60 gives 3932, which maps back to
  // 59, while 3933 maps to 60.
  in.mi.dx = x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof in);
  pumpMessages();
}

TEST_F(Messages, MouseTrackingReportsHoverOnceAndLeave) {
  ShowWindow(w, SW_SHOWNA);
  // The pointer must be over w before tracking is requested, or the leave would be due at once.
  moveMouse(60, 70);
  TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, w, 300};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, DWORD(TME_HOVER | TME_LEAVE));
  EXPECT_EQ(query.hwndTrack, w);
  MSG msg;
  // The time of the last message taken before the wait, so the difference checked below covers at
  // least the 300 ms asked for.
  DWORD start = GetMessageTime();
  // Waiting lets the (virtual) time pass until the hover is due.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
    if (msg.message == WM_MOUSEHOVER) break;
  }
  EXPECT_EQ(msg.message, UINT(WM_MOUSEHOVER));
  EXPECT_EQ(msg.hwnd, w);
  EXPECT_GE(msg.time - start, 300u);
  POINT client{60, 70};
  ScreenToClient(w, &client);
  // The hover position is in client coordinates, hence the conversion of the screen point above.
  EXPECT_EQ(GET_X_LPARAM(msg.lParam), client.x);
  MessageLog::instance().watch({WM_MOUSELEAVE});
  MessageLog::instance().clear();
  // The hover has used up its half of the request, but the leave is still pending and is reported
  // here.
  moveMouse(600, 600);
  EXPECT_EQ(MessageLog::instance().pairs(), (std::vector<std::pair<HWND, UINT>>{{w, WM_MOUSELEAVE}}));
  // Entering and leaving again without a new TrackMouseEvent must add nothing to the log.
  moveMouse(60, 70);
  moveMouse(600, 600);
  EXPECT_EQ(MessageLog::instance().entries().size(), 1u) << "each request is answered once";
}

}  // namespace
