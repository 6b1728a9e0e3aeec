// Modules: this platform runs one module, the program itself.
#include <windows.h>

#include <strings.h>
#include <unistd.h>

#include <string>

namespace {

// The program's module handle has the value a Windows executable's image base usually has.
HMODULE const programModule = reinterpret_cast<HMODULE>(0x00400000);

// The program's file name without folder: the name GetModuleHandleA also knows it by.
std::string programName() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string name(path, static_cast<size_t>(length));
  return name.substr(name.find_last_of('/') + 1);
}

}  // namespace

extern "C" HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return programModule;
  std::string wanted = lpModuleName;
  wanted = wanted.substr(wanted.find_last_of("\\/") + 1);
  std::string name = programName();
  if (!name.empty() && (strcasecmp(wanted.c_str(), name.c_str()) == 0 ||
                        strcasecmp(wanted.c_str(), (name + ".exe").c_str()) == 0))
    return programModule;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
