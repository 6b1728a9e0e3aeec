// The small icon of an application from its desktop entry's Icon= value: an image file named
// by path, or a PNG of that name in the hicolor icon theme or the pixmaps folder; the
// shell's program icon when there is none.
#pragma once
#include <windows.h>

#include <string>

namespace shell32 {

// A new icon of size by size pixels; the caller destroys it.
HICON applicationIcon(const std::string &iconName, int size);

}  // namespace shell32
