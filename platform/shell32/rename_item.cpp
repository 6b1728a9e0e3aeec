// SetNameOf: renaming an entry in place. The new name must be a plain name, and an entry
// that already has it is never replaced.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>

#include "kernel32/errors.h"
#include "shell32/host_paths.h"
#include "shell32/shell_folder.h"

namespace shell32 {
namespace {

// Refusing separators and the dot names keeps the renamed entry in its own folder.
bool isValidName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos &&
         name.size() < MAX_PATH;
}

int renameWithoutReplacing(const std::string &from, const std::string &to) {
  // The kernel tests for an existing target and renames in one step, so an entry created in the
  // meantime is not overwritten.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

}  // namespace

HRESULT renameItem(const Location &folder, const ItemView &item, std::string_view newName, LPITEMIDLIST *newId) {
  if (item.kind != ItemKind::Entry) return E_FAIL;
  if (!isValidName(newName)) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
  std::string oldPath = itemFilePath(folder, item);
  if (oldPath.empty()) return E_FAIL;
  // The path ends in the item's name, so cutting that length keeps the separator: "C:\x\a.txt"
  // less 5 characters is "C:\x\".
  std::string folderPath = oldPath.substr(0, oldPath.size() - item.name.size());
  std::string newPath = folderPath + std::string(newName);
  // Renaming to the same name would fail with EEXIST; skipping it still gives the caller a fresh
  // id.
  if (newName != item.name) {
    if (int error = renameWithoutReplacing(posixPathOf(oldPath), posixPathOf(newPath)))
      return HRESULT_FROM_WIN32(error == EEXIST ? ERROR_ALREADY_EXISTS : kernel32::win32ErrorFromErrno(error));
  }
  // The entry is looked up under its new name, because the new id must record whether it is a
  // folder.
  WIN32_FIND_DATAA find;
  HANDLE search = FindFirstFileA(newPath.c_str(), &find);
  if (search == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
  FindClose(search);
  ItemIdBuilder builder;
  builder.addEntry(newName, isFolderEntry(find));
  *newId = builder.allocate();
  return *newId ? S_OK : E_OUTOFMEMORY;
}

}  // namespace shell32
