// The namespace's entry points: the desktop, binding to an item's parent, an item's find
// data and its file-system path.
#include <shlobj.h>
#include <string.h>

#include "shell32/entry_status.h"
#include "shell32/shell_folder.h"

using namespace shell32;

namespace {

// The folder of an absolute id's last item, and that item.
HRESULT resolveAbsolute(LPCITEMIDLIST id, ResolvedItem *resolved) {
  return resolveItem(desktopFolder()->location(), id, resolved);
}

}  // namespace

extern "C" {

HRESULT WINAPI SHGetDesktopFolder(IShellFolder **ppshf) {
  if (!ppshf) return E_INVALIDARG;
  *ppshf = desktopFolder();
  (*ppshf)->AddRef();
  return S_OK;
}

HRESULT WINAPI SHBindToParent(LPCITEMIDLIST pidl, REFIID riid, void **ppv, LPCITEMIDLIST *ppidlLast) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  if (ppidlLast) *ppidlLast = nullptr;
  if (!pidl) return E_INVALIDARG;
  if (pidl->mkid.cb == 0) {
    // The desktop is its own parent.
    if (ppidlLast) *ppidlLast = pidl;
    return desktopFolder()->QueryInterface(riid, ppv);
  }
  ResolvedItem resolved;
  if (HRESULT result = resolveAbsolute(pidl, &resolved); FAILED(result)) return result;
  auto *parent = new ShellFolder(resolved.folder);
  HRESULT result = parent->QueryInterface(riid, ppv);
  parent->Release();
  if (SUCCEEDED(result) && ppidlLast)
    *ppidlLast = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE *>(pidl) + resolved.offsetInId);
  return result;
}

HRESULT WINAPI SHGetDataFromIDListA(IShellFolder *psf, LPCITEMIDLIST pidl, int nFormat, void *pv, int cb) {
  ShellFolder *folder = ShellFolder::from(psf);
  if (!folder || !pv || nFormat != SHGDFIL_FINDDATA || cb < static_cast<int>(sizeof(WIN32_FIND_DATAA)))
    return E_INVALIDARG;
  ResolvedItem resolved;
  if (HRESULT result = resolveItem(folder->location(), pidl, &resolved); FAILED(result)) return result;
  // Drives have no entry of their own to find; virtual items no file at all.
  if (resolved.item.kind != ItemKind::Entry && resolved.item.kind != ItemKind::Home) return E_INVALIDARG;
  std::string path = itemFilePath(resolved.folder, resolved.item);
  if (path.size() <= 3) return E_INVALIDARG;  // a drive root: no entry to find
  std::string_view name = std::string_view(path).substr(path.find_last_of('\\') + 1);
  WIN32_FIND_DATAA find;
  if (!entryFindData(path, name, &find)) return HRESULT_FROM_WIN32(GetLastError());
  memcpy(pv, &find, sizeof find);
  return S_OK;
}

BOOL WINAPI SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
  if (!pszPath) return FALSE;
  pszPath[0] = '\0';
  ResolvedItem resolved;
  if (!pidl || FAILED(resolveAbsolute(pidl, &resolved)) || !isFileSystemItem(resolved.item)) return FALSE;
  std::string path = itemFilePath(resolved.folder, resolved.item);
  if (path.empty() || path.size() >= MAX_PATH) return FALSE;
  memcpy(pszPath, path.c_str(), path.size() + 1);
  return TRUE;
}

}  // extern "C"
