// Acting on an item: unfolding and folding folders in the tree, entering folders, opening files.
#include <string.h>

#include "browser/browser_parts.h"
#include "dialogs/properties_dialog.h"

namespace {

bool isFolder(const FileNode *node) { return (node->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool isNamed(const FileNode *node, const char *name) { return strcmp(node->find.cFileName, name) == 0; }

// The row of `node` in a pane, searched from the row after `start` round to `start`; LB_ERR
// when the node has no row.
int rowOf(const ListPane *pane, const FileNode *node, int start) {
  return int(SendMessageA(pane->listBox, LB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(node)));
}

void enterTarget(BrowserWindow *record, FileNode *target, HWND owner) {
  HWND folderList = record->folderPane.listBox;
  int selected = int(SendMessageA(folderList, LB_GETCURSEL, 0, 0));
  int row = rowOf(&record->folderPane, target, selected);
  SendMessageA(folderList, LB_SETCURSEL, WPARAM(row), 0);
  enterDirectory(record, target, row, owner);
}

void activateFile(BrowserWindow *record, FileNode *node) {
  if (GetKeyState(VK_MENU) < 0)
    showProperties(node, record->window);
  else
    launchItem(node, record->window, SW_SHOWNORMAL);
}

// The folder to enter for an activated folder, or null when the activation ends in the tree.
FileNode *folderTarget(BrowserWindow *record, ListPane *pane, FileNode *node) {
  FileNode *current = record->folderPane.selectedNode;
  if (isNamed(node, "..")) {
    // The root of a volume whose listing has ".." has no parent to go to.
    FileNode *parent = current ? current->parentNode : nullptr;
    if (parent) foldFolder(&record->folderPane, parent);
    return parent;
  }
  if (pane == &record->folderPane) {
    if (node->isOpen)
      foldFolder(&record->folderPane, node);
    else
      unfoldFolder(record, node);
    return nullptr;
  }
  // In the content pane a folder is entered whether or not it is open in the tree: its row
  // comes into view under the current directory, unfolded as it was.
  unfoldFolder(record, current);
  return node;
}

}  // namespace

void deleteDeeperRows(HWND listBox, int row, const FileNode *node) {
  for (;;) {
    LRESULT value = SendMessageA(listBox, LB_GETITEMDATA, WPARAM(row + 1), 0);
    if (value == LB_ERR || value == 0) return;
    if (reinterpret_cast<const FileNode *>(value)->depth <= node->depth) return;
    SendMessageA(listBox, LB_DELETESTRING, WPARAM(row + 1), 0);
  }
}

void activateItem(BrowserWindow *record, ListPane *pane, HWND owner) {
  FileNode *node = pane->selectedNode;
  if (!node) return;
  if (!isFolder(node)) {
    activateFile(record, node);
    return;
  }
  int wasRead = node->isRead;
  if (!wasRead) {
    int folderRow = int(SendMessageA(record->folderPane.listBox, LB_GETCURSEL, 0, 0));
    reloadContent(record, node, folderRow, owner);
  }
  if (isNamed(node, ".")) return;
  FileNode *target = folderTarget(record, pane, node);
  if (target) enterTarget(record, target, owner);
  if (!wasRead) {
    recomputeColumns(pane, 0);
    syncHeaderToScroll(pane);
  }
}

int unfoldFolder(BrowserWindow *record, FileNode *node) {
  if (!node || node->isOpen || !node->firstChild) return 0;
  FileNode *first = node->firstChild;
  if (isNamed(first, ".") && first->nextSibling) {
    first = first->nextSibling;
    if (isNamed(first, "..") && first->nextSibling) first = first->nextSibling;
  }
  if (!isFolder(first)) return 0;
  ListPane *pane = &record->folderPane;
  int row = rowOf(pane, node, 0);
  // A folder without a row of its own has nowhere to show its children.
  if (row == LB_ERR) return 0;
  node->isOpen = 1;
  insertNodes(pane, first, nullptr, 0x1F, row);
  if (!record->treeColumnsFitted && recomputeColumns(pane, 0)) {
    syncHeaderToScroll(pane);
    record->treeColumnsFitted = 1;
  }
  return 1;
}

void foldFolder(ListPane *pane, FileNode *node) {
  int row = rowOf(pane, node, 0);
  ShowWindow(pane->listBox, SW_HIDE);
  if (row != LB_ERR) deleteDeeperRows(pane->listBox, row, node);
  node->isOpen = 0;
  ShowWindow(pane->listBox, SW_SHOW);
}
