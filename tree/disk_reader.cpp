// The disk reader: one directory's entries as child nodes, each with its handle information.
#include <string.h>

#include "tree/readers.h"

namespace {

// dir + "\" + name into a MAX_PATH buffer; false (nothing usable written) when it does not fit.
bool joinPath(char (&out)[MAX_PATH], const char *dir, const char *name) {
  size_t dirLength = strlen(dir), nameLength = strlen(name);
  if (dirLength + 1 + nameLength >= MAX_PATH) return false;
  memcpy(out, dir, dirLength);
  out[dirLength] = '\\';
  memcpy(out + dirLength + 1, name, nameLength + 1);
  return true;
}

void fetchHandleInformation(FileNode *child, const char *levelText) {
  char entryPath[MAX_PATH];
  if (!joinPath(entryPath, levelText, child->find.cFileName)) return;  // too long: no handle information
  HANDLE handle = CreateFileA(entryPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  if (GetFileInformationByHandle(handle, &child->fileInfo)) child->hasFileInfo = 1;
  CloseHandle(handle);
}

FileNode *newChild(FileNode *parent, const WIN32_FIND_DATAA &find, const char *levelText) {
  FileNode *child = newFileNode();
  if (!child) return nullptr;
  child->find = find;
  child->parentNode = parent;
  child->depth = parent->depth + 1;
  child->source = NodeSource::Disk;
  fetchHandleInformation(child, levelText);
  return child;
}

}  // namespace

void readDiskLevel(FileNode *node, const char *levelText) {
  node->firstChild = nullptr;
  node->isRead = 1;
  // A level text too long for its search text cannot be listed and reads as empty.
  char searchText[MAX_PATH];
  if (!joinPath(searchText, levelText, "*")) return;
  WIN32_FIND_DATAA find;
  HANDLE search = FindFirstFileA(searchText, &find);
  if (search == INVALID_HANDLE_VALUE) return;
  FileNode **link = &node->firstChild;
  do {
    // An entry that cannot be allocated is left out; the rest of the level still reads.
    if (FileNode *child = newChild(node, find, levelText)) {
      *link = child;
      link = &child->nextSibling;
    }
  } while (FindNextFileA(search, &find));
  FindClose(search);
}
