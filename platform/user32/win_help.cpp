// WinHelpA: the help file is looked for beside the program and opened with the
// application its type is associated with. When there is none, a message box names the
// files looked for; nothing waits on the viewer.
#include <windows.h>
#include <shellapi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kernel32/paths.h"

namespace {

std::string programFolder() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string program(path, size_t(length));
  return program.substr(0, program.find_last_of('/'));
}

bool isFile(const std::string &path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The name as given when it has an extension, else NAME.hlp; then the same name as an
// HTML or text help file, which this system can show.
std::vector<std::string> candidates(const std::string &folder, std::string name) {
  for (char &c : name)
    if (c == '\\') c = '/';
  std::string base = name.substr(name.find_last_of('/') + 1);
  std::string stem = base.substr(0, base.find_last_of('.'));
  bool hasExtension = base.find('.') != std::string::npos;
  std::vector<std::string> files{folder + "/" + (hasExtension ? base : base + ".hlp")};
  for (const char *extension : {".html", ".htm", ".txt"}) files.push_back(folder + "/" + stem + extension);
  return files;
}

std::string shownPath(const std::string &posix) {
  std::string windows = kernel32::win32PathOf(posix);
  return windows.empty() ? posix : windows;
}

}  // namespace

extern "C" {

BOOL WINAPI WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
  (void)dwData;
  // No viewer stays open between calls, so there is nothing to close.
  if (uCommand == HELP_QUIT) return TRUE;
  if (!lpszHelp || !*lpszHelp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> files = candidates(programFolder(), lpszHelp);
  for (const std::string &file : files) {
    if (!isFile(file)) continue;
    std::string windows = shownPath(file);
    INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecuteA(hWndMain, "open", windows.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return TRUE;
    DWORD error = GetLastError();
    std::string text = "The help file\n" + windows + "\ncannot be shown: no application on this system opens it.";
    MessageBoxA(hWndMain, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    SetLastError(error);
    return FALSE;
  }
  std::string text = "The help file was not found. It was looked for beside the program as\n";
  for (const std::string &file : files) text += "\n" + shownPath(file);
  MessageBoxA(hWndMain, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

}  // extern "C"
