// Absolute shell item ids of paths and of tree nodes, parsed by the desktop folder.
#include "app/app_state.h"
#include "tree/paths.h"

namespace {

// The caller owns the returned id; a failed parse gives null.
LPITEMIDLIST parseFromDesktop(WCHAR *wideText, HWND owner) {
  ULONG eaten = 0;
  LPITEMIDLIST itemId = nullptr;
  if (FAILED(app.desktopFolder->ParseDisplayName(owner, nullptr, wideText, &eaten, &itemId, nullptr))) return nullptr;
  return itemId;
}

}  // namespace

LPITEMIDLIST pathToItemId(const char *pathText, HWND owner) {
  WCHAR wideText[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, pathText, -1, wideText, MAX_PATH) == 0) return nullptr;
  return parseFromDesktop(wideText, owner);
}

// A child of a shell node goes through its parsing name, because its own itemId is relative to the
// parent. A disk node goes through its path. A shell node without a shell parent has its itemId
// cloned, so the caller owns the result in each case.
LPITEMIDLIST absoluteItemId(const FileNode *node, HWND owner) {
  if (node->parentNode && node->parentNode->source == NodeSource::Shell) {
    WCHAR wideText[MAX_PATH];
    if (FAILED(parsingNameWide(node->parentNode->shellFolder, node->itemId, wideText))) return nullptr;
    return parseFromDesktop(wideText, owner);
  }
  if (node->source == NodeSource::Disk) {
    char path[MAX_PATH];
    composePath(node, path);
    return pathToItemId(path, owner);
  }
  return node->itemId ? ILClone(node->itemId) : nullptr;
}
