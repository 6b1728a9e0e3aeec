// Win32 error codes of errno values, and the failure path of the BOOL functions.
#pragma once
#include <windows.h>

namespace kernel32 {

// The Win32 code for an errno value; ENOENT means a missing file (callers that know a
// directory of the path is missing report ERROR_PATH_NOT_FOUND themselves).
DWORD win32ErrorFromErrno(int error);

// Sets the last error from errno (or the given errno value) and returns FALSE, the common
// failure path of the BOOL functions.
BOOL failWithErrno(int error);
BOOL failWith(DWORD code);

}  // namespace kernel32
