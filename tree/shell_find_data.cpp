// The find data of a shell item: from the file system for file-system items, otherwise
// from the file that the item's data object names.
#include <string.h>

#include "app/app_state.h"
#include "tree/readers.h"

namespace {

// The find-data attributes that the shell's own attribute bits stand for.
DWORD attributesFromShell(ULONG attributes) {
  DWORD result = 0;
  if (attributes & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER)) result |= FILE_ATTRIBUTE_DIRECTORY;
  if (attributes & SFGAO_READONLY) result |= FILE_ATTRIBUTE_READONLY;
  if (attributes & SFGAO_COMPRESSED) result |= FILE_ATTRIBUTE_COMPRESSED;
  return result;
}

// The item's file name from its data object into `name`; false when it offers none.
bool dataObjectFileName(IShellFolder *folder, LPCITEMIDLIST itemId, char *name) {
  IDataObject *data = nullptr;
  LPCITEMIDLIST items[] = {itemId};
  if (FAILED(folder->GetUIObjectOf(nullptr, 1, items, IID_IDataObject, nullptr, reinterpret_cast<void **>(&data))))
    return false;
  FORMATETC format = {static_cast<CLIPFORMAT>(app.fileNameFormat), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium;
  memset(&medium, 0, sizeof medium);
  HRESULT result = data->GetData(&format, &medium);
  data->Release();
  if (FAILED(result)) return false;
  // The text is not trusted to end inside its memory: it is cut to the block and to MAX_PATH.
  const char *text = static_cast<const char *>(GlobalLock(medium.hGlobal));
  name[0] = 0;
  if (text) {
    size_t length = strnlen(text, GlobalSize(medium.hGlobal));
    if (length >= MAX_PATH) length = MAX_PATH - 1;
    memcpy(name, text, length);
    name[length] = 0;
  }
  GlobalUnlock(medium.hGlobal);
  GlobalFree(medium.hGlobal);
  return text != nullptr;
}

void fillFromFileName(const char *name, WIN32_FIND_DATAA *find) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  BOOL found = GetFileAttributesExA(name, GetFileExInfoStandard, &data);
  SetErrorMode(previousMode);
  if (!found) return;
  find->dwFileAttributes = data.dwFileAttributes;
  find->ftCreationTime = data.ftCreationTime;
  find->ftLastAccessTime = data.ftLastAccessTime;
  find->ftLastWriteTime = data.ftLastWriteTime;
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    find->nFileSizeHigh = data.nFileSizeHigh;
    find->nFileSizeLow = data.nFileSizeLow;
  }
}

}  // namespace

void fillShellFindData(IShellFolder *folder, LPCITEMIDLIST itemId, ULONG attributes, WIN32_FIND_DATAA *find) {
  bool filled = (attributes & SFGAO_FILESYSTEM) &&
                SUCCEEDED(SHGetDataFromIDListA(folder, itemId, SHGDFIL_FINDDATA, find, sizeof *find));
  if (!filled) {
    char name[MAX_PATH];
    if (dataObjectFileName(folder, itemId, name)) fillFromFileName(name, find);
  }
  find->dwFileAttributes |= attributesFromShell(attributes);
}
