// DrawEdge: the classic 3D borders, one pixel per edge, in the system colours.
#include <windows.h>

namespace {

struct EdgeColors {
  int topLeft, bottomRight;
};

// The colours of the outer and inner edges for the raised and sunken kinds.
EdgeColors outerColors(UINT edge, UINT flags) {
  if (flags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (flags & BF_FLAT) return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
  if (edge & BDR_RAISEDOUTER) return {(flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

EdgeColors innerColors(UINT edge, UINT flags) {
  if (flags & BF_MONO) return {COLOR_WINDOW, COLOR_WINDOW};
  if (flags & BF_FLAT) return {COLOR_BTNFACE, COLOR_BTNFACE};
  if (edge & BDR_RAISEDINNER) return {(flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// One ring of edges: top and left first, then bottom and right over the corners they share.
void drawRing(HDC hdc, RECT &r, EdgeColors colors, UINT flags) {
  HBRUSH topLeft = GetSysColorBrush(colors.topLeft), bottomRight = GetSysColorBrush(colors.bottomRight);
  RECT side;
  if (flags & BF_TOP) {
    SetRect(&side, r.left, r.top, r.right, r.top + 1);
    FillRect(hdc, &side, topLeft);
  }
  if (flags & BF_LEFT) {
    SetRect(&side, r.left, r.top, r.left + 1, r.bottom);
    FillRect(hdc, &side, topLeft);
  }
  if (flags & BF_BOTTOM) {
    SetRect(&side, r.left, r.bottom - 1, r.right, r.bottom);
    FillRect(hdc, &side, bottomRight);
  }
  if (flags & BF_RIGHT) {
    SetRect(&side, r.right - 1, r.top, r.right, r.bottom);
    FillRect(hdc, &side, bottomRight);
  }
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_BOTTOM) --r.bottom;
  if (flags & BF_RIGHT) --r.right;
}

}  // namespace

extern "C" {

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  if (!qrc || (grfFlags & BF_DIAGONAL)) return FALSE;  // diagonal edges are not offered
  RECT r = *qrc;
  if (edge & BDR_OUTER) drawRing(hdc, r, outerColors(edge, grfFlags), grfFlags);
  if (edge & BDR_INNER) drawRing(hdc, r, innerColors(edge, grfFlags), grfFlags);
  if ((grfFlags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
    FillRect(hdc, &r, GetSysColorBrush((grfFlags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (grfFlags & BF_ADJUST) *qrc = r;
  return TRUE;
}

}  // extern "C"
