// A node's full path: disk nodes from their names up to the root, shell nodes from the shell.
#include <string.h>

#include "app/app_state.h"
#include "tree/paths.h"

bool isSeparator(char c) { return c == '\\' || c == '/'; }

size_t segmentLength(const char *text) {
  size_t length = 0;
  while (text[length] && !isSeparator(text[length])) ++length;
  return length;
}

namespace {

// Built from its end towards its start; a path that does not fit comes back empty.
void composeDiskPath(const FileNode *node, char *out) {
  char text[MAX_PATH];
  size_t start = MAX_PATH - 1;
  text[start] = 0;
  auto prepend = [&](const char *part, size_t length) {
    if (length > start) return false;
    start -= length;
    memcpy(text + start, part, length);
    return true;
  };
  out[0] = 0;
  if (!node->parentNode && !prepend("\\", 1)) return;
  for (const FileNode *at = node; at; at = at->parentNode) {
    size_t length = segmentLength(at->find.cFileName);
    if (!prepend(at->find.cFileName, length)) return;
    if (at->parentNode && length > 0 && !prepend("\\", 1)) return;
  }
  memcpy(out, text + start, MAX_PATH - start);
}

void composeShellPath(const FileNode *node, char *out) {
  out[0] = 0;
  IShellFolder *folder = node->parentNode ? node->parentNode->shellFolder : app.desktopFolder;
  if (!folder || !node->itemId) return;
  LPCITEMIDLIST items[] = {node->itemId};
  SFGAOF attributes = 0;  // the shell reports SFGAO_FILESYSTEM even when not asked
  if (FAILED(folder->GetAttributesOf(1, items, &attributes)) || !(attributes & SFGAO_FILESYSTEM)) return;
  parsingName(folder, node->itemId, out);
}

}  // namespace

void composePath(const FileNode *node, char *out) {
  if (node->source == NodeSource::Shell)
    composeShellPath(node, out);
  else
    composeDiskPath(node, out);
}
