// Icon handles: creating, copying, describing, destroying and drawing icons.
#include "user32/icons.h"

#include <memory>
#include <unordered_map>

#include "gdi32/bitmap.h"
#include "gdi32/dc.h"

namespace user32 {
namespace {

// Owns every live icon, keyed by its own address used as the handle. Looking a handle up here
// means that an unknown value is refused rather than dereferenced.
std::unordered_map<HICON, std::unique_ptr<Icon>> &liveIcons() {
  static std::unordered_map<HICON, std::unique_ptr<Icon>> icons;
  return icons;
}

uint8_t channelOf(uint32_t pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }

// `source` (0xAARRGGBB, not premultiplied) over `destination` (0x00RRGGBB).
uint32_t blend(uint32_t source, uint32_t destination) {
  uint32_t alpha = source >> 24;
  if (alpha == 0xFF) return source & 0xFFFFFF;
  if (alpha == 0) return destination;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Adding 127 before dividing by 255 rounds to the nearest value. A channel of 200 with alpha
    // 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. The top byte of the result stays 0.
    uint32_t mixed = (channelOf(source, shift) * alpha + channelOf(destination, shift) * (255 - alpha) + 127) / 255;
    out |= mixed << shift;
  }
  return out;
}

// The icon's pixel over a screen pixel, for the parts DrawIconEx is asked to draw: the
// mask alone and the image alone are copied; both together are the mask ANDed, then the
// image XORed on, or the image alpha-blended when it has an alpha channel.
uint32_t drawnPixel(const IconImage &image, size_t at, uint32_t screen, UINT flags) {
  uint32_t colour = image.colour.pixels[at];
  uint32_t mask = image.andMask[at] ? 0xFFFFFF : 0;
  // DI_NORMAL is the mask and image bits combined, so the default case is both. Neither bit would
  // land there too, but DrawIconEx returns before that.
  switch (flags & DI_NORMAL) {
    case DI_MASK: return mask;
    case DI_IMAGE: return colour & 0xFFFFFF;
    // Without alpha, a clear mask bit blanks the screen pixel so that the colour replaces it. A
    // set bit keeps the screen: black then leaves it unchanged and white inverts it.
    default: return image.colour.hasAlpha ? blend(colour, screen) : (screen & mask) ^ (colour & 0xFFFFFF);
  }
}

// The 32-bit pixels (alpha kept) and, for a mask bitmap, the bits as 0 or 1 of a GDI bitmap.
bool readBitmap(HBITMAP handle, int rows, int firstRow, std::vector<uint32_t> &out) {
  gdi::Bitmap *bitmap = gdi::findBitmap(handle);
  // The bitmap may be taller than asked for, but not shorter, so every row read below exists.
  if (!bitmap || firstRow + rows > bitmap->height) return false;
  out.resize(size_t(bitmap->width) * rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < bitmap->width; ++x) {
      uint32_t pixel = bitmap->readPixel(x, firstRow + y);
      if (bitmap->bitsPerPixel == 32) {
        // The alpha is fetched from the pixel's fourth byte in memory. Rows may be stored in
        // either direction: in a bottom-up bitmap 32 high, the top row is stored row 31.
        const uint8_t *row = bitmap->bits + size_t(bitmap->topDown ? firstRow + y : bitmap->height - 1 - firstRow - y) * bitmap->rowBytes;
        pixel |= uint32_t(row[4 * x + 3]) << 24;
      }
      out[size_t(y) * bitmap->width + x] = pixel;
    }
  return true;
}

}  // namespace

Icon *iconOf(HICON handle) {
  auto found = liveIcons().find(handle);
  return found == liveIcons().end() ? nullptr : found->second.get();
}

// The map takes ownership and the handle stays valid until DestroyIcon erases it. A shared icon is
// not erased there.
HICON makeIcon(IconImage image, bool isIcon, POINT hotspot, bool shared) {
  auto icon = std::make_unique<Icon>(Icon{std::move(image), isIcon, hotspot, shared, nullptr, {}});
  HICON handle = reinterpret_cast<HICON>(icon.get());
  liveIcons().emplace(handle, std::move(icon));
  return handle;
}

// Picks the nearest source pixel without smoothing, and colour and mask use the same one so that
// they stay aligned. Going from 16 to 32 wide, x = 5 reads source column 5 * 16 / 32 = 2;
// multiplying first keeps the fraction from being lost.
IconImage scaledIcon(const IconImage &image, int cx, int cy) {
  const Picture &from = image.colour;
  if (cx == from.width && cy == from.height) return image;
  IconImage scaled;
  scaled.colour.width = cx;
  scaled.colour.height = cy;
  scaled.colour.hasAlpha = from.hasAlpha;
  scaled.colour.pixels.resize(size_t(cx) * cy);
  scaled.andMask.resize(size_t(cx) * cy);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      size_t source = size_t(y * from.height / cy) * from.width + size_t(x * from.width / cx);
      scaled.colour.pixels[size_t(y) * cx + x] = from.pixels[source];
      scaled.andMask[size_t(y) * cx + x] = image.andMask[source];
    }
  return scaled;
}

}  // namespace user32

extern "C" {

HICON WINAPI CreateIconIndirect(PICONINFO piconinfo) {
  gdi::Bitmap *mask = piconinfo ? gdi::findBitmap(piconinfo->hbmMask) : nullptr;
  if (!mask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Without a colour bitmap the mask holds both halves: AND rows, then XOR rows.
  bool monochrome = piconinfo->hbmColor == nullptr;
  // The mask sets the icon's size. A monochrome mask of 32 by 64 gives a 32 by 32 icon, whose
  // second half is read from row 32.
  int width = mask->width, height = monochrome ? mask->height / 2 : mask->height;
  std::vector<uint32_t> andBits, colour;
  // Both bitmaps are read with the same number of rows, so comparing the pixel counts compares
  // their widths. A colour bitmap taller than the mask is accepted and its extra rows are ignored.
  if (height <= 0 || !user32::readBitmap(piconinfo->hbmMask, height, 0, andBits) ||
      !(monochrome ? user32::readBitmap(piconinfo->hbmMask, height, height, colour)
                   : user32::readBitmap(piconinfo->hbmColor, height, 0, colour)) ||
      colour.size() != andBits.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  user32::IconImage image;
  image.colour.width = width;
  image.colour.height = height;
  bool anyAlpha = false;
  // A 32-bit bitmap often leaves its fourth byte at 0 everywhere. Taken as alpha, that would make
  // the icon invisible, so the channel counts only if some pixel uses it; otherwise all pixels
  // become opaque.
  for (uint32_t pixel : colour) anyAlpha |= (pixel >> 24) != 0;
  image.colour.hasAlpha = anyAlpha;
  image.colour.pixels = std::move(colour);
  if (!anyAlpha)
    for (uint32_t &pixel : image.colour.pixels) pixel |= 0xFF000000u;
  image.andMask.resize(andBits.size());
  // The top byte is ignored, since readBitmap may have put alpha there; any colour but black means
  // that the screen shows through.
  for (size_t i = 0; i < andBits.size(); ++i) image.andMask[i] = (andBits[i] & 0xFFFFFF) != 0;
  // An icon's hotspot is its centre whatever the caller passed; only a cursor uses the given one.
  POINT hotspot = piconinfo->fIcon ? POINT{width / 2, height / 2}
                                   : POINT{LONG(piconinfo->xHotspot), LONG(piconinfo->yHotspot)};
  return user32::makeIcon(std::move(image), piconinfo->fIcon, hotspot, false);
}

// Builds two new bitmaps on each call, which the caller has to delete. The mask holds only the AND
// half, because the colours have a bitmap of their own.
BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
  user32::Icon *icon = user32::iconOf(hIcon);
  if (!icon || !piconinfo) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  const user32::Picture &colour = icon->image.colour;
  std::vector<uint32_t> pixels(colour.pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = colour.hasAlpha ? colour.pixels[i] : colour.pixels[i] & 0xFFFFFF;
  // Rounds up to whole 16-bit words: a width of 20 takes 4 bytes and a width of 33 takes 6. This
  // differs from the four-byte rows of the stored icon format.
  size_t maskStride = ((size_t(colour.width) + 15) / 16) * 2;  // bitmap rows are WORD aligned
  std::vector<uint8_t> maskBits(maskStride * colour.height, 0);
  for (int y = 0; y < colour.height; ++y)
    for (int x = 0; x < colour.width; ++x)
      if (icon->image.andMask[size_t(y) * colour.width + x]) maskBits[y * maskStride + x / 8] |= uint8_t(0x80 >> (x % 8));
  piconinfo->fIcon = icon->isIcon;
  piconinfo->xHotspot = DWORD(icon->hotspot.x);
  piconinfo->yHotspot = DWORD(icon->hotspot.y);
  piconinfo->hbmColor = CreateBitmap(colour.width, colour.height, 1, 32, pixels.data());
  piconinfo->hbmMask = CreateBitmap(colour.width, colour.height, 1, 1, maskBits.data());
  return piconinfo->hbmColor && piconinfo->hbmMask;
}

HICON WINAPI CopyIcon(HICON hIcon) {
  user32::Icon *icon = user32::iconOf(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  // The copy has its own pixels and is not shared even if the source is, so DestroyIcon really
  // frees it.
  return user32::makeIcon(icon->image, icon->isIcon, icon->hotspot, false);
}

BOOL WINAPI DestroyIcon(HICON hIcon) {
  user32::Icon *icon = user32::iconOf(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  // A shared icon survives and the call still reports success, so other holders of the handle can
  // go on using it.
  if (!icon->shared) user32::liveIcons().erase(hIcon);
  return TRUE;
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT, HBRUSH hbrFlickerFreeDraw,
                       UINT diFlags) {
  user32::Icon *icon = user32::iconOf(hIcon);
  gdi::DeviceContext *dc = gdi::findDC(hdc);
  if (!icon || !dc) {
    SetLastError(icon ? ERROR_INVALID_HANDLE : ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  const user32::IconImage &image = icon->image;
  bool standard = diFlags & DI_DEFAULTSIZE;
  // Without a size, DI_DEFAULTSIZE selects the system's icon or cursor size and its absence the
  // image's own. Each axis is decided separately.
  if (cxWidth <= 0) cxWidth = standard ? GetSystemMetrics(icon->isIcon ? SM_CXICON : SM_CXCURSOR) : image.colour.width;
  if (cyWidth <= 0) cyWidth = standard ? GetSystemMetrics(icon->isIcon ? SM_CYICON : SM_CYCURSOR) : image.colour.height;
  // The background is filled before any icon pixel is written, as the drawing below blends with
  // what is already there.
  if (hbrFlickerFreeDraw) {
    RECT area{xLeft, yTop, xLeft + cxWidth, yTop + cyWidth};
    FillRect(hdc, &area, hbrFlickerFreeDraw);
  }
  if (!(diFlags & DI_NORMAL)) return TRUE;

  gdi::DrawScope scope(*dc);
  const gdi::Surface &surface = scope.surface();
  POINT origin = dc->toSurface(xLeft, yTop);
  // Cut to the surface because the loop writes straight into its memory. Part of the icon may lie
  // outside, even at negative coordinates.
  RECT bounds{std::max<LONG>(origin.x, 0), std::max<LONG>(origin.y, 0),
              std::min<LONG>(origin.x + cxWidth, surface.width), std::min<LONG>(origin.y + cyWidth, surface.height)};
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return TRUE;
  const user32::Picture &colour = image.colour;
  dc->effectiveClip().forEachIn(bounds, [&](const RECT &part) {
    for (LONG y = part.top; y < part.bottom; ++y) {
      // Source positions are measured from the icon's own corner, not from the clipped part, so a
      // partly hidden icon is cut rather than squeezed or shifted. Drawing an icon 32 high at
      // height 16, row 5 reads source row 10.
      size_t sourceRow = size_t((y - origin.y) * colour.height / cyWidth) * colour.width;
      uint32_t *row = surface.pixels + size_t(y) * surface.stride;
      for (LONG x = part.left; x < part.right; ++x)
        row[x] = user32::drawnPixel(image, sourceRow + size_t((x - origin.x) * colour.width / cxWidth), row[x], diFlags);
    }
  });
  return TRUE;
}

// The zero sizes together with DI_DEFAULTSIZE make DrawIconEx stretch the image to the system
// size, whatever its own is.
BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

}  // extern "C"
