// The Run command: a command line from dialog 103, handed whole to the shell.
#include <windows.h>

#include <shellapi.h>

#include "app/frame.h"
#include "app/frame_commands.h"
#include "resources/resource.h"

INT_PTR CALLBACK runDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (wParam == IDOK) {
    auto *request = reinterpret_cast<RunRequest *>(GetWindowLongPtrA(dialog, DWLP_USER));
    GetWindowTextA(GetDlgItem(dialog, IDC_COMMAND_TEXT), request->commandText, sizeof request->commandText);
    LRESULT state = SendMessageA(GetDlgItem(dialog, IDC_AS_SYMBOL), BM_GETSTATE, 0, 0);
    request->showCommand = (state & BST_CHECKED) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    EndDialog(dialog, IDOK);
  } else if (wParam == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

void runCommandLine(HWND frame) {
  RunRequest request = {};
  if (DialogBoxParamA(app.instance, MAKEINTRESOURCEA(IDD_RUN), frame, runDlgProc, reinterpret_cast<LPARAM>(&request)) !=
      IDOK)
    return;
  // The whole text names the file or program: nothing is split off as its arguments.
  HINSTANCE result = ShellExecuteA(frame, nullptr, request.commandText, nullptr, nullptr, request.showCommand);
  if (reinterpret_cast<INT_PTR>(result) <= 32) reportSystemError(frame, GetLastError());
}
