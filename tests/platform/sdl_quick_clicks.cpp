// Quick clicks on the SDL screen (SDL's offscreen driver): a press and its release that are
// queued together, as a touchpad's tap makes them, end every loop that tracks the button;
// two clicks in a row on a scroll bar scroll twice.
#include <gtest/gtest.h>

#include <SDL.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "sdl_events.h"

namespace {

using namespace sdl_events;

// A window that scrolls a line for each SB_LINEDOWN.
LRESULT CALLBACK plainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL && LOWORD(wParam) == SB_LINEDOWN) {
    SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + 1, TRUE);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Counts the scroll requests that are not the end of an action, whichever bar sends them.
struct ScrollCount {
  UINT message = 0;
  WPARAM code = 0;
  int count = 0;
};
ScrollCount scrolls;

LRESULT CALLBACK countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_VSCROLL || message == WM_HSCROLL) && message == scrolls.message && LOWORD(wParam) == scrolls.code)
    ++scrolls.count;
  if (message == WM_VSCROLL || message == WM_HSCROLL) return 0;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void pushEscape() {
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }
}

class SdlQuickClicks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    useOffscreenSdl();
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "QuickClickWindow";
    RegisterClassA(&wc);
    wc.lpfnWndProc = countingProc;
    wc.lpszClassName = "ScrollCountingWindow";
    RegisterClassA(&wc);
  }

  HWND topLevel(const char *title, int x, int y) {
    HWND w = CreateWindowExA(0, "QuickClickWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 200, 150, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(w, nullptr);
    return w;
  }
};

// A quick click at `at`, then the pointer moves on with no button held; `observe` runs
// a while after, from whatever loop is running then.
void quickClickThenMove(POINT at, const std::function<void()> &observe) {
  runSteps(
      {
      [&] {
        pushMotion(at);
        pushButton(SDL_MOUSEBUTTONDOWN, at);
        pushButton(SDL_MOUSEBUTTONUP, at);
      },
      [&] { pushMotion(POINT{at.x + 70, at.y + 50}); },
      [] {},
      [&] {
        observe();
        pushEscape();  // ends a loop that should not have gone on
      },
      [] {},
      },
      60);
}

TEST_F(SdlQuickClicks, AQuickClickOnACaptionDoesNotStartAMove) {
  HWND back = topLevel("Back", 20, 20);
  HWND front = topLevel("Front", 260, 20);
  ASSERT_EQ(GetActiveWindow(), front);
  RECT before, during{};
  GetWindowRect(back, &before);
  HWND captureDuring = nullptr;
  quickClickThenMove({before.left + 60, before.top + GetSystemMetrics(SM_CYFRAME) + 6}, [&] {
    GetWindowRect(back, &during);
    captureDuring = GetCapture();
  });
  EXPECT_EQ(GetActiveWindow(), back);  // the click activated it
  EXPECT_EQ(during.left, before.left) << "the window followed the pointer with no button held";
  EXPECT_EQ(during.top, before.top);
  EXPECT_EQ(captureDuring, nullptr);
  DestroyWindow(back);
  DestroyWindow(front);
}

TEST_F(SdlQuickClicks, AQuickClickOnAScrollArrowScrollsOnce) {
  HWND w = CreateWindowExA(0, "QuickClickWindow", "Bars", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 20, 20, 200,
                           150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetScrollRange(w, SB_VERT, 0, 100, TRUE);
  RECT client;
  GetClientRect(w, &client);
  POINT corner{client.right, client.bottom};
  ClientToScreen(w, &corner);
  int position = -1;
  HWND captureDuring = nullptr;
  quickClickThenMove({corner.x + GetSystemMetrics(SM_CXVSCROLL) / 2, corner.y - GetSystemMetrics(SM_CYVSCROLL) / 2},
                     [&] {
                       position = GetScrollPos(w, SB_VERT);
                       captureDuring = GetCapture();
                     });
  EXPECT_EQ(position, 1) << "the arrow repeated with no button held";
  EXPECT_EQ(captureDuring, nullptr);
  DestroyWindow(w);
}

// Two quick clicks, the second one 120 ms after the first: a double click for the system.
void twoQuickClicks(POINT at) {
  auto click = [&] {
    pushMotion(at);
    pushButton(SDL_MOUSEBUTTONDOWN, at);
    pushButton(SDL_MOUSEBUTTONUP, at);
  };
  runSteps({click, [] {}, click, [] {}}, 60);
}

TEST_F(SdlQuickClicks, EachOfTwoQuickClicksOnAScrollBarScrolls) {
  const int arrow = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    std::string name;
    DWORD windowStyle;  // a window bar, or a "ScrollBar" child when 0
    DWORD controlStyle;
    UINT message;
    WPARAM code;
    POINT at;  // from the client area's far corner (window bars) or the control's far end
  } cases[] = {
      {"vertical bar's down arrow", WS_VSCROLL, 0, WM_VSCROLL, SB_LINEDOWN, {arrow / 2, -arrow / 2}},
      {"vertical bar's page area", WS_VSCROLL, 0, WM_VSCROLL, SB_PAGEDOWN, {arrow / 2, -arrow - 4}},
      {"horizontal bar's right arrow", WS_HSCROLL, 0, WM_HSCROLL, SB_LINERIGHT, {-arrow / 2, arrow / 2}},
      {"control's down arrow", 0, SBS_VERT, WM_VSCROLL, SB_LINEDOWN, {arrow / 2, -arrow / 2}},
      {"control's page area", 0, SBS_HORZ, WM_HSCROLL, SB_PAGERIGHT, {-arrow - 4, arrow / 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = CreateWindowExA(0, "ScrollCountingWindow", "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | c.windowStyle, 20,
                             20, 240, 180, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    POINT at;
    if (c.windowStyle) {
      SetScrollInfo(w, c.windowStyle == WS_VSCROLL ? SB_VERT : SB_HORZ, &si, TRUE);
      RECT client;
      GetClientRect(w, &client);
      POINT corner{client.right, client.bottom};
      ClientToScreen(w, &corner);
      at = POINT{corner.x + c.at.x, corner.y + c.at.y};
    } else {
      bool vertical = c.controlStyle == SBS_VERT;
      HWND bar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | c.controlStyle, 10, 10, vertical ? arrow : 150,
                                 vertical ? 120 : arrow, w, nullptr, GetModuleHandleA(nullptr), nullptr);
      SetScrollInfo(bar, SB_CTL, &si, TRUE);
      RECT r;
      GetWindowRect(bar, &r);
      at = vertical ? POINT{r.left + c.at.x, r.bottom + c.at.y} : POINT{r.right + c.at.x, r.top + c.at.y};
    }
    scrolls = ScrollCount{c.message, c.code, 0};
    twoQuickClicks(at);
    EXPECT_EQ(scrolls.count, 2);
    DestroyWindow(w);
  }
}

}  // namespace
