// The draggable divider between a browser window's two panes.
#include "app/app_state.h"
#include "browser/browser_parts.h"

namespace {

void placeInClient(BrowserWindow *record) {
  RECT client;
  GetClientRect(record->window, &client);
  placePanes(record, client.right, client.bottom);
}

}  // namespace

int isInDividerBand(const BrowserWindow *record, int x) {
  return x >= record->dividerX - 2 && x < record->dividerX + 3;
}

void paintDivider(BrowserWindow *record) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(record->window, &paint);
  RECT client;
  GetClientRect(record->window, &client);
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  // The top and bottom edges fall outside the client area: only the side lines show.
  Rectangle(dc, record->dividerX - 2, client.top - 1, record->dividerX + 3, client.bottom + 1);
  SelectObject(dc, previousBrush);
  EndPaint(record->window, &paint);
}

void startDividerDrag(BrowserWindow *record) {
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
