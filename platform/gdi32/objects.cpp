/*
 * Keeps GDI objects in one process-wide table of slots and implements the calls that create,
 * describe and delete them. Creation fills in an object and hands its ownership to the table,
 * which returns a handle built from slot index, generation and type. Lookups decode the index and
 * then compare the whole handle. Device contexts count their selections on the object, so deleting
 * a selected pen or brush only marks it, and the last release removes it. The mutex guards the
 * slots and the free list.
 */
#include "gdi32/objects.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "gdi32/bitmap.h"
#include "gdi32/font.h"
#include "gdi32/stock.h"

namespace gdi {
namespace {

constexpr uintptr_t kTypeBits = 4, kGenerationBits = 8;
// Index 0, generation 0 and OBJ_BRUSH (2) give 0x1002; after that slot is freed once, a new brush
// in it gets 0x1012.
constexpr uintptr_t kIndexShift = kTypeBits + kGenerationBits;

// A null object means the slot is free. The generation belongs to the slot, so it survives the
// objects that pass through it.
struct Slot {
  std::unique_ptr<GdiObject> object;
  uint8_t generation = 0;
};

struct Table {
  std::mutex mutex;
  std::vector<Slot> slots;
  std::vector<size_t> free;
};

Table &table() {
  static Table *instance = new Table;  // outlives static destructors of other objects
  return *instance;
}

}  // namespace

HGDIOBJ addObject(std::unique_ptr<GdiObject> object) {
  Table &t = table();
  std::lock_guard lock(t.mutex);
  size_t index;
  if (!t.free.empty()) {
    // The slot freed last is reused first; its generation was already raised on removal.
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = t.slots.size();
    t.slots.emplace_back();
  }
  // This reference holds only under the lock, since a later emplace_back may move the slots. The
  // objects themselves stay where they are, so GdiObject pointers survive growth.
  Slot &slot = t.slots[index];
  // Storing index + 1 keeps every handle non-null, even for slot 0.
  uintptr_t value = ((index + 1) << kIndexShift) | (uintptr_t(slot.generation) << kTypeBits) | object->type;
  object->handle = reinterpret_cast<HGDIOBJ>(value);
  slot.object = std::move(object);
  return slot.object->handle;
}

GdiObject *findObject(HGDIOBJ handle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  // A null handle wraps round to the largest size_t here and fails the range check below.
  size_t index = (value >> kIndexShift) - 1;
  Table &t = table();
  std::lock_guard lock(t.mutex);
  if (index >= t.slots.size()) return nullptr;
  GdiObject *object = t.slots[index].object.get();
  // Comparing the full handle rejects an old generation or altered type bits. The table keeps
  // ownership of the object it returns.
  return object && object->handle == handle ? object : nullptr;
}

void removeObject(GdiObject *object) {
  size_t index = (reinterpret_cast<uintptr_t>(object->handle) >> kIndexShift) - 1;
  // Declared outside the locked block so that the object's destructor runs after the mutex is
  // released; a destructor that used the table would otherwise block on it.
  std::unique_ptr<GdiObject> doomed;
  {
    Table &t = table();
    std::lock_guard lock(t.mutex);
    Slot &slot = t.slots[index];
    doomed = std::move(slot.object);
    ++slot.generation;
    t.free.push_back(index);
  }
}

void retain(GdiObject *object) {
  if (object) ++object->selections;
}

void release(GdiObject *object) {
  if (!object) return;
  // Without a pending delete, an object with no selections stays in the table for later use.
  if (--object->selections == 0 && object->deletePending) removeObject(object);
}

HBRUSH createPermanentBrush(COLORREF color) {
  auto brush = std::make_unique<Brush>();
  brush->logical = LOGBRUSH{BS_SOLID, color, 0};
  // The stock flag makes DeleteObject report success without removing the brush.
  brush->stock = true;
  return static_cast<HBRUSH>(addObject(std::move(brush)));
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HGDIOBJ WINAPI GetStockObject(int i) { return stockObject(i); }

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH *plbrush) {
  if (!plbrush) return nullptr;
  // For BS_PATTERN, lbHatch holds a bitmap handle instead of a hatch number.
  if (plbrush->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
  if (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL && plbrush->lbStyle != BS_HATCHED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto brush = std::make_unique<Brush>();
  brush->logical = *plbrush;
  return static_cast<HBRUSH>(addObject(std::move(brush)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  LOGBRUSH logical{BS_SOLID, color & 0xFFFFFF, 0};
  return CreateBrushIndirect(&logical);
}

HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color) {
  if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  LOGBRUSH logical{BS_HATCHED, color & 0xFFFFFF, ULONG_PTR(iHatch)};
  return CreateBrushIndirect(&logical);
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
  Bitmap *bitmap = findBitmap(hbm);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto brush = std::make_unique<Brush>();
  // The pixels are copied below, so painting never goes back to the bitmap; the handle is kept
  // only as part of the logical description.
  brush->logical = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(hbm)};
  brush->patternWidth = bitmap->width;
  brush->patternHeight = bitmap->height;
  brush->monoPattern = bitmap->bitsPerPixel == 1;
  Surface view = bitmap->view();
  brush->pattern.resize(size_t(bitmap->width) * bitmap->height);
  for (int y = 0; y < bitmap->height; ++y)
    for (int x = 0; x < bitmap->width; ++x) {
      uint32_t p = view.pixels[ptrdiff_t(y) * view.stride + x] & 0xFFFFFF;
      // The copy is packed by width, without the view's stride. In a monochrome pattern a nonzero
      // pixel becomes 1.
      brush->pattern[size_t(y) * bitmap->width + x] = brush->monoPattern ? (p != 0) : p;
    }
  return static_cast<HBRUSH>(addObject(std::move(brush)));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN *plpen) {
  if (!plpen) return nullptr;
  UINT style = plpen->lopnStyle & PS_STYLE_MASK;
  if (style > PS_ALTERNATE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_unique<Pen>();
  pen->logical = *plpen;
  pen->logical.lopnColor &= 0xFFFFFF;
  pen->logical.lopnWidth.y = 0;
  // A negative width becomes 0, which PenStroke draws as one pixel.
  if (pen->logical.lopnWidth.x < 0) pen->logical.lopnWidth.x = 0;
  return static_cast<HPEN>(addObject(std::move(pen)));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  LOGPEN logical{UINT(iStyle), POINT{cWidth, 0}, color};
  return CreatePenIndirect(&logical);
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  GdiObject *object = findObject(ho);
  if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  if (object->selections > 0) {
    // A bitmap in a memory DC is still the DC's surface; refuse as Windows does.
    if (object->type == OBJ_BITMAP) return FALSE;
    // Until then the handle still resolves, so the DCs holding the object can go on using it.
    object->deletePending = true;  // freed when the last DC lets go of it
    return TRUE;
  }
  removeObject(object);
  return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  GdiObject *object = findObject(h);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return object->type;
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
  GdiObject *object = findObject(h);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto copyOut = [&](const void *data, int size) {
    // A null buffer asks for the size needed. Otherwise the copy is cut to c bytes: a LOGPEN is 16
    // bytes, so c = 4 copies just the style and returns 4.
    if (!pv) return size;
    int n = c < size ? c : size;
    if (n <= 0) return 0;
    std::memcpy(pv, data, size_t(n));
    return n;
  };
  switch (object->type) {
    case OBJ_PEN:
      return copyOut(&static_cast<Pen *>(object)->logical, sizeof(LOGPEN));
    case OBJ_BRUSH:
      return copyOut(&static_cast<Brush *>(object)->logical, sizeof(LOGBRUSH));
    case OBJ_FONT:
      return copyOut(&static_cast<Font *>(object)->logical, sizeof(LOGFONTA));
    case OBJ_BITMAP:
      return static_cast<Bitmap *>(object)->describe(c, pv);
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
  }
}

}  // extern "C"
