// Input from the screen turned into window messages: mouse routing with hit tests,
// activation on click and double clicks; keys to the focus window; the key state.
#pragma once
#include "screen/screen.h"
#include "user32/window_impl.h"

namespace user32 {

// Queues the messages one screen event makes (and handles resize, shot, dump, close, sleep).
void handleScreenEvent(const screen::Event &event);
POINT cursorPosition();
// Sends WM_SETCURSOR for the window under the cursor again (after a capture ends, say).
void refreshCursor();
// The character a key down types with the current shift state, or 0.
char characterOfKey(UINT vk, bool shift, bool ctrl);

// Tells TrackMouseEvent's watch where the mouse went (the window under it, or null).
void mouseTrackingMoved(HWND under, POINT screen);
// Turns the next SendInput event into messages; false when there is none.
bool handleInjectedInput();

}  // namespace user32
