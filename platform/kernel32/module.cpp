/*
 * Tells callers which module a name means and where the program's file is, for a process with a
 * single module handle, programInstance(). Both exported calls start from the path behind
 * /proc/self/exe, which is read again whenever it is needed. GetModuleHandleA compares only file
 * names, while GetModuleFileNameA returns the full path in its Win32 form.
 */
#include "kernel32/module.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "kernel32/errors.h"
#include "kernel32/name_case.h"
#include "kernel32/paths.h"

namespace {

std::string executablePath() {
  char buffer[PATH_MAX];
  // readlink writes no terminator, so its length marks the end of the path; a failure returns -1
  // and becomes an empty string.
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, size_t(length)) : std::string();
}

std::string baseName(std::string_view path) {
  size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// A module name names the program when it is the executable's file name, with or
// without its extension (".exe" is implied on Windows).
bool namesProgram(std::string_view name) {
  std::string own = baseName(executablePath());
  std::string asked = baseName(name);
  if (kernel32::sameNameIgnoringCase(asked, own)) return true;
  std::string withExe = own + ".exe";
  return kernel32::sameNameIgnoringCase(asked, withExe);
}

}  // namespace

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  // Null means the program itself and must be tested first, since a string_view cannot be built
  // from a null pointer.
  if (!lpModuleName || namesProgram(lpModuleName)) return kernel32::programInstance();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  using namespace kernel32;
  if (hModule && hModule != programInstance()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string path = win32PathOf(executablePath());
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() + 1 > nSize) {
    // Truncated to the buffer, terminator included, as Windows does.
    memcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  memcpy(lpFilename, path.c_str(), path.size() + 1);
  // A path of 10 characters returns 10 both when it fits and when a buffer of 10 cuts it, so the
  // last error has to tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return DWORD(path.size());
}

}
