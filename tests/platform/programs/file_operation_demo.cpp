// Runs one SHFileOperationA with the shell's dialogs over a small owner window, as told by
// its environment, and writes "result=N aborted=B" to the report file:
// FILEOP_FUNCTION (1 move, 2 copy, 3 delete), FILEOP_FROM and FILEOP_TO (names separated
// by '|'), FILEOP_FLAGS, FILEOP_SLOW_MS (each write of the copy takes this long), FILEOP_REPORT.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell32/file_faults.h"

namespace {

std::string variable(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

// "a|b" as "a\0b\0\0".
std::string nameList(const std::string &names) {
  std::string list = names;
  for (char &c : list)
    if (c == '|') c = '\0';
  return list + '\0' + '\0';
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = DefWindowProcA;
  cls.hInstance = instance;
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  cls.lpszClassName = "FileOperationOwner";
  RegisterClassA(&cls);
  HWND owner = CreateWindowExA(0, "FileOperationOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768,
                               nullptr, nullptr, instance, nullptr);
  UpdateWindow(owner);
  if (std::string slow = variable("FILEOP_SLOW_MS"); !slow.empty()) shell32::fileops::slowWrites(unsigned(std::atoi(slow.c_str())));
  std::string from = nameList(variable("FILEOP_FROM")), to = nameList(variable("FILEOP_TO"));
  SHFILEOPSTRUCTA op{};
  op.hwnd = owner;
  op.wFunc = UINT(std::atoi(variable("FILEOP_FUNCTION").c_str()));
  op.pFrom = from.c_str();
  op.pTo = variable("FILEOP_TO").empty() ? nullptr : to.c_str();
  op.fFlags = FILEOP_FLAGS(std::strtoul(variable("FILEOP_FLAGS").c_str(), nullptr, 0));
  int result = SHFileOperationA(&op);
  if (FILE *report = std::fopen(variable("FILEOP_REPORT").c_str(), "w")) {
    std::fprintf(report, "result=%d aborted=%d", result, op.fAnyOperationsAborted ? 1 : 0);
    std::fclose(report);
  }
  DestroyWindow(owner);
  return 0;
}
