// The bytes of trash entry ids: the trash of another file system rides along, the home
// trash's entries keep their old form, and anything else is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell32/item_id.h"

namespace {

using shell32::ItemIdBuilder;
using shell32::ItemKind;

std::vector<BYTE> trashEntryBytes(const std::string &texts) {
  std::vector<BYTE> bytes = {BYTE(3 + 1 + texts.size()), 0, BYTE(ItemKind::TrashEntry), 0};
  bytes.insert(bytes.end(), texts.begin(), texts.end());
  return bytes;
}

TEST(ShellItemIds, TrashEntriesNameTheTrashThatHoldsThem) {
  struct Case {
    const char *what;
    std::string texts;  // after the flags byte, NULs included
    bool valid;
    std::string trash;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"the home trash", "a.txt\0/home/me/a.txt\0"s, true, ""},
      {"another file system's trash", "a.txt\0/mnt/v/a.txt\0/mnt/v/.Trash-1000\0"s, true, "/mnt/v/.Trash-1000"},
      {"an empty trash text", "a.txt\0/mnt/v/a.txt\0\0"s, false, ""},
      {"a relative trash", "a.txt\0/mnt/v/a.txt\0v/.Trash\0"s, false, ""},
      {"a trash without its NUL", "a.txt\0/mnt/v/a.txt\0/mnt/v/.Trash"s, false, ""},
      {"bytes after the trash", "a.txt\0/mnt/v/a.txt\0/mnt/v/.Trash\0x\0"s, false, ""},
  };
  for (const Case &c : cases) {
    std::vector<BYTE> bytes = trashEntryBytes(c.texts);
    auto view = shell32::parseItem(reinterpret_cast<const SHITEMID *>(bytes.data()), bytes.size());
    ASSERT_EQ(view.has_value(), c.valid) << c.what;
    if (!view) continue;
    EXPECT_EQ(view->trash, c.trash) << c.what;
    // The builder makes the same bytes from what was parsed.
    ItemIdBuilder builder;
    builder.addTrashEntry(view->name, view->original, view->folder, view->trash);
    EXPECT_TRUE(builder.valid()) << c.what;
    EXPECT_EQ(builder.bytes(), bytes) << c.what;
  }
  EXPECT_FALSE(ItemIdBuilder().addTrashEntry("a", "/a", false, "relative").valid());
}

}  // namespace
