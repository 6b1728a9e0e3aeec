// What the font dialog offers and gives back, apart from its windows: the installed
// families and their styles (from font enumeration), the sizes, the reading of a typed
// size, and the LOGFONTA that a choice comes to.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace comdlg32 {

struct FontStyle {
  std::string name;  // "Regular", "Bold Italic", ...
  LONG weight = FW_NORMAL;
  bool italic = false;
  bool simulated = false;  // made by the renderer from another style
};

struct FontFamily {
  std::string name;
  BYTE pitchAndFamily = 0;
  std::vector<FontStyle> styles;
};

// The installed families in name order; `fixedOnly` keeps the fixed-pitch ones. Every
// family gets bold and italic styles the renderer can simulate unless `noSimulations`.
std::vector<FontFamily> installedFamilies(bool fixedOnly, bool noSimulations);

// The sizes the list offers, in points, within [minimum, maximum] when `limited`.
std::vector<int> offeredSizes(bool limited, int minimum, int maximum);

// A typed size in tenths of a point ("10", "10.5", " 9 "); none when it is not a number.
std::optional<int> parseSize(const std::string &text);

// The style of `family` whose weight and slant are nearest to the font's.
size_t nearestStyle(const FontFamily &family, LONG weight, bool italic);

// A point size from a LOGFONTA height: negative is the character height, positive the
// cell height (the face's internal leading taken off), at `pixelsPerInch`.
int pointsOfHeight(const LOGFONTA &font, int pixelsPerInch);

// The LOGFONTA of a choice, as Windows fills it: the character height negative.
LOGFONTA logFontOf(const FontFamily &family, const FontStyle &style, int tenthsOfPoint, int pixelsPerInch,
                   bool underline, bool strikeOut);

}  // namespace comdlg32
