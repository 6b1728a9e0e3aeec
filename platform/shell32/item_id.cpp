/*
 * Reads and builds the byte form of item ids. parseItemId steps through an id by the items' sizes
 * and has parseItem check each one; the views it returns point into the caller's bytes and are
 * good only as long as those are. ItemIdBuilder appends to one buffer: a new item starts with
 * beginItem, takes its payload, and ends with endItem, which fills in the size. A bad name or size
 * clears valid_, which is never set again, and allocate then returns null.
 */
#include "shell32/item_id.h"

#include <objbase.h>
#include <string.h>

namespace shell32 {
namespace {

constexpr size_t kHeader = 3;  // cb and kind
constexpr size_t kTextStart = kHeader + 1;  // after the flags
constexpr size_t kMaxItemBytes = 0xFFFF;    // an item's size is a 16-bit number

// Copies instead of casting the pointer, because items have no alignment: after a 3-byte Home item
// the next size starts at an odd offset.
template <class T>
T readAt(const BYTE *bytes, size_t offset) {
  T value;
  memcpy(&value, bytes + offset, sizeof value);
  return value;
}

USHORT itemSize(const SHITEMID *item) { return readAt<USHORT>(reinterpret_cast<const BYTE *>(item), 0); }

bool hasSeparator(std::string_view name) { return name.find_first_of("\\/") != std::string_view::npos; }

// With separators, "." and ".." refused, a name stays inside its folder when it is joined to a
// path.
bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && !hasSeparator(name);
}

// Takes a NUL-terminated text from [at, end); false when no NUL ends it there.
bool takeText(const BYTE *bytes, size_t &at, size_t end, std::string_view &text) {
  // On success `at` moves past the NUL: "ab" at offset 4 leaves it at 7, ready for the next text.
  // On failure it stays where it was.
  const void *nul = memchr(bytes + at, 0, end - at);
  if (!nul) return false;
  size_t length = static_cast<const BYTE *>(nul) - (bytes + at);
  text = std::string_view(reinterpret_cast<const char *>(bytes + at), length);
  at += length + 1;
  return true;
}

}  // namespace

bool ItemView::isFolderKind() const {
  switch (kind) {
    case ItemKind::Computer:
    case ItemKind::Drive:
    case ItemKind::Home:
    case ItemKind::Trash:
      return true;
    case ItemKind::Entry:
      return folder;
    case ItemKind::TrashEntry:
      // A trashed directory does not count as a folder kind, even though its `folder` flag is set.
      return false;
  }
  return false;
}

std::optional<ItemView> parseItem(const SHITEMID *item, size_t available) {
  // The header must fit before the size field may be read.
  if (available < kHeader) return std::nullopt;
  const BYTE *bytes = reinterpret_cast<const BYTE *>(item);
  size_t size = itemSize(item);
  // Refuses the terminator's 0 as well, so callers must look for the end themselves, as
  // parseItemId does.
  if (size < kHeader || size > available) return std::nullopt;
  ItemView view;
  view.raw = item;
  view.kind = static_cast<ItemKind>(bytes[2]);
  switch (view.kind) {
    case ItemKind::Computer:
    case ItemKind::Home:
    case ItemKind::Trash:
      // The size must match exactly, so no extra bytes can hide in an item.
      if (size != kHeader) return std::nullopt;
      return view;
    case ItemKind::Drive:
      if (size != kHeader + 2) return std::nullopt;
      view.driveLetter = static_cast<char>(bytes[3]);
      view.driveType = bytes[4];
      if (view.driveLetter < 'A' || view.driveLetter > 'Z') return std::nullopt;
      return view;
    case ItemKind::Entry:
    case ItemKind::TrashEntry: {
      // An unknown flag bit makes the item malformed, and a size of 4 leaves no room for a name.
      if (size <= kTextStart || (bytes[kHeader] & ~kItemIsFolder)) return std::nullopt;
      view.folder = (bytes[kHeader] & kItemIsFolder) != 0;
      size_t at = kTextStart;
      view.nameOffset = at;
      if (!takeText(bytes, at, size, view.name) || !isPlainName(view.name)) return std::nullopt;
      if (view.kind == ItemKind::TrashEntry) {
        if (!takeText(bytes, at, size, view.original) || view.original.empty()) return std::nullopt;
        // The trash folder of another file system follows; none for the home trash.
        if (at != size && (!takeText(bytes, at, size, view.trash) || view.trash.empty() || view.trash[0] != '/'))
          return std::nullopt;
      }
      // The texts must fill the item exactly. An Entry named "ab" has 3 header bytes, 1 of flags
      // and 3 of text: size 7, which is where `at` ends.
      if (at != size) return std::nullopt;
      return view;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<ItemView>> parseItemId(LPCITEMIDLIST id, size_t available) {
  if (!id) return std::nullopt;
  std::vector<ItemView> items;
  const BYTE *at = reinterpret_cast<const BYTE *>(id);
  size_t left = available;
  for (;;) {
    // Running out of bytes before a terminator is malformed, even if all items so far were good.
    if (left < sizeof(USHORT)) return std::nullopt;
    USHORT size = readAt<USHORT>(at, 0);
    // An id of nothing but a terminator gives an empty list, which is not the same as null.
    if (size == 0) return items;
    auto item = parseItem(reinterpret_cast<const SHITEMID *>(at), left);
    if (!item) return std::nullopt;
    items.push_back(*item);
    // parseItem has made sure that the size is at least 3 and at most `left`, so the walk moves
    // forward and the subtraction cannot wrap.
    at += size;
    left -= size;
  }
}

size_t knownIdBound(LPCITEMIDLIST id) {
  IMalloc *allocator = nullptr;
  if (FAILED(CoGetMalloc(MEMCTX_TASK, &allocator)) || !allocator) return SIZE_MAX;
  size_t bound = SIZE_MAX;
  void *block = const_cast<ITEMIDLIST *>(id);
  // Only a definite 1 is trusted; any other answer leaves the bound unknown.
  if (allocator->DidAlloc(block) == 1) {
    SIZE_T size = allocator->GetSize(block);
    if (size != static_cast<SIZE_T>(-1)) bound = size;
  }
  allocator->Release();
  return bound;
}

// Writes two zero bytes where endItem will put the size. `payload` only reserves memory and does
// not affect the bytes.
void ItemIdBuilder::beginItem(ItemKind kind, size_t payload) {
  itemStart_ = bytes_.size();
  bytes_.reserve(bytes_.size() + kHeader + payload);
  bytes_.push_back(0);
  bytes_.push_back(0);
  bytes_.push_back(static_cast<BYTE>(kind));
}

void ItemIdBuilder::putText(std::string_view text) {
  // takeText would end the text at an embedded NUL and misread what follows.
  if (text.find('\0') != std::string_view::npos) valid_ = false;
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

void ItemIdBuilder::endItem() {
  size_t size = bytes_.size() - itemStart_;
  // 65,535 still fits; 65,536 would be cut to 0 and read as the terminator.
  if (size > kMaxItemBytes) {
    valid_ = false;
    return;
  }
  USHORT cb = static_cast<USHORT>(size);
  memcpy(bytes_.data() + itemStart_, &cb, sizeof cb);
}

ItemIdBuilder &ItemIdBuilder::addComputer() {
  beginItem(ItemKind::Computer, 0);
  endItem();
  return *this;
}

ItemIdBuilder &ItemIdBuilder::addHome() {
  beginItem(ItemKind::Home, 0);
  endItem();
  return *this;
}

ItemIdBuilder &ItemIdBuilder::addTrash() {
  beginItem(ItemKind::Trash, 0);
  endItem();
  return *this;
}

// The letter must be an upper-case A to Z, or parseItem will refuse the item.
ItemIdBuilder &ItemIdBuilder::addDrive(char letter, BYTE driveType) {
  beginItem(ItemKind::Drive, 2);
  bytes_.push_back(static_cast<BYTE>(letter));
  bytes_.push_back(driveType);
  endItem();
  return *this;
}

ItemIdBuilder &ItemIdBuilder::addEntry(std::string_view name, bool folder) {
  if (!isPlainName(name)) valid_ = false;
  beginItem(ItemKind::Entry, 1 + name.size() + 1);
  bytes_.push_back(folder ? kItemIsFolder : 0);
  putText(name);
  endItem();
  return *this;
}

ItemIdBuilder &ItemIdBuilder::addTrashEntry(std::string_view storedName, std::string_view originalPath, bool folder,
                                            std::string_view trashFolder) {
  if (!isPlainName(storedName) || originalPath.empty() || (!trashFolder.empty() && trashFolder[0] != '/'))
    valid_ = false;
  // An empty trash folder is left out altogether, not written as an empty text, which parseItem
  // refuses.
  size_t trashText = trashFolder.empty() ? 0 : trashFolder.size() + 1;
  beginItem(ItemKind::TrashEntry, 1 + storedName.size() + originalPath.size() + 2 + trashText);
  bytes_.push_back(folder ? kItemIsFolder : 0);
  putText(storedName);
  putText(originalPath);
  if (!trashFolder.empty()) putText(trashFolder);
  endItem();
  return *this;
}

// Copies as many bytes as the item's own size says, unchecked, so the item must have been parsed
// before.
ItemIdBuilder &ItemIdBuilder::addRaw(const SHITEMID *item) {
  const BYTE *bytes = reinterpret_cast<const BYTE *>(item);
  bytes_.insert(bytes_.end(), bytes, bytes + itemSize(item));
  return *this;
}

ItemIdBuilder &ItemIdBuilder::add(const ItemSpec &spec) {
  switch (spec.kind) {
    case ItemKind::Computer:
      return addComputer();
    case ItemKind::Home:
      return addHome();
    case ItemKind::Trash:
      return addTrash();
    case ItemKind::Drive:
      return addDrive(spec.driveLetter, spec.driveType);
    case ItemKind::Entry:
      return addEntry(spec.name, spec.folder);
    case ItemKind::TrashEntry:
      return addTrashEntry(spec.name, spec.original, spec.folder, spec.trash);
  }
  // Reached only by a kind outside the enum.
  valid_ = false;
  return *this;
}

// The caller owns the result and frees it through the task allocator. With no items added, it is
// just the two-byte terminator.
LPITEMIDLIST ItemIdBuilder::allocate() const {
  if (!valid_) return nullptr;
  auto *id = static_cast<BYTE *>(CoTaskMemAlloc(bytes_.size() + sizeof(USHORT)));
  if (!id) return nullptr;
  if (!bytes_.empty()) memcpy(id, bytes_.data(), bytes_.size());
  memset(id + bytes_.size(), 0, sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(id);
}

}  // namespace shell32
