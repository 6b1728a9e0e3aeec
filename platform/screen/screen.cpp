// Backend choice and the framebuffer with its damage list.
#include "screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gdi32/face_cache.h"
#include "screen/termination.h"

namespace screen {
namespace {

const BackendEntry backends[] = {
    {"sdl", "an SDL2 window on the user's display", createSdl},
    {"headless", "memory only, deterministic, scriptable", createHeadless},
};

SIZE requestedSize() {
  SIZE size{0, 0};
  if (const char *s = std::getenv("VIRURIRAR_SCREEN_SIZE")) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(s, "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 64 && h >= 64 &&
        w <= 16384 && h <= 16384)
      size = {w, h};
  }
  return size;
}

}  // namespace

Screen &Screen::get() {
  static Screen screen;
  return screen;
}

Screen::Screen() {
  catchTerminationSignals();  // before a backend's library can take them
  const char *wanted = std::getenv("VIRURIRAR_SCREEN");
  SIZE size = requestedSize();
  for (const BackendEntry &entry : backends) {
    if (wanted && *wanted && std::strcmp(wanted, entry.name) != 0) continue;
    if ((backend_ = entry.create(size, gdi::prepareUiFont))) {
      name_ = entry.name;
      break;
    }
  }
  if (!backend_) {  // an unknown or unusable choice still gives a screen
    backend_ = createHeadless(size);
    name_ = "headless";
  }
  SIZE initial = backend_->initialSize();
  resize(initial.cx, initial.cy);
}

void Screen::resize(int width, int height) {
  frame_.width = width;
  frame_.height = height;
  // Until the window manager paints, the screen shows the desktop colour.
  COLORREF desktop = GetSysColor(COLOR_DESKTOP);
  uint32_t pixel = (GetRValue(desktop) << 16) | (GetGValue(desktop) << 8) | GetBValue(desktop);
  frame_.pixels.assign(size_t(width) * size_t(height), pixel);
  gdi::setDisplaySize(width, height);
  damage_.clear();
  addDamage(RECT{0, 0, width, height});
}

void Screen::addDamage(const RECT &rect) {
  RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, frame_.width),
         std::min<LONG>(rect.bottom, frame_.height)};
  if (r.left >= r.right || r.top >= r.bottom) return;
  for (RECT &d : damage_) {
    if (r.left >= d.left && r.top >= d.top && r.right <= d.right && r.bottom <= d.bottom) return;
  }
  // Many small rectangles cost more to present than one that covers them.
  if (damage_.size() >= 32) {
    RECT all = damage_[0];
    for (const RECT &d : damage_) {
      all = {std::min(all.left, d.left), std::min(all.top, d.top), std::max(all.right, d.right),
             std::max(all.bottom, d.bottom)};
    }
    damage_.assign(1, all);
  }
  damage_.push_back(r);
}

void Screen::flush() {
  if (damage_.empty()) return;
  backend_->present(frame_, damage_);
  damage_.clear();
}

}  // namespace screen
