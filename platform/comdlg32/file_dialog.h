// The open and save dialog's state and its lists: the files of the folder that match the
// chosen pattern, the folder with its ancestors and subfolders, the drives and the filters.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "comdlg32/file_choice.h"

namespace comdlg32 {

struct FileDialogState {
  OPENFILENAMEA *request = nullptr;
  bool save = false;
  std::string title;
  std::string folder;   // the full Win32 path shown, "C:\" or "C:\x"
  std::string pattern;  // the patterns the file list shows
  std::vector<FileFilter> filters;
  bool hasCustomFilter = false;  // the filter combo's first row is the caller's custom filter
  DWORD result = 0;              // the extended error the call returns
  HWND hookChild = nullptr;      // the child dialog of an Explorer-style hook
};

// Fills the file list, the folder list and the folder's label for state.folder and
// state.pattern.
void fillFileAndFolderLists(HWND dialog, const FileDialogState &state);
// Fills the drive combo the first time, and selects the folder's drive.
void fillDrives(HWND dialog, const FileDialogState &state);
// Fills the filter combo and selects the filter that state.pattern came from.
void fillFilters(HWND dialog, FileDialogState &state, int selected);

// The folder a row of the folder list stands for.
std::string folderOfRow(HWND dialog, const FileDialogState &state, int row);

// Draws a row of the owner-drawn folder list: its folder icon, indented by its depth.
void drawFolderRow(const DRAWITEMSTRUCT &item);
// Draws a row, or the field, of the owner-drawn drive combo: the drive's icon and name.
void drawDriveRow(const DRAWITEMSTRUCT &item);

}  // namespace comdlg32
