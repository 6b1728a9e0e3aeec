// The context menu's file commands: to the trash, delete, restore from the trash and empty
// it. They hand their work to SHFileOperationA, so the one engine that loses no data does it.
#include <shlobj.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kernel32/paths.h"
#include "shell32/host_paths.h"
#include "shell32/menu_commands.h"
#include "shell32/trash.h"

namespace shell32 {

namespace {

// Paths as SHFileOperationA takes them: each ended by a NUL, the list by one more.
std::string pathList(const std::vector<std::string> &paths) {
  std::string list;
  for (const std::string &path : paths) list += path + '\0';
  return list + '\0';
}

HRESULT fileOperation(HWND owner, UINT verb, const std::vector<std::string> &from, const std::string &to,
                      FILEOP_FLAGS flags) {
  if (from.empty()) return E_INVALIDARG;
  std::string fromList = pathList(from), toList = to.empty() ? std::string() : pathList({to});
  SHFILEOPSTRUCTA op = {};
  op.hwnd = owner;
  op.wFunc = verb;
  op.pFrom = fromList.c_str();
  op.pTo = to.empty() ? nullptr : toList.c_str();
  op.fFlags = flags;
  int result = SHFileOperationA(&op);
  if (op.fAnyOperationsAborted) return S_FALSE;
  return result == 0 ? S_OK : E_FAIL;  // the shell has shown why
}

std::vector<std::string> filePaths(const std::vector<MenuTarget> &targets) {
  std::vector<std::string> paths;
  for (const MenuTarget &target : targets) {
    std::string path = target.filePath();
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

// An info file whose entry has left the trash tells of nothing any more.
void forgetIfGone(std::string_view trashFolder, std::string_view storedName) {
  std::string held = posixPathOf(trashedFilePath(trashFolder, storedName));
  if (held.empty() || access(held.c_str(), F_OK) != 0) unlink(trashInfoFile(trashFolder, storedName).c_str());
}

// The folders on the way to where a restored entry goes, as they were when it was trashed.
void makeParentFolders(const std::string &posixPath) {
  for (size_t slash = posixPath.find('/', 1); slash != std::string::npos; slash = posixPath.find('/', slash + 1))
    mkdir(posixPath.substr(0, slash).c_str(), 0777);
}

}  // namespace

HRESULT trashTargets(HWND owner, const std::vector<MenuTarget> &targets) {
  return fileOperation(owner, FO_DELETE, filePaths(targets), {}, FOF_ALLOWUNDO);
}

HRESULT deleteTargets(HWND owner, const std::vector<MenuTarget> &targets) {
  HRESULT result = fileOperation(owner, FO_DELETE, filePaths(targets), {}, 0);
  for (const MenuTarget &target : targets) {
    ItemView item = target.view();
    if (item.kind == ItemKind::TrashEntry) forgetIfGone(item.trash, item.name);
  }
  return result;
}

HRESULT restoreTargets(HWND owner, const std::vector<MenuTarget> &targets) {
  HRESULT result = S_OK;
  for (const MenuTarget &target : targets) {
    ItemView item = target.view();
    std::string home = kernel32::win32PathOf(std::string(item.original));
    if (item.kind != ItemKind::TrashEntry || home.empty()) {
      result = E_FAIL;
      continue;
    }
    if (access(std::string(item.original).c_str(), F_OK) == 0) {
      // A move onto an existing folder would go into it: the entry is never merged or replaced.
      std::string message = "\"" + home + "\" already exists. Move it away to restore the entry from the trash.";
      MessageBoxA(owner, message.c_str(), "Restore", MB_OK | MB_ICONERROR);
      result = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
      continue;
    }
    makeParentFolders(std::string(item.original));
    HRESULT moved = fileOperation(owner, FO_MOVE, {target.filePath()}, home, FOF_NOCONFIRMMKDIR);
    forgetIfGone(item.trash, item.name);
    if (moved != S_OK) result = moved;
    if (moved == S_FALSE) break;  // the user cancelled the rest too
  }
  return result;
}

HRESULT emptyTrash(HWND owner) {
  std::vector<std::string> paths;
  std::vector<TrashItem> emptied;
  for (TrashItem &item : listTrash()) {
    std::string held = trashedFilePath(item.trashFolder, item.storedName);
    if (held.empty()) continue;
    paths.push_back(held);
    emptied.push_back(std::move(item));
  }
  if (paths.empty()) return S_OK;
  HRESULT result = fileOperation(owner, FO_DELETE, paths, {}, 0);
  for (const TrashItem &item : emptied) forgetIfGone(item.trashFolder, item.storedName);
  return result;
}

}  // namespace shell32
