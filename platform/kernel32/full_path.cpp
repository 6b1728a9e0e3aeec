// GetFullPathNameA: a path made full by the text alone; the disk is never asked.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kernel32/current_directory.h"
#include "kernel32/drives.h"
#include "kernel32/errors.h"
#include "kernel32/paths.h"

namespace kernel32 {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The next name of a UNC path ("server" or "share"), moving `rest` past it.
std::string_view takeName(std::string_view &rest) {
  while (!rest.empty() && isPathSeparator(rest[0])) rest.remove_prefix(1);
  size_t end = 0;
  while (end < rest.size() && !isPathSeparator(rest[end])) ++end;
  std::string_view name = rest.substr(0, end);
  rest.remove_prefix(end);
  return name;
}

// The full path of `text`: its root ("C:" or "\\server\share") and the folded names below it.
std::string fullPathOf(std::string_view text) {
  std::string root;
  std::vector<std::string> names;
  std::string_view rest = text;
  if (text.size() >= 2 && isPathSeparator(text[0]) && isPathSeparator(text[1])) {
    rest.remove_prefix(2);
    root = "\\\\";
    root += takeName(rest);
    std::string_view share = takeName(rest);
    if (!share.empty()) root.append("\\").append(share);
  } else {
    std::shared_ptr<const DriveList> drives = currentDrives();
    char drive = currentDrive(*drives);
    if (text.size() >= 2 && text[1] == ':' && isLetter(text[0])) {
      drive = char(text[0] & ~0x20);
      rest.remove_prefix(2);
    }
    root = {drive, ':'};
    // A relative path, or one relative to a drive ("C:x"), goes on from that drive's directory.
    if (rest.empty() || !isPathSeparator(rest[0])) appendFoldedNames(currentDirectoryBelowRoot(*drives, drive), names);
  }
  appendFoldedNames(rest, names);
  bool trailingSeparator = !rest.empty() && isPathSeparator(rest.back());
  size_t lastStart = rest.find_last_of("\\/");
  std::string_view lastGiven = rest.substr(lastStart == std::string_view::npos ? 0 : lastStart + 1);
  if (!lastGiven.empty() && lastGiven != "." && lastGiven != "..") {
    // A last name as given loses its trailing dots and spaces, as in every Win32 path.
    std::string &last = names.back();
    while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.pop_back();
    if (last.empty()) names.pop_back();
  }
  std::string full = root;
  for (const std::string &name : names) full.append("\\").append(name);
  if (names.empty() || trailingSeparator) full += '\\';
  return full;
}

}  // namespace
}  // namespace kernel32

extern "C" {

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR *lpFilePart) {
  using namespace kernel32;
  if (lpFilePart) *lpFilePart = nullptr;
  if (!lpFileName) return failWith(ERROR_INVALID_PARAMETER);
  if (!*lpFileName) return failWith(ERROR_INVALID_NAME);
  std::string full = fullPathOf(lpFileName);
  if (!lpBuffer || full.size() + 1 > nBufferLength) return DWORD(full.size() + 1);
  memcpy(lpBuffer, full.c_str(), full.size() + 1);
  if (lpFilePart && full.back() != '\\') *lpFilePart = lpBuffer + full.rfind('\\') + 1;
  return DWORD(full.size());
}

}
