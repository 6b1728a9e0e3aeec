// Painting: WM_PAINT only for invalid areas and only once, erasing with the class brush,
// clipping by overlapping windows and WS_CLIPCHILDREN, ScrollWindowEx.
#include <gtest/gtest.h>

#include <map>

#include "platform/message_log.h"

namespace {

// A window without an entry draws nothing itself, so the background erased with its class brush
// stays visible.
std::map<HWND, COLORREF> fillColour;  // what each window paints its client with
// Counts the WM_PAINT messages of each window. SetUp empties it, so a test starts from zero.
std::map<HWND, int> paints;
std::map<HWND, RECT> lastPaintRect;

// BeginPaint marks the window valid; without it WM_PAINT would keep coming. The fill covers the
// whole client area, but the DC is clipped to the part that needs painting, and the tests rely on
// that clipping when they read the screen.
LRESULT CALLBACK paintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ++paints[hwnd];
    lastPaintRect[hwnd] = ps.rcPaint;
    auto it = fillColour.find(hwnd);
    if (it != fillColour.end()) {
      HBRUSH b = CreateSolidBrush(it->second);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, b);
      DeleteObject(b);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A window whose client shows horizontal bands: row y has the colour of content row y+offset.
int scrollOffset = 0;
// Neighbouring rows differ by 7 in red and 13 in green, so a shift by a single row shows up. Row
// 50 gives 350 and 650, which the mask cuts to 94 and 138.
COLORREF bandColour(int row) { return RGB((row * 7) & 0xFF, (row * 13) & 0xFF, 200); }

// Draws only the rows of the invalid rectangle, using the scrollOffset in force at that moment. A
// test therefore changes scrollOffset together with the scroll, or copied and repainted rows would
// not fit together.
LRESULT CALLBACK bandsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ++paints[hwnd];
    for (int y = ps.rcPaint.top; y < ps.rcPaint.bottom; ++y) {
      HBRUSH b = CreateSolidBrush(bandColour(y + scrollOffset));
      RECT r{ps.rcPaint.left, y, ps.rcPaint.right, y + 1};
      FillRect(dc, &r, b);
      DeleteObject(b);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Reads from the screen's DC, so it sees the result after windows have covered each other, not
// what a single window drew.
COLORREF screenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}

// Top-level windows built through make are destroyed after each test, and the pump that follows
// clears the messages this leaves, so they do not reach the next test.
class Painting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerLoggingClass("PaintWindow", 0, paintingProc);
    registerLoggingClass("BandsWindow", 0, bandsProc);
  }
  void SetUp() override {
    paints.clear();
    fillColour.clear();
  }
  void TearDown() override {
    for (HWND w : made) DestroyWindow(w);
    pumpMessages();
  }
  HWND make(const char *cls, DWORD style, int x, int y, int w, int h, HWND parent = nullptr, DWORD ex = 0) {
    // For a child the menu argument is its control id, here 1; for a top-level window null means
    // no menu.
    HWND hwnd = CreateWindowExA(ex, cls, "", style, x, y, w, h, parent, parent ? HMENU(1) : nullptr, nullptr, nullptr);
    // Children are not recorded, because destroying the parent destroys them too.
    if (!parent) made.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> made;
};

// The expected count is carried from step to step, so each check also proves that no stray paint
// came in between.
TEST_F(Painting, OnlyInvalidAreasArePaintedAndOnlyOnce) {
  HWND w = make("PaintWindow", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100);
  pumpMessages();
  EXPECT_EQ(paints[w], 1);
  pumpMessages();
  EXPECT_EQ(paints[w], 1) << "a valid window gets no WM_PAINT";

  RECT part{20, 30, 60, 50};
  InvalidateRect(w, &part, TRUE);
  InvalidateRect(w, &part, TRUE);
  pumpMessages();
  EXPECT_EQ(paints[w], 2) << "two invalidations, one paint";
  EXPECT_TRUE(EqualRect(&lastPaintRect[w], &part));

  InvalidateRect(w, &part, TRUE);
  ValidateRect(w, nullptr);
  pumpMessages();
  EXPECT_EQ(paints[w], 2) << "validated before the paint came";

  UpdateWindow(w);
  EXPECT_EQ(paints[w], 2) << "UpdateWindow paints only an invalid window";
  InvalidateRect(w, nullptr, FALSE);
  // UpdateWindow sends WM_PAINT directly, so the count rises without any pumping.
  UpdateWindow(w);
  EXPECT_EQ(paints[w], 3) << "UpdateWindow paints at once";
  RECT update;
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));

  ShowWindow(w, SW_HIDE);
  InvalidateRect(w, nullptr, TRUE);
  pumpMessages();
  EXPECT_EQ(paints[w], 3) << "hidden windows are not painted";
}

// The lower window covers 300 to 400 in both directions and the upper one 350 to 450. So 320 lies
// only in the lower, 370 in both and 420 only in the upper.
TEST_F(Painting, EraseUsesTheClassBrushAndOverlappingWindowsClip) {
  HWND below = make("PaintWindow", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100);
  pumpMessages();
  EXPECT_EQ(screenPixel(350, 350), RGB(255, 255, 255)) << "COLOR_WINDOW+1 class brush";
  HWND above = make("PaintWindow", WS_POPUP | WS_VISIBLE, 350, 350, 100, 100);
  fillColour[above] = RGB(0, 0, 255);
  pumpMessages();
  fillColour[below] = RGB(255, 0, 0);
  // Changing the entry in fillColour draws nothing by itself; the window has to be invalidated to
  // show the new colour.
  InvalidateRect(below, nullptr, TRUE);
  pumpMessages();
  EXPECT_EQ(screenPixel(320, 320), RGB(255, 0, 0));
  EXPECT_EQ(screenPixel(370, 370), RGB(0, 0, 255)) << "the window above is not painted over";

  // Moving the top window away exposes the lower one, which repaints the uncovered part.
  int before = paints[below];
  SetWindowPos(above, nullptr, 600, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  pumpMessages();
  EXPECT_EQ(paints[below], before + 1);
  EXPECT_EQ(screenPixel(370, 370), RGB(255, 0, 0));
  EXPECT_EQ(screenPixel(620, 620), RGB(0, 0, 255));
  EXPECT_EQ(screenPixel(420, 420), RGB(58, 110, 165)) << "the uncovered desktop shows again";
}

// The child covers 110 to 160 on the screen, so 130,130 tests the child's area and 250,250 the
// parent alone.
TEST_F(Painting, ClipChildrenKeepsTheParentOffItsChildren) {
  for (DWORD clip : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
    HWND parent = make("PaintWindow", WS_POPUP | WS_VISIBLE | clip, 100, 100, 200, 200);
    HWND child = make("PaintWindow", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent);
    fillColour[child] = RGB(0, 255, 0);
    pumpMessages();
    fillColour[parent] = RGB(255, 0, 0);
    // RDW_NOCHILDREN keeps the child from being repainted afterwards. Otherwise it would cover the
    // parent's red again and both rounds would look alike.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(screenPixel(130, 130), clip ? RGB(0, 255, 0) : RGB(255, 0, 0));
    EXPECT_EQ(screenPixel(250, 250), RGB(255, 0, 0));
    DestroyWindow(parent);
    // The parent is already destroyed, so it leaves the list before TearDown goes through it. It
    // is the last entry, since children are not recorded.
    made.pop_back();
    pumpMessages();
  }
}

TEST_F(Painting, ScrollWindowExMovesPixelsAndInvalidatesTheUncoveredPart) {
  scrollOffset = 0;
  HWND w = make("BandsWindow", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100);
  pumpMessages();
  ASSERT_EQ(screenPixel(550, 100 + 50), bandColour(50));
  int before = paints[w];

  scrollOffset = 10;  // the contents move up by 10 rows
  RECT update;
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // Moving 100 rows up by 10 leaves rows 90 to 100 without content, and exactly these are reported
  // and invalidated.
  int kind = ScrollWindowEx(w, 0, -10, nullptr, nullptr, rgn, &update, SW_INVALIDATE);
  EXPECT_EQ(kind, SIMPLEREGION);
  EXPECT_EQ(update.top, 90);
  EXPECT_EQ(update.bottom, 100);
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.right, 100);
  EXPECT_TRUE(PtInRegion(rgn, 50, 95));
  EXPECT_FALSE(PtInRegion(rgn, 50, 85));
  DeleteObject(rgn);
  EXPECT_EQ(screenPixel(550, 100 + 40), bandColour(50)) << "row 50 moved to row 40 without repainting";
  RECT pending;
  ASSERT_TRUE(GetUpdateRect(w, &pending, FALSE));
  EXPECT_TRUE(EqualRect(&pending, &update));
  pumpMessages();
  EXPECT_EQ(paints[w], before + 1);
  // Row 95 now shows content row 95 + 10 = 105, drawn by the paint just pumped.
  EXPECT_EQ(screenPixel(550, 100 + 95), bandColour(105));

  // Pixels hidden under another window cannot be copied: their destination is invalidated.
  HWND cover = make("PaintWindow", WS_POPUP | WS_VISIBLE, 560, 150, 100, 20);
  // The cover hides client rows 50 to 70 from column 60 on. It must be on the screen before the
  // next scroll, so that those pixels really are unavailable for copying.
  pumpMessages();
  scrollOffset = 20;
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, &update, SW_INVALIDATE);
  // Rows 50 to 70 would have moved to 40 to 60, so the invalid area now begins at 40 instead of
  // 90.
  EXPECT_EQ(update.top, 40) << "the rows that were under the cover";
  ASSERT_TRUE(GetUpdateRect(w, &pending, FALSE));
  DestroyWindow(cover);
  pumpMessages();
  // Column 570 lies within the part that was covered. Row 5 was copied, 45 lost its source under
  // the cover, 55 was itself under the cover and 95 was uncovered by the scroll; all must agree
  // with offset 20.
  for (int y : {5, 45, 55, 95}) EXPECT_EQ(screenPixel(570, 100 + y), bandColour(y + 20)) << y;
}

}  // namespace

namespace {

// WM_PAINT is logged first because BeginPaint sends the other two while WM_PAINT is being handled.
// The log is cleared after the window has settled, so messages from its creation do not count.
TEST_F(Painting, FrameAndBackgroundComeInsideBeginPaint) {
  registerLoggingClass("OrderWindow");
  HWND w = make("OrderWindow", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150);
  pumpMessages();
  MessageLog::instance().watch({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND});
  MessageLog::instance().clear();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  pumpMessages();
  EXPECT_EQ(MessageLog::instance().messages(), (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  MessageLog::instance().clear();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
  pumpMessages();
  EXPECT_EQ(MessageLog::instance().messages(), (std::vector<UINT>{WM_PAINT})) << "no erase, no frame";
}

// With CS_CLASSDC, releasing the DC does not reset it, so the text colour set through window a is
// still there when b gets the DC.
TEST_F(Painting, ClassDCKeepsItsAttributes) {
  registerLoggingClass("ClassDCWindow", CS_CLASSDC);
  HWND a = make("ClassDCWindow", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  HWND b = make("ClassDCWindow", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
  HDC first = GetDC(a);
  SetTextColor(first, RGB(1, 2, 3));
  ReleaseDC(a, first);
  HDC second = GetDC(b);
  EXPECT_EQ(second, first) << "one DC for the whole class";
  EXPECT_EQ(GetTextColor(second), RGB(1, 2, 3));
  ReleaseDC(b, second);
  HDC plain = GetDC(nullptr);
  EXPECT_NE(plain, first);
  EXPECT_EQ(GetTextColor(plain), RGB(0, 0, 0)) << "other DCs start from the defaults";
  ReleaseDC(nullptr, plain);
}

}  // namespace

namespace {

// The window is invalidated once while redraw is off and once after it is on again, yet only one
// paint may follow. The visibility check makes sure that turning redraw off and on has not left
// the window hidden.
TEST_F(Painting, SetRedrawFalseStopsPaintingUntilTurnedOn) {
  HWND w = make("PaintWindow", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
  pumpMessages();
  int before = paints[w];
  SendMessageA(w, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(w, nullptr, TRUE);
  pumpMessages();
  EXPECT_EQ(paints[w], before);
  SendMessageA(w, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(w, nullptr, TRUE);
  pumpMessages();
  EXPECT_EQ(paints[w], before + 1);
  EXPECT_TRUE(IsWindowVisible(w));
}

}  // namespace
