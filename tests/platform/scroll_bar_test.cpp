// Scroll bars driven by mouse input: arrows, page areas and the thumb send the documented
// WM_VSCROLL codes, each action ending with SB_ENDSCROLL, and repeat while held; the scroll
// info API.
#include <gtest/gtest.h>

#include "platform/message_log.h"

namespace {

std::vector<std::pair<int, int>> scrolls;  // (code, position) of each WM_VSCROLL
int trackPosSeen = -1;

LRESULT CALLBACK scrollingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    int code = LOWORD(wParam);
    scrolls.emplace_back(code, code == SB_THUMBTRACK || code == SB_THUMBPOSITION ? HIWORD(wParam) : -1);
    if (code == SB_THUMBTRACK) {
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_VERT, &si);
      trackPosSeen = si.nTrackPos;
    }
    if (code == SB_LINEDOWN) SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + 1, TRUE);
    if (code == SB_PAGEDOWN) SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + 10, TRUE);
    if (code == SB_THUMBPOSITION) SetScrollPos(hwnd, SB_VERT, HIWORD(wParam), TRUE);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void mouse(DWORD flags, int x, int y) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
}

void drag(int x0, int y0, int x1, int y1) {
  mouse(MOUSEEVENTF_LEFTDOWN, x0, y0);
  mouse(0, (x0 + x1) / 2, (y0 + y1) / 2);
  mouse(0, x1, y1);
  mouse(MOUSEEVENTF_LEFTUP, x1, y1);
  pumpMessages();
}

// Lets the left button go `ms` from now, from whatever loop runs then.
void releaseAfter(UINT ms) {
  SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    POINT at;
    GetCursorPos(&at);
    mouse(MOUSEEVENTF_LEFTUP, at.x, at.y);
  });
}

class ScrollBars : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerLoggingClass("ScrollWindow", 0, scrollingProc); }
  void SetUp() override {
    // A frameless window at 100,100: the bar is x 284..300, arrows 16 high, track 116..284.
    w = CreateWindowExA(0, "ScrollWindow", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 200, nullptr,
                        nullptr, nullptr, nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 0);
    pumpMessages();
    scrolls.clear();
  }
  void TearDown() override {
    DestroyWindow(w);
    pumpMessages();
  }
  HWND w = nullptr;
};

using Codes = std::vector<std::pair<int, int>>;

TEST_F(ScrollBars, ArrowAndPageClicks) {
  drag(292, 292, 292, 292);  // the down arrow
  EXPECT_EQ(scrolls, (Codes{{SB_LINEDOWN, -1}, {SB_ENDSCROLL, -1}}));
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 1);
  scrolls.clear();
  drag(292, 250, 292, 250);  // the track below the thumb
  EXPECT_EQ(scrolls, (Codes{{SB_PAGEDOWN, -1}, {SB_ENDSCROLL, -1}}));
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 11);
  scrolls.clear();
  drag(292, 292, 150, 150);  // pressed on the arrow, released elsewhere: still one line
  EXPECT_EQ(scrolls, (Codes{{SB_LINEDOWN, -1}, {SB_ENDSCROLL, -1}}));
}

TEST_F(ScrollBars, ThumbDragTracksAndDrops) {
  // The thumb is 16 high at the top of the track; 152 pixels of travel cover positions 0..90.
  drag(292, 124, 292, 124 + 76);
  ASSERT_GE(scrolls.size(), 3u);
  EXPECT_EQ(scrolls.front().first, SB_THUMBTRACK);
  EXPECT_EQ(scrolls[scrolls.size() - 2], (std::pair<int, int>{SB_THUMBPOSITION, 45}));
  EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
  EXPECT_EQ(trackPosSeen, 45);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 45);
}

TEST_F(ScrollBars, InfoIsClampedAndTheBarHidesWhenNotNeeded) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 500, 0};
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 90) << "the last page starts at max - page + 1";
  si = SCROLLINFO{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 99);
  EXPECT_EQ(si.nPage, 10u);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 184);
  si = SCROLLINFO{sizeof si, SIF_RANGE | SIF_PAGE, 0, 50, 100, 0, 0};
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL) << "a page larger than the range needs no bar";
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200);
  si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL) << "SIF_DISABLENOSCROLL keeps it, disabled";
  EXPECT_TRUE(ShowScrollBar(w, SB_VERT, FALSE));
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ScrollBars, HoldingAnArrowOrTheTrackRepeats) {
  // A scroll bar control beside the window's own bar, at the same height, 16 wide.
  HWND control = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 150, 0, 16, 200, w, nullptr,
                                 nullptr, nullptr);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(control, SB_CTL, &si, TRUE);
  pumpMessages();
  struct Case {
    const char *name;
    POINT at;
    int code;
  } cases[] = {
      {"window bar's down arrow", {292, 292}, SB_LINEDOWN},
      {"window bar's track", {292, 250}, SB_PAGEDOWN},
      {"control's down arrow", {258, 292}, SB_LINEDOWN},
      {"control's track", {258, 250}, SB_PAGEDOWN},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetScrollPos(w, SB_VERT, 0, TRUE);
    scrolls.clear();
    releaseAfter(1000);
    mouse(MOUSEEVENTF_LEFTDOWN, c.at.x, c.at.y);
    runMessagesFor(1200);
    // The first step at once, the next after a delay, then a quicker pace.
    long steps = std::count(scrolls.begin(), scrolls.end(), std::pair<int, int>{c.code, -1});
    EXPECT_GE(steps, 5);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

}  // namespace
