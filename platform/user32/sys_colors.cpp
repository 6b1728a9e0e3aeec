// The system colours of the classic Windows 2000 scheme, and their brushes.
#include <windows.h>

#include <mutex>

#include "gdi32/objects.h"

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

struct SysColors {
  COLORREF colors[kColorCount] = {
      RGB(212, 208, 200),  // COLOR_SCROLLBAR
      RGB(58, 110, 165),   // COLOR_BACKGROUND
      RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(212, 208, 200),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
      RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(10, 36, 106),    // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(212, 208, 200),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(64, 64, 64),     // COLOR_3DDKSHADOW
      RGB(212, 208, 200),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(0, 0, 0),        // (no colour of its own)
      RGB(0, 0, 128),      // COLOR_HOTLIGHT
      RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(10, 36, 106),    // COLOR_MENUHILIGHT
      RGB(212, 208, 200),  // COLOR_MENUBAR
  };
  HBRUSH brushes[kColorCount] = {};
  std::mutex mutex;
};

SysColors &sysColors() {
  static SysColors *table = [] {
    auto *t = new SysColors;  // the brushes live as long as the process
    for (int i = 0; i < kColorCount; ++i) t->brushes[i] = gdi::createPermanentBrush(t->colors[i]);
    return t;
  }();
  return *table;
}

}  // namespace

extern "C" {

DWORD WINAPI GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= kColorCount) return 0;
  SysColors &t = sysColors();
  std::lock_guard lock(t.mutex);
  return t.colors[nIndex];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex >= kColorCount) return nullptr;
  return sysColors().brushes[nIndex];
}

BOOL WINAPI SetSysColors(int cElements, const INT *lpaElements, const COLORREF *lpaRgbValues) {
  if (cElements < 0 || (cElements > 0 && (!lpaElements || !lpaRgbValues))) return FALSE;
  SysColors &t = sysColors();
  std::lock_guard lock(t.mutex);
  for (int i = 0; i < cElements; ++i) {
    int index = lpaElements[i];
    if (index < 0 || index >= kColorCount) continue;
    t.colors[index] = lpaRgbValues[i] & 0xFFFFFF;
    // The system brushes follow their colours, as on Windows.
    if (gdi::Brush *brush = gdi::findBrush(t.brushes[index])) brush->logical.lbColor = t.colors[index];
  }
  return TRUE;
}

}  // extern "C"
