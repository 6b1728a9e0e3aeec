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

ULONGLONG writeTimeOf(const FileNode *node) {
  return static_cast<ULONGLONG>(node->find.ftLastWriteTime.dwHighDateTime) << 32 |
         node->find.ftLastWriteTime.dwLowDateTime;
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

// One child as the keyed sort sees it: what its order needs, gathered once, so that a
// comparison reads no node and asks the locale nothing. The keys are the locale's sort keys
// of lstrcmpiA's comparison: their byte order is its order.
struct SortEntry {
  FileNode *node;
  int rank;
  ULONGLONG number;     // size for BySize, last-write time for ByDate
  size_t nameKey;       // offsets into the key buffer while it grows, then
  size_t extensionKey;  // read through the pointers below
  const char *name;
  const char *extension;
};

struct KeyBuffer {
  char *bytes;
  size_t used, size;
};

bool reserve(KeyBuffer &keys, size_t more) {
  if (keys.size - keys.used >= more) return true;
  size_t size = keys.size ? keys.size : 4096;
  while (size - keys.used < more) size *= 2;
  char *grown = static_cast<char *>(realloc(keys.bytes, size));
  if (!grown) return false;
  keys.bytes = grown;
  keys.size = size;
  return true;
}

// Appends the case-insensitive sort key of `text`; false when there is none to be had.
bool appendKey(KeyBuffer &keys, const char *text, size_t *offset) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  if (!reserve(keys, 1024)) return false;
  int length = LCMapStringA(LOCALE_USER_DEFAULT, flags, text, -1, keys.bytes + keys.used, int(keys.size - keys.used));
  if (length <= 0) {
    length = LCMapStringA(LOCALE_USER_DEFAULT, flags, text, -1, nullptr, 0);
    if (length <= 0 || !reserve(keys, size_t(length))) return false;
    length = LCMapStringA(LOCALE_USER_DEFAULT, flags, text, -1, keys.bytes + keys.used, length);
    if (length <= 0) return false;
  }
  *offset = keys.used;
  keys.used += size_t(length);
  return true;
}

bool gatherEntry(SortEntry &entry, FileNode *node, SortKey sortKey, KeyBuffer &keys) {
  entry.node = node;
  entry.rank = typeRank(node);
  entry.number = sortKey == BySize ? sizeOf(node) : sortKey == ByDate ? writeTimeOf(node) : 0;
  entry.nameKey = entry.extensionKey = 0;
  if (sortKey == ByType && !appendKey(keys, extensionOf(node->find.cFileName), &entry.extensionKey)) return false;
  if ((sortKey == ByName || sortKey == ByType) && !appendKey(keys, node->find.cFileName, &entry.nameKey)) return false;
  return true;
}

int rankOrder(const SortEntry *a, const SortEntry *b) { return a->rank < b->rank ? -1 : a->rank > b->rank ? 1 : 0; }

// The keyed forms of the four comparisons, each deciding exactly as its node form does.
int entriesByName(const void *left, const void *right) {
  auto a = static_cast<const SortEntry *>(left), b = static_cast<const SortEntry *>(right);
  if (int order = rankOrder(a, b)) return order;
  return strcmp(a->name, b->name);
}

int entriesByType(const void *left, const void *right) {
  auto a = static_cast<const SortEntry *>(left), b = static_cast<const SortEntry *>(right);
  if (int order = rankOrder(a, b)) return order;
  if (int order = strcmp(a->extension, b->extension)) return order;
  return strcmp(a->name, b->name);
}

// Larger sizes and later times first.
int entriesByNumber(const void *left, const void *right) {
  auto a = static_cast<const SortEntry *>(left), b = static_cast<const SortEntry *>(right);
  if (int order = rankOrder(a, b)) return order;
  return a->number > b->number ? -1 : a->number < b->number ? 1 : 0;
}

int (*const entryComparisons[])(const void *, const void *) = {entriesByName, entriesByType, entriesByNumber,
                                                               entriesByNumber};

// Links the sorted children in their new order.
template <typename Child>
void relink(FileNode *node, size_t count, Child child) {
  node->firstChild = child(0);
  for (size_t i = 0; i + 1 < count; ++i) child(i)->nextSibling = child(i + 1);
  child(count - 1)->nextSibling = nullptr;
}

// Sorts the children through their entries; false (children untouched) when memory or a
// key is missing.
bool sortByEntries(FileNode *node, size_t count, SortKey sortKey) {
  auto *entries = static_cast<SortEntry *>(malloc(count * sizeof(SortEntry)));
  KeyBuffer keys{nullptr, 0, 0};
  bool gathered = entries != nullptr;
  size_t i = 0;
  for (FileNode *child = node->firstChild; gathered && child; child = child->nextSibling)
    gathered = gatherEntry(entries[i++], child, sortKey, keys);
  if (gathered) {
    for (i = 0; i < count; ++i) {
      entries[i].name = keys.bytes ? keys.bytes + entries[i].nameKey : nullptr;
      entries[i].extension = keys.bytes ? keys.bytes + entries[i].extensionKey : nullptr;
    }
    qsort(entries, count, sizeof(SortEntry), entryComparisons[sortKey]);
    relink(node, count, [entries](size_t at) { return entries[at].node; });
  }
  free(keys.bytes);
  free(entries);
  return gathered;
}

// The node comparisons themselves, for a level whose keys cannot be made.
void sortByComparisons(FileNode *node, size_t count, SortKey sortKey) {
  auto **children = static_cast<FileNode **>(malloc(count * sizeof(FileNode *)));
  if (!children) return;  // left in the order read
  size_t i = 0;
  for (FileNode *child = node->firstChild; child; child = child->nextSibling) children[i++] = child;
  qsort(children, count, sizeof(FileNode *), elementComparisons[sortKey]);
  relink(node, count, [children](size_t at) { return children[at]; });
  free(children);
}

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
  // The same qsort on the same decisions gives the same order, keyed or not.
  if (!sortByEntries(node, count, sortKey)) sortByComparisons(node, count, sortKey);
}
