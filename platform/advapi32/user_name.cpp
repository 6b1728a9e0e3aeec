// GetUserNameA: the name of the user the process runs as.
#include <windows.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

std::string userName() {
  passwd entry, *found = nullptr;
  char buffer[4096];
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_name) return {};
  return found->pw_name;
}

BOOL failWith(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
  if (!pcbBuffer) return failWith(ERROR_INVALID_PARAMETER);
  std::string name = userName();
  if (name.empty()) return failWith(ERROR_NONE_MAPPED);
  // Unlike the computer name, the count on success includes the NUL.
  DWORD needed = DWORD(name.size() + 1);
  bool fits = lpBuffer && *pcbBuffer >= needed;
  *pcbBuffer = needed;
  if (!fits) return failWith(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(lpBuffer, name.c_str(), needed);
  return TRUE;
}

}  // extern "C"
