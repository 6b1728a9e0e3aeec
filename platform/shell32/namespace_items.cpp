/*
 * Answers questions about an item by switching on its kind, with the folder it stands in as
 * context. childLocation, itemAttributes and itemDisplayName first let belongsTo reject a kind
 * that cannot stand in that folder; itemFilePath makes no such check. resolveParent walks a longer
 * id by using each childLocation result as the folder of the next item. Paths are worked out anew
 * on each call from the location, the item and the user's directories, so no state is kept between
 * calls.
 */
#include "shell32/namespace_items.h"

#include "shell32/entry_status.h"
#include "shell32/host_paths.h"
#include "shell32/trash.h"
#include "shell32/user_folders.h"

namespace shell32 {

// itemDisplayName writes these two names and takeVirtualFolder in parse_name.cpp reads them back,
// so both sides must keep using the same constants.
const char kComputerParsingName[] = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
const char kTrashParsingName[] = "::{645FF040-5081-101B-9F08-00AA002F954E}";

namespace {

// Shared by drives, the home folder and directory entries, so a bit added here shows up on all
// three.
constexpr SFGAOF kFolderBits = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_STORAGE |
                               SFGAO_STORAGEANCESTOR | SFGAO_DROPTARGET;
// Bits that need a look at the file itself. A request without them, such as SFGAO_FOLDER alone, is
// answered from the item and costs no file access.
constexpr SFGAOF kAttributesOfTheFile = SFGAO_VALIDATE | SFGAO_READONLY | SFGAO_HIDDEN | SFGAO_GHOSTED |
                                        SFGAO_COMPRESSED | SFGAO_ENCRYPTED | SFGAO_LINK;
constexpr SFGAOF kEntryBits = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK |
                              SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_HASPROPSHEET;

std::string homePath() { return windowsPathOf(homeDirectory()); }

// An empty result means there is no desktop directory or no drive path for it; callers test for
// that before joining names to it.
std::string desktopPath() {
  std::string desktop = desktopDirectory();
  return desktop.empty() ? desktop : windowsPathOf(desktop);
}

// The drive path of the folder an entry item stands in.
std::string entryFolderPath(const Location &folder) {
  return folder.kind == FolderKind::Desktop ? desktopPath() : folder.path;
}

// Starts from the bits shared by files and folders and adds to them: a hidden plain file gets
// kEntryBits, SFGAO_STREAM, SFGAO_HIDDEN and SFGAO_GHOSTED. Zero is valid input and describes a
// plain visible file.
SFGAOF attributesFromFindData(DWORD fileAttributes) {
  SFGAOF attributes = kEntryBits;
  if (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) attributes |= kFolderBits;
  else attributes |= SFGAO_STREAM;
  if (fileAttributes & FILE_ATTRIBUTE_READONLY) attributes |= SFGAO_READONLY;
  if (fileAttributes & FILE_ATTRIBUTE_HIDDEN) attributes |= SFGAO_HIDDEN | SFGAO_GHOSTED;
  if (fileAttributes & FILE_ATTRIBUTE_COMPRESSED) attributes |= SFGAO_COMPRESSED;
  if (fileAttributes & FILE_ATTRIBUTE_ENCRYPTED) attributes |= SFGAO_ENCRYPTED;
  if (fileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) attributes |= SFGAO_LINK;
  return attributes;
}

const char *driveTypeName(BYTE type) {
  switch (type) {
    case DRIVE_REMOVABLE:
      return "Removable Disk";
    case DRIVE_REMOTE:
      return "Network Drive";
    case DRIVE_CDROM:
      return "CD Drive";
    case DRIVE_RAMDISK:
      return "RAM Disk";
    default:
      return "Local Disk";
  }
}

// "/home/user" gives "user". A path that ends in a separator, such as "/", is returned whole, so
// the result is empty only for an empty path.
std::string lastComponent(const std::string &path) {
  size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos || separator + 1 == path.size()) return path;
  return path.substr(separator + 1);
}

}  // namespace

// Drives stand only under Computer, not on the desktop, so an id from the desktop to a drive needs
// the Computer item in between.
bool belongsTo(const Location &folder, const ItemView &item) {
  switch (folder.kind) {
    case FolderKind::Desktop:
      return item.kind == ItemKind::Computer || item.kind == ItemKind::Home || item.kind == ItemKind::Trash ||
             item.kind == ItemKind::Entry;
    case FolderKind::Computer:
      return item.kind == ItemKind::Drive;
    case FolderKind::FileSystem:
      return item.kind == ItemKind::Entry;
    case FolderKind::Trash:
      return item.kind == ItemKind::TrashEntry;
  }
  return false;
}

// Writes *child only on success. Membership is tested before folder kind, so a misplaced item
// gives E_INVALIDARG even when it is no folder.
HRESULT childLocation(const Location &folder, const ItemView &item, Location *child) {
  if (!belongsTo(folder, item)) return E_INVALIDARG;
  if (!item.isFolderKind()) return E_NOINTERFACE;
  switch (item.kind) {
    case ItemKind::Computer:
      *child = {FolderKind::Computer, {}};
      return S_OK;
    case ItemKind::Trash:
      *child = {FolderKind::Trash, {}};
      return S_OK;
    case ItemKind::Drive:
    case ItemKind::Home:
    case ItemKind::Entry: {
      std::string path = itemFilePath(folder, item);
      // A file-system location must carry a path, since the paths of its children are built on it.
      if (path.empty()) return E_FAIL;
      *child = {FolderKind::FileSystem, path};
      return S_OK;
    }
    // Trashed items cannot be opened as folders, even when they were directories.
    case ItemKind::TrashEntry:
      break;
  }
  return E_NOINTERFACE;
}

// From the desktop, the items Computer, drive C and entry x end at "C:\", the folder that holds x.
// With one item or none the result is the start itself. On failure *parent holds the last folder
// reached, so use it only after success.
HRESULT resolveParent(const Location &start, const std::vector<ItemView> &items, Location *parent) {
  *parent = start;
  // Adding to i instead of subtracting from size() keeps an empty list from wrapping around.
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    Location next;
    if (HRESULT result = childLocation(*parent, items[i], &next); FAILED(result)) return result;
    *parent = std::move(next);
  }
  return S_OK;
}

bool isFileSystemItem(const ItemView &item) {
  return item.kind == ItemKind::Drive || item.kind == ItemKind::Home || item.kind == ItemKind::Entry;
}

// The folder matters only for entries: on the desktop the base is the desktop directory, elsewhere
// it is folder.path.
std::string itemFilePath(const Location &folder, const ItemView &item) {
  switch (item.kind) {
    case ItemKind::Drive:
      return std::string{item.driveLetter, ':', '\\'};
    case ItemKind::Home:
      return homePath();
    case ItemKind::Entry: {
      std::string base = entryFolderPath(folder);
      // With no base the result stays empty, which callers take as failure, instead of becoming a
      // bare name.
      return base.empty() ? base : joinPath(base, item.name);
    }
    case ItemKind::TrashEntry:
      return trashedFilePath(item.trash, item.name);
    case ItemKind::Computer:
    case ItemKind::Trash:
      break;
  }
  return {};
}

// `requested` does not mask the result; it only decides whether an entry's file is read. Callers
// that want just the requested bits must mask them themselves.
HRESULT itemAttributes(const Location &folder, const ItemView &item, SFGAOF requested, SFGAOF *attributes) {
  if (!belongsTo(folder, item)) return E_INVALIDARG;
  switch (item.kind) {
    case ItemKind::Computer:
      *attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_CANLINK | SFGAO_HASPROPSHEET;
      return S_OK;
    case ItemKind::Trash:
      *attributes = SFGAO_FOLDER | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_DROPTARGET;
      return S_OK;
    case ItemKind::Drive:
      *attributes = kFolderBits | SFGAO_FILESYSTEM | SFGAO_CANLINK | SFGAO_HASPROPSHEET;
      if (item.driveType == DRIVE_REMOVABLE || item.driveType == DRIVE_CDROM) *attributes |= SFGAO_REMOVABLE;
      return S_OK;
    case ItemKind::Home:
      *attributes = kFolderBits | SFGAO_FILESYSTEM | SFGAO_CANLINK | SFGAO_CANCOPY | SFGAO_HASPROPSHEET;
      return S_OK;
    case ItemKind::Entry: {
      // The item knows whether it is a folder; the rest is asked of the file when wanted.
      DWORD fileAttributes = item.folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
      // Provisional answer from the name, as for ".profile"; it is replaced below when the file's
      // real attributes are read. The name must not be empty here.
      if (item.name.front() == '.') fileAttributes |= FILE_ATTRIBUTE_HIDDEN;
      if (requested & kAttributesOfTheFile) {
        DWORD current = entryAttributes(itemFilePath(folder, item), item.name);
        // When the file cannot be read, the provisional attributes stand, unless the caller asked
        // for validation and so needs to hear of the failure.
        if (current != INVALID_FILE_ATTRIBUTES) fileAttributes = current;
        else if (requested & SFGAO_VALIDATE) return HRESULT_FROM_WIN32(GetLastError());
      }
      *attributes = attributesFromFindData(fileAttributes);
      return S_OK;
    }
    case ItemKind::TrashEntry:
      *attributes = SFGAO_CANDELETE | SFGAO_CANMOVE | SFGAO_HASPROPSHEET;
      // Judged by the name inside item.original, since item.name is the name the file is stored
      // under in the trash.
      if (originalName(item.original).substr(0, 1) == ".") *attributes |= SFGAO_HIDDEN | SFGAO_GHOSTED;
      return S_OK;
  }
  return E_INVALIDARG;
}

HRESULT itemDisplayName(const Location &folder, const ItemView &item, SHGDNF flags, DisplayName *name) {
  if (!belongsTo(folder, item)) return E_INVALIDARG;
  bool parsing = (flags & SHGDN_FORPARSING) != 0;
  bool inFolder = (flags & SHGDN_INFOLDER) != 0;
  // Reset first, so that only the branches returning item.name unchanged report an offset.
  name->offsetInItem = 0;
  switch (item.kind) {
    case ItemKind::Computer:
      name->text = parsing ? kComputerParsingName : "Computer";
      return S_OK;
    case ItemKind::Trash:
      name->text = parsing ? kTrashParsingName : "Trash";
      return S_OK;
    case ItemKind::Drive:
      // Drive C with a fixed disk shows as "Local Disk (C:)"; the parsing and address-bar forms
      // give "C:\".
      name->text = parsing || (flags & SHGDN_FORADDRESSBAR)
                       ? std::string{item.driveLetter, ':', '\\'}
                       : std::string(driveTypeName(item.driveType)) + " (" + item.driveLetter + ":)";
      return S_OK;
    case ItemKind::Home: {
      std::string path = homePath();
      // Checked for both forms, so a home directory without a drive path has no short name either.
      if (path.empty()) return E_FAIL;
      name->text = parsing ? path : lastComponent(homeDirectory());
      return S_OK;
    }
    case ItemKind::Entry:
      // The full path is put together here and is not stored in the item, so its offset stays 0.
      // The other forms are the stored name itself.
      if (parsing && !inFolder) {
        name->text = itemFilePath(folder, item);
        return name->text.empty() ? E_FAIL : S_OK;
      }
      name->text = item.name;
      name->offsetInItem = item.nameOffset;
      return S_OK;
    case ItemKind::TrashEntry:
      if (parsing) {
        // The full form is the trash's parsing name, a backslash and the stored name, which
        // parseFromDesktop can resolve again. The offset is set only when the stored name stands
        // alone.
        name->text = inFolder ? std::string(item.name) : std::string(kTrashParsingName) + "\\" + std::string(item.name);
        if (inFolder) name->offsetInItem = item.nameOffset;
      } else {
        name->text = originalName(item.original);
      }
      return S_OK;
  }
  return E_INVALIDARG;
}

}  // namespace shell32
