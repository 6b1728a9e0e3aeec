// The arithmetic of the frame's layout and of full-screen mode, apart from the windows it
// places, so that it can be checked on plain numbers.
#pragma once
#include <windows.h>

// Client heights of the three bars; HiddenBar for a bar that is not shown.
enum { HiddenBar = -1 };
struct BarHeights {
  int toolBar;
  int driveBar;
  int statusBar;
};

struct FramePlacement {
  int driveBarTop;  // the drive bar's band, when it is shown
  int driveBarHeight;
  RECT mdiClient;  // left, top, right, bottom in the frame's client coordinates
};

// Where the drive bar and the MDI client go in a client area of width by height.
FramePlacement planFrameLayout(int width, int height, BarHeights bars);
// The part of a client rectangle left to the MDI windows by the shown bars.
RECT planMdiArea(RECT client, BarHeights bars);
// The window rectangle that moves an MDI area, given in screen coordinates while the window
// has the rectangle `window`, onto the whole screen.
RECT planFullScreenRect(RECT window, RECT areaOnScreen, int screenWidth, int screenHeight);
