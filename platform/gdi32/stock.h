// Stock objects, made once and never deleted.
#pragma once
#include <windows.h>

#include "gdi32/bitmap.h"
#include "gdi32/font.h"
#include "gdi32/objects.h"

namespace gdi {

HGDIOBJ stockObject(int index);  // null for an unknown index
Pen *stockPen(int index);
Brush *stockBrush(int index);
Font *stockFont(int index);
// The 1x1 monochrome bitmap every new memory DC starts with.
Bitmap *defaultBitmap();

}  // namespace gdi
