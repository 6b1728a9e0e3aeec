// CompareIDs: items of a folder in the order a view lists them. Column 0 is the name,
// 1 the size, 2 the type (extension), 3 the last-write time; ties fall back to the name.
#include <windows.h>

#include "shell32/shell_folder.h"

namespace shell32 {
namespace {

// Items of different kinds are ordered by this rank alone, whatever the column, so compareItems
// may assume equal kinds after it.
int kindRank(ItemKind kind) {
  switch (kind) {
    case ItemKind::Computer:
      return 0;
    case ItemKind::Home:
      return 1;
    case ItemKind::Trash:
      return 2;
    case ItemKind::Drive:
      return 3;
    case ItemKind::Entry:
      return 4;
    case ItemKind::TrashEntry:
      return 5;
  }
  return 6;
}

int sign(long long value) { return value < 0 ? -1 : value > 0; }

// A name without a dot and one ending in a dot both give an empty extension, which sorts before
// the others; ".profile" gives "profile".
std::string_view extensionOf(std::string_view name) {
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// Case-insensitive in the user's locale; names that differ only in case stay apart.
int compareNames(std::string_view a, std::string_view b) {
  // The views need not end in a terminator, which lstrcmpiA requires, hence the copies.
  std::string first(a), second(b);
  if (int order = lstrcmpiA(first.c_str(), second.c_str())) return sign(order);
  return sign(first.compare(second));
}

// Size and last-write time of an entry, asked of its file (zero when it is gone).
WIN32_FILE_ATTRIBUTE_DATA fileDataOf(const Location &folder, const ItemView &item) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  // A failed query clears the structure again, so an entry without a readable file compares as
  // size 0 and time 0.
  if (!GetFileAttributesExA(itemFilePath(folder, item).c_str(), GetFileExInfoStandard, &data)) data = {};
  return data;
}

ULONGLONG sizeOf(const WIN32_FILE_ATTRIBUTE_DATA &data) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301.
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Returns -1, 0 or 1. The tests run from coarse to fine: kind, folder before file, the column's
// value, then the names; the first difference decides.
int compareItems(const Location &folder, const ItemView &a, const ItemView &b, UINT column) {
  if (int order = kindRank(a.kind) - kindRank(b.kind)) return sign(order);
  switch (a.kind) {
    case ItemKind::Computer:
    case ItemKind::Home:
    case ItemKind::Trash:
      return 0;
    case ItemKind::Drive:
      return sign(a.driveLetter - b.driveLetter);
    case ItemKind::Entry:
    case ItemKind::TrashEntry:
      break;
  }
  // Folders before files, as every view lists them.
  if (int order = static_cast<int>(b.isFolderKind()) - static_cast<int>(a.isFolderKind())) return order;
  int order = 0;
  switch (column) {
    case 1: {
      ULONGLONG first = sizeOf(fileDataOf(folder, a)), second = sizeOf(fileDataOf(folder, b));
      // Compared rather than subtracted: the sizes are unsigned, so 1 - 2 would wrap to a huge
      // positive number.
      order = first < second ? -1 : first > second;
      break;
    }
    case 2:
      order = compareNames(extensionOf(a.name), extensionOf(b.name));
      break;
    case 3: {
      WIN32_FILE_ATTRIBUTE_DATA first = fileDataOf(folder, a), second = fileDataOf(folder, b);
      order = CompareFileTime(&first.ftLastWriteTime, &second.ftLastWriteTime);
      break;
    }
    default:
      break;
  }
  if (order) return sign(order);
  if (a.kind == ItemKind::TrashEntry) {
    // Trashed entries with the same `original` are told apart by `trash`, so they do not compare
    // as equal merely because their names match.
    if (int byOriginal = compareNames(a.original, b.original)) return byOriginal;
    if (int byTrash = a.trash.compare(b.trash)) return sign(byTrash);
  }
  return compareNames(a.name, b.name);
}

}  // namespace

// Walks both ids level by level in step. The first unequal pair decides; if one id runs out first,
// the shorter one sorts before the longer, so two items against three with the same start give -1.
HRESULT compareIds(const Location &folder, LPARAM how, LPCITEMIDLIST first, LPCITEMIDLIST second, int *order) {
  if (!first || !second) return E_INVALIDARG;
  auto a = parseItemId(first, knownIdBound(first));
  auto b = parseItemId(second, knownIdBound(second));
  if (!a || !b) return E_INVALIDARG;
  // The upper bits of `how` carry flags, not a column. A column above 3 is sorted by name.
  UINT column = static_cast<UINT>(how) & SHCIDS_COLUMNMASK;
  Location current = folder;
  for (size_t i = 0; i < a->size() && i < b->size(); ++i) {
    // Each item is checked against the folder reached so far, before compareItems uses that folder
    // to build file paths.
    if (!belongsTo(current, (*a)[i]) || !belongsTo(current, (*b)[i])) return E_INVALIDARG;
    if (int itemOrder = compareItems(current, (*a)[i], (*b)[i], column)) {
      *order = itemOrder;
      return S_OK;
    }
    // Stops before childLocation, because the last item may be a file, which has no location to
    // descend into. While both go on, the items compared equal, so the child of `a` serves for
    // both.
    if (i + 1 == a->size() || i + 1 == b->size()) break;
    Location child;
    if (FAILED(childLocation(current, (*a)[i], &child))) return E_INVALIDARG;
    current = std::move(child);
  }
  *order = sign(static_cast<long long>(a->size()) - static_cast<long long>(b->size()));
  return S_OK;
}

}  // namespace shell32
