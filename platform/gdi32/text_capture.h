// Reports the text runs drawn on one device context, for the window-tree dump: an owner-drawn
// list box row draws itself into a memory DC and the dump records what it wrote.
#pragma once
#include <windows.h>

namespace gdi {

using TextSink = void (*)(void *context, int x, int y, const char *text, int length);

// From now on text drawn on `dc` is also given to `sink`; a null sink ends the capture.
void setTextCapture(HDC dc, TextSink sink, void *context);
// Called by the text output functions with the logical position of every run they draw.
void captureText(HDC dc, int x, int y, const char *text, int length);

}  // namespace gdi
