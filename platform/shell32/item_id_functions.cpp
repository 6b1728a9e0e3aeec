// The public item-id helpers. They walk any id by its cb fields; an item whose cb is
// below 2 cannot be stepped over and counts as the end, so a damaged id never loops.
#include <objbase.h>
#include <shlobj.h>
#include <string.h>

namespace {

USHORT sizeAt(const BYTE *at) {
  USHORT size;
  memcpy(&size, at, sizeof size);
  return size;
}

// The bytes of an id's items, without the terminator.
UINT itemBytes(LPCITEMIDLIST id) {
  const BYTE *start = reinterpret_cast<const BYTE *>(id);
  const BYTE *at = start;
  for (USHORT size; (size = sizeAt(at)) >= sizeof(USHORT);) at += size;
  return static_cast<UINT>(at - start);
}

LPITEMIDLIST joinIds(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  UINT firstBytes = first ? itemBytes(first) : 0;
  UINT secondBytes = second ? itemBytes(second) : 0;
  auto *id = static_cast<BYTE *>(CoTaskMemAlloc(firstBytes + secondBytes + sizeof(USHORT)));
  if (!id) return nullptr;
  if (firstBytes) memcpy(id, first, firstBytes);
  if (secondBytes) memcpy(id + firstBytes, second, secondBytes);
  memset(id + firstBytes + secondBytes, 0, sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(id);
}

}  // namespace

extern "C" {

HRESULT WINAPI SHGetMalloc(IMalloc **ppMalloc) {
  if (!ppMalloc) return E_INVALIDARG;
  return CoGetMalloc(MEMCTX_TASK, ppMalloc);
}

UINT WINAPI ILGetSize(LPCITEMIDLIST pidl) { return pidl ? itemBytes(pidl) + sizeof(USHORT) : 0; }

LPITEMIDLIST WINAPI ILClone(LPCITEMIDLIST pidl) { return pidl ? joinIds(pidl, nullptr) : nullptr; }

LPITEMIDLIST WINAPI ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  if (!pidl1 && !pidl2) return nullptr;
  return joinIds(pidl1, pidl2);
}

LPITEMIDLIST WINAPI ILFindLastID(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  const BYTE *at = reinterpret_cast<const BYTE *>(pidl);
  const BYTE *last = at;
  for (USHORT size; (size = sizeAt(at)) >= sizeof(USHORT);) {
    last = at;
    at += size;
  }
  return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE *>(last));
}

BOOL WINAPI ILIsEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  if (!pidl1 || !pidl2) return FALSE;
  UINT size = ILGetSize(pidl1);
  if (size == ILGetSize(pidl2) && memcmp(pidl1, pidl2, size) == 0) return TRUE;
  // Two ids of the same items can differ in what they remember; the desktop decides.
  IShellFolder *desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop))) return FALSE;
  HRESULT result = desktop->CompareIDs(0, pidl1, pidl2);
  desktop->Release();
  return SUCCEEDED(result) && HRESULT_CODE(result) == 0;
}

void WINAPI ILFree(LPITEMIDLIST pidl) { CoTaskMemFree(pidl); }

}  // extern "C"
