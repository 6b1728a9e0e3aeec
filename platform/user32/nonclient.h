// The non-client area: its layout (frame, caption and buttons, menu bar, client edge,
// scroll bars), WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT of DefWindowProcA.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// All rectangles in window coordinates ((0,0) is the window's top-left corner).
struct NonClientLayout {
  RECT window{};
  RECT caption{};  // the caption bar; empty without WS_CAPTION
  RECT sysIcon{}, minButton{}, maxButton{}, closeButton{};
  RECT menuBar{};
  RECT edge{};  // the area inside the client edge (scroll bars and client)
  RECT vscroll{}, hscroll{}, sizeBox{};
  RECT client{};
  int border = 0;  // frame thickness outside the client edge
};

NonClientLayout layoutNonClient(const Window *w, const RECT &windowRect);
// The client rectangle (same coordinates as windowRect) DefWindowProc gives.
RECT defaultClientRect(const Window *w, const RECT &windowRect);
LRESULT defaultHitTest(Window *w, POINT screen);
void paintNonClient(Window *w);
// Redraws only the caption (after activation or a text change).
void paintCaption(Window *w);

}  // namespace user32
