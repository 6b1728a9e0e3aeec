/*
 * Holds one error code per thread, so dialogs on different threads keep separate results.
 */
#include "comdlg32/extended_error.h"

namespace {
thread_local DWORD lastExtendedError = 0;
}

namespace comdlg32 {

void setExtendedError(DWORD code) { lastExtendedError = code; }

}  // namespace comdlg32

extern "C" DWORD WINAPI CommDlgExtendedError(void) { return lastExtendedError; }
