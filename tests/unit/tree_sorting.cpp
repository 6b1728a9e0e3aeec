// The four orders of a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tree_helpers.h"
#include "tree/sorting.h"

namespace {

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
    FileNode **link = &parent.firstChild;
    for (const Entry &entry : entries) {
      FileNode *node = newFileNode();
      lstrcpynA(node->find.cFileName, entry.name, MAX_PATH);
      node->find.dwFileAttributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
      node->find.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
      node->find.nFileSizeLow = static_cast<DWORD>(entry.size);
      node->find.ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(entry.writeTime >> 32);
      node->find.ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(entry.writeTime);
      node->parentNode = &parent;
      *link = node;
      link = &node->nextSibling;
    }
  }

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
  for (const Case &c : cases) {
    releaseChildren(&parent);
    make(c.entries);
    EXPECT_EQ(sorted(c.key), c.order) << c.key;
  }
}

TEST_F(Sorting, TypeOrderLooksAtRanksOnly) {
  make({{"b", false, 1, 0}, {"a", false, 2, 0}});
  EXPECT_EQ(typeOrder(parent.firstChild, parent.firstChild->nextSibling), 0);
  EXPECT_EQ(compareBySize(parent.firstChild, parent.firstChild), 0);
}

TEST_F(Sorting, EmptyAndSingleLevels) {
  sortChildren(&parent, ByName);
  EXPECT_EQ(parent.firstChild, nullptr);
  make({{"only", false, 0, 0}});
  parent.firstChild->nextSibling = nullptr;
  EXPECT_EQ(sorted(BySize), std::vector<std::string>{"only"});
  EXPECT_EQ(parent.firstChild->nextSibling, nullptr);
}

}  // namespace
