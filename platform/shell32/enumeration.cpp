/*
 * Lists the items of a folder into one packed, immutable ItemList and hands them out through
 * IEnumIDList. listFolder picks a lister by the folder's kind; each lister asks ListWriter::wants
 * before it builds an ItemSpec, and add packs the accepted ones. The finished list is held by
 * shared pointer, so an enumerator needs only a reference to it and a position of its own.
 */
#include "shell32/enumeration.h"

#include <dirent.h>
#include <objbase.h>
#include <string.h>
#include <sys/stat.h>

#include <string_view>

#include "kernel32/file_status.h"
#include "kernel32/spelled_names.h"
#include "shell32/com_object.h"
#include "shell32/host_paths.h"
#include "shell32/trash.h"
#include "shell32/user_folders.h"

namespace shell32 {
namespace {

// Collects one listing. finish moves the list out, so nothing may be added after it.
class ListWriter {
 public:
  explicit ListWriter(SHCONTF flags) : flags_(flags), list_(std::make_shared<ItemList>()) {}

  bool wants(bool folder, bool hidden) const {
    if (hidden && !(flags_ & SHCONTF_INCLUDEHIDDEN)) return false;
    return folder ? (flags_ & SHCONTF_FOLDERS) != 0 : (flags_ & SHCONTF_NONFOLDERS) != 0;
  }

  void add(const ItemSpec &spec) {
    ItemIdBuilder one;
    one.add(spec);
    if (!one.valid()) return;  // a name no item can carry (it holds a separator)
    // The offset is the size before the bytes go in: items of 20 and 30 bytes start at 0 and 20.
    list_->offsets.push_back(list_->bytes.size());
    list_->bytes.insert(list_->bytes.end(), one.bytes().begin(), one.bytes().end());
  }

  std::shared_ptr<const ItemList> finish() { return std::move(list_); }

 private:
  SHCONTF flags_;
  std::shared_ptr<ItemList> list_;
};

// Whether a directory entry is a folder: its type from the listing, looked up only for
// links (a link to a folder lists as a folder, as the find functions report it) and for
// file systems that do not tell.
bool listsAsFolder(int directory, const dirent &entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat status;
  // Flags of 0 make fstatat follow links, so a dangling link fails here and lists as a file.
  return fstatat(directory, entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// A file-system folder's entries straight from the directory: the items need only their
// names and whether they are folders, and every other fact is asked of the file later.
void listEntries(const std::string &path, ListWriter &writer) {
  std::string posix = path.empty() ? path : posixPathOf(path);
  DIR *directory = posix.empty() ? nullptr : opendir(posix.c_str());
  // A folder that cannot be opened gives an empty listing, not an error.
  if (!directory) return;
  while (const dirent *entry = readdir(directory)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The lookup is relative to the open directory, so no full path has to be built for it.
    bool folder = listsAsFolder(dirfd(directory), *entry);
    if (!writer.wants(folder, name.front() == '.')) continue;
    ItemSpec spec;
    spec.kind = ItemKind::Entry;
    spec.name = kernel32::win32NameOf(name);
    spec.folder = folder;
    writer.add(spec);
  }
  closedir(directory);
}

void listDesktop(ListWriter &writer) {
  // The fixed items count as visible folders and come before the entries of the desktop directory.
  // Home is left out when its directory has no Windows path.
  if (writer.wants(true, false)) {
    writer.add(kindOnly(ItemKind::Computer));
    if (!windowsPathOf(homeDirectory()).empty()) writer.add(kindOnly(ItemKind::Home));
    writer.add(kindOnly(ItemKind::Trash));
  }
  std::string desktop = desktopDirectory();
  if (!desktop.empty()) listEntries(windowsPathOf(desktop), writer);
}

void listDrives(ListWriter &writer) {
  if (!writer.wants(true, false)) return;
  char roots[27 * 4 + 1] = {};
  DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
  if (length == 0 || length >= sizeof roots) return;
  for (const char *root = roots; *root; root += strlen(root) + 1) {
    ItemSpec spec;
    spec.kind = ItemKind::Drive;
    // Clearing bit 0x20 makes an ASCII letter upper case: c (0x63) becomes C (0x43).
    spec.driveLetter = static_cast<char>(root[0] & ~0x20);
    spec.driveType = static_cast<BYTE>(GetDriveTypeA(root));
    writer.add(spec);
  }
}

void listTrashItems(ListWriter &writer) {
  for (const TrashItem &item : listTrash()) {
    // Hidden goes by the name the item had before it was trashed, not by its stored name.
    bool hidden = originalName(item.originalPath).substr(0, 1) == ".";
    // Trashed directories are filtered as non-folders too; spec.folder still records what they
    // are.
    if (!writer.wants(false, hidden)) continue;
    ItemSpec spec;
    spec.kind = ItemKind::TrashEntry;
    spec.name = item.storedName;
    spec.original = item.originalPath;
    spec.trash = item.trashFolder;
    spec.folder = item.folder;
    writer.add(spec);
  }
}

class ItemEnumerator : public ListEnumerator<IEnumIDList, ItemEnumerator, ItemList> {
 public:
  ItemEnumerator(std::shared_ptr<const ItemList> items, size_t position)
      : ListEnumerator(std::move(items), position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    return answerQuery(riid, IID_IEnumIDList, ppv);
  }

  // The caller owns the returned ids and frees them with CoTaskMemFree. With five items and celt
  // 3, the first call gives three and S_OK, the second two and S_FALSE.
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, LPITEMIDLIST *rgelt, ULONG *pceltFetched) override {
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
    ULONG fetched = 0;
    while (fetched < celt && position_ < count()) {
      LPITEMIDLIST id = copyItem(position_);
      if (!id) break;
      rgelt[fetched++] = id;
      ++position_;
    }
    if (pceltFetched) *pceltFetched = fetched;
    // Stopping short with items left means that an allocation failed. The ids already made are
    // freed, as the caller is told it got none.
    if (fetched < celt && position_ < count()) {
      for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(rgelt[i]);
      if (pceltFetched) *pceltFetched = 0;
      return E_OUTOFMEMORY;
    }
    return fetched == celt ? S_OK : S_FALSE;
  }

  size_t count() const { return list_->offsets.size(); }

 private:
  // An item begins with its own size, which counts those two bytes. It is read with memcpy because
  // packed items may start at odd addresses. The zero USHORT appended ends the id list, so a
  // 20-byte item takes 22 bytes.
  LPITEMIDLIST copyItem(size_t index) const {
    const BYTE *item = list_->bytes.data() + list_->offsets[index];
    USHORT size;
    memcpy(&size, item, sizeof size);
    auto *id = static_cast<BYTE *>(CoTaskMemAlloc(size + sizeof(USHORT)));
    if (!id) return nullptr;
    memcpy(id, item, size);
    memset(id + size, 0, sizeof(USHORT));
    return reinterpret_cast<LPITEMIDLIST>(id);
  }
};

}  // namespace

std::shared_ptr<const ItemList> listFolder(const Location &folder, SHCONTF flags) {
  kernel32::noticeIdentityChange();  // once per listing, for the read-only attribute of each item
  ListWriter writer(flags);
  switch (folder.kind) {
    case FolderKind::Desktop:
      listDesktop(writer);
      break;
    case FolderKind::Computer:
      listDrives(writer);
      break;
    case FolderKind::FileSystem:
      listEntries(folder.path, writer);
      break;
    case FolderKind::Trash:
      listTrashItems(writer);
      break;
  }
  return writer.finish();
}

IEnumIDList *newItemEnumerator(std::shared_ptr<const ItemList> items) { return new ItemEnumerator(std::move(items), 0); }

}  // namespace shell32
