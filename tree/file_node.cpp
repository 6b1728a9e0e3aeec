/*
 * Creates zeroed nodes and frees them along with the icon, folder reference and item id they own,
 * singly or as the whole subtree below a node that itself stays.
 */
#include "tree/file_node.h"

#include <stdlib.h>

#include "app/app_state.h"

FileNode *newFileNode() {
  // Zero-filled: itemId null, shellFolder null, smallIcon 0, source Disk.
  return static_cast<FileNode *>(calloc(1, sizeof(FileNode)));
}

void freeFileNode(FileNode *node) {
  if (!node) return;
  if (node->smallIcon && node->smallIcon != NO_SMALL_ICON) DestroyIcon(node->smallIcon);
  // The desktop folder is borrowed from app, so no reference is dropped for it.
  if (node->shellFolder && node->shellFolder != app.desktopFolder) node->shellFolder->Release();
  if (node->itemId) app.shellAllocator->Free(node->itemId);
  free(node);
}

void releaseChildren(FileNode *node) {
  FileNode *child = node->firstChild;
  node->firstChild = nullptr;
  while (child) {
    FileNode *next = child->nextSibling;
    releaseChildren(child);
    freeFileNode(child);
    child = next;
  }
}
