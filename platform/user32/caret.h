// The caret's part in painting: BeginPaint hides the caret of the window it paints and
// EndPaint shows it again, so that painting neither covers it nor leaves it inverted twice.
#pragma once
#include <windows.h>

namespace user32 {

// Hides the caret when `hwnd` owns it; true when it did.
bool hideCaretForPaint(HWND hwnd);
void showCaretAfterPaint(HWND hwnd);

}  // namespace user32
