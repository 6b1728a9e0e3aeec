// IShellFolder over one folder of the namespace.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include "shell32/com_object.h"
#include "shell32/namespace_items.h"

namespace shell32 {

// Asked through QueryInterface, it hands out the implementation behind an IShellFolder.
DEFINE_GUID(IID_ShellFolderImplementation, 0x6c1e55a0, 0x3f1b, 0x4c5e, 0x9a, 0x41, 0x52, 0x49, 0x4d, 0x4f, 0x4e, 0x01);

class ShellFolder : public ComObject<IShellFolder> {
 public:
  explicit ShellFolder(Location location) : location_(std::move(location)) {}

  // Our folder behind `folder`, or null for a folder of someone else. Borrowed.
  static ShellFolder *from(IShellFolder *folder);
  const Location &location() const { return location_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override;
  HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND hwnd, IBindCtx *pbc, LPWSTR pszDisplayName, ULONG *pchEaten,
                                             LPITEMIDLIST *ppidl, ULONG *pdwAttributes) override;
  HRESULT STDMETHODCALLTYPE EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList **ppenumIDList) override;
  HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST pidl, IBindCtx *pbc, REFIID riid, void **ppv) override;
  HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST pidl, IBindCtx *pbc, REFIID riid, void **ppv) override;
  HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) override;
  HRESULT STDMETHODCALLTYPE CreateViewObject(HWND hwndOwner, REFIID riid, void **ppv) override;
  HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT cidl, LPCITEMIDLIST *apidl, SFGAOF *rgfInOut) override;
  HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND hwndOwner, UINT cidl, LPCITEMIDLIST *apidl, REFIID riid,
                                          UINT *rgfReserved, void **ppv) override;
  HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET *pName) override;
  HRESULT STDMETHODCALLTYPE SetNameOf(HWND hwnd, LPCITEMIDLIST pidl, LPCWSTR pszName, SHGDNF uFlags,
                                      LPITEMIDLIST *ppidlOut) override;

 private:
  Location location_;
};

// The desktop, root of the namespace; one object for the whole process.
ShellFolder *desktopFolder();

// A relative id parsed and followed down to the folder of its last item.
struct ResolvedItem {
  Location folder;
  ItemView item;
  size_t offsetInId = 0;  // where the last item starts in the id
};
HRESULT resolveItem(const Location &start, LPCITEMIDLIST id, ResolvedItem *resolved);

// Parses a display name relative to a folder into a new id.
HRESULT parseName(const Location &folder, std::string_view name, LPITEMIDLIST *id);

// Compares two relative ids of a folder as CompareIDs does: <0, 0 or >0.
HRESULT compareIds(const Location &folder, LPARAM how, LPCITEMIDLIST first, LPCITEMIDLIST second, int *order);

// Renames an entry; the new relative id comes back when asked for.
HRESULT renameItem(const Location &folder, const ItemView &item, std::string_view newName, LPITEMIDLIST *newId);

}  // namespace shell32
