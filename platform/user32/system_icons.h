// The system's icons that LoadIcon and LoadImage give for a null instance (IDI_*).
#pragma once
#include <windows.h>

namespace user32 {

// The shared icon `name` (IDI_APPLICATION, IDI_HAND, ...) at cx by cy; null with
// ERROR_RESOURCE_NAME_NOT_FOUND for other names.
HICON systemIcon(LPCSTR name, int cx, int cy);

}  // namespace user32
