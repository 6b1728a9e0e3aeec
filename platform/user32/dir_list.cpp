// Directory listings in list boxes and combo boxes: the LB_DIR fill, and the dialog calls
// that split the path given into folder and pattern, change the current directory, fill
// the list and show the path.
#include "user32/dir_list.h"

#include <string>

namespace user32 {
namespace {

constexpr UINT kRestricting = DDL_HIDDEN | DDL_SYSTEM;  // entries shown only when asked for
constexpr UINT kFileKinds = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;

bool hasWildcard(const std::string &name) { return name.find_first_of("*?") != std::string::npos; }

bool endsInSeparator(const std::string &path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/' || path.back() == ':');
}

// Whether a found entry belongs in a listing of `attributes`: the folders of a folder
// pass, the files of a file pass.
bool wanted(const WIN32_FIND_DATAA &entry, UINT attributes, bool folders) {
  DWORD found = entry.dwFileAttributes;
  if (bool(found & FILE_ATTRIBUTE_DIRECTORY) != folders) return false;
  if (lstrcmpA(entry.cFileName, ".") == 0) return false;
  if (found & kRestricting & ~attributes) return false;
  if (folders || !(attributes & DDL_EXCLUSIVE)) return true;
  return found & attributes & kFileKinds;
}

std::string listedName(const WIN32_FIND_DATAA &entry) {
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "[" + std::string(entry.cFileName) + "]";
  return entry.cFileName;
}

// Adds one name; false when the list has no room left.
bool addName(HWND list, const std::string &name, LRESULT &last) {
  LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  if (at == LB_ERRSPACE) return false;
  if (at >= 0) last = at;
  return true;
}

bool addDrives(HWND list, LRESULT &last) {
  char drives[4 * 26 + 1] = {};
  DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  if (length == 0 || length >= sizeof drives) return true;
  for (const char *drive = drives; *drive; drive += lstrlenA(drive) + 1) {
    std::string name = "[-";
    name += char(*drive | 0x20);
    name += "-]";
    if (!addName(list, name, last)) return false;
  }
  return true;
}

// Adds the entries a search of `pattern` finds that `attributes` asks for; false when the
// list has no room left.
bool addEntries(HWND list, const std::string &pattern, UINT attributes, bool folders, LRESULT &last) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return true;
  bool room = true;
  do {
    if (wanted(entry, attributes, folders)) room = addName(list, listedName(entry), last);
  } while (room && FindNextFileA(search, &entry));
  FindClose(search);
  return room;
}

// The path given to DlgDirList split into the folder to change to ("" for the current one)
// and the name pattern; false when the path names neither a pattern nor a folder.
bool splitPath(const std::string &path, std::string &folder, std::string &pattern) {
  size_t cut = path.find_last_of("\\/:");
  folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  pattern = cut == std::string::npos ? path : path.substr(cut + 1);
  if (pattern.empty()) pattern = "*.*";
  if (hasWildcard(pattern)) return true;
  DWORD found = GetFileAttributesA(path.c_str());
  if (found == INVALID_FILE_ATTRIBUTES || !(found & FILE_ATTRIBUTE_DIRECTORY)) return false;
  folder = path;
  pattern = "*.*";
  return true;
}

// The shared part of DlgDirListA and DlgDirListComboBoxA: `reset` and `fill` are the
// control's messages (LB_RESETCONTENT/LB_DIR or CB_RESETCONTENT/CB_DIR).
int listInDialog(HWND dialog, LPSTR pathSpec, int listId, int staticId, UINT attributes, UINT reset, UINT fill) {
  std::string path = pathSpec && *pathSpec ? pathSpec : "*.*";
  std::string folder, pattern;
  if (!splitPath(path, folder, pattern)) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  HWND list = listId ? GetDlgItem(dialog, listId) : nullptr;
  if (listId && !list) return FALSE;
  if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) return FALSE;
  // The caller's buffer keeps the pattern alone. Its size is not given, so a pattern longer
  // than what it held (a folder name alone gives "*.*") is not written.
  if (pathSpec && *pathSpec && pattern.size() <= path.size()) lstrcpyA(pathSpec, pattern.c_str());
  if (list) {
    SendMessageA(list, reset, 0, 0);
    SendMessageA(list, fill, attributes & ~DDL_POSTMSGS, reinterpret_cast<LPARAM>(pattern.c_str()));
  }
  if (staticId) {
    char current[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length > 0 && length < sizeof current) SetDlgItemTextA(dialog, staticId, current);
  }
  return TRUE;
}

// The shared part of DlgDirSelectExA and DlgDirSelectComboBoxExA: the selected row made
// ready for a path ("[sub]" gives "sub\", "[-d-]" gives "d:"); TRUE for a folder or drive.
BOOL selectInDialog(HWND dialog, LPSTR out, int size, int listId, UINT getSel, UINT getLength, UINT getText) {
  HWND list = GetDlgItem(dialog, listId);
  LRESULT selected = list ? SendMessageA(list, getSel, 0, 0) : LB_ERR;
  if (selected < 0) return FALSE;
  LRESULT length = SendMessageA(list, getLength, WPARAM(selected), 0);
  if (length < 0) return FALSE;
  std::string text(size_t(length) + 1, '\0');
  SendMessageA(list, getText, WPARAM(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  BOOL isFolder = FALSE;
  if (text.size() == 5 && text.compare(0, 2, "[-") == 0 && text.compare(3, 2, "-]") == 0) {
    text = std::string(1, text[2]) + ":";
    isFolder = TRUE;
  } else if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    text = text.substr(1, text.size() - 2) + "\\";
    isFolder = TRUE;
  }
  if (out && size > 0) lstrcpynA(out, text.c_str(), size);
  return isFolder;
}

}  // namespace

LRESULT addDirectoryNames(HWND list, UINT attributes, LPCSTR given) {
  std::string path = given ? given : "";
  if (path.empty() || endsInSeparator(path)) path += "*.*";
  LRESULT last = LB_ERR;
  if (!(attributes & DDL_EXCLUSIVE) || (attributes & kFileKinds)) {
    if (!addEntries(list, path, attributes, false, last)) return LB_ERRSPACE;
  }
  // Folders are listed whatever the pattern, so a list of "*.txt" files can still be
  // walked through.
  if (attributes & DDL_DIRECTORY) {
    size_t cut = path.find_last_of("\\/:");
    std::string folders = (cut == std::string::npos ? "" : path.substr(0, cut + 1)) + "*";
    if (!addEntries(list, folders, attributes, true, last)) return LB_ERRSPACE;
  }
  if ((attributes & DDL_DRIVES) && !addDrives(list, last)) return LB_ERRSPACE;
  return last;
}

}  // namespace user32

extern "C" {

int WINAPI DlgDirListA(HWND dialog, LPSTR pathSpec, int listId, int staticId, UINT attributes) {
  return user32::listInDialog(dialog, pathSpec, listId, staticId, attributes, LB_RESETCONTENT, LB_DIR);
}

int WINAPI DlgDirListComboBoxA(HWND dialog, LPSTR pathSpec, int comboId, int staticId, UINT attributes) {
  return user32::listInDialog(dialog, pathSpec, comboId, staticId, attributes, CB_RESETCONTENT, CB_DIR);
}

BOOL WINAPI DlgDirSelectExA(HWND dialog, LPSTR out, int size, int listId) {
  return user32::selectInDialog(dialog, out, size, listId, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
}

BOOL WINAPI DlgDirSelectComboBoxExA(HWND dialog, LPSTR out, int size, int comboId) {
  return user32::selectInDialog(dialog, out, size, comboId, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

}  // extern "C"
