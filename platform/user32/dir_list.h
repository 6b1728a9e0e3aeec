// Directory listings for list boxes and combo boxes (LB_DIR, CB_DIR, DlgDirList).
#pragma once
#include <windows.h>

namespace user32 {

// Adds to `list` (a list box) the names that `path` matches and `attributes` (DDL_*) asks
// for: files as they are, folders as "[name]", drives as "[-c-]". Returns the index of the
// last name added, LB_ERR when there is none or the folder cannot be read, LB_ERRSPACE
// when the list is full.
LRESULT addDirectoryNames(HWND list, UINT attributes, LPCSTR path);

}  // namespace user32
