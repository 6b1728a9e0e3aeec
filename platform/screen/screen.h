// The screen: one framebuffer that every window draws into, the damage still to be shown,
// and the backend that shows it and delivers input. Backends are entries of a table
// ({name, description, create}); create returns null when the backend cannot run here.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi32/surface_dc.h"

namespace screen {

enum class EventKind {
  MouseMove,
  ButtonDown,
  ButtonUp,
  Wheel,
  KeyDown,
  KeyUp,
  Text,    // characters typed, UTF-8 (delivered as WM_CHAR)
  Resize,  // the screen takes width x height
  Sleep,   // let `milliseconds` of time pass
  Shot,    // write the screen as a PNG to `text`
  Dump,    // write the window-tree dump to `text`
  Close,   // the screen closes: the user (or the end of a script) ends the session
  FocusLost,    // the keyboard went to another program of the desktop
  FocusGained,  // and came back
  EndSession,   // the system asks the program to end (a terminating signal), as at log-off
};

enum Button { LeftButton = 0, RightButton = 1, MiddleButton = 2 };

struct Event {
  EventKind kind = EventKind::MouseMove;
  int x = 0, y = 0;
  int button = LeftButton;
  // A press that starts a new click sequence whatever the timing (separate script commands).
  bool newClickSequence = false;
  int wheelDelta = 0;
  UINT vk = 0;
  bool extendedKey = false;
  std::string text;  // Text: the characters; Shot, Dump: the file name
  int width = 0, height = 0;
  DWORD milliseconds = 0;
};

struct Framebuffer {
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top-down
  int width = 0, height = 0;
  gdi::Surface surface() { return gdi::Surface{pixels.data(), width, height, width}; }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the damaged rectangles of the framebuffer.
  virtual void present(const Framebuffer &frame, const std::vector<RECT> &damage) = 0;
  // The next input event, waiting at most `timeoutMs` (0: only what is already there; less
  // than 0: until an event or a wake()).
  virtual bool nextEvent(Event &event, int timeoutMs) = 0;
  // Interrupts a nextEvent wait from another thread (a message was posted).
  virtual void wake() {}
  virtual void setCursor(LPCSTR idc) = 0;
  // Puts the pointer on a point of the screen (SetCursorPos), where there is one to move.
  virtual void warpPointer(POINT) {}
  virtual std::string clipboardText() = 0;
  virtual void setClipboardText(const std::string &text) = 0;
  // Time runs only when asked to (sleep); message times and timers follow it.
  virtual bool virtualClock() const = 0;
  // Input comes from a script (which ends the session when it runs out).
  virtual bool scripted() const = 0;
  // The size the screen starts with.
  virtual SIZE initialSize() const = 0;
};

// Work the first frame needs besides the backend (fonts, say). A backend that waits for a
// display runs it on another thread meanwhile; it has ended when create returns.
using StartupWork = void (*)();

struct BackendEntry {
  const char *name;
  const char *description;
  std::unique_ptr<Backend> (*create)(SIZE requested, StartupWork alongside);
};

// The screen of this process, made on first use from VIRURIRAR_SCREEN and VIRURIRAR_SCREEN_SIZE.
class Screen {
 public:
  static Screen &get();
  Backend &backend() { return *backend_; }
  Framebuffer &frame() { return frame_; }
  const char *backendName() const { return name_; }
  int width() const { return frame_.width; }
  int height() const { return frame_.height; }
  // Reallocates the framebuffer (the contents are repainted by the window manager).
  void resize(int width, int height);
  void addDamage(const RECT &rect);
  // Presents the damage collected since the last call.
  void flush();
  // Writes the framebuffer as a PNG; false when the file cannot be written.
  bool writePng(const char *path) const;

 private:
  Screen();
  std::unique_ptr<Backend> backend_;
  const char *name_ = "";
  Framebuffer frame_;
  std::vector<RECT> damage_;
};

std::unique_ptr<Backend> createHeadless(SIZE requested, StartupWork alongside = nullptr);
std::unique_ptr<Backend> createSdl(SIZE requested, StartupWork alongside = nullptr);
// The SDL screen's pixel scale: VIRURIRAR_SCALE's 1, 2 or 3, else from the display's DPI.
int sdlScaleFactor(const char *setting, float dpi);

}  // namespace screen
