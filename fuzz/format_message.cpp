// FormatMessageA reads a caller's text: inserts, printf specs and escapes of any shape.
#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <cstring>
#include <string>

// Formats the input twice per width setting: into a fixed buffer with inserts, then into an
// allocated one without. Only the second result is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  static const char word[] = "insert";
  // Inserts run from %1 to %99, so each number finds a readable string.
  DWORD_PTR arguments[99];
  for (DWORD_PTR &argument : arguments) argument = reinterpret_cast<DWORD_PTR>(word);
  // The low byte is the line width: 0 sets no limit, 0xFF drops the text's own line breaks, 7
  // wraps early.
  for (DWORD width : {0u, 0xFFu, 7u}) {
    char buffer[256];
    FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | width, text.c_str(), 0, 0, buffer,
                   sizeof buffer, reinterpret_cast<va_list *>(arguments));
    char *allocated = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                      FORMAT_MESSAGE_IGNORE_INSERTS | width,
                                  text.c_str(), 0, 0, reinterpret_cast<LPSTR>(&allocated), 0, nullptr);
    if (allocated && strlen(allocated) != length) __builtin_trap();
    LocalFree(allocated);
  }
  return 0;
}
