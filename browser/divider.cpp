// The draggable divider between a browser window's two panes.
#include <algorithm>

#include "app/app_state.h"
#include "browser/browser_parts.h"

namespace {

int clientWidth(const BrowserWindow *record) {
  RECT client;
  GetClientRect(record->window, &client);
  return client.right;
}

void placeInClient(BrowserWindow *record) {
  RECT client;
  GetClientRect(record->window, &client);
  placePanes(record, client.right, client.bottom);
}

}  // namespace

// Until the user places it, the divider stands `dividerX` pixels in but never past the middle,
// so that a narrow window (the first one restored to its 320 pixels) shows both panes. Where
// the user put it, it stays, in pixels, though never outside the client area: a window made
// narrower than that keeps the divider at its right edge, within reach of the mouse.
int placedDividerX(const BrowserWindow *record, int clientWidth) {
  if (!record->dividerMoved) return std::min(record->dividerX, clientWidth / 2);
  return std::max(0, std::min(record->dividerX, clientWidth - 1));
}

int isInDividerBand(const BrowserWindow *record, int x) {
  int divider = placedDividerX(record, clientWidth(record));
  return x >= divider - 2 && x < divider + 3;
}

void paintDivider(BrowserWindow *record) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(record->window, &paint);
  RECT client;
  GetClientRect(record->window, &client);
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  int divider = placedDividerX(record, client.right);
  // The top and bottom edges fall outside the client area: only the side lines show.
  Rectangle(dc, divider - 2, client.top - 1, divider + 3, client.bottom + 1);
  SelectObject(dc, previousBrush);
  EndPaint(record->window, &paint);
}

// The drag starts from where the divider stands; from then on it is the user's.
void startDividerDrag(BrowserWindow *record) {
  record->dividerX = placedDividerX(record, clientWidth(record));
  record->dividerMoved = 1;
  app.dividerDragStart = record->dividerX;
  SetCapture(record->window);
}

// `x` is unsigned so that positions left of the window count as beyond its right edge.
void stepDividerDrag(BrowserWindow *record, unsigned x) {
  RECT client;
  GetClientRect(record->window, &client);
  if (x >= unsigned(client.right)) return;
  record->dividerX = int(x);
  placePanes(record, client.right, client.bottom);
  RECT band = {int(x) - 2, 0, int(x) + 3, client.bottom};
  InvalidateRect(record->window, &band, FALSE);
  UpdateWindow(record->folderPane.listBox);
  UpdateWindow(record->window);
  UpdateWindow(record->contentPane.listBox);
}

void cancelDividerDrag(BrowserWindow *record) {
  record->dividerX = app.dividerDragStart;
  placeInClient(record);
  ReleaseCapture();
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}
