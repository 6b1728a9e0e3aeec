// The SDL window losing the keyboard to another program of the desktop (SDL's offscreen
// driver, window events pushed into SDL's queue): the program is deactivated as when
// another application becomes active, its modes end, and it comes back as it was.
#include <gtest/gtest.h>

#include <SDL.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "message_log.h"
#include "screen/screen.h"
#include "sdl_events.h"

namespace {

using namespace sdl_events;

// Red of the caption's gradient a little way in from its left end: low on the active
// navy, high on the inactive grey.
int captionRed(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  const screen::Framebuffer &frame = screen::Screen::get().frame();
  // GetWindowRect answers in screen coordinates, which index the frame directly, so the sampled
  // point has to lie on the screen; window() places its windows at 30,30 for that.
  int x = r.left + GetSystemMetrics(SM_CXFRAME) + 40, y = r.top + GetSystemMetrics(SM_CYFRAME) + 3;
  // A pixel is 0xRRGGBB, so the shift leaves the red byte: 0x000080 gives 0 and 0x808080 gives
  // 128.
  return int((frame.pixels[size_t(y * frame.width + x)] >> 16) & 0xFF);
}

// "#32768" is the system's window class for menus. A menu window may exist without being shown,
// hence the second test.
bool popupMenuShown() {
  HWND popup = FindWindowA("#32768", nullptr);
  return popup && IsWindowVisible(popup);
}

class SdlFocusLoss : public ::testing::Test {
 protected:
  // SDL reads its driver variables when its video starts, so they are set here, before a test
  // makes the first window.
  static void SetUpTestSuite() {
    useOffscreenSdl();
    registerLoggingClass("FocusLossWindow");
  }

  void SetUp() override {
    // The log is emptied after the list is set, so each test starts without entries from the one
    // before.
    MessageLog::instance().watch({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_CANCELMODE});
    MessageLog::instance().clear();
  }

  // The window is painted before it is returned, so captionRed can read it straight away. The
  // caller destroys it, and a menu passed in goes with it.
  HWND window(DWORD style = 0, HMENU menu = nullptr) {
    HWND w = CreateWindowExA(0, "FocusLossWindow", "Focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE | style, 30, 30, 320,
                             240, nullptr, menu, GetModuleHandleA(nullptr), nullptr);
    // An ASSERT would not compile here, since it returns without a value.
    EXPECT_NE(w, nullptr);
    UpdateWindow(w);
    return w;
  }
};

TEST_F(SdlFocusLoss, TheActiveWindowShowsInactiveAndComesBackWithItsFocus) {
  HWND w = window();
  HWND edit = CreateWindowExA(0, "Edit", "text", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 120, 22, w, nullptr,
                              nullptr, nullptr);
  // A second edit makes the focus check mean something: the focus must return to the edit that had
  // it, not just to some child.
  HWND other = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 120, 22, w, nullptr, nullptr,
                               nullptr);
  SetFocus(edit);
  ASSERT_EQ(GetActiveWindow(), w);
  int activeRed = captionRed(w);
  // Creating and activating the window has logged messages of its own, which would spoil the exact
  // list compared below.
  MessageLog::instance().clear();

  // The starting values would fail the checks below, so a step that never ran cannot pass for a
  // good result.
  HWND activeAway = w, focusAway = edit;
  int awayRed = -1;
  std::vector<UINT> awayMessages;
  // The pushed event is handled only once the loop runs again, so each result is read a step
  // later. The empty last step gives the loop time for the regained focus, since runSteps stops
  // after its last step.
  runSteps({[] { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, [&] {
              activeAway = GetActiveWindow();
              focusAway = GetFocus();
              awayRed = captionRed(w);
              awayMessages = MessageLog::instance().messages();
              // From here on the log holds only what the return brings.
              MessageLog::instance().clear();
              pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            },
            [] {}});

  EXPECT_EQ(activeAway, nullptr);
  EXPECT_EQ(focusAway, nullptr);
  // The order counts: modes are cancelled while the window is still active, and only then does the
  // caption change.
  EXPECT_EQ(awayMessages, (std::vector<UINT>{WM_CANCELMODE, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}));
  EXPECT_LT(activeRed, 100) << "the caption did not show active to begin with";
  EXPECT_GE(awayRed, 128) << "the caption still shows active";
  for (const LoggedMessage &m : MessageLog::instance().entries()) {
    if (m.message == WM_NCACTIVATE || m.message == WM_ACTIVATEAPP) {
      EXPECT_TRUE(m.wParam) << m.message;
    } else if (m.message == WM_ACTIVATE) {
      // Only the low word holds the activation state; the high word tells whether the window is
      // minimized.
      EXPECT_EQ(LOWORD(m.wParam), WA_ACTIVE);
    }
  }
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), edit) << "the focus did not come back to the edit that had it";
  EXPECT_LT(captionRed(w), 100);
  DestroyWindow(other);
  DestroyWindow(w);
}

TEST_F(SdlFocusLoss, EveryTopLevelWindowHearsThatTheApplicationLostAndRegainedActivation) {
  HWND w = window();
  HWND second = window();
  // Never shown, yet it is a top-level window and must be told as well.
  HWND hidden = CreateWindowExA(0, "FocusLossWindow", "Hidden", WS_OVERLAPPEDWINDOW, 60, 60, 200, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  // It has the logging class too, so a message sent to it by mistake would show up in the list.
  HWND child = CreateWindowExA(0, "FocusLossWindow", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, second, nullptr,
                               nullptr, nullptr);
  ASSERT_EQ(GetActiveWindow(), second);
  MessageLog::instance().watch({WM_ACTIVATEAPP});
  MessageLog::instance().clear();

  std::vector<LoggedMessage> away;
  runSteps({[] { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, [&] {
              away = MessageLog::instance().entries();
              MessageLog::instance().clear();
              pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            },
            [] {}});

  for (BOOL activated : {FALSE, TRUE}) {
    // The log was emptied between the two halves: `away` is the copy taken before that, and the
    // log itself now holds the return.
    const std::vector<LoggedMessage> &seen = activated ? MessageLog::instance().entries() : away;
    std::vector<HWND> told;
    for (const LoggedMessage &m : seen) {
      EXPECT_EQ(m.wParam, WPARAM(activated)) << "to " << m.hwnd;
      told.push_back(m.hwnd);
    }
    // The order of the windows is left open, so both lists are sorted. They stay vectors rather
    // than sets so that a window told twice gives four entries against three and fails.
    std::sort(told.begin(), told.end());
    std::vector<HWND> tops{w, second, hidden};
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(told, tops) << (activated ? "on coming back" : "on going away") << ": each top-level window once, no child";
  }
  EXPECT_EQ(GetActiveWindow(), second);
  DestroyWindow(child);
  DestroyWindow(hidden);
  DestroyWindow(second);
  DestroyWindow(w);
}

// Each mode: started by `start` (which may run a modal loop until the mode ends), seen on
// by `on`; the program then loses the keyboard and the mode must be over.
struct Mode {
  const char *name;
  // When this blocks in a modal loop, the later steps run from inside that loop, as stepTimer
  // moves on to the next step before calling this one.
  std::function<void(HWND)> start;
  std::function<bool(HWND)> on;
  std::function<bool(HWND)> afterwardsStill;  // the mode (or its effect) still shows
};

HMENU menuBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 101, "&Open");
  AppendMenuA(file, MF_STRING, 102, "&Close");
  // With MF_POPUP the id argument carries the submenu's handle; the bar then owns the submenu and
  // destroys it along with itself.
  AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
  return bar;
}

// Halfway down the caption: with a top of 30, a frame of 4 and a caption of 18 it is row 43.
POINT onCaption(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return POINT{r.left + 80, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
}

HWND child(HWND w, int id) { return GetDlgItem(w, id); }

TEST_F(SdlFocusLoss, ModesEndWhenTheProgramLosesTheKeyboard) {
  // Shared by the two caption drag functions, which hold it by reference, so it has to outlive the
  // table.
  RECT before{};
  std::vector<Mode> modes = {
      {"popup menu",
       [](HWND w) {
         HMENU popup = CreatePopupMenu();
         AppendMenuA(popup, MF_STRING, 7, "Item");
         RECT r;
         GetWindowRect(w, &r);
         // TPM_RETURNCMD makes the call wait until the menu closes and return the chosen id, here
         // 7, or 0 when the menu was cancelled.
         UINT chosen = UINT(TrackPopupMenu(popup, TPM_RETURNCMD, r.left + 60, r.top + 80, 0, w, nullptr));
         EXPECT_EQ(chosen, 0u);
         DestroyMenu(popup);
       },
       [](HWND) { return popupMenuShown(); }, [](HWND) { return popupMenuShown(); }},
      {"menu bar",
       [](HWND w) {
         RECT r;
         GetWindowRect(w, &r);
         POINT file{r.left + GetSystemMetrics(SM_CXFRAME) + 12,
                    r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + 8};
         pushMotion(file);
         pushButton(SDL_MOUSEBUTTONDOWN, file);
         pushButton(SDL_MOUSEBUTTONUP, file);
       },
       [](HWND) { return popupMenuShown(); }, [](HWND) { return popupMenuShown(); }},
      {"dropped combo list",
       [](HWND w) {
         // For a child window the menu argument is its id, by which child() finds it later. The
         // height of 120 includes the dropped list.
         HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 120, w,
                                      HMENU(1), nullptr, nullptr);
         SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("one"));
         SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("two"));
         SetFocus(combo);
         SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
       },
       [](HWND w) { return SendMessageA(child(w, 1), CB_GETDROPPEDSTATE, 0, 0) != 0; },
       [](HWND w) { return SendMessageA(child(w, 1), CB_GETDROPPEDSTATE, 0, 0) != 0; }},
      {"caption drag",
       [&](HWND w) {
         GetWindowRect(w, &before);
         POINT at = onCaption(w);
         pushMotion(at);
         pushButton(SDL_MOUSEBUTTONDOWN, at);
         // No release follows, so the button is still held when the keyboard is lost.
         pushMotion(POINT{at.x + 30, at.y + 20});
       },
       [](HWND w) { return GetCapture() == w; },
       [&](HWND w) {
         RECT now;
         GetWindowRect(w, &now);
         // Letting go of the mouse is not enough: the window must also be back where it was before
         // the drag.
         return GetCapture() != nullptr || !EqualRect(&now, &before);
       }},
      {"scroll-bar thumb drag",
       [](HWND w) {
         HWND bar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 20, 10, 16, 150, w, HMENU(2),
                                    nullptr, nullptr);
         SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
         RECT r;
         GetWindowRect(bar, &r);
         // The position is still 0, so the thumb sits right below the top arrow; the point is 4
         // pixels into it and in the middle of the bar's 16.
         POINT thumb{r.left + 8, r.top + GetSystemMetrics(SM_CYVSCROLL) + 4};
         pushMotion(thumb);
         pushButton(SDL_MOUSEBUTTONDOWN, thumb);
         pushMotion(POINT{thumb.x, thumb.y + 40});
       },
       [](HWND w) { return GetCapture() == child(w, 2); }, [](HWND) { return GetCapture() != nullptr; }},
  };
  for (const Mode &mode : modes) {
    SCOPED_TRACE(mode.name);
    // The menu is chosen by the mode's name, so renaming that entry means changing this line too.
    HWND w = window(0, std::string(mode.name) == "menu bar" ? menuBar() : nullptr);
    bool on = false, stillAfter = true;
    HWND activeAfter = w;
    // The empty third step leaves the loop an interval to end the mode before the fourth looks at
    // it.
    runSteps({[&] { mode.start(w); }, [&] {
                on = mode.on(w);
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
              },
              [] {},
              [&] {
                stillAfter = mode.afterwardsStill(w);
                activeAfter = GetActiveWindow();
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
              },
              [] {}});
    EXPECT_TRUE(on) << "the mode did not start";
    EXPECT_FALSE(stillAfter) << "the mode outlived the loss of the keyboard";
    EXPECT_EQ(activeAfter, nullptr);
    EXPECT_EQ(GetActiveWindow(), w);
    pushButton(SDL_MOUSEBUTTONUP, POINT{0, 0});  // a press a mode left held ends here
    DestroyWindow(w);
  }
}

}  // namespace
