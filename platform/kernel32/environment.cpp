// The process environment through the Windows calls: variables by name and the whole block.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern char **environ;

extern "C" {

DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize) {
  const char *value = lpName ? std::getenv(lpName) : nullptr;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  DWORD length = DWORD(std::strlen(value));
  // Too small a buffer: the size needed, the NUL included; else the length copied.
  if (!lpBuffer || nSize <= length) return length + 1;
  std::memcpy(lpBuffer, value, length + 1);
  return length;
}

BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue) {
  if (!lpName || !*lpName || std::strchr(lpName, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!lpValue) {
    if (!std::getenv(lpName)) {
      SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return FALSE;
    }
    return unsetenv(lpName) == 0;
  }
  return setenv(lpName, lpValue, 1) == 0;
}

// A copy of the block: each NAME=value ended by a NUL, the block by an empty string.
LPCH WINAPI GetEnvironmentStringsA(void) {
  std::string block;
  for (char **entry = environ; entry && *entry; ++entry) {
    block += *entry;
    block += '\0';
  }
  if (block.empty()) block += '\0';
  block += '\0';
  char *copy = static_cast<char *>(std::malloc(block.size()));
  if (!copy) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::memcpy(copy, block.data(), block.size());
  return copy;
}

BOOL WINAPI FreeEnvironmentStringsA(LPCH penv) {
  std::free(penv);
  return TRUE;
}

}  // extern "C"
