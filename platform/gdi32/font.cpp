// Logical fonts: CreateFontA and CreateFontIndirectA, realised lazily on first use.
#include "gdi32/font.h"

#include <cstring>
#include <memory>

#include "gdi32/face_cache.h"

namespace gdi {

// The font does not own the cache. forFont never frees one, so the plain pointer stays valid and
// is simply dropped with the font.
FaceCache &faceOf(Font &font) {
  if (!font.face) font.face = &FaceCache::forFont(font.logical);
  return *font.face;
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HFONT WINAPI CreateFontIndirectA(const LOGFONTA *lplf) {
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  font->logical = *lplf;
  // A name that fills the whole array is cut to 31 characters, so later readers find a terminator.
  font->logical.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(addObject(std::move(font)));
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                         DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONTA lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  // Compared with 0 before narrowing: a flag of 256 would become 0 if cast straight to BYTE.
  lf.lfItalic = BYTE(bItalic != 0);
  lf.lfUnderline = BYTE(bUnderline != 0);
  lf.lfStrikeOut = BYTE(bStrikeOut != 0);
  lf.lfCharSet = BYTE(iCharSet);
  lf.lfOutPrecision = BYTE(iOutPrecision);
  lf.lfClipPrecision = BYTE(iClipPrecision);
  lf.lfQuality = BYTE(iQuality);
  lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
  // `lf` starts zeroed and the last byte is never written, so the name stays terminated. A null
  // name stays empty, which kindOf accepts.
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

}  // extern "C"
