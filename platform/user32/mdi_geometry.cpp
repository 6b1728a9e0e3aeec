// Cascade, tile and icon arithmetic of the MDI client.
#include "user32/mdi_geometry.h"

#include <algorithm>
#include <cmath>

namespace user32::mdi {
namespace {

int width(const RECT &r) { return r.right - r.left; }
int height(const RECT &r) { return r.bottom - r.top; }

// How many cascade positions fit while a default-sized window stays inside the client.
int slotCount(const RECT &client) {
  SIZE size = defaultChildSize(client);
  // The tighter direction decides. An 800 by 600 client has 600 by 450 children, leaving 200 and
  // 150; with a step of 24, 150 / 24 + 1 gives 7 slots.
  int room = std::min(width(client) - size.cx, height(client) - size.cy);
  return std::max(1, room / cascadeStep() + 1);
}

// Lays `count` windows into `bands` bands along one axis; bands further along get the
// extra windows when the count does not divide evenly.
std::vector<RECT> grid(const RECT &area, int count, int bands, bool bandsAreRows) {
  std::vector<RECT> out;
  int base = count / bands, extra = count % bands;
  int along = bandsAreRows ? height(area) : width(area);
  for (int b = 0; b < bands; ++b) {
    // Five windows in three bands give base 1 and extra 2, so the bands hold 1, 2 and 2.
    int inBand = base + (b >= bands - extra ? 1 : 0);
    // Each edge is computed from the full length, not by adding rounded sizes, so neighbours share
    // edges and the last band reaches the end: 100 in three bands splits at 33 and 66.
    int bandStart = along * b / bands, bandEnd = along * (b + 1) / bands;
    int across = bandsAreRows ? width(area) : height(area);
    for (int i = 0; i < inBand; ++i) {
      int start = across * i / inBand, end = across * (i + 1) / inBand;
      if (bandsAreRows)
        out.push_back(RECT{area.left + start, area.top + bandStart, area.left + end, area.top + bandEnd});
      else
        out.push_back(RECT{area.left + bandStart, area.top + start, area.left + bandEnd, area.top + end});
    }
  }
  return out;
}

}  // namespace

int cascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME); }

SIZE defaultChildSize(const RECT &client) {
  return SIZE{std::max(width(client) * 3 / 4, 1), std::max(height(client) * 3 / 4, 1)};
}

POINT cascadeSlot(const RECT &client, int index) {
  // Wraps to the corner once the slots are used up: with 7 slots, index 7 has offset 0 again.
  int offset = (index % slotCount(client)) * cascadeStep();
  return POINT{client.left + offset, client.top + offset};
}

std::vector<RECT> cascadeRects(const RECT &client, int count) {
  std::vector<RECT> out;
  if (count <= 0) return out;
  int step = cascadeStep();
  // As many slots as windows, while each window keeps at least half the client.
  int slots = std::clamp(std::min(width(client), height(client)) / 2 / step + 1, 1, count);
  // Sized so that the last slot ends at the client's edge. Three windows in 800 by 600 with a step
  // of 24 are 752 by 552, and the third, offset by 48, ends at 800 by 600.
  int w = std::max(width(client) - step * (slots - 1), 1);
  int h = std::max(height(client) - step * (slots - 1), 1);
  for (int i = 0; i < count; ++i) {
    int offset = (i % slots) * step;
    out.push_back(RECT{client.left + offset, client.top + offset, client.left + offset + w, client.top + offset + h});
  }
  return out;
}

std::vector<RECT> tileRects(const RECT &client, int count, bool horizontal) {
  if (count <= 0) return {};
  // Up to three windows get a band each; beyond that the grid is near square, so 4 give 2 bands
  // and 7 give 3.
  int bands = count <= 3 ? count : int(std::ceil(std::sqrt(double(count))));
  if (count > 3) bands = std::min(bands, count);
  return grid(client, count, bands, horizontal);
}

SIZE iconSize() { return SIZE{GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)}; }

// Slots fill from the bottom left, rightwards and then upwards. With 160 spacing in an 800-wide
// client, five fit a row, and index 6 is second in the second row from the bottom.
POINT iconSlot(const RECT &client, int index) {
  SIZE size = iconSize();
  int spacing = std::max<int>(GetSystemMetrics(SM_CXMINSPACING), size.cx);
  int perRow = std::max(1, width(client) / spacing);
  int row = index / perRow, column = index % perRow;
  return POINT{client.left + column * spacing, client.bottom - (row + 1) * size.cy};
}

RECT areaAboveIcons(const RECT &client, int iconCount) {
  RECT area = client;
  // Reserves the height of one icon row whatever the count, and leaves at least one pixel of
  // height in a very low client.
  if (iconCount > 0) area.bottom = std::max(area.top + 1, area.bottom - iconSize().cy);
  return area;
}

}  // namespace user32::mdi
