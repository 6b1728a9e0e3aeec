/*
 * Builds the fixed set of pens, brushes and fonts behind the stock indices, plus one shared
 * bitmap, and hands them out by index. The set is made on the first request by any accessor and is
 * then shared by all later ones. Each object is flagged as stock and registered in the object
 * table, which takes ownership, while the set here keeps plain pointers that rely on those objects
 * staying alive.
 */
#include "gdi32/stock.h"

#include <cstring>
#include <memory>

namespace gdi {
namespace {

// DC_PEN is the highest index used, so the array reaches up to it; indices that are not filled
// stay null.
constexpr int kStockCount = DC_PEN + 1;

struct StockObjects {
  GdiObject *objects[kStockCount] = {};
  // Kept apart from the array because this bitmap has no stock index.
  Bitmap *bitmap = nullptr;
};

template <class T>
T *makeStock(std::unique_ptr<T> object) {
  object->stock = true;
  // Taken before the move, which leaves the unique_ptr empty.
  T *raw = object.get();
  addObject(std::move(object));
  return raw;
}

Brush *brush(UINT style, COLORREF color, bool dcBrush = false) {
  auto b = std::make_unique<Brush>();
  b->logical = LOGBRUSH{style, color, 0};
  b->dcBrush = dcBrush;
  return makeStock(std::move(b));
}

Pen *pen(UINT style, COLORREF color, bool dcPen = false) {
  auto p = std::make_unique<Pen>();
  p->dcPen = dcPen;
  p->logical = LOGPEN{style, POINT{style == PS_NULL ? 0 : 1, 0}, color};
  return makeStock(std::move(p));
}

// A positive height is that of the character cell; a negative one, such as -11, is that of the
// characters without internal leading.
Font *font(int height, int weight, BYTE pitchAndFamily, const char *face, BYTE charset = ANSI_CHARSET) {
  auto f = std::make_unique<Font>();
  f->logical.lfHeight = height;
  f->logical.lfWeight = weight;
  f->logical.lfCharSet = charset;
  f->logical.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(f->logical.lfFaceName, face, LF_FACESIZE - 1);
  return makeStock(std::move(f));
}

const StockObjects &stock() {
  // A local static is initialized once, even when several threads make the first call together.
  static const StockObjects objects = [] {
    StockObjects s;
    s.objects[WHITE_BRUSH] = brush(BS_SOLID, RGB(255, 255, 255));
    s.objects[LTGRAY_BRUSH] = brush(BS_SOLID, RGB(192, 192, 192));
    s.objects[GRAY_BRUSH] = brush(BS_SOLID, RGB(128, 128, 128));
    s.objects[DKGRAY_BRUSH] = brush(BS_SOLID, RGB(64, 64, 64));
    s.objects[BLACK_BRUSH] = brush(BS_SOLID, RGB(0, 0, 0));
    s.objects[NULL_BRUSH] = brush(BS_NULL, 0);
    s.objects[DC_BRUSH] = brush(BS_SOLID, RGB(255, 255, 255), true);
    s.objects[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
    s.objects[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
    s.objects[NULL_PEN] = pen(PS_NULL, 0);
    s.objects[DC_PEN] = pen(PS_SOLID, RGB(0, 0, 0), true);
    s.objects[OEM_FIXED_FONT] = font(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal", OEM_CHARSET);
    s.objects[ANSI_FIXED_FONT] = font(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    s.objects[ANSI_VAR_FONT] = font(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    s.objects[SYSTEM_FONT] = font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    s.objects[DEVICE_DEFAULT_FONT] = font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    s.objects[SYSTEM_FIXED_FONT] = font(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    s.objects[DEFAULT_GUI_FONT] = font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    Bitmap *bitmap = newBitmap(1, 1, 1, true, false, {0x000000, 0xFFFFFF});
    bitmap->stock = true;
    s.bitmap = bitmap;
    return s;
  }();
  return objects;
}

}  // namespace

HGDIOBJ stockObject(int index) {
  // An index inside the range can still be a gap in the array, hence the null test.
  if (index < 0 || index >= kStockCount || !stock().objects[index]) return nullptr;
  return stock().objects[index]->handle;
}

// These three check neither range nor kind: the index must name a filled entry of the type
// returned, as the cast is unchecked.
Pen *stockPen(int index) { return static_cast<Pen *>(stock().objects[index]); }
Brush *stockBrush(int index) { return static_cast<Brush *>(stock().objects[index]); }
Font *stockFont(int index) { return static_cast<Font *>(stock().objects[index]); }
Bitmap *defaultBitmap() { return stock().bitmap; }

}  // namespace gdi
