// Reading the shell namespace into the tree: one folder's items as child nodes, and the
// walk from the desktop down an absolute item id.
#include <string.h>

#include "app/app_state.h"
#include "tree/paths.h"
#include "tree/readers.h"

#ifndef SHGDN_INCLUDE_NONFILESYS
#define SHGDN_INCLUDE_NONFILESYS 0x2000
#endif

namespace {

constexpr DWORD kEnumerationFlags =
    SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN | SHCONTF_SHAREABLE | SHCONTF_STORAGE;
constexpr ULONG kBatchSize = 32;
constexpr ULONG kAttributeRequest = 0xBFFFFFFF;  // every bit but SFGAO_FILESYSTEM

// One enumerated item as a new child of `parent`; takes ownership of the id.
FileNode *newShellChild(FileNode *parent, LPITEMIDLIST itemId) {
  IShellFolder *folder = parent->shellFolder;
  FileNode *child = newFileNode();
  if (!child) {
    app.shellAllocator->Free(itemId);
    return nullptr;
  }
  memset(&child->find, 0, sizeof child->find);
  ULONG attributes = kAttributeRequest;
  LPCITEMIDLIST items[] = {itemId};
  // A folder that returns the request mask unchanged has told nothing about the item, so this
  // counts as a failure and no find data is fetched.
  if (FAILED(folder->GetAttributesOf(1, items, &attributes)) || attributes == kAttributeRequest)
    attributes = 0;
  else
    fillShellFindData(folder, itemId, attributes, &child->find);
  child->itemId = itemId;
  bool isDirectory = (child->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (isDirectory) {
    IShellFolder *bound = nullptr;
    if (FAILED(folder->BindToObject(itemId, nullptr, IID_IShellFolder, reinterpret_cast<void **>(&bound))))
      bound = nullptr;
    child->shellFolder = bound;
  }
  // The find data may still lack a name, for example when it was filled through the data object,
  // which supplies attributes, times and size only.
  if (!child->find.cFileName[0])
    shellItemName(folder, itemId, SHGDN_NORMAL | SHGDN_INCLUDE_NONFILESYS, child->find.cFileName, MAX_PATH);
  // File-system folders get no icon here and keep smallIcon at 0, not fetched. For the rest,
  // NO_SMALL_ICON records that the attempt found none.
  if (!isDirectory || !(attributes & SFGAO_FILESYSTEM)) {
    HICON icon = fetchSmallIcon(folder, itemId);
    child->smallIcon = icon ? icon : NO_SMALL_ICON;
  }
  child->firstChild = nullptr;
  child->parentNode = parent;
  child->isOpen = 0;
  child->isRead = 0;
  child->depth = parent->depth + 1;
  child->source = NodeSource::Shell;
  child->hasFileInfo = 0;
  return child;
}

// A new id holding only the first item of `itemId`.
LPITEMIDLIST firstItemOf(LPCITEMIDLIST itemId) {
  // cb counts its own two bytes as well as the data, and a zero cb ends an id. An item with cb 20
  // thus takes 22 bytes, the last two zero.
  USHORT size = itemId->mkid.cb;
  BYTE *one = static_cast<BYTE *>(app.shellAllocator->Alloc(size + 2));
  if (!one) return nullptr;
  memcpy(one, itemId, size);
  memset(one + size, 0, 2);
  return reinterpret_cast<LPITEMIDLIST>(one);
}

}  // namespace

// Builds the new list aside and hangs it on the node at the end. Children already there are not
// freed, so the caller releases them first, as walkShellPath does.
void readShellLevel(FileNode *node, HWND owner) {
  if (!node->shellFolder) return;
  IEnumIDList *enumerator = nullptr;
  // A folder may answer S_FALSE without an enumerator when it has nothing to list.
  if (FAILED(node->shellFolder->EnumObjects(owner, kEnumerationFlags, &enumerator)) || !enumerator) {
    node->firstChild = nullptr;
    node->isRead = 1;
    return;
  }
  FileNode *head = nullptr;
  FileNode *tail = nullptr;
  for (;;) {
    LPITEMIDLIST batch[kBatchSize];
    ULONG fetched = 0;
    HRESULT result = enumerator->Next(kBatchSize, batch, &fetched);
    if (FAILED(result)) break;
    // Keeps the loop inside `batch` whatever count the enumerator reports.
    if (fetched > kBatchSize) fetched = kBatchSize;
    for (ULONG i = 0; i < fetched; ++i) {
      FileNode *child = newShellChild(node, batch[i]);
      // The id was already freed by newShellChild; the other items still load.
      if (!child) continue;
      if (tail) tail->nextSibling = child;
      else head = child;
      tail = child;
    }
    // S_FALSE means fewer items than asked for, so it is checked only after those items are taken.
    // The zero test ends the loop for an enumerator that keeps succeeding with nothing.
    if (result == S_FALSE || fetched == 0) break;
  }
  enumerator->Release();
  if (tail) tail->nextSibling = nullptr;
  node->firstChild = head;
  node->isRead = 1;
}

// Compares the first item of each id byte for byte. Sizes are compared first, so memcmp stays
// inside the child's item.
FileNode *findChildByItemId(FileNode *node, LPCITEMIDLIST oneItemId) {
  USHORT size = oneItemId->mkid.cb;
  for (FileNode *child = node->firstChild; child; child = child->nextSibling) {
    if (child->itemId && child->itemId->mkid.cb == size && memcmp(child->itemId, oneItemId, size) == 0) return child;
  }
  return nullptr;
}

// The caller owns the returned icon; null means none was found.
HICON fetchSmallIcon(IShellFolder *folder, LPCITEMIDLIST itemId) {
  IExtractIconA *extractor = nullptr;
  LPCITEMIDLIST items[] = {itemId};
  if (FAILED(folder->GetUIObjectOf(nullptr, 1, items, IID_IExtractIconA, nullptr,
                                   reinterpret_cast<void **>(&extractor))))
    return nullptr;
  char iconFile[MAX_PATH];
  int index = 0;
  UINT flags = 0;
  HICON smallIcon = nullptr;
  if (SUCCEEDED(extractor->GetIconLocation(GIL_FORSHELL, iconFile, sizeof iconFile, &index, &flags))) {
    // With this flag the location is not a file to open, so the extractor must produce the icon
    // itself.
    if (flags & GIL_NOTFILENAME) {
      HICON largeIcon = nullptr;
      // The high word is the small icon's size, the low word the large one's: a width of 16 gives
      // 0x00100000. Any large icon that comes back is destroyed.
      UINT size = static_cast<UINT>(GetSystemMetrics(SM_CXSMICON)) << 16;
      if (SUCCEEDED(extractor->Extract(iconFile, static_cast<UINT>(index), &largeIcon, &smallIcon, size))) {
        if (largeIcon) DestroyIcon(largeIcon);
      } else {
        smallIcon = nullptr;
      }
    } else {
      ExtractIconExA(iconFile, index == -1 ? 0 : index, nullptr, &smallIcon, 1);
    }
  }
  extractor->Release();
  return smallIcon;
}

// Returns the deepest node reached, which is not the target when a step fails, whereas
// walkDiskPath returns null then. Each pass reads the current level and steps into one child, so
// the level of a target that is reached is not read here.
FileNode *walkShellPath(FileNode *root, LPITEMIDLIST targetItemId, SortKey sortKey, HWND owner) {
  HCURSOR previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  root->source = NodeSource::Shell;
  IShellFolder *folder = app.desktopFolder;
  FileNode *current = root;
  LPCITEMIDLIST position = targetItemId;
  // The root keeps this very id, not a copy, and `position` moves along it, so it must outlive
  // both uses.
  root->itemId = targetItemId;
  // Set without AddRef, which is why the code that releases a node's folder first compares it with
  // app.desktopFolder.
  root->shellFolder = app.desktopFolder;
  while (position->mkid.cb != 0) {
    LPITEMIDLIST oneItem = firstItemOf(position);
    if (!oneItem) break;
    IShellFolder *next = nullptr;
    if (FAILED(folder->BindToObject(oneItem, nullptr, IID_IShellFolder, reinterpret_cast<void **>(&next)))) {
      app.shellAllocator->Free(oneItem);
      break;
    }
    // Opening a root again (a refresh) reads a root that was read before: its old children
    // go first, so none is left behind unowned.
    releaseChildren(current);
    readLevel(current, nullptr, sortKey, owner);
    if (current->firstChild) current->isOpen = 1;
    FileNode *child = findChildByItemId(current, oneItem);
    if (!child) {
      app.shellAllocator->Free(oneItem);
      next->Release();
      break;
    }
    // The child takes over oneItem and the folder bound above, so its own id and folder are given
    // up first. `folder` then borrows the child's reference and needs no release of its own.
    if (child->itemId) app.shellAllocator->Free(child->itemId);
    if (child->shellFolder && child->shellFolder != app.desktopFolder) child->shellFolder->Release();
    child->itemId = oneItem;
    child->shellFolder = next;
    current = child;
    folder = next;
    // cb spans the whole item, so adding it lands on the next one: items of 20 and 30 bytes put
    // `position` at 0, 20 and then 50, where a zero cb ends the walk.
    position = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE *>(position) + position->mkid.cb);
  }
  SetCursor(previousCursor);
  return current;
}
