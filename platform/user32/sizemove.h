// Mouse loops of the non-client area: moving and sizing a window, pressing caption buttons.
#pragma once
#include "user32/capture_loop.h"
#include "user32/window_impl.h"

namespace user32 {

// SC_MOVE / SC_SIZE (+ HTCAPTION or a WMSZ_* edge after a press): follows the mouse until
// the button is released; without them (the system menu) the arrow keys drive it and
// Return or a click ends it. Escape puts the window back.
void moveSizeLoop(Window *w, WPARAM command, LPARAM lParam);
// A press on HTMINBUTTON, HTMAXBUTTON or HTCLOSE: the button shows pressed while the mouse
// is over it; releasing over it sends the system command.
void trackCaptionButton(Window *w, int hit);

}  // namespace user32
