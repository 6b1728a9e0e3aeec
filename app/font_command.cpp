// The Font command: a new list font for every pane of every browser window.
#include <windows.h>

#include <commdlg.h>

#include "app/frame_commands.h"
#include "browser/browser_window.h"
#include "resources/resource.h"

namespace {

void applyFontToPanes(const BrowserWindow &record, int itemHeight) {
  HWND lists[2] = {record.folderPane.listBox, record.contentPane.listBox};
  for (HWND list : lists) SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(app.listFont), TRUE);
  for (HWND list : lists) SendMessageA(list, LB_SETITEMHEIGHT, 1, MAKELPARAM(itemHeight, 0));
  // Invalidated last, so that both lists repaint with the new font and the new row height
  // together.
  for (HWND list : lists) InvalidateRect(list, nullptr, TRUE);
}

// The DC serves only to measure the new font; the width and height of a space go into the shared
// app.spaceExtent.
void applyListFont(HDC context, const LOGFONTA &chosen) {
  DeleteObject(app.listFont);
  app.listFont = CreateFontIndirectA(&chosen);
  HGDIOBJ previous = SelectObject(context, app.listFont);
  GetTextExtentPoint32A(context, " ", 1, &app.spaceExtent);
  // Rows are never lower than 16 pixels: a text height of 13 gives 16, a height of 20 stays 20.
  int itemHeight = app.spaceExtent.cy > 16 ? app.spaceExtent.cy : 16;
  for (HWND child = GetWindow(app.mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    auto *record = reinterpret_cast<BrowserWindow *>(GetWindowLongPtrA(child, GWLP_USERDATA));
    if (!record) continue;  // not a browser window
    applyFontToPanes(*record, itemHeight);
  }
  // The borrowed DC needs its original font back before chooseListFont releases it.
  SelectObject(context, previous);
}

}  // namespace

void chooseListFont(HWND frame) {
  HDC context = GetDC(frame);
  LOGFONTA chosen = {};
  CHOOSEFONTA request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = frame;
  request.lpLogFont = &chosen;
  // CF_LIMITSIZE is what makes nSizeMin and nSizeMax count; without it the 24-point ceiling would
  // be ignored.
  request.Flags = CF_SCREENFONTS | CF_LIMITSIZE | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL;
  request.hInstance = app.instance;
  request.nSizeMin = 0;
  request.nSizeMax = 24;
  // ChooseFontA returns FALSE for a cancel as well as for a failure; only a failure leaves a
  // nonzero extended error, so a cancel stays silent.
  if (ChooseFontA(&request)) {
    applyListFont(context, chosen);
  } else if (CommDlgExtendedError() != 0) {
    char text[TextBufferSize], caption[TextBufferSize];
    MessageBoxA(frame, fetchResourceText(text, IDS_FONT_ERROR), fetchResourceText(caption, IDS_FONT_CAPTION), MB_OK);
  }
  ReleaseDC(frame, context);
}
