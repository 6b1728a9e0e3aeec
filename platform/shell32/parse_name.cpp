// ParseDisplayName: drive paths with either separator and in any case, the parsing names
// of the virtual folders, and names relative to a folder.
#include <ctype.h>
#include <strings.h>

#include <string>
#include <tuple>
#include <vector>

#include "shell32/host_paths.h"
#include "shell32/shell_folder.h"
#include "shell32/trash.h"
#include "shell32/user_folders.h"

namespace shell32 {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Runs of separators count as one and those at the ends are dropped: "\a\\b/" gives "a" and "b".
// The views point into `text`, which must outlive them.
std::vector<std::string_view> segmentsOf(std::string_view text) {
  std::vector<std::string_view> segments;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isSeparator(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    if (end > at) segments.push_back(text.substr(at, end - at));
    at = end;
  }
  return segments;
}

// "C:" and "C:\x" pass, but "C:x" does not, because it would depend on a current directory of the
// drive.
bool startsWithDrive(std::string_view text) {
  return text.size() >= 2 && isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
         (text.size() == 2 || isSeparator(text[2]));
}

// The sizes are compared first, since views need not be terminated and strncasecmp needs a length
// that holds for both.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Follows path segments from a file-system folder; "." stays, ".." goes back up as far
// as the segments went down.
HRESULT parseEntries(std::string path, std::string_view rest, std::vector<ItemSpec> &items) {
  // The path before each descent, one for each entry added here, so ".." can undo the item and the
  // path together. From "C:\", the segments a, "..", b leave the single entry b.
  std::vector<std::string> folders;
  // Items before this index, such as Computer and the drive, come from the caller and must not be
  // removed by "..".
  size_t firstEntry = items.size();
  std::vector<std::string_view> segments = segmentsOf(rest);
  for (size_t i = 0; i < segments.size(); ++i) {
    std::string_view segment = segments[i];
    if (segment == ".") continue;
    if (segment == "..") {
      if (items.size() == firstEntry) return E_INVALIDARG;
      items.pop_back();
      path = folders.back();
      folders.pop_back();
      continue;
    }
    // FindFirstFileA would take these as wildcards and might return some other entry.
    if (segment.find_first_of("*?") != std::string_view::npos) return E_INVALIDARG;
    std::string candidate = joinPath(path, segment);
    WIN32_FIND_DATAA find;
    HANDLE search = FindFirstFileA(candidate.c_str(), &find);
    if (search == INVALID_HANDLE_VALUE) {
      // For "C:\a\b", a missing b is a missing file, while a missing a is a missing path.
      return HRESULT_FROM_WIN32(i + 1 == segments.size() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    FindClose(search);
    // The entry found must carry the name asked for, apart from case; a match under another name
    // counts as not found.
    if (!sameIgnoringCase(find.cFileName, segment)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    bool last = i + 1 == segments.size();
    if (!last && !(find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    ItemSpec spec;
    spec.kind = ItemKind::Entry;
    // Takes the spelling the search returned, not the one typed, so "README" and "readme" give the
    // same id when they find the same entry.
    spec.name = find.cFileName;
    spec.folder = isFolderEntry(find);
    items.push_back(std::move(spec));
    folders.push_back(path);
    path = joinPath(path, find.cFileName);
  }
  return S_OK;
}

// Appends the drive and its entries but no Computer item: the result is relative to the Computer
// folder, and parseFromDesktop adds that item itself.
HRESULT parseDrivePath(std::string_view text, std::vector<ItemSpec> &items) {
  if (!startsWithDrive(text)) return E_INVALIDARG;
  // One case for the letter, so "c:\x" and "C:\x" give equal drive items.
  char letter = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  std::string root{letter, ':', '\\'};
  UINT type = GetDriveTypeA(root.c_str());
  if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  ItemSpec drive;
  drive.kind = ItemKind::Drive;
  drive.driveLetter = letter;
  drive.driveType = static_cast<BYTE>(type);
  items.push_back(drive);
  // Dropping "C:" leaves "\x", whose leading separator segmentsOf skips; for "C:" alone nothing is
  // left and the id ends at the drive.
  return parseEntries(root, text.substr(2), items);
}

HRESULT parseTrashName(std::string_view text, std::vector<ItemSpec> &items) {
  std::vector<std::string_view> segments = segmentsOf(text);
  // Nothing after the trash's parsing name means the trash folder itself, whose item the caller
  // has already added.
  if (segments.empty()) return S_OK;
  // Trashed items are not opened as folders, so no name can reach inside one.
  if (segments.size() > 1) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  for (const TrashItem &trashed : listTrash()) {
    // Stored names are compared with their exact case, unlike the entries of a file-system folder.
    if (trashed.storedName != segments[0]) continue;
    ItemSpec spec;
    spec.kind = ItemKind::TrashEntry;
    spec.name = trashed.storedName;
    spec.original = trashed.originalPath;
    spec.trash = trashed.trashFolder;
    spec.folder = trashed.folder;
    items.push_back(std::move(spec));
    return S_OK;
  }
  return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

// "::{CLSID}" of a virtual folder at the start of a name: the folder's item, and the rest.
bool takeVirtualFolder(std::string_view &text, std::vector<ItemSpec> &items, FolderKind *kind) {
  for (auto [parsingName, itemKind, folderKind] :
       {std::tuple{std::string_view(kComputerParsingName), ItemKind::Computer, FolderKind::Computer},
        std::tuple{std::string_view(kTrashParsingName), ItemKind::Trash, FolderKind::Trash}}) {
    if (text.size() < parsingName.size() || !sameIgnoringCase(text.substr(0, parsingName.size()), parsingName))
      continue;
    std::string_view rest = text.substr(parsingName.size());
    // The parsing name must end here or at a separator; with other text attached it is not this
    // folder.
    if (!rest.empty() && !isSeparator(rest.front())) continue;
    items.push_back(kindOnly(itemKind));
    // `text`, `items` and `kind` change only on a match, so after false the caller can try the
    // name in another way.
    text = rest;
    *kind = folderKind;
    return true;
  }
  return false;
}

// `text` must not be empty. "C:\x" and the Computer parsing name followed by "\C:\x" give the same
// items: Computer, drive C, entry x.
HRESULT parseFromDesktop(std::string_view text, std::vector<ItemSpec> &items) {
  FolderKind kind;
  if (takeVirtualFolder(text, items, &kind)) {
    if (kind == FolderKind::Trash) return parseTrashName(text, items);
    std::string_view rest = text;
    while (!rest.empty() && isSeparator(rest.front())) rest.remove_prefix(1);
    return rest.empty() ? S_OK : parseDrivePath(rest, items);
  }
  if (startsWithDrive(text)) {
    // A drive can stand only under Computer, so resolving the id from the desktop needs this item
    // first.
    items.push_back(kindOnly(ItemKind::Computer));
    return parseDrivePath(text, items);
  }
  // Anything else names items of the desktop directory.
  if (isSeparator(text.front())) return E_INVALIDARG;
  std::string desktop = desktopDirectory();
  std::string path = desktop.empty() ? desktop : windowsPathOf(desktop);
  if (path.empty()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  return parseEntries(path, text, items);
}

}  // namespace

// Writes *id only once parsing has succeeded; it is null when the allocation fails.
HRESULT parseName(const Location &folder, std::string_view name, LPITEMIDLIST *id) {
  if (name.empty()) return E_INVALIDARG;
  std::vector<ItemSpec> items;
  HRESULT result = E_INVALIDARG;
  switch (folder.kind) {
    case FolderKind::Desktop:
      result = parseFromDesktop(name, items);
      break;
    case FolderKind::Computer:
      result = parseDrivePath(name, items);
      break;
    case FolderKind::FileSystem:
      // A name here must be relative, since an absolute path would not describe an item below this
      // folder.
      result = isSeparator(name.front()) || startsWithDrive(name) ? E_INVALIDARG : parseEntries(folder.path, name, items);
      break;
    case FolderKind::Trash:
      result = parseTrashName(name, items);
      break;
  }
  // The parsers may leave items behind when they fail; the list is dropped here, so no partial id
  // gets out.
  if (FAILED(result)) return result;
  ItemIdBuilder builder;
  for (const ItemSpec &spec : items) builder.add(spec);
  *id = builder.allocate();
  return *id ? S_OK : E_OUTOFMEMORY;
}

}  // namespace shell32
