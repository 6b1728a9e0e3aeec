// GetFileTitleA: the name of a file without its folder, as a dialog would show it.
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "comdlg32/file_choice.h"

extern "C" short WINAPI GetFileTitleA(LPCSTR lpszFile, LPSTR lpszTitle, WORD cchSize) {
  if (!lpszFile) return -1;
  std::string path = lpszFile;
  size_t start = path.find_last_of("\\/:");
  std::string title = start == std::string::npos ? path : path.substr(start + 1);
  if (comdlg32::isInvalidFileName(title)) return -1;
  size_t needed = title.size() + 1;
  if (needed > 0x7FFF) return -1;
  if (!lpszTitle || needed > cchSize) return short(needed);
  memcpy(lpszTitle, title.c_str(), needed);
  return 0;
}
