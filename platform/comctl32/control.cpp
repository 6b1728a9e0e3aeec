// Shared pieces of the common controls and their initialisation.
#include "comctl32/control.h"

#include "user32/dump.h"
#include "user32/window_impl.h"

namespace comctl32 {

// Registers the common control classes and supplies the helpers their window procedures share.
// Each class reserves one pointer of extra window bytes, which trackState and stateOf use for the
// control's state, and asks for double-click messages. Both InitCommonControls entry points end in
// registerAllClasses, which does its work on the first call.
void registerControlClass(LPCSTR name, WNDPROC proc, HCURSOR cursor, DumpLines dump) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = sizeof(void *);
  wc.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  user32::registerSystemClass(wc, dump);
}

void registerAllClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerHeaderClass();
  registerToolbarClass();
  registerStatusBarClass();
  registerProgressClass();
  registerUpDownClass();
}

// SendMessageA returns after the parent has handled the message, so the header may live on the
// caller's stack and the parent's answer can be used as a veto.
LRESULT notifyParent(HWND window, UINT code, NMHDR *header) {
  header->hwndFrom = window;
  header->idFrom = UINT_PTR(GetDlgCtrlID(window));
  header->code = code;
  return SendMessageA(GetParent(window), WM_NOTIFY, WPARAM(header->idFrom), LPARAM(header));
}

HFONT controlFont(HFONT chosen) { return chosen ? chosen : HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

SIZE measureText(HFONT font, const std::string &text) {
  SIZE size{0, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, controlFont(font));
  GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
  // Empty text has no extent, so the height comes from the font; the width stays 0.
  if (text.empty()) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    size.cy = metrics.tmHeight;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

std::string quoted(const std::string &text) { return "\"" + user32::escapeDumpText(text) + "\""; }

}  // namespace comctl32

extern "C" {

void WINAPI InitCommonControls(void) { comctl32::registerAllClasses(); }

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX *init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  comctl32::registerAllClasses();
  return TRUE;
}

}  // extern "C"
