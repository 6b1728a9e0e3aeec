// The small icon of an application from its desktop entry's Icon= value: an image file named
// by path, or a PNG of that name in the hicolor icon theme or the pixmaps folder; the
// shell's program icon when there is none.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace shell32 {

// The pixels (BGRA words) of a PNG file's picture scaled to size by size, each the average
// of the pixels it covers; empty when the bytes are no PNG or the picture is too large.
std::vector<uint32_t> iconPixelsOfPng(std::span<const uint8_t> png, int size);

// A new icon of size by size pixels; the caller destroys it.
HICON applicationIcon(const std::string &iconName, int size);

}  // namespace shell32
