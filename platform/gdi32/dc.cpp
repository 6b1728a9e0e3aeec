/*
 * Creates, configures and destroys device contexts, and carries out the calls that read or change
 * their attributes. A memory DC draws into its selected bitmap, a surface DC into a surface handed
 * to it. The current state and each saved state hold their own references to pen, brush, font and
 * bitmap, so saving, restoring, selecting and resetting must keep retains and releases paired.
 * Surface bounds, visible region and clip region are merged into one cached region, and a change
 * to any of them has to be followed by clipChanged. Colours, origins and extents pass through
 * shared helpers that take the DcState field as a member pointer.
 */
#include "gdi32/dc.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "gdi32/stock.h"

namespace gdi {

// DeleteDC calls this for a DC that is not a memory DC; while it is null, such a DeleteDC fails.
bool (*displayDCDeleter)(HDC) = nullptr;
void setDisplayDCDeleter(bool (*deleter)(HDC)) { displayDCDeleter = deleter; }
namespace {

// Atomic so that one thread can set the size while another reads it without a lock; each value is
// atomic by itself.
std::atomic<int> displayWidth{1024}, displayHeight{768};

// Saved states count as well: a bitmap put aside by SaveDC still belongs to this DC and may be
// selected into it again.
bool selectedIn(const DeviceContext &dc, const Bitmap *bitmap) {
  if (dc.state.bitmap == bitmap) return true;
  for (const DcState &s : dc.saved)
    if (s.bitmap == bitmap) return true;
  return false;
}

}  // namespace

SIZE displaySize() { return SIZE{displayWidth.load(), displayHeight.load()}; }

void setDisplaySize(int width, int height) {
  displayWidth = width;
  displayHeight = height;
}

// Each saved state took its own references in SaveDC, so they are given back one state at a time,
// along with those of the current state.
DeviceContext::~DeviceContext() {
  for (const DcState &s : saved) releaseAll(s);
  releaseAll(state);
}

// Called once for each copy of a state that is to live on its own. The bitmap is null for a
// surface DC.
void DeviceContext::retainAll(const DcState &s) {
  retain(s.pen);
  retain(s.brush);
  retain(s.font);
  retain(s.bitmap);
}

void DeviceContext::releaseAll(const DcState &s) {
  release(s.pen);
  release(s.brush);
  release(s.font);
  release(s.bitmap);
}

// Returns the attributes to their defaults but leaves a memory DC its bitmap, since that is its
// drawing surface. Origin, surface and visible region lie outside the state and are kept.
void DeviceContext::resetState() {
  DcState fresh;
  fresh.pen = stockPen(BLACK_PEN);
  fresh.brush = stockBrush(WHITE_BRUSH);
  fresh.font = stockFont(SYSTEM_FONT);
  fresh.bitmap = memory() ? (state.bitmap ? state.bitmap : defaultBitmap()) : nullptr;
  // The new references come before the old ones are dropped. The bitmap is usually in both states,
  // and releasing first could take its count to zero while it is still wanted.
  retainAll(fresh);
  releaseAll(state);
  state = std::move(fresh);
  clipChanged();
}

// For bitmaps that are not 32-bit the returned surface is the shadow copy, so drawing on it
// reaches the bits only through finishDrawing.
Surface DeviceContext::target() {
  if (memory()) return state.bitmap->view();
  return surface;
}

void DeviceContext::finishDrawing() {
  if (memory()) state.bitmap->commit();
}

// Builds the drawable region in surface pixels on first use and caches it. The reference points at
// the cache, so its contents change at the next rebuild.
const Region &DeviceContext::effectiveClip() {
  if (clipValid) return clipCache;
  int width = memory() ? state.bitmap->width : surface.width;
  int height = memory() ? state.bitmap->height : surface.height;
  Region area(RECT{0, 0, width, height});
  // The visible region is already in surface pixels and is not shifted by the origin, unlike the
  // clip below.
  if (visible) area = Region::intersect(area, *visible);
  if (state.clip) {
    // Shifts a copy, so the stored clip stays in device units. With origin (20, 30), a clip of (0,
    // 0, 50, 50) becomes (20, 30, 70, 80).
    Region clip = *state.clip;
    clip.offset(origin.x, origin.y);
    area = Region::intersect(area, clip);
  }
  clipCache = std::move(area);
  clipValid = true;
  return clipCache;
}

static DeviceContext *newDC(bool memory) {
  auto dc = std::make_unique<DeviceContext>(memory);
  DeviceContext *raw = dc.get();
  // The DC gets its pen, brush and font before it is registered, so none can be found by handle
  // without them. After addObject the object table owns it and the raw pointer is only borrowed.
  raw->resetState();
  addObject(std::move(dc));
  return raw;
}

HDC createSurfaceDC(const Surface &surface, POINT origin, HRGN visible) {
  DeviceContext *dc = newDC(false);
  dc->surface = surface;
  // Ends with clipChanged, which also covers the surface assigned just above.
  setSurfaceDCGeometry(static_cast<HDC>(dc->handle), origin, visible);
  return static_cast<HDC>(dc->handle);
}

void setSurfaceDCGeometry(HDC hdc, POINT origin, HRGN visible) {
  DeviceContext *dc = findDC(hdc);
  if (!dc) return;
  dc->origin = origin;
  // The region is copied, so the caller keeps its handle. A handle that names no region lifts the
  // restriction.
  RegionObject *region = findRegion(visible);
  if (region)
    dc->visible = region->region;
  else
    dc->visible.reset();
  dc->clipChanged();
}

void setSurfaceDCSurface(HDC hdc, const Surface &surface) {
  DeviceContext *dc = findDC(hdc);
  // Memory DCs are refused, as their surface always comes from the selected bitmap.
  if (!dc || dc->memory()) return;
  dc->surface = surface;
  dc->clipChanged();
}

void resetSurfaceDC(HDC hdc) {
  DeviceContext *dc = findDC(hdc);
  if (!dc) return;
  // Saved states are dropped without being restored, so their references have to be released by
  // hand before the list is cleared.
  for (const DcState &s : dc->saved) dc->releaseAll(s);
  dc->saved.clear();
  dc->resetState();
}

void deleteSurfaceDC(HDC hdc) {
  DeviceContext *dc = findDC(hdc);
  if (dc && !dc->memory()) removeObject(dc);
}

}  // namespace gdi

using namespace gdi;

namespace {

// Looks up the DC and runs the given function on it, or returns the failure value. Setters pass a
// function that stores and returns the old value; getters pass one that only reads.
template <class T, class F>
T setAttribute(HDC hdc, T failure, F &&exchange) {
  DeviceContext *dc = dcOrFail(hdc);
  return dc ? exchange(*dc) : failure;
}

// The colour attributes differ only in the field they keep.
COLORREF setColor(HDC hdc, COLORREF DcState::*field, COLORREF color) {
  // Only the three colour bytes are kept, so a flag in the top byte is lost: 0x01000005 is stored
  // as 5.
  return setAttribute(hdc, COLORREF(CLR_INVALID),
                      [&](DeviceContext &dc) { return std::exchange(dc.state.*field, color & 0xFFFFFF); });
}

COLORREF getColor(HDC hdc, COLORREF DcState::*field) {
  return setAttribute(hdc, COLORREF(CLR_INVALID), [&](DeviceContext &dc) { return dc.state.*field; });
}

// The extents of the fixed mapping modes at the screen's 96 pixels an inch; y grows upwards.
void applyFixedExtents(DcState &state, int mode) {
  int units = 1;  // logical units an inch
  switch (mode) {
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    // Reached for MM_TEXT: SetMapMode sends the isotropic mode here as MM_LOMETRIC and does not
    // call this for the anisotropic one. One unit is one pixel and y grows downwards.
    default:
      state.windowExt = state.viewportExt = SIZE{1, 1};
      return;
  }
  state.windowExt = SIZE{units, units};
  // In MM_LOENGLISH 100 units cover 96 pixels, so 50 units span 48. The negative height turns y
  // upwards.
  state.viewportExt = SIZE{96, -96};
}

// In the isotropic mode one logical unit is as long across as down: the viewport extent
// that would stretch one axis more than the other is shrunk to match.
void keepIsotropic(DcState &state) {
  if (state.mapMode != MM_ISOTROPIC) return;
  // The divisions need window extents other than zero, which applyFixedExtents and setExtent see
  // to.
  double xScale = std::abs(double(state.viewportExt.cx) / state.windowExt.cx);
  double yScale = std::abs(double(state.viewportExt.cy) / state.windowExt.cy);
  // Window 100 by 100 with viewport 200 by -100 gives scales 2 and 1, so the viewport becomes 100
  // by -100. Signs are kept because they hold the direction of the axes.
  if (xScale > yScale) {
    int magnitude = int(std::lround(yScale * std::abs(state.windowExt.cx)));
    state.viewportExt.cx = state.viewportExt.cx < 0 ? -magnitude : magnitude;
  } else if (yScale > xScale) {
    int magnitude = int(std::lround(xScale * std::abs(state.windowExt.cy)));
    state.viewportExt.cy = state.viewportExt.cy < 0 ? -magnitude : magnitude;
  }
}

// Extents can be changed only in the two scalable modes; elsewhere the call succeeds and
// changes nothing, as on Windows.
BOOL setExtent(HDC hdc, SIZE DcState::*which, int x, int y, LPSIZE previous) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  // Filled in before the checks below, so the caller gets the current extent even if nothing
  // changes.
  if (previous) *previous = dc->state.*which;
  if (dc->state.mapMode != MM_ISOTROPIC && dc->state.mapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->state.*which = SIZE{x, y};
  // Changing either extent may shrink the viewport, so in the isotropic mode the window extent
  // should be set first: a later change to it adjusts the viewport again.
  keepIsotropic(dc->state);
  return TRUE;
}

BOOL getExtent(HDC hdc, SIZE DcState::*which, LPSIZE size) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !size) return FALSE;
  *size = dc->state.*which;
  return TRUE;
}

BOOL scaleExtent(HDC hdc, SIZE DcState::*which, int xn, int xd, int yn, int yd, LPSIZE previous) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || xd == 0 || yd == 0) return FALSE;
  SIZE now = dc->state.*which;
  if (previous) *previous = now;
  // The old value has been stored already, hence the null. MulDiv rounds to nearest, so 100 * 3 /
  // 8 gives 38. In the scalable modes a result of zero is refused by setExtent, and in the others
  // nothing changes.
  return setExtent(hdc, which, MulDiv(now.cx, xn, xd), MulDiv(now.cy, yn, yd), nullptr);
}

// Works in every mapping mode. The clip cache stays valid because effectiveClip does not read
// these origins. Offsetting (10, 10) by (5, -3) stores (15, 7) and reports (10, 10).
BOOL setOrigin(HDC hdc, POINT DcState::*which, int x, int y, bool relative, LPPOINT previous) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  POINT &origin = dc->state.*which;
  if (previous) *previous = origin;
  origin = relative ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
  return TRUE;
}

BOOL getOrigin(HDC hdc, POINT DcState::*which, LPPOINT out) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*which;
  return TRUE;
}

}  // namespace

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  // The given DC is only checked, and null is accepted. The new DC takes nothing from it and
  // starts with the default bitmap.
  if (hdc && !dcOrFail(hdc)) return nullptr;
  return static_cast<HDC>(newDC(true)->handle);
}

BOOL WINAPI DeleteDC(HDC hdc) {
  DeviceContext *dc = dcOrFail(hdc);
  // Window DCs belong to the window manager and go back with ReleaseDC; those it made for
  // CreateDCA("DISPLAY") go back here.
  if (dc && !dc->memory()) return gdi::displayDCDeleter && gdi::displayDCDeleter(hdc);
  if (!dc) return FALSE;
  removeObject(dc);
  return TRUE;
}

int WINAPI SaveDC(HDC hdc) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return 0;
  // The saved copy needs references of its own, or a later SelectObject could release objects it
  // still names.
  dc->retainAll(dc->state);
  dc->saved.push_back(dc->state);
  // Levels count from 1, which leaves 0 to mean failure.
  return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return FALSE;
  int depth = int(dc->saved.size());
  // Negative values count back from the newest: with three saved states, -1 means level 3 and -2
  // means level 2. The restored level is used up along with everything above it.
  int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
  if (nSavedDC == 0 || level < 1 || level > depth) return FALSE;
  while (int(dc->saved.size()) > level) {
    dc->releaseAll(dc->saved.back());
    dc->saved.pop_back();
  }
  // Releases what the current state holds before it is overwritten, since the move itself does no
  // counting.
  dc->releaseAll(dc->state);
  dc->state = std::move(dc->saved.back());  // its references move with it
  dc->saved.pop_back();
  // Clip and bitmap are both part of the state, so the cached region may no longer fit.
  dc->clipChanged();
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext *dc = dcOrFail(hdc);
  GdiObject *object = dc ? findObject(h) : nullptr;
  // An object already marked for deletion is refused like an unknown handle, so it gains no new
  // users.
  if (!object || object->deletePending) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ previous = nullptr;
  switch (object->type) {
    case OBJ_PEN:
      // The old handle is read first because replace overwrites the field it comes from.
      previous = dc->state.pen->handle;
      dc->replace(dc->state.pen, static_cast<Pen *>(object));
      return previous;
    case OBJ_BRUSH:
      previous = dc->state.brush->handle;
      dc->replace(dc->state.brush, static_cast<Brush *>(object));
      return previous;
    case OBJ_FONT:
      previous = dc->state.font->handle;
      dc->replace(dc->state.font, static_cast<Font *>(object));
      return previous;
    // Stock bitmaps may be shared between DCs; any other must be free or already held by this DC,
    // in its current or a saved state. A refusal returns null without setting the last error.
    case OBJ_BITMAP: {
      auto *bitmap = static_cast<Bitmap *>(object);
      // A bitmap is the surface of one memory DC at a time.
      if (!dc->memory() || (!bitmap->stock && bitmap->selections > 0 && !selectedIn(*dc, bitmap))) return nullptr;
      previous = dc->state.bitmap->handle;
      dc->replace(dc->state.bitmap, bitmap);
      // The bitmap's size bounds the drawable area, so the cache is stale after a switch.
      dc->clipChanged();
      return previous;
    }
    // A region is copied into the clip and not held. The result is the complexity code cast to a
    // handle, not a previous object.
    case OBJ_REGION:
      return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
  }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->state.pen->handle;
    case OBJ_BRUSH: return dc->state.brush->handle;
    case OBJ_FONT: return dc->state.font->handle;
    // A surface DC has a null bitmap pointer, which must not be followed.
    case OBJ_BITMAP: return dc->memory() ? dc->state.bitmap->handle : nullptr;
    default: return nullptr;
  }
}

// The DC only has to be valid. The answers describe the display, even for a memory DC holding a
// monochrome bitmap.
int WINAPI GetDeviceCaps(HDC hdc, int index) {
  if (!dcOrFail(hdc)) return 0;
  SIZE display = displaySize();
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: case DESKTOPHORZRES: return display.cx;
    case VERTRES: case DESKTOPVERTRES: return display.cy;
    // A width of 1024 pixels gives 270 millimetres, with the fraction cut off.
    case HORZSIZE: return display.cx * 254 / 960;  // millimetres at 96 DPI
    case VERTSIZE: return display.cy * 254 / 960;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case COLORRES: return 24;
    case ASPECTX: case ASPECTY: return 36;
    // The diagonal of the 36 by 36 aspect, 50.9 rounded up.
    case ASPECTXY: return 51;
    case VREFRESH: return 60;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case CLIPCAPS: return 1;
    case BLTALIGNMENT: return 0;
    default: return 0;
  }
}

BOOL WINAPI GdiFlush(void) { return TRUE; }

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) { return setColor(hdc, &DcState::textColor, color); }
COLORREF WINAPI GetTextColor(HDC hdc) { return getColor(hdc, &DcState::textColor); }
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) { return setColor(hdc, &DcState::bkColor, color); }
COLORREF WINAPI GetBkColor(HDC hdc) { return getColor(hdc, &DcState::bkColor); }
COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color) { return setColor(hdc, &DcState::dcBrushColor, color); }
COLORREF WINAPI GetDCBrushColor(HDC hdc) { return getColor(hdc, &DcState::dcBrushColor); }
COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color) { return setColor(hdc, &DcState::dcPenColor, color); }
COLORREF WINAPI GetDCPenColor(HDC hdc) { return getColor(hdc, &DcState::dcPenColor); }

int WINAPI SetBkMode(HDC hdc, int mode) {
  // Checked before the DC, so a bad mode reports an invalid parameter whatever the handle.
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return setAttribute(hdc, 0, [&](DeviceContext &dc) { return std::exchange(dc.state.bkMode, mode); });
}
int WINAPI GetBkMode(HDC hdc) {
  return setAttribute(hdc, 0, [](DeviceContext &dc) { return dc.state.bkMode; });
}
UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
  return setAttribute(hdc, UINT(GDI_ERROR), [&](DeviceContext &dc) {
    return std::exchange(dc.state.textAlign, align & TA_MASK);
  });
}
UINT WINAPI GetTextAlign(HDC hdc) {
  return setAttribute(hdc, UINT(GDI_ERROR), [](DeviceContext &dc) { return dc.state.textAlign; });
}
int WINAPI SetROP2(HDC hdc, int rop2) {
  // Valid operations run from 1 to 16, so 0 can stand for failure.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return setAttribute(hdc, 0, [&](DeviceContext &dc) { return std::exchange(dc.state.rop2, rop2); });
}
int WINAPI GetROP2(HDC hdc) {
  return setAttribute(hdc, 0, [](DeviceContext &dc) { return dc.state.rop2; });
}
int WINAPI SetStretchBltMode(HDC hdc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return setAttribute(hdc, 0, [&](DeviceContext &dc) { return std::exchange(dc.state.stretchMode, mode); });
}
int WINAPI GetStretchBltMode(HDC hdc) {
  return setAttribute(hdc, 0, [](DeviceContext &dc) { return dc.state.stretchMode; });
}
// Origins are kept across a change of mode. Going from MM_LOMETRIC to the anisotropic mode starts
// from its 254 units to 96 pixels until the extents are set.
int WINAPI SetMapMode(HDC hdc, int iMode) {
  if (iMode < MM_TEXT || iMode > MM_ANISOTROPIC) return 0;
  return setAttribute(hdc, 0, [&](DeviceContext &dc) {
    int previous = std::exchange(dc.state.mapMode, iMode);
    // The anisotropic mode keeps the extents it finds; the isotropic one starts metric.
    if (iMode != MM_ANISOTROPIC) applyFixedExtents(dc.state, iMode == MM_ISOTROPIC ? MM_LOMETRIC : iMode);
    return previous;
  });
}
int WINAPI GetMapMode(HDC hdc) {
  return setAttribute(hdc, 0, [](DeviceContext &dc) { return dc.state.mapMode; });
}
int WINAPI SetTextCharacterExtra(HDC hdc, int extra) {
  // Zero and negative spacing are valid, so failure needs a value far outside the useful range.
  return setAttribute(hdc, int(0x80000000), [&](DeviceContext &dc) { return std::exchange(dc.state.charExtra, extra); });
}
int WINAPI GetTextCharacterExtra(HDC hdc) {
  return setAttribute(hdc, int(0x80000000), [](DeviceContext &dc) { return dc.state.charExtra; });
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return setOrigin(hdc, &DcState::viewportOrg, x, y, false, lppt);
}
BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return setOrigin(hdc, &DcState::viewportOrg, x, y, true, lppt);
}
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint) { return getOrigin(hdc, &DcState::viewportOrg, lppoint); }
BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return setOrigin(hdc, &DcState::windowOrg, x, y, false, lppt);
}
BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return setOrigin(hdc, &DcState::windowOrg, x, y, true, lppt);
}
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppoint) { return getOrigin(hdc, &DcState::windowOrg, lppoint); }
// The brush origin plays no part in the mapping but is stored and reported through the same
// helper.
BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return setOrigin(hdc, &DcState::brushOrg, x, y, false, lppt);
}

BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
  return setExtent(hdc, &DcState::windowExt, x, y, lpsz);
}
BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
  return setExtent(hdc, &DcState::viewportExt, x, y, lpsz);
}
BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize) { return getExtent(hdc, &DcState::windowExt, lpsize); }
BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize) { return getExtent(hdc, &DcState::viewportExt, lpsize); }
BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz) {
  return scaleExtent(hdc, &DcState::windowExt, xn, xd, yn, yd, lpsz);
}
BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz) {
  return scaleExtent(hdc, &DcState::viewportExt, xn, xd, yn, yd, lpsz);
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  DeviceContext *dc = dcOrFail(hdc);
  // A null array is accepted when there is nothing to convert. Points are converted in place.
  if (!dc || (!lppt && c > 0)) return FALSE;
  for (int i = 0; i < c; ++i) lppt[i] = dc->toDevice(lppt[i].x, lppt[i].y);
  return TRUE;
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || (!lppt && c > 0)) return FALSE;
  for (int i = 0; i < c; ++i) lppt[i] = dc->toLogical(lppt[i].x, lppt[i].y);
  return TRUE;
}

}  // extern "C"
