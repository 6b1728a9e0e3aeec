// The SDL screen on a high-DPI display (SDL's offscreen driver): each framebuffer pixel is
// shown as a block of scale x scale window pixels, and the mouse and resizing come back in
// framebuffer pixels, so that the platform and the program still see a 96-DPI screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "screen/screen.h"

namespace {

// The expected factor is the DPI over 96, rounded down and kept within 1 to 3: 176 gives 1 and 600
// gives 3. A setting of 1 to 3 overrides it; anything else, such as "4" or "22", falls back to the
// DPI.
TEST(SdlScaleFactor, FromTheSettingElseFromTheDisplaysDpi) {
  struct Case {
    const char *setting;
    float dpi;
    int scale;
  } cases[] = {
      {nullptr, 96, 1},   {nullptr, 144, 1}, {nullptr, 192, 2}, {nullptr, 176, 1}, {nullptr, 288, 3},
      {nullptr, 600, 3},  {nullptr, 0, 1},   {"2", 96, 2},      {"3", 96, 3},      {"1", 288, 1},
      {"4", 192, 2},      {"x", 96, 1},      {"", 288, 3},      {"22", 96, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(screen::sdlScaleFactor(c.setting, c.dpi), c.scale) << (c.setting ? c.setting : "unset") << " " << c.dpi;
}

class SdlScaling : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("DISPLAY", ":offscreen", 0);
    // Fixes the factor at 2, whatever DPI the driver reports.
    setenv("VIRURIRAR_SCALE", "2", 1);
  }
  // The environment belongs to the whole process, so a later suite would otherwise be scaled too.
  static void TearDownTestSuite() { unsetenv("VIRURIRAR_SCALE"); }

  void SetUp() override {
    backend_ = screen::createSdl(SIZE{100, 80});
    ASSERT_TRUE(backend_) << SDL_GetError();
    // SDL numbers its windows upwards from 1, so a window made after others may have a higher id;
    // the first id that exists is taken.
    for (Uint32 id = 1; id < 64 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
    screen::Event ignored;
    // Start-up events left in the queue would be returned in place of those the test pushes.
    while (backend_->nextEvent(ignored, 0)) {
    }
  }

  // The window pixel as 0xRRGGBB.
  uint32_t shown(int x, int y) {
    SDL_Surface *surface = SDL_GetWindowSurface(window_);
    // Rows are `pitch` bytes apart, which may be more than the width needs; the read assumes four
    // bytes a pixel.
    Uint32 pixel = *reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(surface->pixels) + y * surface->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  }

  std::unique_ptr<screen::Backend> backend_;
  // Belongs to the backend, so the test does not destroy it.
  SDL_Window *window_ = nullptr;
};

TEST_F(SdlScaling, EachPixelIsABlockAndTheMouseIsInFramebufferPixels) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 160);
  EXPECT_EQ(backend_->initialSize().cx, 100);

  screen::Framebuffer frame;
  frame.width = 100;
  frame.height = 80;
  frame.pixels.assign(100 * 80, 0xFFFFFF);
  // Two neighbours at 10,10 and 11,10 become blocks starting at 20,20 and 22,20, so a block of the
  // wrong size would run into the other.
  frame.pixels[10 * 100 + 10] = 0xFF0000;
  frame.pixels[10 * 100 + 11] = 0x0000FF;
  backend_->present(frame, {RECT{0, 0, 100, 80}});
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(shown(20 + dx, 20 + dy), 0xFF0000u) << dx << "," << dy;
      EXPECT_EQ(shown(22 + dx, 20 + dy), 0x0000FFu) << dx << "," << dy;
    }
  EXPECT_EQ(shown(24, 20), 0xFFFFFFu);
  EXPECT_EQ(shown(19, 19), 0xFFFFFFu);

  // A damaged rectangle alone is shown again, scaled the same way.
  frame.pixels[40 * 100 + 50] = 0x00FF00;
  backend_->present(frame, {RECT{50, 40, 51, 41}});
  // Pixel 50,40 covers 100 to 101 by 80 to 81; this is its far corner.
  EXPECT_EQ(shown(101, 81), 0x00FF00u);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  // Odd on purpose: 41 and 61 halve to 20 and 30, so the second pixel of a block still counts as
  // that block.
  e.button.x = 41;
  e.button.y = 61;
  SDL_PushEvent(&e);
  screen::Event event;
  ASSERT_TRUE(backend_->nextEvent(event, 20));
  EXPECT_EQ(event.x, 20);
  EXPECT_EQ(event.y, 30);

  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 300;
  // An odd height leaves half a framebuffer row, which is dropped: 201 gives 100.
  resized.window.data2 = 201;
  SDL_PushEvent(&resized);
  ASSERT_TRUE(backend_->nextEvent(event, 20));
  EXPECT_EQ(event.kind, screen::EventKind::Resize);
  EXPECT_EQ(event.width, 150);  // the factor stays
  EXPECT_EQ(event.height, 100);
}

}  // namespace
