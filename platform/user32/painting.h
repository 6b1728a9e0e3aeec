// Update regions, WM_PAINT generation, the window and client DCs over the screen.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// The first window (parents before children) that needs WM_PAINT, within `filter`'s tree.
Window *windowNeedingPaint(HWND filter);
bool needsPaint(const Window *w);
void validateAfterUnhandledPaint(Window *w);
// Visible part of the window (whole window or client only) in screen coordinates,
// clipped by ancestors, overlapping siblings and, if asked, its own children.
gdi::Region visibleRegion(const Window *w, bool clientOnly, bool clipChildren);
// Paints the desktop background where no window covers `screenArea`.
void paintDesktop(const gdi::Region &screenArea);
// Sends WM_NCPAINT now if the frame needs it.
void paintFrameIfNeeded(Window *w);
// Forgets the DCs of a window that is going away.
void releaseWindowDCs(Window *w);
// Drops the DCs kept for reuse: the framebuffer they draw into is about to be replaced.
void forgetScreenDCs();
// Makes every pending WM_PAINT of w (and its children) happen now.
void updateNow(Window *w, bool children);

// A window DC clipped to the non-client area, for WM_NCPAINT.
HDC nonClientDC(Window *w);

}  // namespace user32
