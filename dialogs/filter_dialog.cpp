// The filter dialog: edits a name pattern and the five type bits of a request; the caller
// takes them over only when the dialog ends with OK.
#include "dialogs/filter_dialog.h"

#include "resources/resource.h"

namespace {

// The request of the dialog that is open (one modal dialog at a time).
FilterRequest *openRequest = nullptr;

constexpr int TypeBits = 5;  // check box IDC_FILTER_DIRECTORIES + k stands for bit k

void showRequest(HWND dialog, const FilterRequest *request) {
  SetDlgItemTextA(dialog, IDC_FILTER_PATTERN, request->pattern);
  for (int k = 0; k < TypeBits; ++k)
    SendDlgItemMessageA(dialog, IDC_FILTER_DIRECTORIES + k, BM_SETCHECK, (request->typeMask >> k) & 1, 0);
}

void takeRequest(HWND dialog, FilterRequest *request) {
  GetDlgItemTextA(dialog, IDC_FILTER_PATTERN, request->pattern, MAX_PATH);
  int mask = 0;
  for (int k = 0; k < TypeBits; ++k)
    mask |= static_cast<int>(SendDlgItemMessageA(dialog, IDC_FILTER_DIRECTORIES + k, BM_GETCHECK, 0, 0) & 1) << k;
  request->typeMask = mask;
}

}  // namespace

INT_PTR CALLBACK filterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      openRequest = reinterpret_cast<FilterRequest *>(lParam);
      showRequest(dialog, openRequest);
      return TRUE;  // the dialog manager sets the first focus
    case WM_COMMAND:
      if (wParam == IDOK) {
        takeRequest(dialog, openRequest);
        openRequest = nullptr;
        EndDialog(dialog, IDOK);
      } else if (wParam == IDCANCEL) {
        openRequest = nullptr;
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
  }
  return FALSE;
}
