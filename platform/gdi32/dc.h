// Device contexts: a drawing state (objects, colours, modes, origins, clip region) kept
// as a stack for SaveDC/RestoreDC, over a pixel surface (the screen or a bitmap).
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "gdi32/bitmap.h"
#include "gdi32/font.h"
#include "gdi32/objects.h"
#include "gdi32/region.h"
#include "gdi32/surface_dc.h"

namespace gdi {

struct DcState {
  Pen *pen = nullptr;
  Brush *brush = nullptr;
  Font *font = nullptr;
  Bitmap *bitmap = nullptr;  // memory DCs only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  int polyFillMode = ALTERNATE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  int charExtra = 0;
  POINT position{0, 0};
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  SIZE viewportExt{1, 1};  // the scale of every mapping mode but MM_TEXT
  SIZE windowExt{1, 1};
  POINT brushOrg{0, 0};
  std::optional<Region> clip;  // device units; none means no clip region
};

struct DeviceContext : GdiObject {
  explicit DeviceContext(bool memory) : GdiObject(memory ? OBJ_MEMDC : OBJ_DC) {}
  ~DeviceContext() override;

  bool memory() const { return type == OBJ_MEMDC; }
  // Logical to device units (the DC's own device space, before the surface origin).
  POINT toDevice(int x, int y) const {
    if (state.mapMode == MM_TEXT)
      return POINT{x - state.windowOrg.x + state.viewportOrg.x, y - state.windowOrg.y + state.viewportOrg.y};
    return POINT{scale(x - state.windowOrg.x, state.viewportExt.cx, state.windowExt.cx) + state.viewportOrg.x,
                 scale(y - state.windowOrg.y, state.viewportExt.cy, state.windowExt.cy) + state.viewportOrg.y};
  }
  // Device to logical units.
  POINT toLogical(int x, int y) const {
    if (state.mapMode == MM_TEXT)
      return POINT{x - state.viewportOrg.x + state.windowOrg.x, y - state.viewportOrg.y + state.windowOrg.y};
    return POINT{scale(x - state.viewportOrg.x, state.windowExt.cx, state.viewportExt.cx) + state.windowOrg.x,
                 scale(y - state.viewportOrg.y, state.windowExt.cy, state.viewportExt.cy) + state.windowOrg.y};
  }
  // Logical units to surface pixels.
  POINT toSurface(int x, int y) const {
    POINT p = toDevice(x, y);
    return POINT{p.x + origin.x, p.y + origin.y};
  }
  // Surface pixels to logical units.
  POINT fromSurface(int x, int y) const { return toLogical(x - origin.x, y - origin.y); }
  // A logical rectangle in surface pixels, ordered (a mapping mode may turn y upwards).
  RECT toSurfaceRect(int left, int top, int right, int bottom) const {
    POINT a = toSurface(left, top), b = toSurface(right, bottom);
    return RECT{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
  }
  // Where drawing may touch the surface, in surface pixels.
  const Region &effectiveClip();
  void clipChanged() { clipValid = false; }
  // The 32-bit pixels drawn on (for a bitmap: the view; call finishDrawing afterwards).
  Surface target();
  void finishDrawing();
  // Replaces a selected object in the current state, keeping the selection counts.
  template <class T>
  void replace(T *&slot, T *object) {
    retain(object);
    release(slot);
    slot = object;
  }
  void retainAll(const DcState &s);
  void releaseAll(const DcState &s);
  void resetState();
  // value × numerator ÷ denominator, rounded half away from zero as MulDiv rounds.
  static int scale(int value, int numerator, int denominator) {
    long long n = (long long)value * numerator, half = denominator < 0 ? -(denominator / 2) : denominator / 2;
    return int((n + (n < 0 ? -half : half)) / denominator);
  }

  DcState state;
  std::vector<DcState> saved;
  Surface surface{};  // surface DCs
  POINT origin{0, 0};
  std::optional<Region> visible;  // surface pixels; none means the whole surface
  Region clipCache;
  bool clipValid = false;
};

inline DeviceContext *findDC(HDC h) {
  GdiObject *object = findObject(h);
  return object && (object->type == OBJ_DC || object->type == OBJ_MEMDC) ? static_cast<DeviceContext *>(object)
                                                                       : nullptr;
}

// The DC of a handle; with ERROR_INVALID_HANDLE set when there is none.
inline DeviceContext *dcOrFail(HDC h) {
  DeviceContext *dc = findDC(h);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

// Pins the drawing target of a DC for one operation, writing a bitmap shadow back at the end.
class DrawScope {
 public:
  explicit DrawScope(DeviceContext &dc) : dc_(dc), surface_(dc.target()) {}
  ~DrawScope() { dc_.finishDrawing(); }
  DrawScope(const DrawScope &) = delete;
  DrawScope &operator=(const DrawScope &) = delete;
  const Surface &surface() const { return surface_; }

 private:
  DeviceContext &dc_;
  Surface surface_;
};

// The size GetDeviceCaps reports for HORZRES and VERTRES.
SIZE displaySize();

// DCs on the display are the window manager's: DeleteDC hands them back to it through this.
void setDisplayDCDeleter(bool (*deleter)(HDC));

}  // namespace gdi
