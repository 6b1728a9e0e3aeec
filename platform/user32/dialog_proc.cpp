// The dialog class "#32770": DefDlgProcA, which calls the dialog procedure and supplies the
// standard behaviour, and the modal loop of DialogBox.
#include "user32/control_classes.h"
#include "user32/control_util.h"
#include "user32/dialog.h"
#include "user32/window_impl.h"

namespace user32 {
namespace {

// Messages whose dialog-procedure result is the message result itself, not DWLP_MSGRESULT.
bool returnsDirectly(UINT msg) {
  // For the colour messages the procedure's return value is a brush handle, and for WM_COMPAREITEM
  // an ordering; reading DWLP_MSGRESULT instead would lose it.
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
  }
  return false;
}

HWND buttonWithId(HWND dialog, WORD id) { return id ? GetDlgItem(dialog, id) : nullptr; }

// Demotes the old default before promoting the new one, so two buttons don't both look like the
// default. The dialog codes are checked first, so BM_SETSTYLE reaches only controls that report
// themselves as push buttons. The id is stored even if no control has it.
void setDefaultId(HWND dialog, DialogInfo &info, WORD id) {
  HWND old = buttonWithId(dialog, info.defaultId);
  if (old && (SendMessageA(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
    SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  info.defaultId = id;
  HWND now = buttonWithId(dialog, id);
  if (now && (SendMessageA(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void restoreFocus(HWND dialog, DialogInfo *info) {
  HWND target = info ? info->savedFocus : nullptr;
  // The saved control may have been destroyed, moved elsewhere or disabled since; then the first
  // tab stop takes the focus.
  if (!target || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target) setDialogFocus(dialog, target);
}

void nextDialogControl(HWND dialog, WPARAM wp, LPARAM lp) {
  HWND target;
  // A nonzero low word of lp means that wp is the control's handle; otherwise wp only gives the
  // direction, nonzero for the previous tab stop.
  if (LOWORD(lp)) target = HWND(wp);
  else target = GetNextDlgTabItem(dialog, GetFocus(), wp != 0);
  if (target) setDialogFocus(dialog, target);
}

LRESULT defaultColor(HDC dc, UINT msg) {
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  return LRESULT(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

// Runs only for messages the dialog procedure left unhandled. `info` is null while the window is
// still being created, so each use has to check it.
LRESULT standardBehaviour(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  DialogInfo *info = dialogInfo(dialog);
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = HDC(wp);
      // Sent to the dialog itself so that its procedure can supply the background brush; if it
      // doesn't, defaultColor answers.
      auto brush = HBRUSH(SendMessageA(dialog, WM_CTLCOLORDLG, wp, LPARAM(dialog)));
      RECT rc;
      GetClientRect(dialog, &rc);
      FillRect(dc, &rc, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return defaultColor(HDC(wp), msg);
    case WM_CLOSE:
      // Closing becomes a Cancel command, leaving it to the dialog procedure to end the dialog.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_SETFOCUS:
      restoreFocus(dialog, info);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (info && focus && IsChild(dialog, focus)) info->savedFocus = focus;
      } else {
        restoreFocus(dialog, info);
      }
      return 0;
    case WM_SHOWWINDOW:
      if (!wp && info) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) info->savedFocus = focus;
      }
      return DefWindowProcA(dialog, msg, wp, lp);
    case WM_GETFONT:
      return info ? LRESULT(info->font) : 0;
    case WM_NEXTDLGCTL:
      nextDialogControl(dialog, wp, lp);
      return 0;
    case DM_GETDEFID:
      // Without a default id the high word isn't DC_HASDEFID, and Enter then falls back to IDOK.
      return info && info->defaultId ? MAKELRESULT(info->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (info) setDefaultId(dialog, *info, WORD(wp));
      return TRUE;
    case WM_NCDESTROY:
      // Frees the dialog's own font and removes its record, which also makes a running modal loop
      // stop.
      detachDialogInfo(dialog);
      return DefWindowProcA(dialog, msg, wp, lp);
  }
  return DefWindowProcA(dialog, msg, wp, lp);
}

}  // namespace

void registerDialogClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DefDlgProcA;
  // Reserves the per-window slots behind DWLP_DLGPROC and DWLP_MSGRESULT, which DefDlgProcA reads.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32770";
  registerSystemClass(wc);
}

INT_PTR runModalDialog(HWND dialog, HWND owner) {
  // An owner that was already disabled, say by another modal dialog, is left that way at the end.
  bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  INT_PTR result = IDCANCEL;
  for (;;) {
    // Looked up on every pass because a dispatched message may destroy the dialog; the result then
    // stays IDCANCEL. Testing `ended` before GetMessageA lets a dialog ended during WM_INITDIALOG
    // return without waiting for input.
    DialogInfo *info = dialogInfo(dialog);
    if (!info || !IsWindow(dialog)) break;
    if (info->ended) {
      result = info->result;
      break;
    }
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // The application is quitting: end as cancelled and leave the quit for the outer loop.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    // The loop takes messages for all windows of the thread; those outside the dialog are
    // dispatched in the normal way.
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // The owner comes back before the dialog goes, so activation returns to it.
  if (ownerEnabled) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) {
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (owner && GetActiveWindow() == dialog) SetActiveWindow(owner);
    DestroyWindow(dialog);
  }
  return result;
}

void setDialogFocus(HWND dialog, HWND control) {
  if (!control) return;
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  // Looked up after SetFocus, whose focus messages can run code that removes the record. Saving
  // the control here lets a later activation return to it.
  if (DialogInfo *info = dialogInfo(dialog)) info->savedFocus = control;
}

}  // namespace user32

using namespace user32;

extern "C" {

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  // The dialog procedure sees each message first; a nonzero answer suppresses the standard
  // behaviour, and the message result then comes from DWLP_MSGRESULT unless returnsDirectly says
  // otherwise.
  INT_PTR handled = proc ? proc(dialog, msg, wp, lp) : FALSE;
  if (handled) {
    if (returnsDirectly(msg)) return handled;
    return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
  }
  if (!IsWindow(dialog)) return 0;
  // Zero has to reach createDialogFromTemplate unchanged, as it means that the procedure declined
  // the proposed focus.
  if (msg == WM_INITDIALOG) return 0;
  return standardBehaviour(dialog, msg, wp, lp);
}

// Only records the result and leaves the window alive, so the procedure can keep using it until it
// returns; runModalDialog hides and destroys it afterwards.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  DialogInfo *info = dialogInfo(dialog);
  if (!info) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  info->ended = true;
  info->result = result;
  PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  return TRUE;
}

}  // extern "C"
