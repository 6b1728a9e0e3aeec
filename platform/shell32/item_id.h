// The private format of this shell's item ids. Every item is cb (16 bits, counting
// itself), a kind byte, then what the kind needs:
//   Computer, Home, Trash   nothing
//   Drive                   drive letter, drive type
//   Entry                   flags, name, NUL
//   TrashEntry              flags, stored name, NUL, original POSIX path, NUL, and for the
//                           trash of another file system its POSIX path, NUL
// An item holds nothing that changes while its file stays where it is, so the same entry
// always has the same bytes. Ids from outside are parsed with every bound checked; a
// malformed id never passes.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell32 {

enum class ItemKind : BYTE { Computer = 1, Drive = 2, Entry = 3, Home = 4, Trash = 5, TrashEntry = 6 };

// The flags byte of entries.
constexpr BYTE kItemIsFolder = 0x01;

// One item of an id, parsed and checked; views point into the id.
struct ItemView {
  const SHITEMID *raw = nullptr;
  ItemKind kind = ItemKind::Computer;
  char driveLetter = 0;
  BYTE driveType = 0;
  bool folder = false;        // Entry, TrashEntry: a directory
  std::string_view name;      // Entry: its name; TrashEntry: the stored file's name
  std::string_view original;  // TrashEntry: the original POSIX path
  std::string_view trash;     // TrashEntry: the trash folder holding it; empty for the home trash
  size_t nameOffset = 0;      // offset of `name` from the start of the item

  bool isFolderKind() const;
};

// Parses one item (not the terminator); null when it is malformed.
std::optional<ItemView> parseItem(const SHITEMID *item, size_t available);

// Parses a whole id: its items in order. `available` bounds the bytes that may be read
// (SIZE_MAX when the caller cannot know). Null for a malformed id.
std::optional<std::vector<ItemView>> parseItemId(LPCITEMIDLIST id, size_t available = SIZE_MAX);

// The byte bound of an id that the task allocator handed out, SIZE_MAX when unknown.
size_t knownIdBound(LPCITEMIDLIST id);

// Everything an item is made from, for code that gathers items before building them.
struct ItemSpec {
  ItemKind kind = ItemKind::Computer;
  char driveLetter = 0;
  BYTE driveType = 0;
  std::string name;      // Entry: the name; TrashEntry: the stored name
  std::string original;  // TrashEntry: the original POSIX path
  std::string trash;     // TrashEntry: the trash folder holding it; empty for the home trash
  bool folder = false;
};

// An item with nothing but its kind: the computer, the home folder, the trash.
inline ItemSpec kindOnly(ItemKind kind) {
  ItemSpec spec;
  spec.kind = kind;
  return spec;
}

// Builds ids: items are appended, and `allocate` hands the terminated id out through
// the task allocator.
class ItemIdBuilder {
 public:
  ItemIdBuilder &addComputer();
  ItemIdBuilder &addHome();
  ItemIdBuilder &addTrash();
  ItemIdBuilder &addDrive(char letter, BYTE driveType);
  ItemIdBuilder &addEntry(std::string_view name, bool folder);
  ItemIdBuilder &addTrashEntry(std::string_view storedName, std::string_view originalPath, bool folder,
                               std::string_view trashFolder = {});
  ItemIdBuilder &addRaw(const SHITEMID *item);
  ItemIdBuilder &add(const ItemSpec &spec);
  // The items so far, without a terminator.
  const std::vector<BYTE> &bytes() const { return bytes_; }
  // False when an item cannot be made: a name that is no plain name, or an item larger
  // than its 16-bit size can say.
  bool valid() const { return valid_; }
  // The id with its terminator, or null when invalid or out of memory.
  LPITEMIDLIST allocate() const;

 private:
  void beginItem(ItemKind kind, size_t payload);
  void putText(std::string_view text);
  void endItem();

  std::vector<BYTE> bytes_;
  size_t itemStart_ = 0;
  bool valid_ = true;
};

inline bool isFolderEntry(const WIN32_FIND_DATAA &find) { return (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

}  // namespace shell32
