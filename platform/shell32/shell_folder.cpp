/*
 * Answers IShellFolder calls for one namespace Location by turning the caller's relative item ids
 * into a parent folder plus last item, then passing these to helpers for names, attributes, menus,
 * icons and renames. An id may run through several levels, so resolveItem also reports where the
 * last item starts; display names and renames need that offset to answer relative to the folder
 * asked. Names arrive as wide text, are handled as narrow text and may go back as wide text from
 * the COM allocator. The folder's only own field is its Location, which these calls read but do
 * not change.
 */
#include "shell32/shell_folder.h"

#include <objbase.h>
#include <string.h>

#include <string>

#include "shell32/context_menu.h"
#include "shell32/data_object.h"
#include "shell32/enumeration.h"
#include "shell32/extract_icon.h"

namespace shell32 {
namespace {

// The first call measures the text with its terminator, so "abc" gives 4 and dropping the last
// char leaves 3. A failed conversion yields an empty string.
std::string narrowText(LPCWSTR text) {
  int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.pop_back();
  return narrow;
}

// The text is allocated with CoTaskMemAlloc because the receiver of the STRRET frees it. Null
// means a failed conversion or allocation, and fillStrRet reports both as E_OUTOFMEMORY.
LPWSTR shellWideText(const std::string &text) {
  int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 0) return nullptr;
  auto *wide = static_cast<LPWSTR>(CoTaskMemAlloc(static_cast<size_t>(size) * sizeof(WCHAR)));
  if (wide) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, size);
  return wide;
}

// Names stored in the item come back as an offset; full parsing names, which tend to be
// long, as a shell-allocated wide text; the rest in the record when they fit.
HRESULT fillStrRet(const DisplayName &name, size_t offsetInId, SHGDNF flags, STRRET *result) {
  // SHGDN_FORPARSING together with SHGDN_INFOLDER asks for the name within the folder, so it does
  // not count as a full path here.
  bool fullPath = (flags & SHGDN_FORPARSING) && !(flags & SHGDN_INFOLDER);
  if (name.offsetInItem && !fullPath) {
    result->uType = STRRET_OFFSET;
    // The offset counts from the start of the caller's whole id, not of its last item: with 20
    // bytes of leading items and the name 14 bytes into the last one, uOffset is 34.
    result->uOffset = static_cast<UINT>(offsetInId + name.offsetInItem);
    return S_OK;
  }
  // The strict comparison leaves room for the terminator: in the 260 bytes of cStr, 259 characters
  // fit and 260 go out as wide text.
  if (!fullPath && name.text.size() < sizeof result->cStr) {
    result->uType = STRRET_CSTR;
    memcpy(result->cStr, name.text.c_str(), name.text.size() + 1);
    return S_OK;
  }
  result->uType = STRRET_WSTR;
  result->pOleStr = shellWideText(name.text);
  return result->pOleStr ? S_OK : E_OUTOFMEMORY;
}

// Every item of an array, each followed to its own folder.
HRESULT resolveItems(const Location &folder, UINT count, LPCITEMIDLIST *ids, std::vector<ResolvedItem> *items) {
  // An empty array is an error, so callers that go on may rely on at least one item. The first id
  // that fails ends the loop and its error is returned.
  if (count == 0 || !ids) return E_INVALIDARG;
  items->resize(count);
  for (UINT i = 0; i < count; ++i) {
    if (HRESULT result = resolveItem(folder, ids[i], &(*items)[i]); FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

ShellFolder *ShellFolder::from(IShellFolder *folder) {
  if (!folder) return nullptr;
  void *implementation = nullptr;
  // A foreign folder does not know this private IID and fails the query, which is how ours are
  // told apart without a cast on an unknown object.
  if (FAILED(folder->QueryInterface(IID_ShellFolderImplementation, &implementation))) return nullptr;
  auto *ours = static_cast<ShellFolder *>(implementation);
  ours->Release();  // the caller holds the folder; this stays a borrowed pointer
  return ours;
}

// The pointer comes without an added reference; a caller that keeps or hands it out as a COM
// reference must call AddRef first.
ShellFolder *desktopFolder() {
  // Held for the whole process, like the system's own desktop folder.
  static ShellFolder *desktop = new ShellFolder({FolderKind::Desktop, {}});
  return desktop;
}

// Follows all items but the last to find the folder, then checks that the last one belongs there.
// The views point into `id`, so the result is usable only while the caller's id stays alive. For
// an id of one item offsetInId is 0.
HRESULT resolveItem(const Location &start, LPCITEMIDLIST id, ResolvedItem *resolved) {
  if (!id) return E_INVALIDARG;
  auto items = parseItemId(id, knownIdBound(id));
  if (!items || items->empty()) return E_INVALIDARG;
  if (HRESULT result = resolveParent(start, *items, &resolved->folder); FAILED(result)) return result;
  resolved->item = items->back();
  resolved->offsetInId = reinterpret_cast<const BYTE *>(items->back().raw) - reinterpret_cast<const BYTE *>(id);
  return belongsTo(resolved->folder, resolved->item) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE ShellFolder::QueryInterface(REFIID riid, void **ppv) {
  // `from` casts the void pointer straight back to ShellFolder, so the pointer stored here must be
  // a ShellFolder pointer and not one of a base class.
  if (ppv && riid == IID_ShellFolderImplementation) {
    *ppv = this;
    AddRef();
    return S_OK;
  }
  return answerQuery(riid, IID_IShellFolder, ppv);
}

HRESULT STDMETHODCALLTYPE ShellFolder::ParseDisplayName(HWND, IBindCtx *, LPWSTR pszDisplayName, ULONG *pchEaten,
                                                        LPITEMIDLIST *ppidl, ULONG *pdwAttributes) {
  if (!ppidl) return E_INVALIDARG;
  *ppidl = nullptr;
  if (!pszDisplayName) return E_INVALIDARG;
  HRESULT result = parseName(location_, narrowText(pszDisplayName), ppidl);
  if (FAILED(result)) return result;
  if (pchEaten) {
    ULONG length = 0;
    while (pszDisplayName[length]) ++length;
    *pchEaten = length;
  }
  // An empty id names this folder itself and holds no item; GetAttributesOf would reject it with
  // E_INVALIDARG.
  if (pdwAttributes && (*ppidl)->mkid.cb != 0) {
    LPCITEMIDLIST id = *ppidl;
    result = GetAttributesOf(1, &id, pdwAttributes);
    // The id is withdrawn when its attributes fail, so a failed call never leaves the caller an id
    // to free.
    if (FAILED(result)) {
      CoTaskMemFree(*ppidl);
      *ppidl = nullptr;
    }
  }
  return result;
}

HRESULT STDMETHODCALLTYPE ShellFolder::EnumObjects(HWND, SHCONTF grfFlags, IEnumIDList **ppenumIDList) {
  if (!ppenumIDList) return E_INVALIDARG;
  *ppenumIDList = newItemEnumerator(listFolder(location_, grfFlags));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ShellFolder::BindToObject(LPCITEMIDLIST pidl, IBindCtx *, REFIID riid, void **ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  if (!pidl) return E_INVALIDARG;
  auto items = parseItemId(pidl, knownIdBound(pidl));
  if (!items || items->empty()) return E_INVALIDARG;
  Location target = location_;
  // Each item is looked up in the folder reached by the one before, so a multi-level id binds in
  // one call without creating the folders in between.
  for (const ItemView &item : *items) {
    Location child;
    if (HRESULT result = childLocation(target, item, &child); FAILED(result)) return result;
    target = std::move(child);
  }
  if (riid != IID_IShellFolder && riid != IID_IUnknown) return E_NOINTERFACE;
  *ppv = static_cast<IShellFolder *>(new ShellFolder(std::move(target)));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ShellFolder::BindToStorage(LPCITEMIDLIST, IBindCtx *, REFIID, void **ppv) {
  if (ppv) *ppv = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ShellFolder::CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  int order = 0;
  if (HRESULT result = compareIds(location_, lParam, pidl1, pidl2, &order); FAILED(result)) return result;
  // The order travels in the low 16 bits of a success code: -1 becomes 0x0000FFFF, which still
  // passes SUCCEEDED, and the caller reads it back as a signed short.
  return MAKE_HRESULT(SEVERITY_SUCCESS, 0, static_cast<USHORT>(static_cast<short>(order < 0 ? -1 : order > 0)));
}

HRESULT STDMETHODCALLTYPE ShellFolder::CreateViewObject(HWND, REFIID, void **ppv) {
  if (ppv) *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE ShellFolder::GetAttributesOf(UINT cidl, LPCITEMIDLIST *apidl, SFGAOF *rgfInOut) {
  if (!rgfInOut) return E_INVALIDARG;
  std::vector<ResolvedItem> items;
  if (HRESULT result = resolveItems(location_, cidl, apidl, &items); FAILED(result)) return result;
  SFGAOF requested = *rgfInOut;
  // Starting from all bits set, each item can only clear some: attributes 0x3 and 0x1 leave 0x1,
  // what all items share.
  SFGAOF common = ~0u;
  for (const ResolvedItem &resolved : items) {
    SFGAOF attributes = 0;
    HRESULT result = itemAttributes(resolved.folder, resolved.item, requested, &attributes);
    if (FAILED(result)) return result;
    common &= attributes;
  }
  // SFGAO_FILESYSTEM comes with every answer: callers test it without asking for it.
  *rgfInOut = (common & requested & ~SFGAO_VALIDATE) | (common & SFGAO_FILESYSTEM);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ShellFolder::GetUIObjectOf(HWND hwndOwner, UINT cidl, LPCITEMIDLIST *apidl, REFIID riid, UINT *,
                                                     void **ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  std::vector<ResolvedItem> items;
  if (HRESULT result = resolveItems(location_, cidl, apidl, &items); FAILED(result)) return result;
  if (riid == IID_IDataObject) {
    std::vector<std::string> files;
    for (const ResolvedItem &resolved : items) files.push_back(itemFilePath(resolved.folder, resolved.item));
    *ppv = static_cast<IDataObject *>(newItemDataObject(std::move(files)));
    return S_OK;
  }
  if (riid == IID_IContextMenu || riid == IID_IContextMenu2 || riid == IID_IContextMenu3) {
    std::vector<MenuTarget> targets;
    for (const ResolvedItem &resolved : items) {
      // The menu target gets its own copy of the item, since the view points into the caller's id.
      // The two zero bytes are the terminator that makes the single item a complete id list.
      const BYTE *raw = reinterpret_cast<const BYTE *>(resolved.item.raw);
      std::vector<BYTE> item(raw, raw + resolved.item.raw->cb);
      item.insert(item.end(), {0, 0});
      targets.push_back({resolved.folder, std::move(item)});
    }
    return newContextMenu(hwndOwner, std::move(targets), riid, ppv);
  }
  if (riid == IID_IExtractIconA) {
    // An extractor describes one icon, so a multiple selection is refused.
    if (cidl != 1) return E_INVALIDARG;
    *ppv = static_cast<IExtractIconA *>(newIconExtractor(items[0].folder, items[0].item));
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE ShellFolder::GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET *pName) {
  if (!pName) return E_INVALIDARG;
  ResolvedItem resolved;
  if (HRESULT result = resolveItem(location_, pidl, &resolved); FAILED(result)) return result;
  DisplayName name;
  if (HRESULT result = itemDisplayName(resolved.folder, resolved.item, uFlags, &name); FAILED(result)) return result;
  return fillStrRet(name, resolved.offsetInId, uFlags, pName);
}

HRESULT STDMETHODCALLTYPE ShellFolder::SetNameOf(HWND, LPCITEMIDLIST pidl, LPCWSTR pszName, SHGDNF,
                                                 LPITEMIDLIST *ppidlOut) {
  if (ppidlOut) *ppidlOut = nullptr;
  if (!pszName) return E_INVALIDARG;
  ResolvedItem resolved;
  if (HRESULT result = resolveItem(location_, pidl, &resolved); FAILED(result)) return result;
  LPITEMIDLIST renamed = nullptr;
  // The new id is requested even if the caller wants none; it is then freed at the end.
  HRESULT result = renameItem(resolved.folder, resolved.item, narrowText(pszName), &renamed);
  if (FAILED(result)) return result;
  // The new id is relative to the folder asked, as the old one was.
  if (ppidlOut && resolved.offsetInId) {
    ItemIdBuilder prefix;
    const BYTE *at = reinterpret_cast<const BYTE *>(pidl);
    const BYTE *end = at + resolved.offsetInId;
    // Each item begins with its size, which leads to the next one. With leading items of 20 and 30
    // bytes offsetInId is 50, so two items are copied before the renamed one is appended. The size
    // is read by memcpy because items need not be aligned.
    for (USHORT size; at < end; at += size) {
      memcpy(&size, at, sizeof size);
      prefix.addRaw(reinterpret_cast<const SHITEMID *>(at));
    }
    prefix.addRaw(&renamed->mkid);
    CoTaskMemFree(renamed);
    renamed = prefix.allocate();
    if (!renamed) return E_OUTOFMEMORY;
  }
  // Ownership of the new id passes to the caller here.
  if (ppidlOut) *ppidlOut = renamed;
  else CoTaskMemFree(renamed);
  return S_OK;
}

}  // namespace shell32
