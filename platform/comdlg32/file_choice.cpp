/*
 * Turns filter buffers and typed text into patterns, names and full paths, and writes the final
 * choice into the caller's request. Typed text is split by typedNames, and fullPathOf resolves a
 * name against a folder, with an empty string as its sign of failure. The folder and last name are
 * then taken apart again for writeChosenFiles, which joins them in the layout the flags ask for.
 * Apart from existence lookups and path resolution, the work is on strings alone.
 */
#include "comdlg32/file_choice.h"

#include <commdlg.h>

#include <cstring>

namespace comdlg32 {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDrive(const std::string &text) {
  return text.size() >= 2 && text[1] == ':' && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

std::string trimmed(const std::string &text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

bool exists(const std::string &path) { return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::vector<FileFilter> parseFilterPairs(const char *pairs) {
  std::vector<FileFilter> filters;
  if (!pairs) return filters;
  while (*pairs) {
    // The pattern starts just past the description's NUL, and the next description is read just
    // past the pattern's, so the buffer must end with an extra NUL.
    const char *pattern = pairs + strlen(pairs) + 1;
    if (!*pattern) break;
    filters.push_back({pairs, pattern});
    pairs = pattern + strlen(pattern) + 1;
  }
  return filters;
}

PatternList::PatternList(std::string_view patterns) {
  while (!patterns.empty()) {
    size_t end = patterns.find(';');
    std::string_view one = patterns.substr(0, end);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    // Empty pieces are dropped: "*.txt; ;*.log" yields two patterns. A list left with none matches
    // no name.
    if (!one.empty()) patterns_.emplace_back(one);
    if (end == std::string_view::npos) break;
    patterns.remove_prefix(end + 1);
  }
}

bool PatternList::matches(std::string_view name) const {
  for (const kernel32::FindPattern &pattern : patterns_)
    if (pattern.matchesEverything() || pattern.matches(name)) return true;
  return false;
}

std::vector<std::string> typedNames(const std::string &text, bool multiple, const std::string &folder) {
  std::string whole = trimmed(text);
  if (!multiple || whole.find('"') == std::string::npos) {
    if (whole.size() >= 2 && whole.front() == '"' && whole.back() == '"') whole = whole.substr(1, whole.size() - 2);
    if (whole.empty()) return {};
    // With multiple set, unquoted "my file.txt" stays whole only if that entry exists in the
    // folder; otherwise it is split below into "my" and "file.txt".
    if (!multiple || whole.find(' ') == std::string::npos || exists(fullPathOf(folder, whole))) return {whole};
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < whole.size();) {
    if (whole[i] == ' ') {
      ++i;
      continue;
    }
    size_t end;
    if (whole[i] == '"') {
      end = whole.find('"', i + 1);
      // A missing closing quote takes the rest of the text as the name; i then passes the end and
      // the loop stops.
      if (end == std::string::npos) end = whole.size();
      names.push_back(whole.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      end = whole.find_first_of(" \"", i);
      if (end == std::string::npos) end = whole.size();
      names.push_back(whole.substr(i, end - i));
      i = end;
    }
    // An empty pair of quotes yields an empty name, which is dropped. Both branches above have
    // just added a name, so back() is valid.
    if (names.back().empty()) names.pop_back();
  }
  return names;
}

bool isInvalidFileName(const std::string &name) {
  if (name.empty()) return true;
  // Read as unsigned, so that bytes above 127 are not mistaken for control characters.
  for (unsigned char c : name)
    if (c < 32 || strchr("<>:\"/\\|?*", c)) return true;
  return false;
}

std::string fullPathOf(const std::string &folder, const std::string &typed) {
  if (typed.empty()) return "";
  std::string path;
  // The folder must begin with a drive, because "\x" borrows its first two characters: seen from
  // "C:\docs" it becomes "C:\x". A bare "D:" passes through, and GetFullPathNameA resolves it to
  // the current folder of that drive.
  if (hasDrive(typed)) path = typed;
  else if (isSeparator(typed[0])) path = folder.substr(0, 2) + typed;
  else path = joinPath(folder, typed);
  // Every name on the way must be one a folder can hold.
  for (size_t i = hasDrive(path) ? 2 : 0; i < path.size();) {
    while (i < path.size() && isSeparator(path[i])) ++i;
    size_t end = i;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    if (end > i && isInvalidFileName(path.substr(i, end - i))) return "";
    i = end;
  }
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // When the buffer is too small the call returns the size it needs, so a length at or beyond the
  // buffer means the path was not written and is refused.
  if (length == 0 || length >= sizeof full) return "";
  std::string result(full, length);
  // A name cannot end in a separator, but a folder typed as "x\" is still that folder.
  if (result.size() > 3 && isSeparator(result.back())) result.pop_back();
  return result;
}

std::string folderOf(const std::string &fullPath) {
  size_t last = fullPath.find_last_of("\\/");
  if (last == std::string::npos) return fullPath;
  // A separator at index 2 belongs to the root and is kept, so "C:\y" gives "C:\" and not "C:".
  return last <= 2 ? fullPath.substr(0, 3) : fullPath.substr(0, last);
}

std::string lastNameOf(const std::string &fullPath) {
  size_t last = fullPath.find_last_of("\\/");
  return last == std::string::npos ? fullPath : fullPath.substr(last + 1);
}

std::string joinPath(const std::string &folder, const std::string &name) {
  if (!folder.empty() && isSeparator(folder.back())) return folder + name;
  return folder + "\\" + name;
}

std::string extensionOf(const std::string &name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string withDefaultExtension(const std::string &name, const char *defaultExtension) {
  // Any dot counts as an extension, even a final one, so "notes." is returned unchanged.
  if (!defaultExtension || !*defaultExtension || name.find('.') != std::string::npos) return name;
  std::string extension = defaultExtension;
  if (extension[0] == '.') extension.erase(0, 1);
  return extension.empty() ? name : name + "." + extension;
}

DWORD writeChosenFiles(OPENFILENAMEA &request, const std::string &folder, const std::vector<std::string> &names) {
  std::string result;
  WORD offset = 0, extension = 0;
  if (names.size() == 1) {
    result = joinPath(folder, names[0]);
    // Counted back from the end because joinPath adds no separator after a root: "a.txt" starts at
    // 5 in "C:\x\a.txt" but at 3 in "C:\a.txt".
    offset = WORD(result.size() - names[0].size());
    size_t dot = names[0].rfind('.');
    // Without a dot the offset points at the closing NUL, and a final dot gives 0. In "C:\x\a.txt"
    // it is 5 + 1 + 1 = 7, the first "t".
    if (dot == std::string::npos) extension = WORD(result.size());
    else if (dot + 1 == names[0].size()) extension = 0;
    else extension = WORD(offset + dot + 1);
  } else {
    bool explorer = (request.Flags & OFN_EXPLORER) != 0;
    result = folder;
    offset = WORD(folder.size() + 1);
    for (const std::string &name : names) result += (explorer ? std::string(1, '\0') : " ") + name;
    if (explorer) result.push_back('\0');  // the NUL that ends the list, after the last name's
  }
  // One more for the NUL that c_str supplies: folder "C:\x" with names "a" and "b" in the Explorer
  // form needs 10.
  size_t needed = result.size() + 1;
  if (needed > request.nMaxFile) {
    // A buffer too short for a WORD is left untouched, and a size above 65535 is reported as
    // 65535. The request's other fields stay as they were.
    if (request.nMaxFile >= sizeof(WORD)) {
      WORD size = needed > 0xFFFF ? WORD(0xFFFF) : WORD(needed);
      memcpy(request.lpstrFile, &size, sizeof size);
    }
    return FNERR_BUFFERTOOSMALL;
  }
  // Copied by length, since the Explorer form has NULs inside it that would end a string copy
  // early.
  memcpy(request.lpstrFile, result.c_str(), needed);
  request.nFileOffset = offset;
  request.nFileExtension = extension;
  // With several names the title buffer is left as it was; a single name too long for it is cut to
  // fit.
  if (request.lpstrFileTitle && request.nMaxFileTitle > 0 && names.size() == 1)
    lstrcpynA(request.lpstrFileTitle, names[0].c_str(), int(request.nMaxFileTitle));
  return 0;
}

}  // namespace comdlg32
