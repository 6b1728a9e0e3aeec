// Font enumeration over the installed scalable faces that fontconfig knows.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gdi32/face_cache.h"

namespace {

// One installed style as fontconfig describes it. The defaults stand for properties that a font
// does not state.
struct InstalledStyle {
  std::string family, style;
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  bool fixed = false;
};

// Asks fontconfig afresh on each call. Fonts without a family name, or with one too long for
// LOGFONTA, are left out.
std::vector<InstalledStyle> installedStyles() {
  FcInit();
  FcPattern *pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Only the properties named here are present in the listed patterns, so any further one read
  // below must be added. The null pointer ends the argument list.
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr);
  FcFontSet *set = FcFontList(nullptr, pattern, objects);
  std::vector<InstalledStyle> styles;
  // The null check in the condition turns a failed listing into an empty result.
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8 *family = nullptr, *style = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    InstalledStyle s;
    s.family = reinterpret_cast<char *>(family);
    if (s.family.size() >= LF_FACESIZE) continue;  // a name that LOGFONTA cannot hold
    if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch) s.style = reinterpret_cast<char *>(style);
    FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &s.weight);
    FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &s.slant);
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
    s.fixed = spacing == FC_MONO;
    styles.push_back(std::move(s));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // Families in name order, each with its regular style first.
  std::sort(styles.begin(), styles.end(), [](const InstalledStyle &a, const InstalledStyle &b) {
    // Sorting brings the styles of a family together, which enumerate() relies on when it compares
    // each family only with the previous one.
    int byName = strcasecmp(a.family.c_str(), b.family.c_str());
    if (byName != 0) return byName < 0;
    if (a.slant != b.slant) return a.slant < b.slant;
    // Upright styles already come first by slant; here the weight nearest to regular (80) wins, so
    // medium (100) precedes light (50), and light precedes bold (200).
    return std::abs(a.weight - FC_WEIGHT_REGULAR) < std::abs(b.weight - FC_WEIGHT_REGULAR);
  });
  return styles;
}

// Tested from heaviest to lightest, so a weight between two steps takes the lower one: 190 lies
// between demi-bold (180) and bold (200) and becomes FW_SEMIBOLD. The order of the tests matters.
int windowsWeight(int fcWeight) {
  if (fcWeight >= FC_WEIGHT_BLACK) return FW_HEAVY;
  if (fcWeight >= FC_WEIGHT_EXTRABOLD) return FW_EXTRABOLD;
  if (fcWeight >= FC_WEIGHT_BOLD) return FW_BOLD;
  if (fcWeight >= FC_WEIGHT_DEMIBOLD) return FW_SEMIBOLD;
  if (fcWeight >= FC_WEIGHT_MEDIUM) return FW_MEDIUM;
  if (fcWeight >= FC_WEIGHT_REGULAR) return FW_NORMAL;
  if (fcWeight >= FC_WEIGHT_LIGHT) return FW_LIGHT;
  return FW_EXTRALIGHT;
}

// Calls `proc` for the styles asked for: the first of every family when `face` is
// empty, else every style of that family. Returns the last value `proc` returned.
int enumerate(const char *face, BYTE charset, FONTENUMPROCA proc, LPARAM lParam) {
  if (!proc) return 0;
  std::vector<InstalledStyle> styles = installedStyles();
  // Stays 1 when no style matches and the callback is never called.
  int result = 1;
  std::string lastFamily;
  for (const InstalledStyle &s : styles) {
    // The whole `face && face[0]` is the condition. With a name, other families are skipped;
    // without one, repeats of the previous family are.
    if (face && face[0] ? strcasecmp(face, s.family.c_str()) != 0 : s.family == lastFamily) continue;
    lastFamily = s.family;
    ENUMLOGFONTEXA elf{};
    LOGFONTA &lf = elf.elfLogFont;
    lf.lfHeight = -11;  // reported at the size of the user interface font
    lf.lfWeight = windowsWeight(s.weight);
    lf.lfItalic = s.slant != FC_SLANT_ROMAN;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = s.fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_DONTCARE);
    // `elf` starts zeroed and the copies stop one byte short, so the names stay terminated; a long
    // style name is cut to 31 characters.
    std::strncpy(lf.lfFaceName, s.family.c_str(), LF_FACESIZE - 1);
    std::snprintf(reinterpret_cast<char *>(elf.elfFullName), LF_FULLFACESIZE, "%s %s", s.family.c_str(),
                  s.style.c_str());
    std::strncpy(reinterpret_cast<char *>(elf.elfStyle), s.style.c_str(), LF_FACESIZE - 1);
    std::strncpy(reinterpret_cast<char *>(elf.elfScript), "Western", LF_FACESIZE - 1);

    // Realises the font to get true metrics, so each reported style leaves its cache in forFont's
    // maps for the life of the process.
    const gdi::FaceMetrics &m = gdi::FaceCache::forFont(lf).metrics();
    NEWTEXTMETRICEXA ntm{};
    NEWTEXTMETRICA &tm = ntm.ntmTm;
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = lf.lfWeight;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 0xFF : 0;
    tm.tmPitchAndFamily = m.pitchAndFamily;
    tm.tmCharSet = charset;
    // Anything upright below FW_BOLD counts as regular, including a semi-bold weight of 600.
    tm.ntmFlags = (lf.lfItalic ? NTM_ITALIC : 0) | (lf.lfWeight >= FW_BOLD ? NTM_BOLD : 0) |
                  (!lf.lfItalic && lf.lfWeight < FW_BOLD ? NTM_REGULAR : 0);
    // The em is the cell without its internal leading: a height of 13 with a leading of 2 gives
    // 11, the size asked for in lfHeight.
    tm.ntmSizeEM = UINT(m.height - m.internalLeading);
    tm.ntmCellHeight = UINT(m.height);
    tm.ntmAvgWidth = UINT(m.aveCharWidth);
    ntm.ntmFontSig.fsCsb[0] = 1;  // Latin 1
    // `lf` is the first member of `elf`, and `ntm` begins with the text metrics, so the callback
    // may cast both to the larger structures. They live only for one pass of the loop, so it must
    // copy what it wants to keep.
    result = proc(&lf, reinterpret_cast<const TEXTMETRICA *>(&ntm), TRUETYPE_FONTTYPE, lParam);
    // A callback that returns 0 ends the enumeration, and that 0 is passed on to the caller.
    if (!result) break;
  }
  return result;
}

}  // namespace

extern "C" {

int WINAPI EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD dwFlags) {
  (void)hdc;
  (void)dwFlags;
  if (!lpLogfont) return 0;
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lpLogfont->lfFaceName, LF_FACESIZE);
  // The character set does not filter the fonts. It is reported back with each style, with
  // DEFAULT_CHARSET turned into ANSI_CHARSET.
  BYTE charset = lpLogfont->lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lpLogfont->lfCharSet;
  return enumerate(face, charset, lpProc, lParam);
}

// A null name is accepted and, like an empty one, lists one style per family.
int WINAPI EnumFontFamiliesA(HDC hdc, LPCSTR lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam) {
  (void)hdc;
  return enumerate(lpLogfont, ANSI_CHARSET, lpProc, lParam);
}

}  // extern "C"
