// Full-screen mode: the frame is moved and enlarged until its MDI area covers the screen,
// with caption, menu, bars and borders beyond the screen's edges.
#include "app/bars.h"
#include "app/frame.h"
#include "app/layout_math.h"

namespace {

// Moves the frame, whose window rectangle is `window`, so that its MDI area fills the screen.
void moveMdiAreaOntoScreen(HWND frame, RECT window) {
  RECT area = {};
  SendMessageA(frame, WM_FRAME_MDI_AREA, 0, reinterpret_cast<LPARAM>(&area));
  POINT topLeft = {area.left, area.top}, bottomRight = {area.right, area.bottom};
  ClientToScreen(frame, &topLeft);
  ClientToScreen(frame, &bottomRight);
  RECT target = planFullScreenRect(window, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                                   GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  MoveWindow(frame, target.left, target.top, target.right - target.left, target.bottom - target.top, TRUE);
}

}  // namespace

int switchFullScreen(HWND frame) {
  FullScreenState &state = app.fullScreen;
  state.active = !state.active;
  if (state.active) {
    GetWindowRect(frame, &state.savedRect);
    state.wasMaximized = IsZoomed(frame);
    moveMdiAreaOntoScreen(frame, state.savedRect);
  } else {
    const RECT &saved = state.savedRect;
    MoveWindow(frame, saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top, TRUE);
    if (state.wasMaximized) ShowWindow(frame, SW_MAXIMIZE);
  }
  return state.active;
}

void fitFrameToScreen(HWND frame) {
  RECT window = {};
  GetWindowRect(frame, &window);
  moveMdiAreaOntoScreen(frame, window);
}
