#include "app/layout_math.h"

FramePlacement planFrameLayout(int width, int height, BarHeights bars) {
  int y = 0, rest = height;
  FramePlacement placement = {};
  if (bars.toolBar != HiddenBar) {
    // The drive bar's band starts two rows below the tool bar and overlaps it by one.
    y = bars.toolBar + 3;
    rest -= bars.toolBar + 3;
  }
  if (bars.driveBar != HiddenBar) {
    placement.driveBarTop = y - 1;
    placement.driveBarHeight = bars.driveBar + 3;
    y += bars.driveBar + 2;
    rest -= bars.driveBar + 2;
  }
  if (bars.statusBar != HiddenBar) rest -= bars.statusBar;
  // The MDI client's border lies outside the client area on the left, the right and the top.
  placement.mdiClient = {-1, y - 1, width + 1, y + rest};
  return placement;
}

RECT planMdiArea(RECT client, BarHeights bars) {
  if (bars.toolBar != HiddenBar) client.top += bars.toolBar + 2;
  if (bars.driveBar != HiddenBar) client.top += bars.driveBar + 2;
  if (bars.statusBar != HiddenBar) client.bottom -= bars.statusBar;
  return client;
}

RECT planFullScreenRect(RECT window, RECT areaOnScreen, int screenWidth, int screenHeight) {
  return {window.left - areaOnScreen.left, window.top - areaOnScreen.top,
          screenWidth + window.right - areaOnScreen.right, screenHeight + window.bottom - areaOnScreen.bottom};
}
