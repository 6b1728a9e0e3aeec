// The system's message texts for Win32 error codes, in English and German, ending in
// a line break as the system's texts do.
#pragma once
#include <windows.h>

namespace kernel32 {

enum class MessageLanguage { English, German };

// Null when the system has no text for the code.
const char *systemMessage(DWORD code, MessageLanguage language);

}  // namespace kernel32
