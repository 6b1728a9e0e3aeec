// The predefined menu-bar bitmaps.
#include "user32/mdi_bar_items.h"
#include "user32/icons.h"

namespace user32 {
namespace {

constexpr int kIconItemWidth = 20;
constexpr int kButtonWidth = 16, kButtonHeight = 14;
constexpr int kCloseGap = 2;  // the close button stands a little apart

// HBMMENU_MBAR_CLOSE has no test of its own and falls through to the last line. The _D bitmaps add
// DFCS_INACTIVE.
UINT buttonKind(HBITMAP bitmap) {
  if (bitmap == HBMMENU_MBAR_RESTORE) return DFCS_CAPTIONRESTORE;
  if (bitmap == HBMMENU_MBAR_MINIMIZE) return DFCS_CAPTIONMIN;
  if (bitmap == HBMMENU_MBAR_MINIMIZE_D) return DFCS_CAPTIONMIN | DFCS_INACTIVE;
  if (bitmap == HBMMENU_MBAR_CLOSE_D) return DFCS_CAPTIONCLOSE | DFCS_INACTIVE;
  return DFCS_CAPTIONCLOSE;
}

// Asks the window first, then its class's small icon, then the class's large one. Whatever is
// found goes through smallIconOf; a null window, or one without icons, gets the stock application
// icon.
HICON iconOf(HWND window) {
  HICON icon = window ? HICON(SendMessageA(window, WM_GETICON, ICON_SMALL, 0)) : nullptr;
  if (!icon && window) icon = HICON(GetClassLongPtrA(window, GCLP_HICONSM));
  if (!icon && window) icon = HICON(GetClassLongPtrA(window, GCLP_HICON));
  return icon ? smallIconOf(icon) : LoadIconA(nullptr, IDI_APPLICATION);
}

}  // namespace

bool isPredefinedBarBitmap(HBITMAP bitmap) {
  return bitmap == HBMMENU_SYSTEM || bitmap == HBMMENU_MBAR_RESTORE || bitmap == HBMMENU_MBAR_MINIMIZE ||
         bitmap == HBMMENU_MBAR_MINIMIZE_D || bitmap == HBMMENU_MBAR_CLOSE || bitmap == HBMMENU_MBAR_CLOSE_D;
}

int predefinedBarBitmapWidth(HBITMAP bitmap) {
  if (bitmap == HBMMENU_SYSTEM) return kIconItemWidth;
  // The gap is part of the item's width, 16 + 2 = 18, and painting leaves it free on the left.
  if (bitmap == HBMMENU_MBAR_CLOSE || bitmap == HBMMENU_MBAR_CLOSE_D) return kButtonWidth + kCloseGap;
  return kButtonWidth;
}

void paintPredefinedBarBitmap(HDC dc, HBITMAP bitmap, ULONG_PTR data, const RECT &rect, bool pushed) {
  int middle = (rect.top + rect.bottom) / 2;
  if (bitmap == HBMMENU_SYSTEM) {
    int size = GetSystemMetrics(SM_CXSMICON);
    DrawIconEx(dc, rect.left + (rect.right - rect.left - size) / 2, middle - size / 2, iconOf(HWND(data)), size, size,
               0, nullptr, DI_NORMAL);
    return;
  }
  // Aligned to the right edge: an item from 100 to 118 has its button at 102 to 118. Vertically it
  // is centred, so 0 to 20 gives 3 to 17.
  RECT button{rect.right - kButtonWidth, middle - kButtonHeight / 2, rect.right, middle - kButtonHeight / 2 + kButtonHeight};
  DrawFrameControl(dc, &button, DFC_CAPTION, buttonKind(bitmap) | (pushed ? DFCS_PUSHED : 0));
}

}  // namespace user32
