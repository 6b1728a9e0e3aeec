// The four orders of a level. Every comparison ranks "." , ".." and folders before files.
#include <stdlib.h>
#include <string.h>

#include "tree/sorting.h"

namespace {

int typeRank(const FileNode *node) {
  if (!(node->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return 4;
  if (strcmp(node->find.cFileName, ".") == 0) return 1;
  if (strcmp(node->find.cFileName, "..") == 0) return 2;
  return 3;
}

// The text after the last ".", or the empty text.
const char *extensionOf(const char *name) {
  const char *dot = strrchr(name, '.');
  return dot ? dot + 1 : "";
}

ULONGLONG sizeOf(const FileNode *node) {
  return static_cast<ULONGLONG>(node->find.nFileSizeHigh) << 32 | node->find.nFileSizeLow;
}

using Comparison = int (*)(const FileNode *, const FileNode *);

// qsort hands out pointers to the array's elements, which are node pointers.
template <Comparison compare>
int compareElements(const void *a, const void *b) {
  return compare(*static_cast<FileNode *const *>(a), *static_cast<FileNode *const *>(b));
}

// Indexed by SortKey.
int (*const elementComparisons[])(const void *, const void *) = {
    compareElements<compareByName>, compareElements<compareByType>, compareElements<compareBySize>,
    compareElements<compareByDate>};

}  // namespace

int typeOrder(const FileNode *a, const FileNode *b) {
  int rankA = typeRank(a), rankB = typeRank(b);
  return rankA < rankB ? -1 : rankA > rankB ? 1 : 0;
}

int compareByName(const FileNode *a, const FileNode *b) {
  if (int order = typeOrder(a, b)) return order;
  return lstrcmpiA(a->find.cFileName, b->find.cFileName);
}

int compareByType(const FileNode *a, const FileNode *b) {
  if (int order = typeOrder(a, b)) return order;
  if (int order = lstrcmpiA(extensionOf(a->find.cFileName), extensionOf(b->find.cFileName))) return order;
  return lstrcmpiA(a->find.cFileName, b->find.cFileName);
}

int compareBySize(const FileNode *a, const FileNode *b) {
  if (int order = typeOrder(a, b)) return order;
  ULONGLONG sizeA = sizeOf(a), sizeB = sizeOf(b);
  return sizeA > sizeB ? -1 : sizeA < sizeB ? 1 : 0;
}

int compareByDate(const FileNode *a, const FileNode *b) {
  if (int order = typeOrder(a, b)) return order;
  return CompareFileTime(&b->find.ftLastWriteTime, &a->find.ftLastWriteTime);
}

void sortChildren(FileNode *node, SortKey sortKey) {
  size_t count = 0;
  for (FileNode *child = node->firstChild; child; child = child->nextSibling) ++count;
  if (count == 0) return;
  auto **children = static_cast<FileNode **>(malloc(count * sizeof(FileNode *)));
  if (!children) return;  // left in the order read
  size_t i = 0;
  for (FileNode *child = node->firstChild; child; child = child->nextSibling) children[i++] = child;
  qsort(children, count, sizeof(FileNode *), elementComparisons[sortKey]);
  node->firstChild = children[0];
  for (i = 0; i + 1 < count; ++i) children[i]->nextSibling = children[i + 1];
  children[count - 1]->nextSibling = nullptr;
  free(children);
}
