/*
 * Turns a logical font into a shared FaceCache. The face name is reduced to a kind (sans, mono or
 * serif), fontconfig picks a file for it, and FreeType opens that file at a size worked out from
 * the requested height. Metrics and ASCII advances are computed at once; other advances and all
 * glyph bitmaps are added on demand through Impl, which turns to other installed faces for
 * characters the main one lacks. Caches are never freed, so references to them can be kept. One
 * non-recursive mutex guards FreeType and the maps, and Impl's methods expect it to be held
 * already.
 */
#include "gdi32/face_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <memory>
#include <tuple>

#include "kernel32/spelled_names.h"

namespace gdi {
namespace {

// FreeType objects are not safe to use from two threads at once; all calls go through this.
std::mutex &fontMutex() {
  // Allocated and never deleted, so the mutex still works for code that runs while static objects
  // are being destroyed at exit.
  static std::mutex *mutex = new std::mutex;
  return *mutex;
}

FT_Library library() {
  // Opened on first use and never closed, because closing the library would also discard the faces
  // that the caches keep open.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

std::string lower(const char *s) {
  std::string out;
  // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // cast.
  for (; *s; ++s) out += char(std::tolower(static_cast<unsigned char>(*s)));
  return out;
}

enum class Kind { Sans, Mono, Serif };

// The Windows UI faces and their metric-compatible stand-ins, most wanted first.
const std::vector<const char *> &familiesFor(Kind kind) {
  static const std::vector<const char *> sans = {"Liberation Sans", "Arimo", "DejaVu Sans", "sans-serif"};
  static const std::vector<const char *> mono = {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "monospace"};
  static const std::vector<const char *> serif = {"Liberation Serif", "Tinos", "DejaVu Serif", "serif"};
  return kind == Kind::Mono ? mono : kind == Kind::Serif ? serif : sans;
}

// The name table decides first, then the pitch and family bits, and sans is the default. `known`
// is also set for an empty name, so that matchFace does not hand fontconfig an empty family.
Kind kindOf(const LOGFONTA &lf, bool *known) {
  static const std::map<std::string, Kind> names = {
      {"ms shell dlg", Kind::Sans},     {"ms shell dlg 2", Kind::Sans}, {"ms sans serif", Kind::Sans},
      {"microsoft sans serif", Kind::Sans}, {"tahoma", Kind::Sans},   {"arial", Kind::Sans},
      {"segoe ui", Kind::Sans},         {"system", Kind::Sans},         {"helv", Kind::Sans},
      {"verdana", Kind::Sans},          {"courier new", Kind::Mono},    {"courier", Kind::Mono},
      {"fixedsys", Kind::Mono},         {"terminal", Kind::Mono},       {"lucida console", Kind::Mono},
      {"consolas", Kind::Mono},         {"times new roman", Kind::Serif}, {"times", Kind::Serif},
      {"ms serif", Kind::Serif},
  };
  char face[LF_FACESIZE + 1] = {};
  // lfFaceName may use all its bytes without a terminator; the extra zeroed byte of `face` ends
  // the string.
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  auto it = names.find(lower(face));
  *known = it != names.end() || face[0] == 0;
  if (it != names.end()) return it->second;
  // The low two bits hold the pitch and the high four the family: VARIABLE_PITCH | FF_ROMAN is
  // 0x12, which fails both tests here and matches 0x10 on the next line.
  if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN) return Kind::Mono;
  if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return Kind::Serif;
  return Kind::Sans;
}

// What fontconfig chose. An empty `file` means it found nothing, and forFont then opens its last
// resort.
struct Match {
  std::string file;
  int index = 0;
  bool bold = false, italic = false;  // what the file itself provides
  Kind kind = Kind::Sans;
};

// Asks fontconfig for the best scalable file for a logical font. forFont calls this without
// holding fontMutex.
Match matchFace(const LOGFONTA &lf, bool wantBold, bool wantItalic) {
  // A static initialiser runs once even when several threads arrive together.
  static bool initialised = FcInit();
  (void)initialised;
  bool known = false;
  Kind kind = kindOf(lf, &known);
  FcPattern *pattern = FcPatternCreate();
  if (!known) {
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(face));
  }
  for (const char *family : familiesFor(kind))
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, wantBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, wantItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions, the user's
  // configuration first and the defaults after it.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *found = FcFontMatch(nullptr, pattern, &result);
  Match match;
  match.kind = kind;
  if (found) {
    FcChar8 *file = nullptr;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    // The string belongs to `found`, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) match.file = reinterpret_cast<char *>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // The same semi-bold threshold as wantBold in forFont. If bold was wanted and only a regular
    // file (weight 80, below 180) was found, this stays false and forFont emboldens the glyphs
    // itself.
    match.bold = weight >= FC_WEIGHT_DEMIBOLD;
    match.italic = slant != FC_SLANT_ROMAN;
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return match;
}

// Identifies one face on disk and orders the map of opened fallbacks. An empty path means that no
// face was found.
struct FaceFile {
  std::string path;
  int index = 0;  // the face within a collection
  bool operator<(const FaceFile &other) const { return std::tie(path, index) < std::tie(other.path, other.index); }
};

// A face for code points the main face lacks.
FaceFile fallbackFace(uint32_t codepoint) {
  FcPattern *pattern = FcPatternCreate();
  FcCharSet *set = FcCharSetCreate();
  FcCharSetAddChar(set, codepoint);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern *found = FcFontMatch(nullptr, pattern, &result);
  FaceFile file;
  if (found) {
    FcCharSet *has = nullptr;
    FcChar8 *path = nullptr;
    // FcFontMatch returns the closest font even if it lacks the character, so the character set is
    // checked before the file is accepted.
    if (FcPatternGetCharSet(found, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, codepoint) &&
        FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
      file.path = reinterpret_cast<char *>(path);
      FcPatternGetInteger(found, FC_INDEX, 0, &file.index);
    }
    FcPatternDestroy(found);
  }
  FcCharSetDestroy(set);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

// The FreeType side of a cache: the main face, the fallback faces opened for it, and the styles to
// imitate.
struct FaceCache::Impl {
  FT_Face face = nullptr;
  // Each fallback file is opened once and then serves all the code points that resolve to it.
  std::map<FaceFile, FT_Face> fallbacks;
  // Also remembers failures, as the main face, so that fontconfig is asked only once per code
  // point.
  std::unordered_map<uint32_t, FT_Face> faceOfCodepoint;
  // Kept so that fallback faces opened later get the size of the main face. forFont must set them
  // before the first load().
  FT_UInt xPixels = 0, yPixels = 0;
  bool emboldenSynthetic = false, obliqueSynthetic = false;
  bool monochrome = false;

  // The hinting target has to agree with the render mode that loadGlyph picks from the same flag.
  FT_Int32 loadFlags() const { return monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL; }

  // The face holding a code point and its glyph index (the main face's missing-glyph
  // box when no installed face has it).
  std::pair<FT_Face, FT_UInt> lookup(uint32_t codepoint) {
    // FreeType returns index 0 for a character the face does not have.
    if (FT_UInt index = FT_Get_Char_Index(face, codepoint)) return {face, index};
    auto known = faceOfCodepoint.find(codepoint);
    if (known != faceOfCodepoint.end()) return {known->second, FT_Get_Char_Index(known->second, codepoint)};
    FT_Face chosen = face;
    // ASCII never goes to fontconfig: a character missing there gets the main face's box.
    FaceFile file = codepoint >= 0x80 ? fallbackFace(codepoint) : FaceFile();
    if (!file.path.empty()) {
      auto it = fallbacks.find(file);
      if (it == fallbacks.end()) {
        FT_Face extra = nullptr;
        if (FT_New_Face(library(), file.path.c_str(), file.index, &extra) == 0) {
          FT_Set_Pixel_Sizes(extra, xPixels, yPixels);
          it = fallbacks.emplace(file, extra).first;
        }
      }
      // The fallback is used only if FreeType's own character map has the glyph too. If it does
      // not, or the file failed to open, the main face stays chosen.
      if (it != fallbacks.end() && FT_Get_Char_Index(it->second, codepoint)) chosen = it->second;
    }
    faceOfCodepoint[codepoint] = chosen;
    return {chosen, FT_Get_Char_Index(chosen, codepoint)};
  }

  // Loads a glyph into its face's slot with the synthetic styles applied.
  FT_GlyphSlot load(uint32_t codepoint) {
    // The returned slot belongs to the face and is overwritten by the next load from it, so
    // callers must read it first. Null means that the glyph could not be loaded.
    auto [f, index] = lookup(codepoint);
    if (FT_Load_Glyph(f, index, loadFlags()) != 0) return nullptr;
    if (obliqueSynthetic) FT_GlyphSlot_Oblique(f->glyph);
    // Emboldening also widens the advance. Measuring and drawing both load through here, so they
    // see the same width.
    if (emboldenSynthetic) FT_GlyphSlot_Embolden(f->glyph);
    return f->glyph;
  }
};

FaceCache::FaceCache(Impl *impl) : impl_(impl) {}

int FaceCache::otherAdvance(uint32_t codepoint) {
  // A file name's stand-in for a character Win32 cannot spell looks like that character.
  if (char spelled = kernel32::spelledCharacter(codepoint)) return ascii_[static_cast<unsigned char>(spelled)];
  std::lock_guard lock(fontMutex());
  auto it = advances_.find(codepoint);
  if (it != advances_.end()) return it->second;
  // A glyph that fails to load is remembered with an advance of 0, so it is not tried again.
  FT_GlyphSlot slot = impl_->load(codepoint);
  // FreeType advances are in 64ths of a pixel, and adding 32 rounds to the nearest: 416 (6.5
  // pixels) gives 448 >> 6 = 7.
  int advance = slot ? int((slot->advance.x + 32) >> 6) : 0;
  advances_.emplace(codepoint, advance);
  return advance;
}

const Glyph &FaceCache::loadGlyph(uint32_t codepoint) {
  // Done before locking, because glyph() can come back into this method and the mutex is not
  // recursive.
  if (char spelled = kernel32::spelledCharacter(codepoint)) return glyph(static_cast<unsigned char>(spelled));
  std::lock_guard lock(fontMutex());
  // ASCII needs this second look too: another thread may have rendered the glyph after glyph()
  // found its slot empty.
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  // Control characters draw nothing.
  FT_GlyphSlot slot = codepoint >= 0x20 ? impl_->load(codepoint) : nullptr;
  if (slot) {
    g.advance = int((slot->advance.x + 32) >> 6);
    // If rendering fails, the glyph keeps its advance with an empty bitmap, so text layout does
    // not shift.
    if (FT_Render_Glyph(slot, impl_->monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap &b = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = int(b.width);
      g.height = int(b.rows);
      g.coverage.resize(size_t(g.width) * g.height);
      for (int y = 0; y < g.height; ++y) {
        // The pitch is the signed distance in bytes between rows. It can be larger than the width
        // or negative, so it must not be replaced by the width.
        const unsigned char *row = b.buffer + ptrdiff_t(y) * b.pitch;
        // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 is byte
        // 1, shifted right by 5. The bit is widened to 0 or 255 so that both modes store the same
        // kind of coverage.
        for (int x = 0; x < g.width; ++x)
          g.coverage[size_t(y) * g.width + x] =
              b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      }
    }
  }
  if (codepoint < 128) g.advance = ascii_[codepoint];  // measuring and drawing agree
  const Glyph &stored = glyphs_.emplace(codepoint, std::move(g)).first->second;
  // Published only once the glyph is complete; the release store pairs with the acquire load in
  // glyph(). The pointer stays valid because unordered_map does not move its elements when it
  // grows and none are erased.
  if (codepoint < 128) asciiGlyphs_[codepoint].store(&stored, std::memory_order_release);
  return stored;
}

// Looks up the request as written first, and the resolved file second. Both maps lead to the same
// caches, so names that resolve to one file at one size and style share a cache.
FaceCache &FaceCache::forFont(const LOGFONTA &lf) {
  bool wantBold = lf.lfWeight >= FW_SEMIBOLD, wantItalic = lf.lfItalic != 0;
  bool mono = lf.lfQuality == NONANTIALIASED_QUALITY;
  // Fonts that differ only in what is drawn outside the face (underline, strike-out,
  // charset) share one cache; a font like one seen before skips fontconfig.
  char faceName[LF_FACESIZE + 1] = {};
  std::memcpy(faceName, lf.lfFaceName, LF_FACESIZE);
  using Request = std::tuple<std::string, LONG, LONG, bool, bool, bool, BYTE>;
  Request request{lower(faceName), lf.lfHeight, lf.lfWidth, wantBold, wantItalic, mono, lf.lfPitchAndFamily};
  static auto *byRequest = new std::map<Request, FaceCache *>;
  {
    std::lock_guard lock(fontMutex());
    auto known = byRequest->find(request);
    if (known != byRequest->end()) return *known->second;
  }
  // The lock is released during matching, so two threads may resolve the same request together.
  // The search of `caches` under the second lock gives both the same object.
  Match match = matchFace(lf, wantBold, wantItalic);
  using Key = std::tuple<std::string, int, LONG, LONG, bool, bool, bool>;
  Key key{match.file, match.index, lf.lfHeight, lf.lfWidth, wantBold, wantItalic, mono};
  std::lock_guard lock(fontMutex());
  static auto *caches = new std::map<Key, FaceCache *>;
  auto it = caches->find(key);
  if (it != caches->end()) {
    byRequest->emplace(request, it->second);
    return *it->second;
  }

  auto *impl = new Impl;
  if (match.file.empty() || FT_New_Face(library(), match.file.c_str(), match.index, &impl->face) != 0) {
    // No usable font at all: fall back to the first installed sans face FreeType can open.
    static const char *const lastResort = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // This may fail as well; `face` is then null and is dealt with below.
    FT_New_Face(library(), lastResort, 0, &impl->face);
  }
  FT_Face face = impl->face;
  impl->monochrome = lf.lfQuality == NONANTIALIASED_QUALITY;
  // Styles are imitated only where the file lacks them, so a truly bold face is not thickened
  // again.
  impl->emboldenSynthetic = wantBold && !match.bold;
  impl->obliqueSynthetic = wantItalic && !match.italic;

  auto *cache = new FaceCache(impl);
  FaceMetrics &m = cache->metrics_;
  // Registered before it is filled in. The lock is held until return, so no other thread finds it
  // half built, and a cache without a face is kept as well, with default metrics.
  caches->emplace(key, cache);
  byRequest->emplace(request, cache);
  if (!face) return *cache;
  const TT_OS2 *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader *hhea = static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // A face that is not scalable can report 0 units per em, which would break the divisions below.
  double upem = face->units_per_EM ? face->units_per_EM : 2048;
  // Ascent and descent hang on the same test so that both come from one table. FreeType's
  // descender is negative below the baseline, hence its sign change.
  double winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
  double winDescent = os2 && os2->usWinAscent ? os2->usWinDescent : -face->descender;
  // Windows: a negative height is the em size in pixels, a positive one the cell
  // height (ascent plus descent); 0 asks for a default size.
  double ppem = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight > 0 ? lf.lfHeight * upem / (winAscent + winDescent) : 12;
  // A cell height of 16 with 2048 units per em and 2288 for ascent plus descent gives 14.32, so 14
  // pixels.
  FT_UInt yPixels = FT_UInt(std::max(1.0, std::round(ppem)));
  // Taken from the unrounded size, so that a requested cell height is met: in the same example an
  // ascent of 1854 becomes 13 and a descent of 434 becomes 3, together 16.
  double scale = ppem / upem;
  FT_UInt xPixels = yPixels;
  // lfWidth is the average character width wanted. If the natural average is 7 pixels at 14 pixels
  // high, a width of 14 gives 14 * 14 / 7 = 28 horizontal pixels per em.
  if (lf.lfWidth > 0 && os2 && os2->xAvgCharWidth > 0)
    xPixels = FT_UInt(std::max(1.0, std::round(yPixels * lf.lfWidth / (os2->xAvgCharWidth * scale))));
  FT_Set_Pixel_Sizes(face, xPixels, yPixels);
  impl->xPixels = xPixels;
  impl->yPixels = yPixels;

  m.ascent = int(std::lround(winAscent * scale));
  m.descent = int(std::lround(winDescent * scale));
  m.height = m.ascent + m.descent;
  m.internalLeading = std::max(0, m.height - int(yPixels));
  if (hhea) {
    // Only the part of the hhea line spacing that the ascent and descent above do not already
    // cover counts as external leading; a negative rest becomes 0.
    double lineGap = hhea->Line_Gap + (hhea->Ascender - hhea->Descender) - (winAscent + winDescent);
    m.externalLeading = std::max(0, int(std::lround(lineGap * scale)));
  }
  m.weight = lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL;
  // At least one pixel, or the line would vanish at small sizes. The position on the next line
  // changes sign because FreeType counts upwards from the baseline.
  m.underlineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
  m.underlinePosition = std::max(1, int(std::lround(-face->underline_position * scale)));
  if (os2) {
    m.strikeoutPosition = int(std::lround(os2->yStrikeoutPosition * scale));
    m.strikeoutThickness = std::max(1, int(std::lround(os2->yStrikeoutSize * scale)));
  } else {
    m.strikeoutPosition = m.ascent / 3;
  }
  bool fixed = FT_IS_FIXED_WIDTH(face) || match.kind == Kind::Mono;
  BYTE family = match.kind == Kind::Mono ? FF_MODERN : match.kind == Kind::Serif ? FF_ROMAN : FF_SWISS;
  // TMPF_FIXED_PITCH set means variable pitch, as Windows defines it.
  m.pitchAndFamily = BYTE(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
  if (face->family_name) cache->family_ = face->family_name;

  // Must be filled before the cache is returned, since advance() reads the table without a lock or
  // a check. Control characters get a width of 0.
  for (uint32_t c = 0; c < 128; ++c) {
    FT_GlyphSlot slot = c >= 32 ? impl->load(c) : nullptr;
    cache->ascii_[c] = slot ? int((slot->advance.x + 32) >> 6) : 0;
  }
  m.aveCharWidth = cache->ascii_[uint32_t('x')];
  // The scale is vertical, so xPixels / yPixels adds any horizontal stretch. The loop below raises
  // the result where a hinted or emboldened ASCII glyph is wider.
  m.maxCharWidth = int(std::lround(face->max_advance_width * scale * xPixels / yPixels));
  for (uint32_t c = 32; c < 128; ++c) m.maxCharWidth = std::max(m.maxCharWidth, cache->ascii_[c]);
  return *cache;
}

// The result is dropped on purpose: the call leaves the font in forFont's maps. A later request
// with the same fields skips fontconfig, and one that differs but resolves to the same file still
// finds this cache.
void prepareUiFont() {
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strcpy(lf.lfFaceName, "MS Shell Dlg");
  FaceCache::forFont(lf);
}

}  // namespace gdi

// fontconfig keeps allocations from parsing its configuration that LeakSanitizer
// cannot reach; they are the library's, made once per process.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
