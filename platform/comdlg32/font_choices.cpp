/*
 * Builds the font dialog's lists from GDI enumeration and converts between typed sizes, LOGFONTA
 * heights and the final choice. installedFamilies enumerates twice, first for the families and
 * then for the styles of each one, with the callbacks writing through their LPARAM into the vector
 * being built. Simulated styles are added after the real ones and the list is sorted last, an
 * order nearestStyle relies on to settle ties. parseSize yields tenths of a point, the unit
 * logFontOf takes, while pointsOfHeight and offeredSizes work in whole points.
 */
#include "comdlg32/font_choices.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace comdlg32 {

namespace {

struct Collected {
  std::vector<FontFamily> *families;
  bool fixedOnly;
};

// Returns 1 even for a family it skips, because 0 would end the enumeration.
int CALLBACK collectFamily(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM data) {
  auto *collected = reinterpret_cast<Collected *>(data);
  // The low two bits hold the pitch; the bits above them hold the font family class and must not
  // take part in the comparison.
  if (collected->fixedOnly && (font->lfPitchAndFamily & 3) != FIXED_PITCH) return 1;
  FontFamily family;
  family.name = font->lfFaceName;
  family.pitchAndFamily = font->lfPitchAndFamily;
  collected->families->push_back(std::move(family));
  return 1;
}

int CALLBACK collectStyle(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM data) {
  auto *family = reinterpret_cast<FontFamily *>(data);
  // EnumFontFamiliesExA passes an ENUMLOGFONTEXA whose first member is the LOGFONTA, so the cast
  // reaches the style name.
  const auto *full = reinterpret_cast<const ENUMLOGFONTEXA *>(font);
  FontStyle style;
  style.name = reinterpret_cast<const char *>(full->elfStyle);
  style.weight = font->lfWeight;
  style.italic = font->lfItalic != 0;
  if (style.name.empty()) style.name = style.italic ? (style.weight >= FW_BOLD ? "Bold Italic" : "Italic")
                                                    : (style.weight >= FW_BOLD ? "Bold" : "Regular");
  // A style can be reported once per character set; the first report is kept.
  for (const FontStyle &present : family->styles)
    if (present.name == style.name) return 1;
  family->styles.push_back(std::move(style));
  return 1;
}

// Weights are compared only by which side of FW_BOLD they fall on, so a real italic of weight 800
// already counts as Bold Italic.
bool hasStyle(const FontFamily &family, LONG weight, bool italic) {
  for (const FontStyle &style : family.styles)
    if ((style.weight >= FW_BOLD) == (weight >= FW_BOLD) && style.italic == italic) return true;
  return false;
}

// By weight, each upright before italic (Regular, Italic, Bold, Bold Italic), as the dialog lists them.
void sortStyles(std::vector<FontStyle> &styles) {
  std::stable_sort(styles.begin(), styles.end(), [](const FontStyle &a, const FontStyle &b) {
    if (a.weight != b.weight) return a.weight < b.weight;
    if (a.italic != b.italic) return !a.italic;
    return a.name.size() < b.name.size();  // "Bold" before "Condensed Bold"
  });
}

}  // namespace

std::vector<FontFamily> installedFamilies(bool fixedOnly, bool noSimulations) {
  std::vector<FontFamily> families;
  HDC screen = GetDC(nullptr);
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  Collected collected{&families, fixedOnly};
  EnumFontFamiliesExA(screen, &all, collectFamily, LPARAM(&collected), 0);
  for (FontFamily &family : families) {
    LOGFONTA one{};
    one.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one byte short, so the zero from the initialiser stays as terminator.
    strncpy(one.lfFaceName, family.name.c_str(), LF_FACESIZE - 1);
    EnumFontFamiliesExA(screen, &one, collectStyle, LPARAM(&family), 0);
    // Guarantees at least one style, so that index 0 from nearestStyle is valid.
    if (family.styles.empty()) family.styles.push_back({"Regular", FW_NORMAL, false, false});
    if (!noSimulations) {
      static const FontStyle simulated[] = {
          {"Italic", FW_NORMAL, true, true}, {"Bold", FW_BOLD, false, true}, {"Bold Italic", FW_BOLD, true, true}};
      // A family with only Regular ends up with Regular, Italic, Bold and Bold Italic.
      for (const FontStyle &style : simulated)
        if (!hasStyle(family, style.weight, style.italic)) family.styles.push_back(style);
    }
    sortStyles(family.styles);
  }
  ReleaseDC(nullptr, screen);
  return families;
}

// Both bounds are inclusive, and a maximum of 0 or less means no upper bound: limits 10 and 12
// give 10, 11, 12.
std::vector<int> offeredSizes(bool limited, int minimum, int maximum) {
  static const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  std::vector<int> offered;
  for (int size : sizes)
    if (!limited || (size >= minimum && (maximum <= 0 || size <= maximum))) offered.push_back(size);
  return offered;
}

std::optional<int> parseSize(const std::string &text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  size_t end = text.find_last_not_of(' ') + 1;
  std::string number = text.substr(start, end - start);
  int whole = 0, tenths = 0;
  size_t i = 0;
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
    whole = whole * 10 + (number[i] - '0');
    // Checked after each digit, so a long run of digits cannot overflow the int.
    if (whole > 10000) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  if (i < number.size() && (number[i] == '.' || number[i] == ',')) {
    ++i;
    // Only the first decimal counts and the rest are skipped without rounding: "10.57" gives 105,
    // and "10," gives 100.
    if (i < number.size() && number[i] >= '0' && number[i] <= '9') tenths = number[i++] - '0';
    while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
  }
  if (i != number.size()) return std::nullopt;
  return whole * 10 + tenths;
}

// A wrong slant costs 40000, more than any weight difference within 0 to 1000 can (at most 4000).
// The 2 for a simulated style is less than one unit of weight, so it only breaks ties.
size_t nearestStyle(const FontFamily &family, LONG weight, bool italic) {
  size_t best = 0;
  long bestDistance = 0;
  for (size_t i = 0; i < family.styles.size(); ++i) {
    const FontStyle &style = family.styles[i];
    // Among equals the plain style (the shortest name, as the list is sorted) and a real one win.
    long distance = labs(style.weight - weight) * 4 + (style.italic != italic ? 40000 : 0) + (style.simulated ? 2 : 0);
    if (i == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// A height of -16 at 96 pixels per inch gives 12 points. A positive height needs the real font's
// metrics, so the font is created and measured.
int pointsOfHeight(const LOGFONTA &font, int pixelsPerInch) {
  if (font.lfHeight < 0) return MulDiv(-font.lfHeight, 72, pixelsPerInch);
  if (font.lfHeight == 0) return 0;
  HFONT handle = CreateFontIndirectA(&font);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, handle);
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  // The font must be out of the DC before it is deleted.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(handle);
  return MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, pixelsPerInch);
}

LOGFONTA logFontOf(const FontFamily &family, const FontStyle &style, int tenthsOfPoint, int pixelsPerInch,
                   bool underline, bool strikeOut) {
  LOGFONTA font{};
  // 720 is 72 points per inch times ten: 105 tenths at 96 pixels per inch gives -14.
  font.lfHeight = -MulDiv(tenthsOfPoint, pixelsPerInch, 720);
  font.lfWeight = style.weight;
  font.lfItalic = style.italic ? 255 : 0;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_STROKE_PRECIS;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = family.pitchAndFamily;
  strncpy(font.lfFaceName, family.name.c_str(), LF_FACESIZE - 1);
  return font;
}

}  // namespace comdlg32
