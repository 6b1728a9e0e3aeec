// FindTextA and ReplaceTextA: the modeless find and replace dialogs. Each button press is
// reported to the owner through the registered FINDMSGSTRING message with the caller's
// FINDREPLACEA, whose text and flags the dialog has just filled; closing the dialog reports
// FR_DIALOGTERM and destroys it. The caller's structure must outlive the dialog.
#include <windows.h>
#include <dlgs.h>
#include <string.h>

#include <string>

#include "comdlg32/extended_error.h"
#include "user32/built_dialog.h"
#include "user32/control_util.h"

using namespace comdlg32;
using user32::controlText;

namespace {

// The flags the dialog reports; the caller's other flags pass through unchanged.
constexpr DWORD kActions = FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM;
constexpr DWORD kChoices = FR_WHOLEWORD | FR_MATCHCASE;

struct FindState {
  FINDREPLACEA *request = nullptr;
  bool replace = false;  // the replace dialog, without a direction
  UINT findMessage = 0;
  UINT helpMessage = 0;
};

// What WM_INITDIALOG receives: the dialog takes the state over there.
struct Launch {
  FindState *state = nullptr;
  bool adopted = false;
};

FindState *stateOf(HWND dialog) { return reinterpret_cast<FindState *>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// The caller's buffer, read no further than the length it gives (it may lack a terminator).
std::string bufferText(const char *buffer, WORD length) {
  return buffer && length ? std::string(buffer, strnlen(buffer, length - 1)) : std::string();
}

void showControl(HWND dialog, int id, bool shown, bool enabled) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return;
  if (!shown) ShowWindow(control, SW_HIDE);
  EnableWindow(control, enabled);
}

// The direction's tab stop is its checked button, as the keyboard reaches a radio group.
void checkDirection(HWND dialog, bool down) {
  CheckRadioButton(dialog, rad1, rad2, down ? rad2 : rad1);
  for (int id : {rad1, rad2}) {
    HWND button = GetDlgItem(dialog, id);
    LONG style = GetWindowLongA(button, GWL_STYLE);
    bool stop = (id == rad2) == down;
    SetWindowLongA(button, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

// Find Next and the replace buttons stay greyed while there is nothing to find.
void enableSearchButtons(HWND dialog) {
  bool any = GetWindowTextLengthA(GetDlgItem(dialog, edt1)) > 0;
  for (int id : {IDOK, psh1, psh2})
    if (HWND button = GetDlgItem(dialog, id)) EnableWindow(button, any);
}

void initialise(HWND dialog, FindState &state) {
  FINDREPLACEA &request = *state.request;
  DWORD flags = request.Flags;
  SendDlgItemMessageA(dialog, edt1, EM_LIMITTEXT, request.wFindWhatLen - 1, 0);
  SetDlgItemTextA(dialog, edt1, bufferText(request.lpstrFindWhat, request.wFindWhatLen).c_str());
  if (state.replace) {
    SendDlgItemMessageA(dialog, edt2, EM_LIMITTEXT, request.wReplaceWithLen - 1, 0);
    SetDlgItemTextA(dialog, edt2, bufferText(request.lpstrReplaceWith, request.wReplaceWithLen).c_str());
  } else {
    checkDirection(dialog, (flags & FR_DOWN) != 0);
    bool upDown = !(flags & FR_HIDEUPDOWN), upDownEnabled = !(flags & FR_NOUPDOWN);
    for (int id : {grp1, rad1, rad2}) showControl(dialog, id, upDown, upDownEnabled);
  }
  CheckDlgButton(dialog, chx1, (flags & FR_WHOLEWORD) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, chx2, (flags & FR_MATCHCASE) ? BST_CHECKED : BST_UNCHECKED);
  showControl(dialog, chx1, !(flags & FR_HIDEWHOLEWORD), !(flags & FR_NOWHOLEWORD));
  showControl(dialog, chx2, !(flags & FR_HIDEMATCHCASE), !(flags & FR_NOMATCHCASE));
  showControl(dialog, pshHelp, (flags & FR_SHOWHELP) != 0, true);
  enableSearchButtons(dialog);
  SendDlgItemMessageA(dialog, edt1, EM_SETSEL, 0, -1);
}

// Fills the caller's structure with the dialog's choices and `action`, then tells the owner.
void report(HWND dialog, FindState &state, DWORD action) {
  FINDREPLACEA &request = *state.request;
  DWORD flags = request.Flags & ~kActions;
  if (action != FR_DIALOGTERM) {
    lstrcpynA(request.lpstrFindWhat, controlText(dialog, edt1).c_str(), request.wFindWhatLen);
    if (state.replace)
      lstrcpynA(request.lpstrReplaceWith, controlText(dialog, edt2).c_str(), request.wReplaceWithLen);
    flags &= ~kChoices;
    if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED) flags |= FR_WHOLEWORD;
    if (IsDlgButtonChecked(dialog, chx2) == BST_CHECKED) flags |= FR_MATCHCASE;
    if (!state.replace) flags = IsDlgButtonChecked(dialog, rad2) == BST_CHECKED ? flags | FR_DOWN : flags & ~FR_DOWN;
  }
  request.Flags = flags | action;
  SendMessageA(request.hwndOwner, state.findMessage, 0, LPARAM(&request));
}

void handleCommand(HWND dialog, FindState &state, WORD id, WORD code) {
  switch (id) {
    case edt1:
      if (code == EN_CHANGE) enableSearchButtons(dialog);
      break;
    case rad1:
    case rad2:
      if (code == BN_CLICKED) checkDirection(dialog, id == rad2);
      break;
    case IDOK:
      report(dialog, state, FR_FINDNEXT);
      break;
    case psh1:
      if (state.replace) report(dialog, state, FR_REPLACE);
      break;
    case psh2:
      if (state.replace) report(dialog, state, FR_REPLACEALL);
      break;
    case pshHelp:
      SendMessageA(state.request->hwndOwner, state.helpMessage, WPARAM(dialog), LPARAM(state.request));
      break;
    case IDCANCEL:
      report(dialog, state, FR_DIALOGTERM);
      DestroyWindow(dialog);
      break;
  }
}

INT_PTR CALLBACK findDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  FindState *state = stateOf(dialog);
  if (message == WM_INITDIALOG) {
    auto *launch = reinterpret_cast<Launch *>(lParam);
    launch->adopted = true;
    state = launch->state;
    SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(state));
  }
  if (!state) return FALSE;
  FINDREPLACEA &request = *state->request;
  LPFRHOOKPROC hook = (request.Flags & FR_ENABLEHOOK) ? request.lpfnHook : nullptr;
  if (message == WM_INITDIALOG) {
    // The hook's WM_INITDIALOG comes after the dialog's own, with the FINDREPLACEA; what
    // it returns decides the focus.
    initialise(dialog, *state);
    return hook ? INT_PTR(hook(dialog, message, wParam, LPARAM(&request))) : TRUE;
  }
  // Any other message the hook sees first, and may take.
  bool hooked = hook && hook(dialog, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
    delete state;
    return FALSE;
  }
  if (hooked) return TRUE;
  switch (message) {
    case WM_COMMAND:
      handleCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

user32::BuiltDialog findDialog() {
  user32::BuiltDialog dialog("Find", 236, 62);
  dialog.label(stc1, "Fi&nd what:", 4, 8, 42, 8)
      .edit(edt1, 47, 7, 128, 12, ES_AUTOHSCROLL | WS_GROUP)
      .control("Button", chx1, "Match &whole word only", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 26, 100, 12)
      .control("Button", chx2, "Match &case", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 42, 64, 12)
      .control("Button", grp1, "Direction", BS_GROUPBOX | WS_GROUP, 107, 26, 68, 28)
      .control("Button", rad1, "&Up", BS_AUTORADIOBUTTON | WS_GROUP, 111, 38, 25, 12)
      .control("Button", rad2, "&Down", BS_AUTORADIOBUTTON, 138, 38, 35, 12)
      .control("Button", IDOK, "&Find Next", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 182, 5, 50, 14)
      .button(IDCANCEL, "Cancel", 182, 23, 50, 14)
      .button(pshHelp, "&Help", 182, 45, 50, 14);
  return dialog;
}

user32::BuiltDialog replaceDialog() {
  user32::BuiltDialog dialog("Replace", 230, 94);
  dialog.label(stc1, "Fi&nd what:", 4, 9, 48, 8)
      .edit(edt1, 54, 7, 114, 12, ES_AUTOHSCROLL | WS_GROUP)
      .label(stc2, "Re&place with:", 4, 26, 48, 8)
      .edit(edt2, 54, 24, 114, 12, ES_AUTOHSCROLL | WS_GROUP)
      .control("Button", chx1, "Match &whole word only", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 5, 46, 104, 12)
      .control("Button", chx2, "Match &case", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 62, 59, 12)
      .control("Button", IDOK, "&Find Next", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 174, 4, 50, 14)
      .button(psh1, "&Replace", 174, 21, 50, 14)
      .button(psh2, "Replace &All", 174, 38, 50, 14)
      .button(IDCANCEL, "Cancel", 174, 55, 50, 14)
      .button(pshHelp, "&Help", 174, 75, 50, 14);
  return dialog;
}

HWND failWith(DWORD code) {
  setExtendedError(code);
  return nullptr;
}

DWORD requestError(const FINDREPLACEA *request, bool replace) {
  if (!request || request->lStructSize != sizeof(FINDREPLACEA)) return CDERR_STRUCTSIZE;
  if ((request->Flags & FR_ENABLEHOOK) && !request->lpfnHook) return CDERR_NOHOOK;
  // Only the dialogs' own templates are offered.
  if (request->Flags & (FR_ENABLETEMPLATE | FR_ENABLETEMPLATEHANDLE)) return CDERR_FINDRESFAILURE;
  if (!request->lpstrFindWhat) return CDERR_INITIALIZATION;
  if (request->wFindWhatLen == 0) return FRERR_BUFFERLENGTHZERO;
  if (replace && !request->lpstrReplaceWith) return CDERR_INITIALIZATION;
  if (replace && request->wReplaceWithLen == 0) return FRERR_BUFFERLENGTHZERO;
  if (!request->hwndOwner || !IsWindow(request->hwndOwner)) return CDERR_DIALOGFAILURE;
  return 0;
}

HWND openDialog(LPFINDREPLACEA request, bool replace) {
  setExtendedError(0);
  if (DWORD error = requestError(request, replace)) return failWith(error);
  Launch launch;
  launch.state = new FindState{request, replace, RegisterWindowMessageA(FINDMSGSTRINGA),
                               RegisterWindowMessageA(HELPMSGSTRINGA)};
  HWND owner = GetAncestor(request->hwndOwner, GA_ROOT);
  HWND dialog = (replace ? replaceDialog() : findDialog()).create(owner, findDialogProc, LPARAM(&launch));
  // Once adopted, the state goes with the dialog (WM_NCDESTROY).
  if (!launch.adopted) delete launch.state;
  return dialog ? dialog : failWith(CDERR_DIALOGFAILURE);
}

}  // namespace

extern "C" HWND WINAPI FindTextA(LPFINDREPLACEA lpfr) { return openDialog(lpfr, false); }

extern "C" HWND WINAPI ReplaceTextA(LPFINDREPLACEA lpfr) { return openDialog(lpfr, true); }
