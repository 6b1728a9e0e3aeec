// The extended error of the common dialogs: set by every dialog call, read by
// CommDlgExtendedError.
#pragma once
#include <windows.h>

namespace comdlg32 {

void setExtendedError(DWORD code);

}  // namespace comdlg32
