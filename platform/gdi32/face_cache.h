// A realised font: one FreeType face at one pixel size and style, with the metrics GDI
// reports and caches of advances (a table for ASCII, a map for the rest) and glyph
// coverage bitmaps, so that measuring is a few table lookups.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi {

struct Glyph {
  int left = 0, top = 0;  // bitmap offset from the pen position: right, and up from the baseline
  int width = 0, height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // width * height, 0..255
};

struct FaceMetrics {
  int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0, weight = FW_NORMAL;
  int underlinePosition = 0, underlineThickness = 1;  // below the baseline
  int strikeoutPosition = 0, strikeoutThickness = 1;  // above the baseline
  BYTE pitchAndFamily = 0;
};

class FaceCache {
 public:
  // Every glyph advance in pixels, for any code point.
  int advance(uint32_t codepoint) {
    if (codepoint < 128) return ascii_[codepoint];
    return otherAdvance(codepoint);
  }
  const Glyph &glyph(uint32_t codepoint) {
    if (codepoint < 128)
      if (const Glyph *g = asciiGlyphs_[codepoint].load(std::memory_order_acquire)) return *g;
    return loadGlyph(codepoint);
  }
  const FaceMetrics &metrics() const { return metrics_; }
  const std::string &family() const { return family_; }

  // The cache for a logical font (shared by every font of the same appearance).
  static FaceCache &forFont(const LOGFONTA &logical);

 private:
  struct Impl;
  explicit FaceCache(Impl *impl);
  int otherAdvance(uint32_t codepoint);
  const Glyph &loadGlyph(uint32_t codepoint);

  Impl *impl_;
  int ascii_[128] = {};
  std::atomic<const Glyph *> asciiGlyphs_[128] = {};  // rendered ASCII glyphs, read without the lock
  FaceMetrics metrics_;
  std::string family_;
  std::unordered_map<uint32_t, int> advances_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

// Reads the font configuration and realises the dialog font (DEFAULT_GUI_FONT's), which
// the first frame draws with. It may run on another thread while no text is drawn.
void prepareUiFont();

}  // namespace gdi
