// SDL input as screen events, on SDL's offscreen video driver (no display needed): what
// each SDL event becomes, and which ones must not reach the program at all.
#include <gtest/gtest.h>

#include <SDL.h>
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "screen/screen.h"

namespace {

class SdlInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL driver to load for a test of input
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("DISPLAY", ":offscreen", 0);  // the backend only starts where some display is named
  }

  void SetUp() override {
    backend_ = screen::createSdl(SIZE{320, 240});
    ASSERT_TRUE(backend_) << SDL_GetError();
    screen::Event ignored;
    while (backend_->nextEvent(ignored, 0)) {
    }  // the window's own start-up events
  }

  // The screen event made from `e`, or false when it makes none. A wait rather than a poll:
  // a poll stops at the marker SDL queues after what it has already pumped.
  bool deliver(SDL_Event e, screen::Event &out) {
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    return backend_->nextEvent(out, 20);
  }

  static SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  static SDL_Event wheel(int y, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
  }

  static SDL_Event key(SDL_Keycode sym, SDL_Scancode scan) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    return e;
  }

  static SDL_Event text(const char *utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
  }

  std::unique_ptr<screen::Backend> backend_;
};

TEST_F(SdlInput, ButtonsArriveWhereTheyWerePressed) {
  struct Case {
    Uint8 sdl;
    int button;
  } cases[] = {{SDL_BUTTON_LEFT, screen::LeftButton},
               {SDL_BUTTON_RIGHT, screen::RightButton},
               {SDL_BUTTON_MIDDLE, screen::MiddleButton}};
  for (const Case &c : cases) {
    screen::Event e;
    ASSERT_TRUE(deliver(button(SDL_MOUSEBUTTONDOWN, c.sdl, 17, 42), e)) << int(c.sdl);
    EXPECT_EQ(e.kind, screen::EventKind::ButtonDown);
    EXPECT_EQ(e.button, c.button);
    EXPECT_EQ(e.x, 17);
    EXPECT_EQ(e.y, 42);
    ASSERT_TRUE(deliver(button(SDL_MOUSEBUTTONUP, c.sdl, 18, 43), e));
    EXPECT_EQ(e.kind, screen::EventKind::ButtonUp);
    EXPECT_EQ(e.button, c.button);
  }
}

TEST_F(SdlInput, SideButtonsDoNotClick) {
  for (Uint8 side : {Uint8(SDL_BUTTON_X1), Uint8(SDL_BUTTON_X2)}) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      screen::Event e;
      EXPECT_FALSE(deliver(button(type, side, 5, 5), e)) << int(side) << " became event " << int(e.kind);
    }
  }
}

TEST_F(SdlInput, WheelTurnsByNotchesWhicheverWayTheSystemCountsThem) {
  struct Case {
    int y;
    Uint32 direction;
    int delta;
  } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, WHEEL_DELTA},
               {-2, SDL_MOUSEWHEEL_NORMAL, -2 * WHEEL_DELTA},
               {1, SDL_MOUSEWHEEL_FLIPPED, -WHEEL_DELTA},
               {-1, SDL_MOUSEWHEEL_FLIPPED, WHEEL_DELTA}};
  for (const Case &c : cases) {
    screen::Event e;
    ASSERT_TRUE(deliver(wheel(c.y, c.direction), e)) << c.y;
    EXPECT_EQ(e.kind, screen::EventKind::Wheel);
    EXPECT_EQ(e.wheelDelta, c.delta) << c.y << " " << c.direction;
  }
}

TEST_F(SdlInput, TypedAsciiComesFromTheKeyOtherTextAsCharacters) {
  screen::Event e;
  ASSERT_TRUE(deliver(key(SDLK_a, SDL_SCANCODE_A), e));
  EXPECT_EQ(e.kind, screen::EventKind::KeyDown);
  EXPECT_EQ(e.vk, UINT('A'));
  EXPECT_FALSE(deliver(text("a"), e));  // TranslateMessage makes the WM_CHAR from the key
  ASSERT_TRUE(deliver(text("\xc3\xa9"), e));
  EXPECT_EQ(e.kind, screen::EventKind::Text);
  EXPECT_EQ(e.text, "\xc3\xa9");
}

// SetCursorPos moves the pointer on the display, which comes back as a move to that point.
TEST_F(SdlInput, WarpingThePointerMovesItThere) {
  backend_->warpPointer(POINT{40, 30});
  screen::Event e;
  ASSERT_TRUE(backend_->nextEvent(e, 20));
  EXPECT_EQ(e.kind, screen::EventKind::MouseMove);
  EXPECT_EQ(e.x, 40);
  EXPECT_EQ(e.y, 30);
}

}  // namespace
