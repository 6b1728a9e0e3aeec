// Class lookup for window creation.
#pragma once
#include "user32/window_impl.h"

namespace user32 {

// The class a window of `instance` gets for `name` (string or atom): the instance's own
// class first, then a global one.
WindowClass *findClass(LPCSTR name, HINSTANCE instance);
bool classInUse(const WindowClass *c);
void releaseClassDC(WindowClass *c);
void releaseAllClassDCs();

}  // namespace user32
