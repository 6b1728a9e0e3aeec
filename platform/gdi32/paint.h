// Entry points user32 uses to paint with a brush that is not selected (FillRect,
// FrameRect, InvertRect).
#pragma once
#include <windows.h>

namespace gdi {

// Fills a rectangle in logical units with a brush and a raster operation.
BOOL paintRect(HDC hdc, const RECT &rect, HBRUSH brush, DWORD rop);

}  // namespace gdi
