// Menu-bar items drawn from the predefined bitmaps (HBMMENU_*): the icon and the minimise,
// restore and close buttons that a maximised MDI child puts into its frame's menu bar.
#pragma once
#include <windows.h>

namespace user32 {

bool isPredefinedBarBitmap(HBITMAP bitmap);
// The width of such an item in a menu bar.
int predefinedBarBitmapWidth(HBITMAP bitmap);
// Draws the item into `rect`; for HBMMENU_SYSTEM `data` is the window whose icon is shown.
void paintPredefinedBarBitmap(HDC dc, HBITMAP bitmap, ULONG_PTR data, const RECT &rect, bool pushed);

}  // namespace user32
