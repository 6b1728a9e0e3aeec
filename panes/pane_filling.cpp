// Filling a pane: the nodes of one sibling chain, in chain order, through the pane's filter.
// The folder pane takes folders only and lays out every open folder's children beneath it.
#include <string.h>

#include "panes/list_pane.h"
#include "tree/file_kinds.h"

namespace {

constexpr int AllKinds = ShowPrograms | ShowDocuments | ShowOtherFiles;

bool passesFilter(const ListPane *pane, const FileNode *node, const char *pattern, int mask) {
  const DWORD attributes = node->find.dwFileAttributes;
  const char *name = node->find.cFileName;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    if (pane->treeMode && (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)) return false;
    if (!pane->treeMode && !(mask & ShowDirectories)) return false;
  } else if (pane->treeMode) {
    return false;
  }
  if (pattern && !matchPattern(name, pattern)) return false;
  if (!(mask & ShowHiddenSystem) && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) return false;
  if ((mask & AllKinds) != AllKinds) {
    switch (fileKindOf(name)) {
      case Program: return mask & ShowPrograms;
      case Document: return mask & ShowDocuments;
      default: return mask & ShowOtherFiles;
    }
  }
  return true;
}

}  // namespace

int insertNodes(ListPane *pane, FileNode *first, const char *pattern, int mask, int after) {
  if (!first) return after;
  ShowWindow(pane->listBox, SW_HIDE);
  for (FileNode *node = first; node; node = node->nextSibling) {
    // A rejected folder takes its whole open subtree with it, since children are reached only from
    // their parent's turn.
    if (!passesFilter(pane, node, pattern, mask)) continue;
    // With -1 every row is appended and `after` stays -1; otherwise it holds the index of the row
    // last placed and is raised before the insertion. Starting from 4, two accepted siblings
    // without open children land at 5 and 6, and 6 is returned.
    if (after != -1) ++after;
    SendMessageA(pane->listBox, LB_INSERTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(node));
    // The children go in straight after their folder, and the index returned is that of the last
    // descendant, so the next sibling follows the subtree.
    if (pane->treeMode && node->isOpen) after = insertNodes(pane, node->firstChild, pattern, mask, after);
  }
  ShowWindow(pane->listBox, SW_SHOW);
  return after;
}
