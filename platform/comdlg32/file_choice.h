// What the open and save dialogs read and give back, apart from their windows: the filter
// pairs, the patterns of a filter, the names typed in the name box, full paths made from
// them, and the caller's buffer filled with the choice as Windows fills it.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "kernel32/wildcards.h"

namespace comdlg32 {

struct FileFilter {
  std::string description;  // "Text files (*.txt)"
  std::string patterns;     // "*.txt;*.log"
};

// The pairs of a filter buffer ("Text\0*.txt\0All\0*.*\0\0"); a pair without its pattern
// ends the list.
std::vector<FileFilter> parseFilterPairs(const char *pairs);

// The ';'-separated patterns of a filter, matched as the file list matches them.
class PatternList {
 public:
  explicit PatternList(std::string_view patterns);
  bool matches(std::string_view name) const;

 private:
  std::vector<kernel32::FindPattern> patterns_;
};

// The names typed in the name box: with `multiple`, names in double quotes or separated by
// blanks (a whole text that names an existing entry stays one name); otherwise the text
// without its surrounding blanks and quotes.
std::vector<std::string> typedNames(const std::string &text, bool multiple, const std::string &folder);

// The full Win32 path of a typed name seen from `folder` (a full path): absolute names,
// names on another drive, names from the drive's root ("\x") and relative names ("..\x").
// Empty when the name is not a valid path.
std::string fullPathOf(const std::string &folder, const std::string &typed);

// The folder part and the last name of a full path: "C:\x\y" -> "C:\x", "y"; "C:\y" -> "C:\", "y".
std::string folderOf(const std::string &fullPath);
std::string lastNameOf(const std::string &fullPath);
// `folder` and `name` joined by one separator.
std::string joinPath(const std::string &folder, const std::string &name);

// The extension of a name without its dot ("" when none).
std::string extensionOf(const std::string &name);
// `name` with the default extension when it has none (and the extension is not empty).
std::string withDefaultExtension(const std::string &name, const char *defaultExtension);

// Whether a name holds a character no Win32 file name may hold, or is empty.
bool isInvalidFileName(const std::string &name);

// Fills lpstrFile, nFileOffset, nFileExtension and lpstrFileTitle with the chosen files of
// `folder`: one full path, or with several names the folder and the names separated by
// NULs and ended by two (the Explorer form) or separated by blanks (the old form). Returns
// 0, or FNERR_BUFFERTOOSMALL with the size needed, in characters, in the first WORD of
// lpstrFile.
DWORD writeChosenFiles(OPENFILENAMEA &request, const std::string &folder, const std::vector<std::string> &names);

}  // namespace comdlg32
