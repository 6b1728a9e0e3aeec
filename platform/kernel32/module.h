// The program's module: the one HINSTANCE of the process (the resource loader uses it too).
#pragma once
#include <windows.h>

namespace kernel32 {

// Fixed and non-null, the classic load address of a Win32 program.
inline HINSTANCE programInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x00400000)); }

}  // namespace kernel32
