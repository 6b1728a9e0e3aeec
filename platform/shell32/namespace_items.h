// What each kind of item is in the namespace: where it leads, what it is called, its
// attributes and the file behind it. The folders, data objects and icons all ask here.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "shell32/item_id.h"

namespace shell32 {

enum class FolderKind { Desktop, Computer, FileSystem, Trash };

// A folder of the namespace; file-system folders carry their drive path ("C:\", "C:\x").
struct Location {
  FolderKind kind = FolderKind::Desktop;
  std::string path;
};

// Whether an item of this kind can stand in this folder.
bool belongsTo(const Location &folder, const ItemView &item);
// The folder an item opens; E_INVALIDARG for an item of another folder, E_NOINTERFACE for
// an item that is no folder.
HRESULT childLocation(const Location &folder, const ItemView &item, Location *child);
// Follows every item of a relative id but the last; `last` gets that one.
HRESULT resolveParent(const Location &start, const std::vector<ItemView> &items, Location *parent);

bool isFileSystemItem(const ItemView &item);
// The drive path of a file-system item, or of the file that holds a trashed entry; empty
// for a virtual item.
std::string itemFilePath(const Location &folder, const ItemView &item);
// The item's attributes, all of them; SFGAO_VALIDATE re-reads a file-system entry and
// fails when it is gone.
HRESULT itemAttributes(const Location &folder, const ItemView &item, SFGAOF requested, SFGAOF *attributes);

// The display name in the requested form. `offsetInId`, when the name lies in the item as
// it is, is the byte offset of that text (for STRRET_OFFSET); otherwise 0.
struct DisplayName {
  std::string text;
  size_t offsetInItem = 0;  // non-zero: the text is stored in the item at this offset
};
HRESULT itemDisplayName(const Location &folder, const ItemView &item, SHGDNF flags, DisplayName *name);

// The parsing names of the two virtual folders.
extern const char kComputerParsingName[];
extern const char kTrashParsingName[];

}  // namespace shell32
