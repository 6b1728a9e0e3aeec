// Device contexts that draw onto a pixel surface: the screen (window, client and paint
// DCs made by user32) or a bitmap. user32 owns the geometry; gdi32 owns the drawing.
#pragma once
#include <windows.h>

#include <cstdint>

namespace gdi {

// 32-bit pixels 0x00RRGGBB (the layout of a 32-bit DIB), rows top-down.
struct Surface {
  uint32_t *pixels;
  int width;
  int height;
  int stride;  // pixels per row
};

// A DC whose logical (0,0) is device pixel `origin`, and whose output is clipped to
// `visible` (device coordinates; copied; null means the whole surface).
HDC createSurfaceDC(const Surface &surface, POINT origin, HRGN visible);
// Moves a DC made by createSurfaceDC to a new origin and visible region; other state stays.
void setSurfaceDCGeometry(HDC dc, POINT origin, HRGN visible);
// Points a DC made by createSurfaceDC at a new surface (the screen after a resize).
void setSurfaceDCSurface(HDC dc, const Surface &surface);
// Puts back the default objects, colours, modes and clip region (for a class DC's reuse).
void resetSurfaceDC(HDC dc);
// Frees a DC made by createSurfaceDC.
void deleteSurfaceDC(HDC dc);
// The size of the screen, reported by GetDeviceCaps(HORZRES/VERTRES) of every DC.
void setDisplaySize(int width, int height);

}  // namespace gdi
