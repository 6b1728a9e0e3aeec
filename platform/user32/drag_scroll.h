// Drag-selecting past a control's edge: while the mouse is held outside the control, a
// timer repeats the drag at the last point the mouse reached, so the control goes on
// scrolling when the mouse stops. Edits and list boxes share it.
#pragma once
#include <windows.h>

namespace user32 {

// Each point of a drag (client coordinates): outside the client area the repeat runs,
// inside it stops.
void dragMovedTo(HWND control, POINT client);
// The drag is over (button up, capture lost).
void endDragScroll(HWND control);

}  // namespace user32
