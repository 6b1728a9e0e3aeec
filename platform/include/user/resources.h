// user32 and kernel32: resources of a module (strings, bitmaps, icons, accelerators).
#pragma once
#include "../windef.h"

#ifdef __cplusplus
extern "C" {
#endif

#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

BOOL WINAPI DestroyIcon(HICON hIcon);

#ifdef __cplusplus
}
#endif
