// The font dialog.
#include <windows.h>

#include "comdlg32/extended_error.h"

extern "C" {

// Temporary: the dialog is not built yet, so the call fails as a dialog that cannot start.
BOOL WINAPI ChooseFontA(LPCHOOSEFONTA lpcf) {
  (void)lpcf;
  comdlg32::setExtendedError(CDERR_INITIALIZATION);
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

}
