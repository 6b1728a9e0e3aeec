// The SDL2 screen: a resizable window shows the framebuffer through its window surface (no
// renderer, so no GL context or its threads), each pixel as a block of scale x scale on a
// high-DPI display; SDL input becomes screen events (keys as virtual-key codes, text for
// what keys alone cannot type, buttons, wheel, resizing) in framebuffer pixels; the IDC_*
// cursors map to SDL system cursors; the clipboard is SDL's; the window's keyboard focus
// coming and going is the desktop's activation moving to another program and back.
//
// On X the wait for input is a poll of the display's connection together with the wake-up
// and terminating-signal descriptors, so that neither a message posted by another thread
// nor a signal can come between the last look at SDL's queue and the wait and be missed.
#include <SDL.h>
#include <SDL_syswm.h>
#include <locale.h>
#include <poll.h>
#include <stdint.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "screen/screen.h"
#include "screen/termination.h"

namespace screen {
namespace {

UINT vkFromKey(SDL_Keycode key, SDL_Scancode scan) {
  if (key >= SDLK_a && key <= SDLK_z) return UINT('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return UINT('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return UINT(VK_F1 + (key - SDLK_F1));
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9) return UINT(VK_NUMPAD1 + (scan - SDL_SCANCODE_KP_1));
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    case SDLK_PAUSE: return VK_PAUSE;
  }
  return 0;
}

SDL_SystemCursor sdlCursor(LPCSTR idc) {
  switch (ULONG_PTR(idc)) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32640:
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

class Sdl : public Backend {
 public:
  Sdl(SDL_Window *window, SIZE size, int scale) : window_(window), size_(size), scale_(scale) {
    SDL_StartTextInput();
    wakeEvent_ = SDL_RegisterEvents(1);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      wakeDescriptor_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
      if (wakeDescriptor_ >= 0) displayDescriptor_ = ConnectionNumber(info.info.x11.display);
    }
  }

  ~Sdl() override {
    if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
    for (auto &c : cursors_) SDL_FreeCursor(c.second);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void present(const Framebuffer &frame, const std::vector<RECT> &damage) override {
    SDL_Surface *target = SDL_GetWindowSurface(window_);
    if (!target) return;
    SDL_Surface *source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(frame.pixels.data()), frame.width,
                                                             frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    // A new window surface (after a resize) holds nothing yet: all of the frame goes on it.
    bool whole = target != shownSurface_;
    shownSurface_ = target;
    std::vector<SDL_Rect> shown;
    auto show = [&](SDL_Rect from) {
      SDL_Rect to{from.x * scale_, from.y * scale_, from.w * scale_, from.h * scale_};
      if (scale_ == 1) SDL_BlitSurface(source, &from, target, &to);
      else SDL_BlitScaled(source, &from, target, &to);  // nearest: each pixel a block
      shown.push_back(to);
    };
    if (whole) show(SDL_Rect{0, 0, frame.width, frame.height});
    else
      for (const RECT &r : damage) show(SDL_Rect{int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)});
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
  }

  bool nextEvent(Event &event, int timeoutMs) override {
    Uint32 start = SDL_GetTicks();
    for (;;) {
      if (takeTerminationRequest()) {
        event.kind = EventKind::EndSession;
        return true;
      }
      SDL_Event e;
      bool woken = false;
      while (SDL_PollEvent(&e)) {  // takes in what the display sent
        if (e.type == wakeEvent_) woken = true;
        else if (translate(e, event)) return true;
      }
      if (woken || timeoutMs == 0) return false;
      int left = timeoutMs;
      if (timeoutMs > 0 && (left = timeoutMs - int(SDL_GetTicks() - start)) <= 0) return false;
      if (waitForInput(left)) return false;  // woken
    }
  }

  void wake() override {
    if (wakeDescriptor_ >= 0) {
      uint64_t one = 1;
      (void)!write(wakeDescriptor_, &one, sizeof one);
      return;
    }
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
  }

  void setCursor(LPCSTR idc) override {
    if (!idc) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SDL_SystemCursor id = sdlCursor(idc);
    auto it = cursors_.find(id);
    if (it == cursors_.end()) it = cursors_.emplace(id, SDL_CreateSystemCursor(id)).first;
    SDL_SetCursor(it->second);
  }

  void warpPointer(POINT at) override {
    SDL_WarpMouseInWindow(window_, int(at.x) * scale_ + scale_ / 2, int(at.y) * scale_ + scale_ / 2);
  }

  std::string clipboardText() override {
    char *text = SDL_GetClipboardText();
    std::string s = text ? text : "";
    SDL_free(text);
    return s;
  }

  void setClipboardText(const std::string &text) override { SDL_SetClipboardText(text.c_str()); }
  bool virtualClock() const override { return false; }
  bool scripted() const override { return false; }
  SIZE initialSize() const override { return size_; }

 private:
  // Waits until the display has input, a wake() or a terminating signal came, or `ms` have
  // passed (less than 0: no limit); true for a wake().
  bool waitForInput(int ms) {
    if (displayDescriptor_ < 0) {
      // Without a descriptor of the display SDL waits; in slices, so that a signal that came
      // just before the wait is seen soon.
      const int slice = 500;
      SDL_WaitEventTimeout(nullptr, ms < 0 ? slice : std::min(ms, slice));
      return false;
    }
    pollfd watched[] = {{displayDescriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0},
                        {terminationDescriptor(), POLLIN, 0}};
    int count = watched[2].fd >= 0 ? 3 : 2;
    if (poll(watched, nfds_t(count), ms) <= 0 || !(watched[1].revents & POLLIN)) return false;
    uint64_t wakes;
    (void)!read(wakeDescriptor_, &wakes, sizeof wakes);
    return true;
  }

  bool translate(const SDL_Event &e, Event &out) {
    switch (e.type) {
      case SDL_QUIT: out.kind = EventKind::Close; return true;
      case SDL_MOUSEMOTION:
        out.kind = EventKind::MouseMove;
        out.x = e.motion.x / scale_;
        out.y = e.motion.y / scale_;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The side buttons (back, forward) have no WM_ message here; they must not click.
        if (e.button.button == SDL_BUTTON_X1 || e.button.button == SDL_BUTTON_X2) return false;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp;
        out.x = e.button.x / scale_;
        out.y = e.button.y / scale_;
        out.button = e.button.button == SDL_BUTTON_RIGHT ? RightButton
                     : e.button.button == SDL_BUTTON_MIDDLE ? MiddleButton : LeftButton;
        out.newClickSequence = false;
        return true;
      case SDL_MOUSEWHEEL: {
        out.kind = EventKind::Wheel;
        SDL_GetMouseState(&out.x, &out.y);
        out.x /= scale_;
        out.y /= scale_;
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        out.wheelDelta = notches * WHEEL_DELTA;
        return e.wheel.y != 0;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
        out.vk = vkFromKey(e.key.keysym.sym, e.key.keysym.scancode);
        if (e.type == SDL_KEYDOWN) lastKeyHadCode_ = out.vk != 0;
        out.extendedKey = (out.vk >= VK_PRIOR && out.vk <= VK_DOWN) || out.vk == VK_INSERT || out.vk == VK_DELETE;
        return out.vk != 0;
      case SDL_TEXTINPUT: {
        // Plain ASCII comes from the key presses through TranslateMessage; text that keys
        // alone cannot make (composed, non-ASCII, or from a key without a virtual-key code
        // on this layout) arrives as characters.
        std::string text = e.text.text;
        bool ascii = text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
        if (text.empty() || (ascii && lastKeyHadCode_)) return false;
        out.kind = EventKind::Text;
        out.text = text;
        return true;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The factor stays: a larger window shows more of the screen, not larger pixels.
          out.kind = EventKind::Resize;
          out.width = std::max(1, e.window.data1 / scale_);
          out.height = std::max(1, e.window.data2 / scale_);
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          out.kind = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? EventKind::FocusLost : EventKind::FocusGained;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && shownSurface_ == SDL_GetWindowSurface(window_))
          SDL_UpdateWindowSurface(window_);
        return false;
    }
    return false;
  }

  SDL_Window *window_;
  SDL_Surface *shownSurface_ = nullptr;  // the window surface the frame was last put on
  SIZE size_;
  int scale_;
  Uint32 wakeEvent_ = 0;
  int displayDescriptor_ = -1;  // the X connection, where SDL runs on X
  int wakeDescriptor_ = -1;     // an eventfd that wake() makes readable
  bool lastKeyHadCode_ = false;
  std::map<SDL_SystemCursor, SDL_Cursor *> cursors_;
};

// libX11 parses the locale's compose table (some 10 ms of the start) whenever it finds no
// cache of it. Where the system keeps none, a directory in the user's cache holds one;
// libX11 checks the files there and remakes them when the table changes. True when the
// variable naming it was set here.
bool useComposeCache() {
  const char *x11 = std::getenv("DISPLAY"), *driver = std::getenv("SDL_VIDEODRIVER");
  if (!x11 || !*x11 || (driver && *driver && std::strcmp(driver, "x11") != 0)) return false;
  struct stat st;
  if (std::getenv("XCOMPOSECACHE") || stat("/var/cache/libx11/compose", &st) == 0) return false;
  std::string base;
  if (const char *cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') base = cache;
  else if (const char *home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.cache";
  else return false;
  std::string dir = base + "/virurirar/compose";
  mkdir(base.c_str(), 0700);
  mkdir((base + "/virurirar").c_str(), 0700);
  mkdir(dir.c_str(), 0700);
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return setenv("XCOMPOSECACHE", dir.c_str(), 1) == 0;
}

// Runs the start-up work on a thread of its own until the scope ends. The thread keeps a
// locale of its own: SDL switches the process's locale while it opens the input method,
// and the work (fontconfig parsing numbers) must not see that.
class Alongside {
 public:
  explicit Alongside(StartupWork work) {
    if (!work) return;
    thread_ = std::thread([work] {
      locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
      if (c) uselocale(c);
      work();
      if (c) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(c);
      }
    });
  }
  ~Alongside() { finish(); }
  void finish() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace

int sdlScaleFactor(const char *setting, float dpi) {
  if (setting && (strcmp(setting, "1") == 0 || strcmp(setting, "2") == 0 || strcmp(setting, "3") == 0))
    return setting[0] - '0';
  if (!(dpi > 0)) return 1;
  return std::clamp(int(dpi / 96.0f + 0.1f), 1, 3);  // 2 from about 182 DPI, 3 from about 278
}

std::unique_ptr<Backend> createSdl(SIZE requested, StartupWork alongside) {
  const char *x11 = std::getenv("DISPLAY");
  const char *wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return nullptr;
  // The environment changes before the other thread starts: its libraries read it too.
  bool composeCacheSet = useComposeCache();
  Alongside work(alongside);
  auto settle = [&] {  // the display is open (or failed): the variable was read
    work.finish();
    if (composeCacheSet) unsetenv("XCOMPOSECACHE");  // not for the programs started later
  };
  // The window surface is the frame as the window system takes it (shared memory on X):
  // no renderer, GL context or driver threads behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Terminating signals are the platform's (screen/termination.h), not an SDL_QUIT.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    settle();
    return nullptr;
  }
  if (requested.cx <= 0) requested = SIZE{1024, 768};
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) dpi = 0;
  int scale = sdlScaleFactor(std::getenv("VIRURIRAR_SCALE"), dpi);
  SDL_Window *window = SDL_CreateWindow("Virurirar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        int(requested.cx) * scale, int(requested.cy) * scale, SDL_WINDOW_RESIZABLE);
  settle();
  if (!window) {
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<Sdl>(window, requested, scale);
}

}  // namespace screen
