// Placing the bars and the MDI client, and showing or hiding a bar.
#include "app/bars.h"
#include "app/layout_math.h"

namespace {

RECT clientRect(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return r;
}

// The client heights of the bars that are shown, as they are now.
BarHeights shownBarHeights() {
  BarHeights bars = {HiddenBar, HiddenBar, HiddenBar};
  if (IsWindowVisible(app.toolBar)) bars.toolBar = clientRect(app.toolBar).bottom;
  if (IsWindowVisible(app.driveBar)) bars.driveBar = clientRect(app.driveBar).bottom;
  if (IsWindowVisible(app.statusBar)) bars.statusBar = clientRect(app.statusBar).bottom;
  return bars;
}

}  // namespace

void layoutFrame(int width, int height) {
  // Each bar first sizes itself to the frame; then the MDI client gets what they leave.
  int driveBarWidth = 0;
  if (IsWindowVisible(app.toolBar)) SendMessageA(app.toolBar, WM_SIZE, SIZE_RESTORED, 0);
  if (IsWindowVisible(app.driveBar)) {
    SendMessageA(app.driveBar, WM_SIZE, SIZE_RESTORED, 0);
    driveBarWidth = clientRect(app.driveBar).right;
  }
  if (IsWindowVisible(app.statusBar)) {
    SendMessageA(app.statusBar, WM_SIZE, SIZE_RESTORED, 0);
    int partEdges[2] = {300, 500};
    SendMessageA(app.statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(partEdges));
  }
  BarHeights bars = shownBarHeights();
  FramePlacement placement = planFrameLayout(width, height, bars);
  if (bars.driveBar != HiddenBar)
    MoveWindow(app.driveBar, 0, placement.driveBarTop, driveBarWidth, placement.driveBarHeight, TRUE);
  const RECT &mdi = placement.mdiClient;
  if (app.mdiClient) MoveWindow(app.mdiClient, mdi.left, mdi.top, mdi.right - mdi.left, mdi.bottom - mdi.top, TRUE);
}

void measureMdiArea(HWND frame, RECT *area) {
  if (IsIconic(frame)) {
    // A minimised frame has no client area of its size: derive it from the restored rectangle.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(frame, &placement);
    const RECT &normal = placement.rcNormalPosition;
    int width = normal.right - normal.left - 2 * (GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXFRAME));
    int height = normal.bottom - normal.top - 2 * (GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYFRAME)) -
                 GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENUSIZE);
    SetRect(area, 0, 0, width, height);
  } else {
    *area = clientRect(frame);
  }
  *area = planMdiArea(*area, shownBarHeights());
}

void flipBarVisibility(HWND frame, int command, HWND bar) {
  BOOL visible = IsWindowVisible(bar);
  CheckMenuItem(app.optionsMenu, command, MF_BYCOMMAND | (visible ? MF_UNCHECKED : MF_CHECKED));
  ShowWindow(bar, visible ? SW_HIDE : SW_SHOW);
  if (app.fullScreen.active) fitFrameToScreen(frame);
  RECT client = clientRect(frame);
  layoutFrame(client.right, client.bottom);
}
