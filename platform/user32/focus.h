// Activation of top-level windows, the keyboard focus and the mouse capture.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// Activates a top-level window (brings it to the top); `mouse` for click activation.
bool activate(Window *top, bool mouse);
Window *activeWindow();
Window *focusWindow();
Window *captureWindow();
// Moves activation, focus and capture away from a window (and its descendants) that is
// being hidden or destroyed.
void windowGoingAway(Window *w);
// The window that should become active when `leaving` stops being so, or null.
Window *nextActivationCandidate(Window *leaving);

// The desktop activates another program (the screen lost the keyboard): menus, drop-down
// lists and mouse loops end and the active window shows inactive. When the keyboard comes
// back, that window is active again with the focus where it was.
void programDeactivated();
void programReactivated();

}  // namespace user32
