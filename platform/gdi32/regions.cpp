// Region objects: creation and algebra.
#include <memory>

#include "gdi32/objects.h"

using namespace gdi;

namespace {

// Sorts each axis on its own, so the corners may come in any order: (10, 0, 2, 5) becomes {2, 0,
// 10, 5}.
RECT ordered(int x1, int y1, int x2, int y2) {
  return RECT{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
}

// Sets the last error itself when the handle is not a region, so callers only have to return their
// own failure value.
RegionObject *regionOrFail(HRGN h) {
  RegionObject *region = findRegion(h);
  if (!region) SetLastError(ERROR_INVALID_HANDLE);
  return region;
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto region = std::make_unique<RegionObject>();
  region->region = Region(ordered(x1, y1, x2, y2));
  return static_cast<HRGN>(addObject(std::move(region)));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT *lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

// Replaces the shape inside the existing object, so the handle stays the same.
BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  RegionObject *region = regionOrFail(hrgn);
  if (!region) return FALSE;
  region->region = Region(ordered(left, top, right, bottom));
  return TRUE;
}

// hrgnDst must already be a region, since its contents are replaced rather than a new handle made.
// A failure returns before anything is assigned, leaving the destination as it was.
int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  RegionObject *dst = regionOrFail(hrgnDst), *a = regionOrFail(hrgnSrc1);
  if (!dst || !a || iMode < RGN_AND || iMode > RGN_COPY) return ERROR;
  if (iMode == RGN_COPY) {
    // A copy returns before hrgnSrc2 is looked up, so that handle may be null here.
    dst->region = a->region;
    return dst->region.complexity();
  }
  RegionObject *b = regionOrFail(hrgnSrc2);
  if (!b) return ERROR;
  switch (iMode) {
    // The operations build a separate result from const operands before it is assigned, so hrgnDst
    // may also be one of the sources.
    case RGN_AND: dst->region = Region::intersect(a->region, b->region); break;
    case RGN_OR: dst->region = Region::unite(a->region, b->region); break;
    case RGN_XOR: dst->region = Region::exclusiveOr(a->region, b->region); break;
    // Only RGN_DIFF gets here: the range check and the early return for RGN_COPY rule out the
    // rest.
    default: dst->region = Region::subtract(a->region, b->region); break;
  }
  return dst->region.complexity();
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
  RegionObject *region = regionOrFail(hrgn);
  if (!region) return ERROR;
  region->region.offset(x, y);
  return region->region.complexity();
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  RegionObject *region = regionOrFail(hrgn);
  if (!region || !lprc) return ERROR;
  *lprc = region->region.box();
  return region->region.complexity();
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
  RegionObject *region = regionOrFail(hrgn);
  return region && region->region.contains(x, y);
}

BOOL WINAPI RectInRegion(HRGN hrgn, const RECT *lprect) {
  RegionObject *region = regionOrFail(hrgn);
  if (!region || !lprect) return FALSE;
  return region->region.intersects(ordered(lprect->left, lprect->top, lprect->right, lprect->bottom));
}

BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  RegionObject *a = regionOrFail(hrgn1), *b = regionOrFail(hrgn2);
  if (!a || !b) return ERROR;
  return a->region == b->region;
}

}  // extern "C"
