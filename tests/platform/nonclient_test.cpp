// The non-client area: hit testing of a frame, caption buttons that act only when released
// over them, double clicks on the caption, sizing cursors.
#include <gtest/gtest.h>

#include "platform/message_log.h"

namespace {

// Absolute mouse input runs from 0 to 65535 across the screen, so pixels are scaled up. The + 1
// makes up for the truncating division: on a screen 800 wide, 390 becomes 31948, which scales back
// to 389, while 31949 gives 390. The move flag is always set, so a press also takes the pointer to
// its point.
void mouse(DWORD flags, int x, int y) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &in, sizeof in);
}

// Every test gets a new window at the same place, which is why the tests can use fixed screen
// coordinates.
class NonClient : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerLoggingClass("FrameWindow"); }
  void SetUp() override {
    w = CreateWindowExA(0, "FrameWindow", "Frame", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 100, 100, 300, 200,
                        nullptr, nullptr, nullptr, nullptr);
    pumpMessages();
  }
  void TearDown() override {
    // A test may have closed the window itself, so only a handle that is still alive is destroyed.
    if (IsWindow(w)) DestroyWindow(w);
    pumpMessages();
  }
  // WM_NCHITTEST takes screen coordinates, and sending it directly leaves the mouse pointer where
  // it is.
  LRESULT hit(int x, int y) { return SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)); }
  HWND w = nullptr;
};

// Corners reach further along an edge than the frame is thick: 110,298 is 10 pixels in from the
// left, yet counts as bottom left.
TEST_F(NonClient, HitTestingTheFrame) {
  // Window 100,100..400,300; frame 4, caption rows 104..122, buttons 16x14 at y 106.
  struct Case {
    int x, y;
    LRESULT code;
  } cases[] = {
      {200, 110, HTCAPTION},  {110, 112, HTSYSMENU},   {390, 110, HTCLOSE},     {366, 110, HTMAXBUTTON},
      {350, 110, HTMINBUTTON}, {101, 200, HTLEFT},     {398, 200, HTRIGHT},     {200, 101, HTTOP},
      {200, 298, HTBOTTOM},   {101, 101, HTTOPLEFT},   {398, 298, HTBOTTOMRIGHT}, {110, 298, HTBOTTOMLEFT},
      {200, 200, HTCLIENT},   {388, 200, HTVSCROLL},   {50, 50, HTNOWHERE},
  };
  for (const Case &c : cases) EXPECT_EQ(hit(c.x, c.y), c.code) << c.x << "," << c.y;
}

// Each press and its release are queued before the messages are pumped, because handling a press
// on a caption button waits for the release.
TEST_F(NonClient, CaptionButtonsActOnlyWhenReleasedOverThem) {
  mouse(MOUSEEVENTF_LEFTDOWN, 390, 110);  // close, but let go elsewhere
  mouse(0, 200, 200);
  mouse(MOUSEEVENTF_LEFTUP, 200, 200);
  pumpMessages();
  EXPECT_TRUE(IsWindow(w));
  mouse(MOUSEEVENTF_LEFTDOWN, 366, 110);  // maximise
  mouse(MOUSEEVENTF_LEFTUP, 366, 110);
  pumpMessages();
  EXPECT_TRUE(IsZoomed(w));
  // Maximised: the frame is off screen and the restore button sits at the same offset.
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.top, -4);
  // From the right edge: frame 4, gap 2, close button 16, gap 2, then half a button. With the
  // restored window's right edge at 400 this gives 368, inside the same button as the 366 used
  // above.
  mouse(MOUSEEVENTF_LEFTDOWN, r.right - 4 - 2 - 16 - 2 - 8, 8);
  mouse(MOUSEEVENTF_LEFTUP, r.right - 4 - 2 - 16 - 2 - 8, 8);
  pumpMessages();
  EXPECT_FALSE(IsZoomed(w));
  mouse(MOUSEEVENTF_LEFTDOWN, 390, 110);
  mouse(MOUSEEVENTF_LEFTUP, 390, 110);
  pumpMessages();
  EXPECT_FALSE(IsWindow(w)) << "SC_CLOSE, WM_CLOSE, DestroyWindow";
}

TEST_F(NonClient, DoubleClickOnTheCaptionMaximisesAndRestores) {
  // The second round depends on the first, which leaves the window maximised. Its top is then at
  // -4, so the caption starts at row 0 and is hit at 8 instead of 110.
  for (bool zoomed : {true, false}) {
    mouse(MOUSEEVENTF_LEFTDOWN, 200, zoomed ? 110 : 8);
    mouse(MOUSEEVENTF_LEFTUP, 200, zoomed ? 110 : 8);
    mouse(MOUSEEVENTF_LEFTDOWN, 200, zoomed ? 110 : 8);
    mouse(MOUSEEVENTF_LEFTUP, 200, zoomed ? 110 : 8);
    pumpMessages();
    EXPECT_EQ(bool(IsZoomed(w)), zoomed);
  }
}

TEST_F(NonClient, BordersShowSizingCursors) {
  struct Case {
    int x, y;
    LPCSTR cursor;
  } cases[] = {{101, 200, IDC_SIZEWE}, {200, 298, IDC_SIZENS}, {398, 298, IDC_SIZENWSE}, {200, 200, IDC_ARROW}};
  for (const Case &c : cases) {
    mouse(0, c.x, c.y);
    pumpMessages();
    // Loading a system cursor again gives the same shared handle, so handles can be compared.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.cursor)) << c.x << "," << c.y;
  }
}

}  // namespace
