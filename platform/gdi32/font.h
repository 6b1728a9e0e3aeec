// Font objects: the logical font as created, and the face realised for it through
// fontconfig and FreeType, with its metrics and a cache of glyph advances and bitmaps.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "gdi32/objects.h"

namespace gdi {

class FaceCache;

struct Font : GdiObject {
  Font() : GdiObject(OBJ_FONT) {}
  LOGFONTA logical{};
  FaceCache *face = nullptr;  // realised on first use; shared by fonts of equal appearance
};

inline Font *findFont(HGDIOBJ h) { return find<Font>(h, OBJ_FONT); }

// The realised face of a font (never null: an unusable face falls back to the default sans).
FaceCache &faceOf(Font &font);

}  // namespace gdi
