/*
 * Converts colours between RGB and the 0..240 scale in integer arithmetic, adding half the divisor
 * before dividing so that results round. hlsOf works from the highest and lowest channels; rgbOf
 * rebuilds those two magnitudes and has channel place red, green and blue between them, a third of
 * the hue circle apart. The scale is coarser than a byte, so a round trip can shift a channel
 * slightly.
 */
#include "comdlg32/colour_model.h"

#include <algorithm>

namespace comdlg32 {
namespace {

constexpr int kRgbMax = 255;
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// One channel of a colour from the two magnitudes of its lightness, at a hue in 0..240.
int channel(int low, int high, int hue) {
  // The hue can arrive negative, as when rgbOf subtracts a third of the circle, and % keeps the
  // sign; adding 240 turns -80 into 160.
  hue = (hue % kHlsMax + kHlsMax) % kHlsMax;
  constexpr int sixth = kHlsMax / 6;
  if (hue < sixth) return low + ((high - low) * hue + sixth / 2) / sixth;
  if (hue < kHlsMax / 2) return high;
  if (hue < kHlsMax * 2 / 3) return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + sixth / 2) / sixth;
  return low;
}

int toRgb(int value) { return std::clamp((value * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax); }

}  // namespace

Hls hlsOf(COLORREF colour) {
  int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  int high = std::max({r, g, b}), low = std::min({r, g, b});
  Hls hls;
  hls.luminance = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // Leaves before the divisions by range, which would be zero here. Saturation keeps its default
  // 0, which rgbOf takes as grey.
  if (high == low) {
    hls.hue = kUndefinedHue;
    return hls;
  }
  int range = high - low, sum = high + low;
  if (hls.luminance <= kHlsMax / 2) hls.saturation = (range * kHlsMax + sum / 2) / sum;
  else hls.saturation = (range * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  // How far each channel stands below the highest, in sixths of the hue circle.
  auto below = [&](int value) { return ((high - value) * (kHlsMax / 6) + range / 2) / range; };
  int hue;
  if (r == high) hue = below(b) - below(g);
  else if (g == high) hue = kHlsMax / 3 + below(r) - below(b);
  else hue = kHlsMax * 2 / 3 + below(g) - below(r);
  // A red-highest colour with more blue than green comes out negative: RGB(255, 0, 128) gives 20 -
  // 40 = -20, which wraps to 220.
  hls.hue = (hue % kHlsMax + kHlsMax) % kHlsMax;
  return hls;
}

COLORREF rgbOf(const Hls &hls) {
  int l = std::clamp(hls.luminance, 0, kHlsMax), s = std::clamp(hls.saturation, 0, kHlsMax);
  if (s == 0) {
    int grey = toRgb(l);
    return RGB(grey, grey, grey);
  }
  // Luminance is the midpoint of the two magnitudes, so low follows from high. Luminance 120 with
  // saturation 240 gives high 240 and low 0.
  int high = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax : l + s - (l * s + kHlsMax / 2) / kHlsMax;
  int low = 2 * l - high;
  // At hue 0 the three lookups are at 80, 0 and -80 (wrapped to 160), which give high, low and
  // low: red.
  return RGB(toRgb(channel(low, high, hls.hue + kHlsMax / 3)), toRgb(channel(low, high, hls.hue)),
             toRgb(channel(low, high, hls.hue - kHlsMax / 3)));
}

const std::array<COLORREF, 48> &basicColours() {
  static const std::array<COLORREF, 48> colours = {
      RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
      RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
      RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
      RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
      RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
      RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
      RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
      RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
      RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
      RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
      RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
      RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
  };
  return colours;
}

}  // namespace comdlg32
