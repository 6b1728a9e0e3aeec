// The measurements all panes share, taken once: the thousands separator of the user's
// locale and the size of one blank in the list font.
#include "app/app_state.h"
#include "panes/list_pane.h"
#include "panes/pane_cells.h"

void measureListMetrics(HWND listBox) {
  HDC dc = GetDC(listBox);
  char formatted[16];
  int count = GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1000", nullptr, formatted, sizeof formatted);
  app.thousandsSeparator = thousandsSeparatorOf(formatted, count);
  HGDIOBJ previousFont = SelectObject(dc, app.listFont);
  GetTextExtentPoint32A(dc, " ", 1, &app.spaceExtent);
  SelectObject(dc, previousFont);
  ReleaseDC(listBox, dc);
}
