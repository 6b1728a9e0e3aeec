// Handing a file to the shell to open.
#include <windows.h>
#include <shellapi.h>

#include "app/app_state.h"
#include "app/frame.h"
#include "browser/browser_window.h"
#include "tree/paths.h"

// Opens a node with its default action, by path for file system entries and by absolute item id
// for shell entries, reporting failures to the user.
int launchItem(FileNode *node, HWND owner, int showCommand) {
  if (node->source != NodeSource::Shell) {
    char pathText[MAX_PATH];
    composePath(node, pathText);
    return launchPath(owner, pathText, showCommand);
  }
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_IDLIST;
  info.hwnd = owner;
  info.nShow = showCommand;
  LPITEMIDLIST itemId = absoluteItemId(node, owner);
  info.lpIDList = itemId;
  int done = ShellExecuteExA(&info) ? 1 : 0;
  if (!done) reportSystemError(owner, GetLastError());
  // The id may be the node's own, which the tree still uses; only a separate one is freed.
  if (itemId && itemId != node->itemId) app.shellAllocator->Free(itemId);
  return done;
}

int launchPath(HWND owner, const char *pathText, int showCommand) {
  HINSTANCE result = ShellExecuteA(owner, nullptr, pathText, nullptr, nullptr, showCommand);
  // ShellExecuteA signals success by a value above 32.
  if (reinterpret_cast<INT_PTR>(result) > 32) return 1;
  reportSystemError(owner, GetLastError());
  return 0;
}
