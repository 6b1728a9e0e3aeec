/*
 * Builds a small user's world in a scratch folder, points the process's environment at it and puts
 * the old values back at the end. The free functions work on the shell namespace, which they reach
 * through the desktop folder or a folder the caller passes. They return narrow strings and owning
 * ids, so callers have no shell memory to free.
 */
#include "support/shell_environment.h"

#include <stdlib.h>
#include <unistd.h>

#include <objbase.h>

namespace testing_support {

ShellEnvironment::ShellEnvironment() {
  // Parents stand before their children, because makeFolder makes one level at a time and throws
  // when the parent is missing.
  for (const char *folder : {"c", "d", "c/home", "c/home/me", "c/home/me/Desktop", "c/home/me/.config",
                             "c/home/me/.local", "c/home/me/.local/share", "c/home/me/.local/share/Trash",
                             "c/home/me/.local/share/Trash/files", "c/home/me/.local/share/Trash/info"})
    scratch.makeFolder(folder);
  set("VIRURIRAR_DRIVES", "C=" + (scratch / "c") + ";D=" + (scratch / "d"));
  set("HOME", home());
  set("XDG_CONFIG_HOME", home() + "/.config");
  set("XDG_DATA_HOME", home() + "/.local/share");
}

ShellEnvironment::~ShellEnvironment() {
  // Undone in reverse, so a variable saved twice would end with its oldest value.
  for (auto variable = saved_.rbegin(); variable != saved_.rend(); ++variable) {
    if (variable->had) setenv(variable->name.c_str(), variable->value.c_str(), 1);
    else unsetenv(variable->name.c_str());
  }
}

void ShellEnvironment::set(const char *name, const std::string &value) {
  // The old value is copied into saved_ before setenv, which may invalidate the pointer from
  // getenv.
  const char *previous = getenv(name);
  saved_.push_back({name, previous != nullptr, previous ? previous : ""});
  setenv(name, value.c_str(), 1);
}

void ShellEnvironment::makeFolders(const std::string &relative) const {
  // For "a/b/c" the parts are "a", "a/b" and "a/b/c": without a further slash, substr up to npos
  // takes the whole string. Folders that exist are skipped, since makeFolder would throw on them.
  for (size_t slash = relative.find('/'); ; slash = relative.find('/', slash + 1)) {
    std::string part = relative.substr(0, slash);
    if (access((scratch / part).c_str(), F_OK) != 0) scratch.makeFolder(part);
    if (slash == std::string::npos) break;
  }
}

void ShellEnvironment::makeFile(const std::string &relative, const std::string &content) const {
  size_t slash = relative.rfind('/');
  if (slash != std::string::npos) makeFolders(relative.substr(0, slash));
  scratch.makeFile(relative, content);
}

void ShellEnvironment::trashFile(const std::string &storedName, const std::string &originalPath,
                                 bool withInfo) const {
  std::string trashRelative = "c/home/me/.local/share/Trash";
  scratch.makeFile(trashRelative + "/files/" + storedName, "trashed " + storedName);
  // Without the info file the entry is an orphan in files/. The original path is written as given,
  // so a caller who needs percent-encoding must pass it encoded.
  if (withInfo) {
    scratch.makeFile(trashRelative + "/info/" + storedName + ".trashinfo",
                     "[Trash Info]\nPath=" + originalPath + "\nDeletionDate=2026-12-21T10:00:00\n");
  }
}

ItemId parsePath(const std::string &path, HRESULT *result) {
  IShellFolder *desktop = nullptr;
  SHGetDesktopFolder(&desktop);
  // ParseDisplayName takes a writable string, hence a buffer of its own rather than a constant.
  std::vector<WCHAR> wide(path.size() * 2 + 2);
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  LPITEMIDLIST id = nullptr;
  ULONG eaten = 0;
  HRESULT parsed = desktop->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &id, nullptr);
  desktop->Release();
  if (result) *result = parsed;
  // The id is taken over only on success; a failure gives an empty ItemId, and the reason is in
  // result.
  return ItemId(SUCCEEDED(parsed) ? id : nullptr);
}

// Consumes the STRRET: in the STRRET_WSTR case its string is freed here, so convert each one only
// once.
std::string strRetText(STRRET &strret, LPCITEMIDLIST id) {
  switch (strret.uType) {
    case STRRET_CSTR:
      return strret.cStr;
    case STRRET_OFFSET:
      // The offset counts bytes from the start of the id, so this must be the id the name was
      // asked for.
      return reinterpret_cast<const char *>(id) + strret.uOffset;
    case STRRET_WSTR: {
      char narrow[4 * MAX_PATH];
      WideCharToMultiByte(CP_ACP, 0, strret.pOleStr, -1, narrow, sizeof narrow, nullptr, nullptr);
      CoTaskMemFree(strret.pOleStr);
      return narrow;
    }
  }
  return {};
}

std::string displayName(IShellFolder *folder, LPCITEMIDLIST id, SHGDNF flags) {
  STRRET strret;
  if (FAILED(folder->GetDisplayNameOf(id, flags, &strret))) return {};
  return strRetText(strret, id);
}

std::vector<ItemId> enumerate(IShellFolder *folder, SHCONTF flags) {
  std::vector<ItemId> ids;
  IEnumIDList *items = nullptr;
  // EnumObjects can succeed with S_FALSE and no enumerator when there is nothing to list, so the
  // pointer is checked too.
  if (FAILED(folder->EnumObjects(nullptr, flags, &items)) || !items) return ids;
  // Each fetched id belongs to the caller and goes straight into an ItemId; any result but S_OK
  // ends the loop.
  LPITEMIDLIST id;
  ULONG fetched;
  while (items->Next(1, &id, &fetched) == S_OK) ids.emplace_back(id);
  items->Release();
  return ids;
}

std::vector<std::string> enumeratedNames(IShellFolder *folder, SHCONTF flags, SHGDNF nameFlags) {
  std::vector<std::string> names;
  for (const ItemId &id : enumerate(folder, flags)) names.push_back(displayName(folder, id.get(), nameFlags));
  return names;
}

}  // namespace testing_support
