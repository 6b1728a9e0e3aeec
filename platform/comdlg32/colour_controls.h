// The colour dialog's own controls: a grid of colour boxes, the hue and saturation
// spectrum, the luminance bar and the colour preview. Each shows a model that the dialog
// owns and hands over with SetWindowLongPtrA(control, GWLP_USERDATA, &model); a control the
// user changes updates its model and tells its parent with WM_COMMAND (kColourPicked).
#pragma once
#include <windows.h>

#include "comdlg32/colour_model.h"

namespace comdlg32 {

constexpr WORD kColourPicked = 0x100;

extern const char kSwatchGridClass[];  // model: SwatchGrid
extern const char kSpectrumClass[];    // model: Hls (hue across, saturation up; sets both)
extern const char kLuminanceClass[];   // model: Hls (its hue and saturation; sets luminance)
extern const char kPreviewClass[];     // model: COLORREF

struct SwatchGrid {
  const COLORREF *colours = nullptr;
  int count = 0;
  int selected = -1;  // the framed box, -1 for none
  int cursor = 0;     // the box the keyboard is on
};

void registerColourControls();

// Where the luminance bar draws the bar itself within its client area (the arrow beside it).
RECT luminanceBarRect(HWND control);

}  // namespace comdlg32
