// Window positions: SetWindowPos and its messages, frames, min/max sizes, show states.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// Internal WINDOWPOS flags telling DefWindowProc whether the client area moved or resized.
constexpr UINT SWP_NOCLIENTSIZE_INTERNAL = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE_INTERNAL = 0x1000;

bool setWindowPos(Window *w, HWND after, int x, int y, int cx, int cy, UINT flags);
// The client rectangle (parent client coordinates) for a window rectangle, by WM_NCCALCSIZE.
RECT calcClientRect(Window *w, const RECT &windowRect);
// WM_GETMINMAXINFO with the defaults filled in.
MINMAXINFO minMaxInfo(Window *w);
// The rectangle of a maximised window (parent client coordinates).
RECT maximizedRect(Window *w);
// Where the next minimised top-level window goes.
RECT minimizedRect(Window *w);
// Size of the frame (borders plus edges) on each side for these styles.
SIZE frameSize(DWORD style, DWORD exStyle);
bool hasCaption(DWORD style);
bool hasThickFrame(const Window *w);
// Parent client size (the screen for a top-level window).
SIZE parentClientSize(const Window *w);
// Calls the WH_CBT hook; true when it vetoes.
bool cbtVeto(int code, WPARAM wParam, LPARAM lParam);

// The deepest visible window under a screen point (disabled children are passed over).
Window *windowAtPoint(POINT screen);

}  // namespace user32
