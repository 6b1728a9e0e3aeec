// Text output and measurement: ExtTextOutA, TextOutA, the extent and metric queries.
#include <cstring>
#include <vector>

#include "gdi32/text_capture.h"
#include "gdi32/dc.h"
#include "gdi32/face_cache.h"
#include "gdi32/utf8.h"

namespace gdi {
namespace {

// Mixes c over d, channel by channel, with weight a out of 255. Full coverage returns c directly.
inline uint32_t blend(uint32_t d, uint32_t c, unsigned a) {
  if (a >= 255) return c;
  // Per channel d + (c - d) * a / 255, with the division done as a multiply and shift.
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int dv = int((d >> shift) & 0xFF), cv = int((c >> shift) & 0xFF);
    int t = (cv - dv) * int(a);
    // Rounds t / 255 to nearest. With d 0, c 255 and a 128, t is 32640; adding 128 gives 32768,
    // then (32768 + 128) >> 8 is 128.
    t = (t + 128 + ((t + 128) >> 8)) >> 8;
    out |= uint32_t(dv + t) << shift;
  }
  return out;
}

// Writes without a bounds test of its own, so the clip must lie within the surface; r may reach
// beyond it.
void fillSolid(const Surface &s, const Region &clip, const RECT &r, uint32_t pixel) {
  clip.forEachIn(r, [&](const RECT &c) {
    for (int y = c.top; y < c.bottom; ++y) {
      uint32_t *row = s.pixels + ptrdiff_t(y) * s.stride;
      for (int x = c.left; x < c.right; ++x) row[x] = pixel;
    }
  });
}

void drawGlyph(const Surface &s, const Region &clip, const Glyph &g, int penX, int baseline, uint32_t color) {
  // A glyph without pixels, such as a space, draws nothing; its advance is applied by the caller.
  if (g.coverage.empty()) return;
  int left = penX + g.left, top = baseline - g.top;
  clip.forEachIn(RECT{left, top, left + g.width, top + g.height}, [&](const RECT &c) {
    for (int y = c.top; y < c.bottom; ++y) {
      // Shifted back by left so that the surface column x indexes it directly: with left 10,
      // column 12 reads the third byte of the glyph's row.
      const uint8_t *cov = g.coverage.data() + size_t(y - top) * g.width - left;
      uint32_t *row = s.pixels + ptrdiff_t(y) * s.stride;
      for (int x = c.left; x < c.right; ++x)
        if (cov[x]) row[x] = blend(row[x] & 0xFFFFFF, color, cov[x]);
    }
  });
}

// One decoded character and how far the pen moves after it, in surface pixels.
struct Laid {
  uint32_t codepoint;
  int advance;
};

// The characters of a string with their advances (lpDx, when given, has one entry per byte).
int layOut(FaceCache &face, const DcState &state, const char *text, int count, const INT *dx, std::vector<Laid> &out) {
  // Appends to out without clearing it and returns the sum of the advances.
  const auto *p = reinterpret_cast<const unsigned char *>(text), *end = p + count;
  int width = 0;
  while (p < end) {
    const unsigned char *start = p;
    uint32_t cp = nextCodepoint(p, end);
    int advance;
    if (dx) {
      advance = 0;
      // A character of several bytes takes the sum of its bytes' entries: two bytes with 7 and 0
      // advance by 7. charExtra is not added to widths the caller gave.
      for (const unsigned char *b = start; b < p; ++b) advance += dx[b - reinterpret_cast<const unsigned char *>(text)];
    } else {
      advance = face.advance(cp) + state.charExtra;
    }
    out.push_back({cp, advance});
    width += advance;
  }
  return width;
}

// The width of a string, the fast path of every measurement.
int measure(FaceCache &face, int charExtra, const char *text, int count) {
  const auto *p = reinterpret_cast<const unsigned char *>(text), *end = p + count;
  int width = 0, chars = 0;
  while (p < end) {
    // ASCII bytes are their own code points and skip the decoder.
    if (*p < 0x80) {
      width += face.advance(*p++);
    } else {
      width += face.advance(nextCodepoint(p, end));
    }
    ++chars;
  }
  // The extra is counted once per character, the last included, so the result matches layOut
  // without lpDx.
  return width + chars * charExtra;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

extern "C" {

// Lays the string out first, since alignment needs the total width, then paints from back to
// front: rectangle, text background, glyphs, and last the underline and strikeout.
BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCSTR lpString, UINT c,
                        const INT *lpDx) {
  DeviceContext *dc = dcOrFail(hdc);
  // A null string is accepted when c is 0, so a call can fill just the rectangle.
  if (!dc || (c && !lpString)) return FALSE;
  DcState &state = dc->state;
  FaceCache &face = faceOf(*state.font);
  const FaceMetrics &m = face.metrics();
  thread_local std::vector<Laid> laid;  // reused: text output is frequent
  laid.clear();
  int width = layOut(face, state, lpString, int(c), lpDx, laid);

  // With TA_UPDATECP the current position replaces the caller's x and y, and must do so before the
  // mapping below.
  if (state.textAlign & TA_UPDATECP) {
    x = state.position.x;
    y = state.position.y;
  }
  // The reference point is mapped; the text itself is laid out in pixels of the font.
  POINT reference = dc->toSurface(x, y);
  int penX = reference.x;
  // TA_CENTER contains the TA_RIGHT bit, so the masked value is compared whole. Centring a width
  // of 25 moves the pen left by 12.
  switch (state.textAlign & TA_CENTER) {
    case TA_RIGHT: penX -= width; break;
    case TA_CENTER: penX -= width / 2; break;
    default: break;
  }
  // TA_BASELINE includes the TA_BOTTOM bit and so has to be tested first.
  int base = (state.textAlign & TA_BASELINE) == TA_BASELINE ? reference.y
             : (state.textAlign & TA_BOTTOM)               ? reference.y - m.descent
                                                           : reference.y + m.ascent;
  // penX moves on with every glyph; the lines drawn afterwards need the original left edge.
  const int start = penX;
  POINT textLeft = dc->fromSurface(penX, reference.y);
  captureText(hdc, textLeft.x, y, lpString, int(c));
  if (state.textAlign & TA_UPDATECP) {
    // Left-aligned text moves the position to its end, right-aligned text to its start; centred
    // text leaves it alone. The y coordinate does not change.
    if ((state.textAlign & TA_CENTER) == TA_LEFT) state.position.x = dc->fromSurface(reference.x + width, 0).x;
    else if ((state.textAlign & TA_CENTER) == TA_RIGHT) state.position.x = textLeft.x;
  }

  DrawScope scope(*dc);
  const Surface &s = scope.surface();
  const Region *clip = &dc->effectiveClip();
  // Declared outside the block because clip may point to it until the last fill.
  Region clipped;
  if (lprect) {
    RECT box = dc->toSurfaceRect(lprect->left, lprect->top, lprect->right, lprect->bottom);
    // ETO_OPAQUE fills the rectangle whatever the background mode, even for an empty string.
    if (options & ETO_OPAQUE) fillSolid(s, *clip, box, toPixel(state.bkColor));
    if (options & ETO_CLIPPED) {
      clipped = Region::intersect(*clip, Region(box));
      clip = &clipped;
    }
  }
  // The whole background goes down before any glyph, so one that overhangs its advance is not cut
  // off by its neighbour's background.
  if (state.bkMode == OPAQUE && c)
    fillSolid(s, *clip, RECT{penX, base - m.ascent, penX + width, base + m.descent}, toPixel(state.bkColor));
  uint32_t color = toPixel(state.textColor);
  for (const Laid &l : laid) {
    drawGlyph(s, *clip, face.glyph(l.codepoint), penX, base, color);
    penX += l.advance;
  }
  if (state.font->logical.lfUnderline && c)
    fillSolid(s, *clip, RECT{start, base + m.underlinePosition, start + width,
                            base + m.underlinePosition + m.underlineThickness}, color);
  if (state.font->logical.lfStrikeOut && c)
    fillSolid(s, *clip, RECT{start, base - m.strikeoutPosition, start + width,
                            base - m.strikeoutPosition + m.strikeoutThickness}, color);
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  // Converted to UINT, a negative count would become a huge length.
  if (c < 0) return FALSE;
  return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, UINT(c), nullptr);
}

// Looks the DC up with findDC and sets the error here, so a bad handle and a bad argument both
// report ERROR_INVALID_PARAMETER.
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  DeviceContext *dc = findDC(hdc);
  if (!dc || !psizl || c < 0 || (c && !lpString)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FaceCache &face = faceOf(*dc->state.font);
  psizl->cx = measure(face, dc->state.charExtra, lpString, c);
  // The height comes from the font alone, so an empty string measures 0 wide but a full line high.
  psizl->cy = face.metrics().height;
  return TRUE;
}

BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE lpsz) {
  return GetTextExtentPoint32A(hdc, lpString, c, lpsz);
}

// Measures the whole string even past nMaxExtent; the limit affects only lpnFit. With advances 5,
// 6 and 7 and a limit of 12, the running widths are 5, 11 and 18, so two characters fit and cx is
// 18.
BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                  LPINT lpnDx, LPSIZE lpSize) {
  DeviceContext *dc = findDC(hdc);
  if (!dc || !lpSize || cchString < 0 || (cchString && !lpszString)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FaceCache &face = faceOf(*dc->state.font);
  const auto *text = reinterpret_cast<const unsigned char *>(lpszString);
  const unsigned char *p = text, *end = text + cchString;
  int width = 0, fit = 0;
  bool fitting = true;
  while (p < end) {
    const unsigned char *start = p;
    width += face.advance(nextCodepoint(p, end)) + dc->state.charExtra;
    // Every byte of a character gets the extent at the character's end.
    for (const unsigned char *b = start; b < p; ++b)
      if (lpnDx) lpnDx[b - text] = width;
    // The count is in bytes and stops at whole characters. Once one fails to fit, fitting stays
    // false, so a later drop in width cannot resume it. A negative limit means no limit.
    if (fitting && (nMaxExtent < 0 || width <= nMaxExtent))
      fit = int(p - text);
    else
      fitting = false;
  }
  if (lpnFit) *lpnFit = fit;
  lpSize->cx = width;
  lpSize->cy = face.metrics().height;
  return TRUE;
}

// Sizes and weight come from the realized face, the style flags and character set from the logical
// font.
BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !lptm) return FALSE;
  const LOGFONTA &lf = dc->state.font->logical;
  const FaceMetrics &m = faceOf(*dc->state.font).metrics();
  *lptm = TEXTMETRICA{};
  lptm->tmHeight = m.height;
  lptm->tmAscent = m.ascent;
  lptm->tmDescent = m.descent;
  lptm->tmInternalLeading = m.internalLeading;
  lptm->tmExternalLeading = m.externalLeading;
  lptm->tmAveCharWidth = m.aveCharWidth;
  lptm->tmMaxCharWidth = m.maxCharWidth;
  lptm->tmWeight = m.weight;
  lptm->tmDigitizedAspectX = 96;
  lptm->tmDigitizedAspectY = 96;
  lptm->tmFirstChar = 0x1E;
  lptm->tmLastChar = 0xFF;
  lptm->tmDefaultChar = 0x1F;
  lptm->tmBreakChar = 0x20;
  lptm->tmItalic = lf.lfItalic ? 0xFF : 0;
  lptm->tmUnderlined = lf.lfUnderline ? 0xFF : 0;
  lptm->tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
  lptm->tmPitchAndFamily = m.pitchAndFamily;
  // DEFAULT_CHARSET is a request rather than an actual character set, so ANSI_CHARSET is reported
  // for it.
  lptm->tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
  return TRUE;
}

// Both ends are included, so the buffer needs iLast - iFirst + 1 entries. charExtra is not part of
// these widths.
BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !lpBuffer || iLast < iFirst) return FALSE;
  FaceCache &face = faceOf(*dc->state.font);
  // Single byte values above 0x7F are taken as the Latin-1 characters of those values.
  for (UINT ch = iFirst; ch <= iLast; ++ch) lpBuffer[ch - iFirst] = face.advance(ch);
  return TRUE;
}

BOOL WINAPI GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  return GetCharWidth32A(hdc, iFirst, iLast, lpBuffer);
}

BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc || !lpABC || wLast < wFirst) return FALSE;
  FaceCache &face = faceOf(*dc->state.font);
  for (UINT ch = wFirst; ch <= wLast; ++ch) {
    const Glyph &g = face.glyph(ch);
    int advance = face.advance(ch);
    ABC &abc = lpABC[ch - wFirst];
    // A, B and C always add up to the advance: left 1, width 6 and advance 8 leave C at 1. C turns
    // negative when the glyph reaches past its advance. A glyph of no width puts the whole advance
    // in B.
    abc.abcA = g.width ? g.left : 0;
    abc.abcB = UINT(g.width ? g.width : advance);
    abc.abcC = advance - abc.abcA - int(abc.abcB);
  }
  return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  DeviceContext *dc = dcOrFail(hdc);
  if (!dc) return 0;
  // The name asked for, or the installed family when the font named none.
  const char *name = dc->state.font->logical.lfFaceName;
  // Lives outside the block because name may point into its buffer until the copy.
  std::string family;
  if (!name[0]) {
    family = faceOf(*dc->state.font).family();
    name = family.c_str();
  }
  int length = int(std::strlen(name));
  // Without a buffer the result is the size needed, terminator included.
  if (!lpName) return length + 1;
  if (c <= 0) return 0;
  // Leaves room for the terminator: a name of 5 with c 4 copies 3 characters and returns 4.
  int n = length < c - 1 ? length : c - 1;
  std::memcpy(lpName, name, size_t(n));
  lpName[n] = 0;
  return n + 1;
}

}  // extern "C"
