// Calling window procedures.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// Sends a message straight to a window procedure (the window must be alive).
LRESULT send(Window *w, UINT message, WPARAM wParam, LPARAM lParam);
// Number of window procedure calls in progress; records are freed only at zero.
int callDepth();

}  // namespace user32
