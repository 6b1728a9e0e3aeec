// The GDI object table: handles of pens, brushes, fonts, bitmaps, regions and device
// contexts. A handle carries its object type (the OBJ_* value) in its low bits and a
// generation, so stale and mistyped handles are refused rather than misused.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "gdi32/region.h"

namespace gdi {

struct GdiObject {
  explicit GdiObject(UINT type) : type(type) {}
  virtual ~GdiObject() = default;
  UINT type;           // OBJ_PEN, OBJ_BRUSH, ...
  HGDIOBJ handle = nullptr;
  bool stock = false;  // stock objects are never deleted
  int selections = 0;  // references from device-context states (current and saved)
  bool deletePending = false;
};

struct Pen : GdiObject {
  Pen() : GdiObject(OBJ_PEN) {}
  LOGPEN logical{};
  bool dcPen = false;  // DC_PEN: the colour comes from the device context
};

struct Bitmap;

struct Brush : GdiObject {
  Brush() : GdiObject(OBJ_BRUSH) {}
  LOGBRUSH logical{};
  bool dcBrush = false;  // DC_BRUSH: the colour comes from the device context
  // BS_PATTERN: the pattern's 0x00RRGGBB pixels, or for a monochrome pattern the bits
  // (0 or 1) that take the text and background colours of the destination.
  std::vector<uint32_t> pattern;
  int patternWidth = 0, patternHeight = 0;
  bool monoPattern = false;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(OBJ_REGION) {}
  Region region;
};

// Registers an object and returns its new handle.
HGDIOBJ addObject(std::unique_ptr<GdiObject> object);
// The live object of a handle, of any type, or null.
GdiObject *findObject(HGDIOBJ handle);
// Removes and frees an object (not for stock objects).
void removeObject(GdiObject *object);

template <class T>
T *find(HGDIOBJ handle, UINT type) {
  GdiObject *object = findObject(handle);
  return object && object->type == type ? static_cast<T *>(object) : nullptr;
}
inline Pen *findPen(HGDIOBJ h) { return find<Pen>(h, OBJ_PEN); }
inline Brush *findBrush(HGDIOBJ h) { return find<Brush>(h, OBJ_BRUSH); }
inline RegionObject *findRegion(HGDIOBJ h) { return find<RegionObject>(h, OBJ_REGION); }

// A selection reference taken and given back by device-context states; the last one
// given back completes a DeleteObject that came while the object was selected.
void retain(GdiObject *object);
void release(GdiObject *object);

// A brush that lives as long as the process, as the system colour brushes do.
HBRUSH createPermanentBrush(COLORREF color);

// COLORREF (0x00BBGGRR) to and from the pixel layout 0x00RRGGBB.
inline uint32_t toPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF toColor(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

}  // namespace gdi
