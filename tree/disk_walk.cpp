// Opening the tree along a disk path: every level on the way read, sorted and opened.
#include <string.h>

#include "tree/paths.h"
#include "tree/readers.h"

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Same length, same bytes, ASCII letters without regard to case.
bool segmentEquals(const char *segment, size_t length, const char *name) {
  for (size_t i = 0; i < length; ++i)
    if (!name[i] || asciiLower(segment[i]) != asciiLower(name[i])) return false;
  return name[length] == 0;
}

}  // namespace

FileNode *findChildBySegment(FileNode *node, const char *segmentText) {
  size_t length = segmentLength(segmentText);
  for (FileNode *child = node->firstChild; child; child = child->nextSibling)
    if (segmentEquals(segmentText, length, child->find.cFileName) ||
        segmentEquals(segmentText, length, child->find.cAlternateFileName))
      return child;
  return nullptr;
}

FileNode *walkDiskPath(FileNode *root, const char *pathText, SortKey sortKey, HWND owner) {
  HCURSOR previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  root->source = NodeSource::Disk;
  char levelText[MAX_PATH] = "";
  size_t levelLength = 0;
  FileNode *current = root;
  const char *position = pathText;
  FileNode *result = nullptr;
  for (;;) {
    size_t length = segmentLength(position);
    // A path too long for the level text cannot be walked further: no node is found.
    if (levelLength + length + 1 >= MAX_PATH) break;
    memcpy(levelText + levelLength, position, length);
    levelLength += length;
    levelText[levelLength++] = '\\';
    levelText[levelLength] = 0;
    position += length;
    while (isSeparator(*position)) ++position;
    // Opening a root again (a refresh) reads levels that were read before: their old
    // children go first, so none is left behind unowned.
    releaseChildren(current);
    readLevel(current, levelText, sortKey, owner);
    if (current->firstChild) current->isOpen = 1;
    if (!*position) {
      result = current;
      break;
    }
    current = findChildBySegment(current, position);
    if (!current) break;
  }
  SetCursor(previousCursor);
  return result;
}
