// Driving the SDL screen from a test on SDL's offscreen driver: events pushed into SDL's
// queue as a person's input would arrive, and steps run one per timer tick from whatever
// message loop is running then.
#pragma once

#include <SDL.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace sdl_events {

// The platform's SDL screen on SDL's offscreen driver, drawn in software.
inline void useOffscreenSdl() {
  setenv("VIRURIRAR_SCREEN", "sdl", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("DISPLAY", ":offscreen", 0);
}

inline void pushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}

inline void pushButton(Uint32 type, POINT at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

inline void pushMotion(POINT at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = at.x;
  e.motion.y = at.y;
  SDL_PushEvent(&e);
}

struct Steps {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  bool done = false;
};
inline Steps *runningSteps = nullptr;

inline void CALLBACK stepTimer(HWND, UINT, UINT_PTR id, DWORD) {
  Steps *steps = runningSteps;
  if (!steps || steps->next >= steps->steps.size()) return;
  // Marked done before the last step runs, since a step may start a modal loop of its own.
  if (steps->next + 1 == steps->steps.size()) {
    KillTimer(nullptr, id);
    steps->done = true;
  }
  steps->steps[steps->next++]();
}

// Runs the steps `intervalMs` apart, dispatching messages until the last one has run.
inline void runSteps(std::vector<std::function<void()>> list, UINT intervalMs = 40) {
  Steps steps{std::move(list)};
  runningSteps = &steps;
  UINT_PTR timer = SetTimer(nullptr, 0, intervalMs, stepTimer);
  MSG msg;
  while (!steps.done && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  KillTimer(nullptr, timer);
  runningSteps = nullptr;
}

}  // namespace sdl_events
