// Where the MDI client puts its children: cascade slots, tiles and icon positions. Pure
// arithmetic on the client rectangle, so arranging is the same for every caller.
#pragma once
#include <windows.h>

#include <vector>

namespace user32::mdi {

// The offset between two cascaded windows: one caption and frame further right and down.
int cascadeStep();

// The size a child gets when it asks for none, and slot `index` of the cascade
// (slots repeat once a window would no longer fit).
SIZE defaultChildSize(const RECT &client);
POINT cascadeSlot(const RECT &client, int index);

// Rectangles for `count` cascaded windows, first the bottom of the stack.
std::vector<RECT> cascadeRects(const RECT &client, int count);

// Rectangles for `count` tiled windows, first the top of the z-order. Horizontal tiling
// stacks wide windows one above the other; vertical tiling puts tall windows side by side;
// beyond three windows both fill a grid.
std::vector<RECT> tileRects(const RECT &client, int count, bool horizontal);

// The size of a minimised child and the place of icon slot `index`: from the bottom left of
// the client, rightwards, then in rows upwards.
SIZE iconSize();
POINT iconSlot(const RECT &client, int index);

// The client area minus the row of icons, when there are any.
RECT areaAboveIcons(const RECT &client, int iconCount);

}  // namespace user32::mdi
