// Image-list drawing that the controls need beyond the API.
#pragma once
#include <commctrl.h>

namespace comctl32 {

// Replaces image `i` with the first image of `image`, hiding the pixels that are white in
// `mask` (which may be null).
bool replaceImage(HIMAGELIST list, int i, HBITMAP image, HBITMAP mask);

// Paints the dark, visible pixels of image `i` in one colour: the embossed look of a
// disabled tool bar button is two of these, offset by a pixel.
void drawSilhouette(HIMAGELIST list, int i, HDC target, int x, int y, COLORREF colour);

}  // namespace comctl32
