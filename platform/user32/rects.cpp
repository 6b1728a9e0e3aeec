// Rectangle arithmetic. A rectangle includes its left and top edges and excludes its
// right and bottom edges.
#include <windows.h>

#include <algorithm>

extern "C" {

// The edges are stored as given, without swapping, so a right edge left of the left one stays that
// way and IsRectEmpty then reports the rectangle as empty.
BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (!lprc) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT *lprcSrc) {
  if (!lprcDst || !lprcSrc) return FALSE;
  *lprcDst = *lprcSrc;
  return TRUE;
}

// Negative amounts shrink, and nothing stops the edges from crossing: {0,0,10,10} by -6, -6
// becomes {6,6,4,4}, which counts as empty.
BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left -= dx;
  lprc->top -= dy;
  lprc->right += dx;
  lprc->bottom += dy;
  return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left += dx;
  lprc->top += dy;
  lprc->right += dx;
  lprc->bottom += dy;
  return TRUE;
}

// Null and inverted rectangles count as empty too, not just those of zero width or height.
BOOL WINAPI IsRectEmpty(const RECT *lprc) {
  return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT *lprcSrc1, const RECT *lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  // Built in a local so that lprcDst may be one of the sources. Rectangles that only touch do not
  // intersect: {0,0,10,10} and {10,0,20,10} give left = right = 10, so the result is zeroed.
  RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
         std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
  if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2) || IsRectEmpty(&r)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT *lprcSrc1, const RECT *lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  bool empty1 = IsRectEmpty(lprcSrc1), empty2 = IsRectEmpty(lprcSrc2);
  if (empty1 && empty2) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  // An empty source is left out so that its position cannot stretch the bounding box:
  // {50,50,50,50} with {0,0,10,10} gives {0,0,10,10}.
  if (empty1) {
    *lprcDst = *lprcSrc2;
  } else if (empty2) {
    *lprcDst = *lprcSrc1;
  } else {
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
  }
  return TRUE;
}

BOOL WINAPI SubtractRect(LPRECT lprcDst, const RECT *lprcSrc1, const RECT *lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  RECT result = *lprcSrc1, overlap;
  // Only a cut that removes a full-width or full-height strip leaves a rectangle.
  if (IntersectRect(&overlap, lprcSrc1, lprcSrc2)) {
    // {0,0,10,10} minus {0,0,10,4} gives {0,4,10,10}; a strip {0,3,10,6} touches neither end and
    // changes nothing. A full cover moves top down to bottom, which the empty test below turns
    // into zeros and FALSE.
    if (overlap.left == result.left && overlap.right == result.right) {
      if (overlap.top == result.top) result.top = overlap.bottom;
      else if (overlap.bottom == result.bottom) result.bottom = overlap.top;
    } else if (overlap.top == result.top && overlap.bottom == result.bottom) {
      if (overlap.left == result.left) result.left = overlap.right;
      else if (overlap.right == result.right) result.right = overlap.left;
    }
  }
  if (IsRectEmpty(&result)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  *lprcDst = result;
  return TRUE;
}

// Edges are compared, not areas, so two empty rectangles at different positions are unequal.
BOOL WINAPI EqualRect(const RECT *lprc1, const RECT *lprc2) {
  if (!lprc1 || !lprc2) return FALSE;
  return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
         lprc1->bottom == lprc2->bottom;
}

// An empty or inverted rectangle contains no point, as no coordinate can pass both tests.
BOOL WINAPI PtInRect(const RECT *lprc, POINT pt) {
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

}  // extern "C"
