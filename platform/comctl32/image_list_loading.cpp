// Image lists filled from resources and icons.
#include <algorithm>

#include "comctl32/image_list.h"

namespace {

// A copy of `bitmap` stretched to `cx` x `cy` (icons may come in another size than the list's).
HBITMAP fitted(HBITMAP bitmap, int cx, int cy) {
  // A null `bitmap` gives null back, so an icon without a colour bitmap ends in -1 from
  // ImageList_ReplaceIcon.
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP copy = CreateCompatibleBitmap(screen, cx, cy);
  ReleaseDC(nullptr, screen);
  HDC source = CreateCompatibleDC(nullptr), target = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSource = SelectObject(source, bitmap), oldTarget = SelectObject(target, copy);
  // When the source is monochrome, StretchBlt turns its 0 bits into the target's text colour and
  // its 1 bits into the background colour. Black and white keep a mask's meaning: white stays
  // hidden.
  SetTextColor(target, RGB(0, 0, 0));
  SetBkColor(target, RGB(255, 255, 255));
  StretchBlt(target, 0, 0, cx, cy, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  return copy;
}

}  // namespace

extern "C" {

int WINAPI ImageList_ReplaceIcon(HIMAGELIST list, int i, HICON icon) {
  int cx = 0, cy = 0;
  ICONINFO info{};
  // GetIconInfo comes last because it creates two bitmaps that have to be deleted; an earlier
  // failure leaves nothing to free.
  if (!ImageList_GetIconSize(list, &cx, &cy) || !icon || i < -1 || i >= ImageList_GetImageCount(list) ||
      !GetIconInfo(icon, &info))
    return -1;
  HBITMAP image = fitted(info.hbmColor, cx, cy), mask = fitted(info.hbmMask, cx, cy);
  int result = -1;
  if (image) {
    // -1 appends and returns the new index; another index is overwritten in place and returned.
    if (i == -1) result = ImageList_Add(list, image, mask);
    else if (comctl32::replaceImage(list, i, image, mask)) result = i;
  }
  for (HBITMAP b : {info.hbmColor, info.hbmMask, image, mask})
    if (b) DeleteObject(b);
  return result;
}

HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF maskColour,
                                       UINT type, UINT flags) {
  if (type != IMAGE_BITMAP) return nullptr;
  // LR_SHARED is taken out because the bitmap is deleted below, which a shared one must not be.
  HBITMAP bitmap = HBITMAP(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, flags & ~UINT(LR_SHARED)));
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  // Without a width the images are taken as square: a 64 x 16 strip gives `cx` 16 and four images.
  if (cx <= 0) cx = info.bmHeight;
  int images = std::max(1, int(info.bmWidth) / cx);
  UINT listFlags = ILC_COLOR32 | (maskColour != CLR_NONE ? ILC_MASK : 0);
  HIMAGELIST list = ImageList_Create(cx, info.bmHeight, listFlags, images, grow);
  if (list && ImageList_AddMasked(list, bitmap, maskColour) < 0) {
    ImageList_Destroy(list);
    list = nullptr;
  }
  DeleteObject(bitmap);
  return list;
}

}  // extern "C"
