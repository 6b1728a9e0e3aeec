// The colour dialog's model: hue, saturation and luminance on its 0..240 scale (hue wraps at
// 240) and their conversions to and from RGB, and the basic colours it offers.
#pragma once
#include <windows.h>

#include <array>

namespace comdlg32 {

constexpr int kHlsMax = 240;  // saturation and luminance run 0..240, hue 0..239

struct Hls {
  int hue = 0, luminance = 0, saturation = 0;
  bool operator==(const Hls &) const = default;
};

// A grey has no hue; it is shown with the hue of blue (160), as the dialog always has.
Hls hlsOf(COLORREF colour);
COLORREF rgbOf(const Hls &hls);

// The 48 basic colours, row by row in a grid of eight columns.
const std::array<COLORREF, 48> &basicColours();

}  // namespace comdlg32
