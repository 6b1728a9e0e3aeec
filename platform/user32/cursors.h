// The system cursors (IDC_*) as handles, and the current cursor shown by the screen.
#pragma once
#include <windows.h>

namespace user32 {

// The IDC_* id of a system cursor handle, or null for any other handle.
LPCSTR systemCursorId(HCURSOR cursor);

}  // namespace user32
