// Rebuilding a window's tree from its root, in the window's sort order.
#include "app/app_state.h"
#include "browser/browser_parts.h"
#include "tree/paths.h"
#include "tree/readers.h"

namespace {

// The absolute shell item id to walk down to again: the path's, else the node's own.
LPITEMIDLIST shellTarget(const FileNode *current, const char *pathText, HWND owner) {
  LPITEMIDLIST itemId = pathText[0] ? pathToItemId(pathText, owner) : nullptr;
  if (!itemId) itemId = absoluteItemId(current, owner);
  if (!itemId) {
    // The desktop itself: the empty id.
    itemId = static_cast<LPITEMIDLIST>(app.shellAllocator->Alloc(sizeof(USHORT)));
    if (itemId) itemId->mkid.cb = 0;
  }
  return itemId;
}

}  // namespace

void rebuildBrowser(BrowserWindow *record) {
  HWND window = record->window;
  FileNode *root = &record->volume.top;
  // A window whose start path was never reached has no current directory: it starts again
  // from its root.
  FileNode *current = record->folderPane.selectedNode ? record->folderPane.selectedNode : root;
  char pathText[MAX_PATH];
  composePath(current, pathText);
  char driveText[MAX_PATH];
  splitDriveText(pathText, driveText);
  bool isShell = root->source == NodeSource::Shell;
  LPITEMIDLIST target = isShell ? shellTarget(current, pathText, window) : nullptr;
  if (isShell && !target) return;
  // From here on the old nodes go: nothing may keep pointing at them.
  record->contentPane.topNode = nullptr;
  record->folderPane.selectedNode = nullptr;
  record->contentPane.selectedNode = nullptr;
  reloadContent(record, root, 0, window);
  // Opening the root again reads the root's level anew and releases the list just read.
  SendMessageA(record->contentPane.listBox, LB_RESETCONTENT, 0, 0);
  if (isShell) {
    if (root->itemId) app.shellAllocator->Free(root->itemId);
    root->itemId = nullptr;
  }
  FileNode *reached = openVolumeRoot(&record->volume, pathText, target, driveText, record->sortKey, window);
  if (!reached) reached = root;
  insertNodes(&record->folderPane, root->firstChild, nullptr, 0x1F, 0);
  enterDirectory(record, reached, 0, window);
  LRESULT row = SendMessageA(record->folderPane.listBox, LB_FINDSTRING, 0,
                             reinterpret_cast<LPARAM>(record->folderPane.selectedNode));
  SendMessageA(record->folderPane.listBox, LB_SETCURSEL, WPARAM(row), 0);
}

void changeSortKey(BrowserWindow *record, SortKey key) {
  if (key == record->sortKey) return;
  record->sortKey = key;
  rebuildBrowser(record);
}

void markSortKey(BrowserWindow *record) {
  static const SortKey keys[] = {ByName, ByType, BySize, ByDate};
  for (int i = 0; i < 4; ++i)
    CheckMenuItem(app.viewMenu, UINT(404 + i),
                  MF_BYCOMMAND | (record->sortKey == keys[i] ? MF_CHECKED : MF_UNCHECKED));
}
