// The four orders of a level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <string>
#include <vector>

#include "support/tree_helpers.h"
#include "tree/sorting.h"

namespace {

// Builds levels of sibling nodes from short lists of entries and checks the order sortChildren
// gives them for each key. The fixture links the nodes below its parent, sorts them in place and
// reads the names back. Small levels with a known order pin down the rules; a large shuffled one
// is compared with what qsort makes of the node comparisons. A level must be released before
// another is made, because linking overwrites the parent's first child.
struct Entry {
  const char *name;
  bool directory;
  ULONGLONG size;
  ULONGLONG writeTime;
};

// Children linked in the given order, owned by the fixture.
class Sorting : public testing::Test {
 protected:
  void TearDown() override { releaseChildren(&parent); }

  void make(std::initializer_list<Entry> entries) {
    // Points at the link to be filled next, so nodes are appended in the order of the entries
    // without walking the list.
    FileNode **link = &parent.firstChild;
    for (const Entry &entry : entries) {
      FileNode *node = newFileNode();
      lstrcpynA(node->find.cFileName, entry.name, MAX_PATH);
      node->find.dwFileAttributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
      // Sizes are kept in two 32-bit halves: 5 GiB becomes 1 in the high half and 1 GiB in the low
      // one. By the low half alone it would sort below 3 GiB.
      node->find.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
      node->find.nFileSizeLow = static_cast<DWORD>(entry.size);
      node->find.ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(entry.writeTime >> 32);
      node->find.ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(entry.writeTime);
      node->parentNode = &parent;
      *link = node;
      link = &node->nextSibling;
    }
  }

  // Sorts the level in place, so a second call starts from the order the first one left.
  std::vector<std::string> sorted(SortKey key) {
    sortChildren(&parent, key);
    return childNames(&parent);
  }

  FileNode parent{};
};

constexpr ULONGLONG GiB = 1ULL << 30;

TEST_F(Sorting, EveryKeyPutsDotsThenFoldersThenFiles) {
  make({{"b.txt", false, 10, 5}, {"Sub", true, 0, 9}, {"..", true, 0, 1}, {"a.txt", false, 20, 7},
        {".", true, 0, 2}, {"alpha", true, 0, 3}});
  for (SortKey key : {ByName, ByType, BySize, ByDate}) {
    std::vector<std::string> names = sorted(key);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], ".") << key;
    EXPECT_EQ(names[1], "..") << key;
    // The two folders may come either way, as their order depends on the key: by name alpha is
    // first, by date the newer Sub.
    EXPECT_TRUE((names[2] == "alpha" || names[2] == "Sub") && (names[3] == "alpha" || names[3] == "Sub")) << key;
    EXPECT_TRUE(names[4].ends_with(".txt") && names[5].ends_with(".txt")) << key;
  }
}

TEST_F(Sorting, OrdersOfEachKey) {
  struct Case {
    SortKey key;
    std::initializer_list<Entry> entries;
    std::vector<std::string> order;
  } cases[] = {
      {ByName, {{"Zoo.txt", false, 0, 0}, {"readme.txt", false, 0, 0}}, {"readme.txt", "Zoo.txt"}},
      {ByName, {{"Beta", true, 0, 0}, {"alpha", true, 0, 0}}, {"alpha", "Beta"}},
      {ByType,
       {{"a.h", false, 0, 0}, {"b.c", false, 0, 0}, {"a.c", false, 0, 0}, {"Makefile", false, 0, 0}},
       {"Makefile", "a.c", "b.c", "a.h"}},
      {ByType, {{"archive.tar.gz", false, 0, 0}, {"z.c", false, 0, 0}}, {"z.c", "archive.tar.gz"}},
      {BySize,
       {{"kib", false, 1024, 0}, {"three", false, 3 * GiB, 0}, {"five", false, 5 * GiB, 0}},
       {"five", "three", "kib"}},
      {ByDate,
       {{"old", false, 0, 100}, {"new", false, 0, 300}, {"mid", false, 0, 200}, {"olddir", true, 0, 1},
        {"newdir", true, 0, 0x100000000ULL}},
       {"newdir", "olddir", "new", "mid", "old"}},
  };
  // In the date case newdir has 1 in the high half of its time and 0 in the low, so comparing low
  // halves alone would put olddir first. Both still precede the files, although olddir is older
  // than each of them.
  for (const Case &c : cases) {
    releaseChildren(&parent);
    make(c.entries);
    EXPECT_EQ(sorted(c.key), c.order) << c.key;
  }
}

// Names and sizes differ, yet the type order calls the two files equal; deciding between such
// names is left to another comparison.
TEST_F(Sorting, TypeOrderLooksAtRanksOnly) {
  make({{"b", false, 1, 0}, {"a", false, 2, 0}});
  EXPECT_EQ(typeOrder(parent.firstChild, parent.firstChild->nextSibling), 0);
  EXPECT_EQ(compareBySize(parent.firstChild, parent.firstChild), 0);
}

// Names of every kind the locale's word sort treats apart: case, accents, hyphens and
// apostrophes, digits, symbols, several dots, none, names that differ only in case.
std::vector<std::string> variedNames() {
  // 27 stems with 8 extensions make 216 names. The literal of the sharp s is split because a hex
  // escape takes in any hex digit after it, and the e is one.
  const char *stems[] = {"a", "A", "b", "Zoo", "readme", "README", "co-op", "coop", "co'op", "it's", "its",
                         "file9", "file10", "_x", "~x", "x-", "-", "a b", "\xC3\xA9t\xC3\xA9", "ETE",
                         "\xC3\x84pfel", "Stra\xC3\x9F" "e", "STRASSE", "\xC3\xB8re", ".hidden", "..x", "data"};
  const char *extensions[] = {"", ".txt", ".TXT", ".c", ".h", ".tar.gz", ".DAT", "."};
  std::vector<std::string> names;
  for (const char *stem : stems)
    for (const char *extension : extensions) names.push_back(std::string(stem) + extension);
  return names;
}

// The reference order: the node comparisons themselves, through the same qsort.
template <int (*compare)(const FileNode *, const FileNode *)>
int byNodes(const void *a, const void *b) {
  // qsort passes the addresses of the elements, and these are node pointers themselves, so each
  // argument is dereferenced once to reach the node.
  return compare(*static_cast<FileNode *const *>(a), *static_cast<FileNode *const *>(b));
}
// Indexed by the sort key, so the entries must stand in the order of the key values.
int (*const referenceComparisons[])(const void *, const void *) = {byNodes<compareByName>, byNodes<compareByType>,
                                                                   byNodes<compareBySize>, byNodes<compareByDate>};

TEST_F(Sorting, KeepsTheOrderOfTheComparisonsOnVariedNames) {
  std::vector<std::string> names = variedNames();
  // A fixed seed gives the same shuffle and the same levels on each run, so a failure can be
  // repeated.
  unsigned seed = 1;
  for (size_t i = names.size() - 1; i > 0; --i) {  // in no sorted order
    seed = seed * 1103515245u + 12345u;
    // The shift drops the lowest bits, which repeat after short periods in a generator of this
    // kind.
    std::swap(names[i], names[(seed >> 8) % (i + 1)]);
  }
  for (SortKey key : {ByName, ByType, BySize, ByDate}) {
    // The level is built anew for each key while the seed runs on: the names keep their order, but
    // attributes, sizes and times change.
    releaseChildren(&parent);
    FileNode **link = &parent.firstChild;
    for (const std::string &name : names) {  // some folders; sizes and times with ties
      seed = seed * 1103515245u + 12345u;
      FileNode *node = newFileNode();
      lstrcpynA(node->find.cFileName, name.c_str(), MAX_PATH);
      node->find.dwFileAttributes = (seed >> 9) % 5 == 0 ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
      // Four low and two high values allow 8 sizes, and the times below just 6, so among 216 nodes
      // many tie and the later steps of the comparisons are put to use.
      node->find.nFileSizeLow = (seed >> 12) % 4;
      node->find.nFileSizeHigh = (seed >> 15) % 2;
      node->find.ftLastWriteTime.dwLowDateTime = (seed >> 14) % 3;
      node->find.ftLastWriteTime.dwHighDateTime = (seed >> 17) % 2;
      node->parentNode = &parent;
      *link = node;
      link = &node->nextSibling;
    }
    // Taken before sortChildren runs, since that changes the sibling links.
    std::vector<FileNode *> expected;
    for (FileNode *child = parent.firstChild; child; child = child->nextSibling) expected.push_back(child);
    qsort(expected.data(), expected.size(), sizeof(FileNode *), referenceComparisons[key]);
    sortChildren(&parent, key);
    std::vector<FileNode *> actual;
    for (FileNode *child = parent.firstChild; child; child = child->nextSibling) actual.push_back(child);
    // Compares node addresses, so a node lost, doubled or exchanged shows up as well as a wrong
    // order.
    EXPECT_EQ(actual, expected) << "key " << key;
  }
}

TEST_F(Sorting, EmptyAndSingleLevels) {
  sortChildren(&parent, ByName);
  EXPECT_EQ(parent.firstChild, nullptr);
  make({{"only", false, 0, 0}});
  parent.firstChild->nextSibling = nullptr;
  EXPECT_EQ(sorted(BySize), std::vector<std::string>{"only"});
  // A single node must still end the list and not be linked to itself.
  EXPECT_EQ(parent.firstChild->nextSibling, nullptr);
}

}  // namespace
