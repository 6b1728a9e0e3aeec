// Thread hooks (WH_CBT, WH_CALLWNDPROC, WH_GETMESSAGE, WH_MSGFILTER, WH_KEYBOARD, WH_MOUSE).
#pragma once
#include "user32/window_impl.h"

namespace user32 {

bool hasHook(int idHook);
// Calls the hook chain of idHook from its newest hook; 0 when there is none.
LRESULT callHooks(int idHook, int code, WPARAM wParam, LPARAM lParam);

}  // namespace user32
