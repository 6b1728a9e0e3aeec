// The handle table and the parent/child/owner links of windows.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

HWND addWindow(Window *w);
// Takes a window out of the handle table and its parent's list; the record is freed once
// no window procedure call is running.
void retireWindow(Window *w);
void freeRetiredWindows();
// The siblings list a window lives in.
std::vector<Window *> &siblingsOf(Window *w);
void unlinkFromSiblings(Window *w);
// Inserts w among its siblings after `after` (HWND_TOP, HWND_BOTTOM or a sibling).
void insertAmongSiblings(Window *w, HWND after);
bool isDescendant(const Window *ancestor, const Window *w);
Window *rootOf(Window *w);
// Every live window, parents before children, top-level windows in z-order.
std::vector<Window *> allWindowsTopDown();
Window *desktopWindow();
bool isDesktop(const Window *w);

}  // namespace user32
