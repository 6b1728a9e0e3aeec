// The shell namespace on scratch folders: what the desktop, Computer, file-system folders
// and the trash list, their attributes, names, ids and data.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/shell_environment.h"

using namespace testing_support;

namespace {

// Hidden entries are left out unless they are asked for, so tests that want a complete listing
// pass all three flags.
constexpr SHCONTF kEverything = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

// Each test gets its own scratch drives, filled in SetUp, and the desktop folder as the root from
// which the others are reached. Paths are parsed to ids relative to the desktop, and an id is
// either bound to a folder or split into its parent and last item. Files are made under host paths
// such as c/home/me and looked up as C:\home\me. Folders, enumerators and data objects are
// released by the test that got them.
class ShellNamespace : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    // The sizes matter to later tests: note.txt has 12 bytes and Dear.txt 5.
    world.makeFile("c/home/me/Desktop/note.txt", "twelve bytes");
    world.makeFolders("c/home/me/Desktop/Projects/inner");
    world.makeFile("c/home/me/Desktop/.hidden");
    world.makeFile("c/home/me/letters/Dear.txt", "hello");
    world.makeFile("d/data.bin", std::string(3000, 'x'));
  }
  // Runs before the members are destroyed, so the desktop is released while the scratch files
  // still exist.
  void TearDown() override { desktop->Release(); }

  IShellFolder *bind(const std::string &path) {
    // Returns null when the path doesn't parse or the item can't be bound, so callers check the
    // result before use. The caller releases the folder.
    ItemId id = parsePath(path);
    IShellFolder *folder = nullptr;
    if (id) desktop->BindToObject(id.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&folder));
    return folder;
  }

  // The attributes of the item at a path, asked of its parent with the given mask.
  SFGAOF attributesOf(const std::string &path, SFGAOF mask = 0xFFFFFFFF) {
    // A failed step gives 0, the same value as an item that has none of the attributes asked for.
    ItemId id = parsePath(path);
    if (!id) return 0;
    IShellFolder *parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(SHBindToParent(id.get(), IID_IShellFolder, reinterpret_cast<void **>(&parent), &last))) return 0;
    // The parameter works both ways: it carries the wanted bits in and the item's bits out.
    SFGAOF attributes = mask;
    HRESULT result = parent->GetAttributesOf(1, &last, &attributes);
    parent->Release();
    return SUCCEEDED(result) ? attributes : 0;
  }

  ShellEnvironment world;
  IShellFolder *desktop = nullptr;
};

TEST_F(ShellNamespace, DesktopHoldsComputerHomeTrashAndTheDesktopDirectory) {
  // The three folders of its own first, then the directory's entries in its order.
  std::vector<std::string> names = enumeratedNames(desktop, kEverything);
  // Stops the test on a wrong count, since the sort below steps over the first three names.
  ASSERT_EQ(names.size(), 6u);
  // The order of a directory's entries isn't fixed, so they are sorted. The first three names stay
  // as they came because their order is part of the test.
  std::sort(names.begin() + 3, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Computer", "me", "Trash", ".hidden", "Projects", "note.txt"}));
  EXPECT_EQ(enumeratedNames(desktop, SHCONTF_FOLDERS),
            (std::vector<std::string>{"Computer", "me", "Trash", "Projects"}));
  // Without the hidden flag .hidden is missing, though it is a file.
  EXPECT_EQ(enumeratedNames(desktop, SHCONTF_NONFOLDERS), (std::vector<std::string>{"note.txt"}));
}

TEST_F(ShellNamespace, DesktopDirectoryComesFromUserDirs) {
  world.makeFile("c/home/me/Schreibtisch/elsewhere.txt");
  // The desktop folder was obtained in SetUp, before this file existed, so the setting has to be
  // looked up after that. The listing must then leave out note.txt, which lies in the default
  // directory.
  world.makeFile("c/home/me/.config/user-dirs.dirs",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(enumeratedNames(desktop, SHCONTF_NONFOLDERS), (std::vector<std::string>{"elsewhere.txt"}));
  // The home folder itself means the desktop directory is switched off.
  world.makeFile("c/home/me/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
  // Neither the default directory's files nor those of the home folder may turn up.
  EXPECT_TRUE(enumeratedNames(desktop, SHCONTF_NONFOLDERS).empty());
}

TEST_F(ShellNamespace, ComputerHoldsTheDrives) {
  IShellFolder *computer = bind("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  ASSERT_NE(computer, nullptr);
  // The same two drives are listed by display name and then by parsing name, which is the form
  // that can be parsed again.
  EXPECT_EQ(enumeratedNames(computer, kEverything), (std::vector<std::string>{"Local Disk (C:)", "Local Disk (D:)"}));
  EXPECT_EQ(enumeratedNames(computer, kEverything, SHGDN_FORPARSING), (std::vector<std::string>{"C:\\", "D:\\"}));
  // Drives count as folders, so a listing without folders is empty.
  EXPECT_TRUE(enumeratedNames(computer, SHCONTF_NONFOLDERS).empty());
  computer->Release();
}

TEST_F(ShellNamespace, FileSystemFoldersListTheirEntriesWithoutDotEntries) {
  IShellFolder *drive = bind("D:\\");
  ASSERT_NE(drive, nullptr);
  // The exact list also shows that "." and ".." are left out.
  EXPECT_EQ(enumeratedNames(drive, kEverything), (std::vector<std::string>{"data.bin"}));
  drive->Release();
  IShellFolder *me = bind("C:\\home\\me");
  ASSERT_NE(me, nullptr);
  std::vector<std::string> names = enumeratedNames(me, SHCONTF_FOLDERS);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Desktop", "letters"})) << "hidden folders need INCLUDEHIDDEN";
  me->Release();
  // A name Win32 cannot spell is listed in its Win32 spelling, which names that entry.
  world.makeFile("d/back\\slash", "x");
  drive = bind("D:\\");
  ASSERT_NE(drive, nullptr);
  names = enumeratedNames(drive, kEverything);
  std::sort(names.begin(), names.end());
  // The backslash separates names in Win32, so it is listed as the private-use character U+F05C,
  // 0xF000 + 0x5C, whose UTF-8 bytes are EF 81 9C.
  EXPECT_EQ(names, (std::vector<std::string>{"back\xEF\x81\x9Cslash", "data.bin"}));
  drive->Release();
  // The listed spelling must lead back to the entry through the file functions as well.
  EXPECT_NE(GetFileAttributesA("D:\\back\xEF\x81\x9Cslash"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ShellNamespace, AttributesOfEachKindOfItem) {
  world.makeFile("c/home/me/letters/locked.txt");
  chmod((world.scratch / "c/home/me/letters/locked.txt").c_str(), 0444);
  world.scratch.makeLink("c/home/me/letters/shortcut", "Dear.txt");
  // Bits in neither mask aren't checked. The letters folder holds only files here and is still
  // expected to have SFGAO_HASSUBFOLDER, so that bit doesn't prove that a subfolder exists.
  struct Case {
    std::string path;
    SFGAOF present;
    SFGAOF absent;
  } cases[] = {
      {"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", SFGAO_FOLDER | SFGAO_HASSUBFOLDER, SFGAO_FILESYSTEM},
      {"::{645FF040-5081-101B-9F08-00AA002F954E}", SFGAO_FOLDER, SFGAO_FILESYSTEM},
      {"C:", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER, SFGAO_CANDELETE | SFGAO_CANRENAME},
      {"C:\\home\\me\\letters", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER | SFGAO_CANRENAME |
                                    SFGAO_CANDELETE | SFGAO_CANCOPY | SFGAO_CANMOVE,
       SFGAO_READONLY | SFGAO_STREAM},
      {"C:\\home\\me\\letters\\Dear.txt", SFGAO_FILESYSTEM | SFGAO_STREAM | SFGAO_CANRENAME | SFGAO_CANDELETE,
       SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_READONLY | SFGAO_LINK},
      {"C:\\home\\me\\letters\\shortcut", SFGAO_FILESYSTEM | SFGAO_LINK, SFGAO_FOLDER},
      {"C:\\home\\me\\Desktop\\.hidden", SFGAO_FILESYSTEM | SFGAO_HIDDEN, SFGAO_FOLDER},
  };
  for (const Case &item : cases) {
    SFGAOF attributes = attributesOf(item.path);
    // Compared with the full mask, because a test for nonzero would pass with a single one of the
    // bits.
    EXPECT_EQ(attributes & item.present, item.present) << item.path;
    EXPECT_EQ(attributes & item.absent, 0u) << item.path;
  }
  if (geteuid() != 0) {  // root may write anything, so nothing is read-only to it
    EXPECT_TRUE(attributesOf("C:\\home\\me\\letters\\locked.txt") & SFGAO_READONLY);
  }
}

TEST_F(ShellNamespace, AttributesAnswerTheMaskAndAlwaysTellFileSystem) {
  // SFGAO_FILESYSTEM comes back although the mask is empty, so callers can't expect the result to
  // be a subset of the mask.
  EXPECT_EQ(attributesOf("C:\\home\\me\\letters", 0), SFGAO_FILESYSTEM);
  // The read-only bit was asked for and is missing since the folder can be written.
  EXPECT_EQ(attributesOf("C:\\home\\me\\letters", SFGAO_FOLDER | SFGAO_READONLY), SFGAO_FOLDER | SFGAO_FILESYSTEM);
  EXPECT_EQ(attributesOf("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 0), 0u);
  // Several items answer what they have in common.
  IShellFolder *letters = bind("C:\\home\\me\\letters");
  // Gives the folder a second entry of the other kind next to Dear.txt.
  world.makeFolders("c/home/me/letters/drafts");
  std::vector<ItemId> ids = enumerate(letters, kEverything);
  ASSERT_EQ(ids.size(), 2u);
  LPCITEMIDLIST both[] = {ids[0].get(), ids[1].get()};
  SFGAOF attributes = SFGAO_FOLDER | SFGAO_CANDELETE;
  EXPECT_EQ(letters->GetAttributesOf(2, both, &attributes), S_OK);
  // Both entries can be deleted, but only drafts is a folder, so SFGAO_FOLDER drops out. The
  // file-system bit is added without having been asked for.
  EXPECT_EQ(attributes, SFGAO_CANDELETE | SFGAO_FILESYSTEM);
  letters->Release();
}

TEST_F(ShellNamespace, ParsingAcceptsEitherSeparatorAndAnyCase) {
  ItemId exact = parsePath("C:\\home\\me\\letters\\Dear.txt");
  ASSERT_TRUE(exact);
  // The spellings differ from the real path in drive case, letter case, separators, doubled
  // separators and dot segments, and all must lead to the same id.
  for (const char *spelling : {"c:/home/me/letters/Dear.txt", "C:\\HOME\\Me\\LETTERS\\dear.TXT",
                               "c:\\home//me\\\\letters/./Dear.txt", "C:\\home\\me\\Desktop\\..\\letters\\Dear.txt"}) {
    ItemId id = parsePath(spelling);
    ASSERT_TRUE(id) << spelling;
    EXPECT_TRUE(ILIsEqual(id.get(), exact.get())) << spelling;
    // The name comes back in the case used on disk, not the case typed.
    EXPECT_EQ(displayName(desktop, id.get(), SHGDN_FORPARSING), "C:\\home\\me\\letters\\Dear.txt") << spelling;
  }
}

TEST_F(ShellNamespace, ParsingADriveGoesThroughComputer) {
  ItemId drive = parsePath("C:");
  ASSERT_TRUE(drive);
  EXPECT_EQ(ILGetSize(drive.get()), 3u + 5u + 2u);  // Computer, the drive, the terminator
  // "C:" without a backslash means the root of the drive, and its parsing name has the backslash.
  EXPECT_EQ(displayName(desktop, drive.get(), SHGDN_FORPARSING), "C:\\");
  EXPECT_EQ(displayName(desktop, drive.get(), SHGDN_NORMAL), "Local Disk (C:)");
  // The digits of the class id are accepted in lower case and given back in upper case below.
  ItemId computer = parsePath("::{20d04fe0-3aea-1069-a2d8-08002b30309d}");
  ASSERT_TRUE(computer);
  EXPECT_EQ(displayName(desktop, computer.get(), SHGDN_NORMAL), "Computer");
  EXPECT_EQ(displayName(desktop, computer.get(), SHGDN_FORPARSING), "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  // C:\x\y is Computer, C:\, x, y.
  ItemId deep = parsePath("C:\\home\\me");
  ASSERT_TRUE(deep);
  LPCITEMIDLIST at = deep.get();
  int items = 0;
  // An item's size includes its own size field, so adding it leads to the next item. A size of 0
  // ends the list.
  for (; at->mkid.cb; at = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE *>(at) + at->mkid.cb)) ++items;
  EXPECT_EQ(items, 4);
}

TEST_F(ShellNamespace, ParsingFailsForWhatDoesNotExist) {
  // A missing last name is "file not found". A missing or non-folder parent, or a missing drive,
  // is "path not found". What can't be a path here, such as going above the root or naming a
  // server, is an invalid argument.
  struct Case {
    const char *path;
    HRESULT result;
  } cases[] = {
      {"C:\\home\\me\\nothing.txt", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {"C:\\home\\nobody\\x", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {"C:\\home\\me\\letters\\Dear.txt\\below", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {"Q:\\", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {"C:\\..", E_INVALIDARG},
      {"\\\\server\\share", E_INVALIDARG},
      {"", E_INVALIDARG},
  };
  for (const Case &item : cases) {
    // Set to success first, so a result that the parser leaves unwritten fails the comparison.
    HRESULT result = S_OK;
    EXPECT_FALSE(parsePath(item.path, &result)) << item.path;
    EXPECT_EQ(result, item.result) << item.path;
  }
}

TEST_F(ShellNamespace, DisplayNamesComeInTheThreeStrRetForms) {
  IShellFolder *letters = bind("C:\\home\\me\\letters");
  ASSERT_NE(letters, nullptr);
  std::vector<ItemId> ids = enumerate(letters, kEverything);
  ASSERT_EQ(ids.size(), 1u);
  STRRET strret;
  ASSERT_EQ(letters->GetDisplayNameOf(ids[0].get(), SHGDN_INFOLDER, &strret), S_OK);
  // The name is already inside the item's bytes, so just its offset is returned. Reading it
  // therefore needs the id as well, which is why the helper takes both.
  EXPECT_EQ(strret.uType, static_cast<UINT>(STRRET_OFFSET));
  EXPECT_EQ(strRetText(strret, ids[0].get()), "Dear.txt");
  ASSERT_EQ(letters->GetDisplayNameOf(ids[0].get(), SHGDN_FORPARSING, &strret), S_OK);
  // The full path isn't stored in the item, so it comes as a separate wide string.
  EXPECT_EQ(strret.uType, static_cast<UINT>(STRRET_WSTR));
  EXPECT_EQ(strRetText(strret, ids[0].get()), "C:\\home\\me\\letters\\Dear.txt");
  // Together the two flags ask for the parsing name relative to the folder, which leaves out the
  // path.
  ASSERT_EQ(letters->GetDisplayNameOf(ids[0].get(), SHGDN_INFOLDER | SHGDN_FORPARSING, &strret), S_OK);
  EXPECT_EQ(strRetText(strret, ids[0].get()), "Dear.txt");
  letters->Release();
  ItemId computer = parsePath("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  ASSERT_EQ(desktop->GetDisplayNameOf(computer.get(), SHGDN_NORMAL, &strret), S_OK);
  EXPECT_EQ(strret.uType, static_cast<UINT>(STRRET_CSTR));
  // This member of the union is the right one to read only for STRRET_CSTR, as checked above.
  EXPECT_STREQ(strret.cStr, "Computer");
  // An offset in a multi-item id counts from the id's start.
  ItemId deep = parsePath("C:\\home\\me\\letters\\Dear.txt");
  // The id has six items: Computer, the drive, home, me, letters and the file. An offset counted
  // from the last item alone would read from the wrong place.
  ASSERT_EQ(desktop->GetDisplayNameOf(deep.get(), SHGDN_INFOLDER, &strret), S_OK);
  EXPECT_EQ(strRetText(strret, deep.get()), "Dear.txt");
}

TEST_F(ShellNamespace, EnumerationComesInBatchesAndEndsWithSFalse) {
  // 70 entries come as 32 + 32 + 6, and the short batch reports the end. With 64 the second batch
  // is full and still says S_OK, so the end is seen only in a further call that gives nothing.
  struct Case {
    int entries;
    std::vector<std::pair<HRESULT, ULONG>> batches;
  } cases[] = {
      {70, {{S_OK, 32}, {S_OK, 32}, {S_FALSE, 6}}},
      {64, {{S_OK, 32}, {S_OK, 32}, {S_FALSE, 0}}},
  };
  for (const Case &item : cases) {
    std::string folder = "d/many" + std::to_string(item.entries);
    world.makeFolders(folder);
    for (int i = 0; i < item.entries; ++i) world.makeFile(folder + "/" + std::to_string(i));
    IShellFolder *many = bind("D:\\many" + std::to_string(item.entries));
    ASSERT_NE(many, nullptr);
    IEnumIDList *items = nullptr;
    ASSERT_EQ(many->EnumObjects(nullptr, kEverything, &items), S_OK);
    for (auto [expected, count] : item.batches) {
      LPITEMIDLIST batch[32] = {};
      // No batch expects 99, so a count left unwritten is noticed.
      ULONG fetched = 99;
      EXPECT_EQ(items->Next(32, batch, &fetched), expected);
      EXPECT_EQ(fetched, count);
      // The ids handed out belong to the caller, and only the first `fetched` slots hold one.
      for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(batch[i]);
    }
    items->Release();
    many->Release();
  }
}

TEST_F(ShellNamespace, EnumeratorSkipsResetsAndClones) {
  IShellFolder *desktopItems = desktop;
  IEnumIDList *items = nullptr;
  ASSERT_EQ(desktopItems->EnumObjects(nullptr, SHCONTF_FOLDERS, &items), S_OK);
  // Steps over Computer and the home folder, so Trash is next.
  EXPECT_EQ(items->Skip(2), S_OK);
  IEnumIDList *copy = nullptr;
  // Cloned after the skip and before the next fetch, so the position has to be copied too.
  ASSERT_EQ(items->Clone(&copy), S_OK);
  LPITEMIDLIST id = nullptr;
  // The count may be null when a single item is asked for.
  ASSERT_EQ(items->Next(1, &id, nullptr), S_OK);
  EXPECT_EQ(displayName(desktop, id, SHGDN_NORMAL), "Trash");
  CoTaskMemFree(id);
  ASSERT_EQ(copy->Next(1, &id, nullptr), S_OK) << "a clone goes on from where the original was";
  EXPECT_EQ(displayName(desktop, id, SHGDN_NORMAL), "Trash");
  CoTaskMemFree(id);
  // Only Projects is left after Trash, fewer than the five to skip.
  EXPECT_EQ(items->Skip(5), S_FALSE);
  EXPECT_EQ(items->Reset(), S_OK);
  ASSERT_EQ(items->Next(1, &id, nullptr), S_OK);
  EXPECT_EQ(displayName(desktop, id, SHGDN_NORMAL), "Computer");
  CoTaskMemFree(id);
  LPITEMIDLIST two[2];
  EXPECT_EQ(items->Next(2, two, nullptr), E_INVALIDARG) << "more than one needs a count";
  // The clone has its own reference count, so each of the two drops to 0 by itself.
  EXPECT_EQ(copy->Release(), 0u);
  EXPECT_EQ(items->Release(), 0u);
}

TEST_F(ShellNamespace, BindingFollowsEveryItemOfARelativeId) {
  ItemId letters = parsePath("C:\\home\\me\\letters");
  IShellFolder *folder = nullptr;
  // The id holds several items, and one call on the desktop has to walk through all of them down
  // to letters.
  ASSERT_EQ(desktop->BindToObject(letters.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&folder)), S_OK);
  EXPECT_EQ(enumeratedNames(folder, kEverything), (std::vector<std::string>{"Dear.txt"}));
  folder->Release();
  ItemId file = parsePath("C:\\home\\me\\letters\\Dear.txt");
  EXPECT_TRUE(FAILED(desktop->BindToObject(file.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&folder))));
  // The variable still held the folder released above, so null shows that a failed bind clears its
  // output.
  EXPECT_EQ(folder, nullptr);
  // The item itself can be bound, as shown above; it is the interface that is refused.
  EXPECT_EQ(desktop->BindToObject(letters.get(), nullptr, IID_IDataObject, reinterpret_cast<void **>(&folder)),
            E_NOINTERFACE);
}

TEST_F(ShellNamespace, MalformedIdsAreRejected) {
  // Each is a whole id of task memory, so its end is known.
  std::vector<std::vector<BYTE>> malformed = {
      {1, 0, 0, 0},                       // a size of 1
      {3, 0, 0x7F, 0, 0},                 // an unknown kind
      {3, 0, 1, 40, 0},                   // a size that runs past the end
      {3, 0, 1, 3, 0, 1},                 // a second item that runs past the end
      {5, 0, 2, 'C', 3, 0, 0},            // a drive inside the desktop
      {8, 0, 3, 0, 'a', 'b', 'c', 'd', 0, 0},  // a name without its NUL
      {7, 0, 3, 0, '.', '.', 0, 0, 0},         // a name that is no name
      {6, 0, 3, 0x80, 'a', 0, 0, 0},           // unknown flags
  };
  // Each row starts with a two-byte size and a kind. In the third row the first item is a whole
  // one of 3 bytes, but the next claims 40 bytes where 2 are left.
  for (size_t i = 0; i < malformed.size(); ++i) {
    // The block is exactly as large as the row, so the end of the block is the end of the id,
    // without spare bytes behind it.
    auto *id = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(malformed[i].size()));
    memcpy(id, malformed[i].data(), malformed[i].size());
    LPCITEMIDLIST ids[] = {id};
    SFGAOF attributes = SFGAO_FOLDER;
    STRRET strret;
    IShellFolder *folder = nullptr;
    // Every method that takes an id has to check it for itself, as callers may go straight to any
    // of them.
    EXPECT_EQ(desktop->GetAttributesOf(1, ids, &attributes), E_INVALIDARG) << i;
    EXPECT_EQ(desktop->GetDisplayNameOf(id, SHGDN_NORMAL, &strret), E_INVALIDARG) << i;
    EXPECT_EQ(desktop->BindToObject(id, nullptr, IID_IShellFolder, reinterpret_cast<void **>(&folder)), E_INVALIDARG) << i;
    // The same pointer is passed twice, so equal pointers must not be answered as equal before the
    // id has been checked.
    EXPECT_EQ(desktop->CompareIDs(0, id, id), E_INVALIDARG) << i;
    CoTaskMemFree(id);
  }
}

TEST_F(ShellNamespace, TrashShowsOriginalNamesAndNamesTheFilesThatHoldThem) {
  // The original path is stored percent-encoded, and %20 has to be shown as a space.
  world.trashFile("report.txt", "/home/me/Documents/report%20final.txt");
  // Stored as report.2.txt but shown as report.txt, which tells the two names apart in the checks
  // below.
  world.trashFile("report.2.txt", "/home/me/report.txt");
  // This entry has no original path to show, so its stored name is expected.
  world.trashFile("orphan.dat", "", false);
  IShellFolder *trash = bind("::{645FF040-5081-101B-9F08-00AA002F954E}");
  ASSERT_NE(trash, nullptr);
  std::vector<ItemId> ids = enumerate(trash, kEverything);
  ASSERT_EQ(ids.size(), 3u);
  std::vector<std::string> names;
  for (const ItemId &id : ids) names.push_back(displayName(trash, id.get(), SHGDN_NORMAL));
  // Sorted because the order of the trash's entries isn't part of the test. A space sorts before a
  // dot, so "report final.txt" precedes "report.txt".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"orphan.dat", "report final.txt", "report.txt"}));
  for (const ItemId &id : ids) {
    LPCITEMIDLIST one[] = {id.get()};
    SFGAOF attributes = 0xFFFFFFFF;
    ASSERT_EQ(trash->GetAttributesOf(1, one, &attributes), S_OK);
    // The entries are no file-system items, even though files hold them.
    EXPECT_EQ(attributes & (SFGAO_FILESYSTEM | SFGAO_FOLDER), 0u);
    EXPECT_TRUE(attributes & SFGAO_CANDELETE);
    // Its "FileName" is the file in the trash that holds it.
    IDataObject *data = nullptr;
    ASSERT_EQ(trash->GetUIObjectOf(nullptr, 1, one, IID_IDataObject, nullptr, reinterpret_cast<void **>(&data)), S_OK);
    FORMATETC format = {static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FileName")), nullptr, DVASPECT_CONTENT, -1,
                        TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    // The text is copied into the string, so the memory can be unlocked and freed right after.
    std::string file = static_cast<const char *>(GlobalLock(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    GlobalFree(medium.hGlobal);
    data->Release();
    // The parsing name inside the folder is the stored name, which stays distinct where two
    // entries show the same original name.
    std::string stored = displayName(trash, id.get(), SHGDN_INFOLDER | SHGDN_FORPARSING);
    EXPECT_EQ(file, "C:\\home\\me\\.local\\share\\Trash\\files\\" + stored);
    EXPECT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    // Its parsing name leads back to it.
    ItemId again = parsePath(displayName(trash, id.get(), SHGDN_FORPARSING) );
    ASSERT_TRUE(again) << stored;
    // The name found through the desktop must equal the one found through the trash folder, so
    // both ways lead to the same entry.
    EXPECT_EQ(displayName(desktop, again.get(), SHGDN_NORMAL), displayName(trash, id.get(), SHGDN_NORMAL));
  }
  trash->Release();
}

TEST_F(ShellNamespace, DataObjectOffersTheFileNameFormats) {
  ItemId file = parsePath("C:\\home\\me\\letters\\Dear.txt");
  IShellFolder *parent = nullptr;
  LPCITEMIDLIST last = nullptr;
  ASSERT_EQ(SHBindToParent(file.get(), IID_IShellFolder, reinterpret_cast<void **>(&parent), &last), S_OK);
  IDataObject *data = nullptr;
  ASSERT_EQ(parent->GetUIObjectOf(nullptr, 1, &last, IID_IDataObject, nullptr, reinterpret_cast<void **>(&data)), S_OK);
  CLIPFORMAT fileName = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FileName"));
  FORMATETC format = {fileName, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->QueryGetData(&format), S_OK);
  // Copied from the accepted format with a single field changed, so the error can be put down to
  // that field.
  FORMATETC wrongMedium = format;
  wrongMedium.tymed = TYMED_ISTREAM;
  EXPECT_EQ(data->QueryGetData(&wrongMedium), DV_E_TYMED);
  FORMATETC wrongFormat = format;
  wrongFormat.cfFormat = CF_TEXT;
  EXPECT_EQ(data->QueryGetData(&wrongFormat), DV_E_FORMATETC);
  IEnumFORMATETC *formats = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  // There is room for four and two are offered, so the call returns S_FALSE with a count of 2.
  FORMATETC listed[4];
  ULONG count = 0;
  EXPECT_EQ(formats->Next(4, listed, &count), S_FALSE);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(listed[0].cfFormat, fileName);
  EXPECT_EQ(listed[1].cfFormat, static_cast<CLIPFORMAT>(RegisterClipboardFormatA("FileNameW")));
  formats->Release();
  STGMEDIUM medium = {};
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_STREQ(static_cast<const char *>(GlobalLock(medium.hGlobal)), "C:\\home\\me\\letters\\Dear.txt");
  GlobalUnlock(medium.hGlobal);
  // The memory passes to the caller with the medium, which frees it once the text has been
  // compared.
  GlobalFree(medium.hGlobal);
  EXPECT_EQ(data->DAdvise(&format, 0, nullptr, nullptr), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(data->SetData(&format, &medium, FALSE), E_NOTIMPL);
  // The enumerator and the medium left no reference behind, so this is the last one.
  EXPECT_EQ(data->Release(), 0u);
  parent->Release();
  // A virtual item has no file to name.
  ItemId computer = parsePath("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  LPCITEMIDLIST one[] = {computer.get()};
  // The object is still made for an item without a file; it is the request for data that fails.
  ASSERT_EQ(desktop->GetUIObjectOf(nullptr, 1, one, IID_IDataObject, nullptr, reinterpret_cast<void **>(&data)), S_OK);
  EXPECT_EQ(data->GetData(&format, &medium), DV_E_FORMATETC);
  data->Release();
}

TEST_F(ShellNamespace, SetNameOfRenamesAndNeverReplaces) {
  IShellFolder *letters = bind("C:\\home\\me\\letters");
  // The name that the first rename below collides with.
  world.makeFile("c/home/me/letters/Other.txt", "keep me");
  std::vector<ItemId> ids = enumerate(letters, kEverything);
  ASSERT_EQ(ids.size(), 2u);
  // Enumeration order isn't fixed, so the right id is picked by name.
  LPCITEMIDLIST dear = displayName(letters, ids[0].get(), SHGDN_INFOLDER) == "Dear.txt" ? ids[0].get() : ids[1].get();
  LPITEMIDLIST renamed = nullptr;
  // The refused renames come first: after a successful one `dear` would name a file that no longer
  // exists.
  EXPECT_EQ(letters->SetNameOf(nullptr, dear, u"Other.txt", SHGDN_INFOLDER, &renamed),
            HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(renamed, nullptr);
  // The slash is a separator and can't be part of a name.
  EXPECT_EQ(letters->SetNameOf(nullptr, dear, u"a/b", SHGDN_INFOLDER, &renamed), HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
  ASSERT_EQ(letters->SetNameOf(nullptr, dear, u"Renamed.txt", SHGDN_INFOLDER, &renamed), S_OK);
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(displayName(letters, renamed, SHGDN_FORPARSING), "C:\\home\\me\\letters\\Renamed.txt");
  // Checked on the host's file system, so the rename is seen without relying on the shell's own
  // names.
  EXPECT_EQ(access((world.scratch / "c/home/me/letters/Renamed.txt").c_str(), F_OK), 0);
  EXPECT_NE(access((world.scratch / "c/home/me/letters/Dear.txt").c_str(), F_OK), 0);
  // The new id is returned in task memory that the caller frees.
  CoTaskMemFree(renamed);
  letters->Release();
}

TEST_F(ShellNamespace, CompareIdsPutsFoldersFirstThenNames) {
  IShellFolder *desktopDirectory = bind("C:\\home\\me\\Desktop");
  // Its 18 bytes against the 12 of note.txt make the order by size the reverse of the order by
  // name.
  world.makeFile("c/home/me/Desktop/apple.txt", "a much longer file");
  ItemId projects = parsePath("C:\\home\\me\\Desktop\\Projects");
  ItemId apple = parsePath("C:\\home\\me\\Desktop\\apple.txt");
  ItemId note = parsePath("C:\\home\\me\\Desktop\\note.txt");
  ASSERT_TRUE(projects && apple && note);
  // The order is in the low 16 bits of the result. Without the cast to short, -1 would read as
  // 65535.
  auto order = [&](LPARAM column, const ItemId &a, const ItemId &b) {
    return static_cast<short>(HRESULT_CODE(desktop->CompareIDs(column, a.get(), b.get())));
  };
  // The folder wins over the name here: without regard to case, apple would come before Projects.
  EXPECT_EQ(order(0, projects, apple), -1);
  EXPECT_EQ(order(0, apple, note), -1);
  EXPECT_EQ(order(0, note, apple), 1);
  EXPECT_EQ(order(0, note, note), 0);
  // Column 1 compares 18 bytes with 12, so apple comes last, where column 0 put it first.
  EXPECT_EQ(order(1, apple, note), 1) << "by size";
  ItemId computer = parsePath("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  // Computer is a folder of the desktop itself, while the other ids lead several items deep, so
  // ids of different length have to be comparable.
  EXPECT_EQ(order(0, computer, projects), -1);
  EXPECT_EQ(order(0, computer, apple), -1);
  desktopDirectory->Release();
}

TEST_F(ShellNamespace, ObjectsCountTheirReferences) {
  IShellFolder *letters = bind("C:\\home\\me\\letters");
  ASSERT_NE(letters, nullptr);
  // Binding gave the first reference, and AddRef returns the new count.
  EXPECT_EQ(letters->AddRef(), 2u);
  IUnknown *unknown = nullptr;
  ASSERT_EQ(letters->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&unknown)), S_OK);
  // COM tells objects apart by their IUnknown pointer. Here it is the folder's own address.
  EXPECT_EQ(static_cast<void *>(unknown), static_cast<void *>(letters));
  // The query had raised the count to 3.
  EXPECT_EQ(unknown->Release(), 2u);
  // Starts as a non-null value so that the check below proves the refused query clears it.
  void *nothing = &nothing;
  EXPECT_EQ(letters->QueryInterface(IID_IDataObject, &nothing), E_NOINTERFACE);
  EXPECT_EQ(nothing, nullptr);
  EXPECT_EQ(letters->Release(), 1u);
  EXPECT_EQ(letters->Release(), 0u);
  IShellFolder *again = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&again), S_OK);
  // The pointer equals the one from SetUp. The reference taken here is still separate and has to
  // be released.
  EXPECT_EQ(again, desktop) << "one desktop for the process";
  again->Release();
}

TEST_F(ShellNamespace, ItemDataAndPathsOfIds) {
  ItemId file = parsePath("C:\\home\\me\\letters\\Dear.txt");
  IShellFolder *parent = nullptr;
  LPCITEMIDLIST last = nullptr;
  ASSERT_EQ(SHBindToParent(file.get(), IID_IShellFolder, reinterpret_cast<void **>(&parent), &last), S_OK);
  // The last item isn't a copy but a pointer into the full id, so it is valid only as long as
  // `file` is.
  EXPECT_EQ(last, ILFindLastID(file.get()));
  WIN32_FIND_DATAA find = {};
  ASSERT_EQ(SHGetDataFromIDListA(parent, last, SHGDFIL_FINDDATA, &find, sizeof find), S_OK);
  EXPECT_STREQ(find.cFileName, "Dear.txt");
  // The length of "hello", which SetUp wrote.
  EXPECT_EQ(find.nFileSizeLow, 5u);
  // A buffer even one byte too small is refused instead of being filled in part.
  EXPECT_EQ(SHGetDataFromIDListA(parent, last, SHGDFIL_FINDDATA, &find, sizeof find - 1), E_INVALIDARG);
  parent->Release();
  char path[MAX_PATH];
  EXPECT_TRUE(SHGetPathFromIDListA(file.get(), path));
  EXPECT_STREQ(path, "C:\\home\\me\\letters\\Dear.txt");
  ItemId trash = parsePath("::{645FF040-5081-101B-9F08-00AA002F954E}");
  EXPECT_FALSE(SHGetPathFromIDListA(trash.get(), path));
  // The buffer still held the path of the file, so the empty text shows that a failed call clears
  // it.
  EXPECT_STREQ(path, "");
}

TEST_F(ShellNamespace, ItemIdHelpers) {
  ItemId file = parsePath("C:\\home\\me\\letters\\Dear.txt");
  ItemId folder = parsePath("C:\\home\\me\\letters");
  UINT size = ILGetSize(file.get());
  // The copy is equal byte for byte but is a separate block.
  ItemId copy(ILClone(file.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(ILGetSize(copy.get()), size);
  EXPECT_EQ(memcmp(copy.get(), file.get(), size), 0);
  // The folder's id followed by the file's last item gives the file's full id again.
  ItemId joined(ILCombine(folder.get(), ILFindLastID(file.get())));
  EXPECT_TRUE(ILIsEqual(joined.get(), file.get()));
  EXPECT_FALSE(ILIsEqual(folder.get(), file.get()));
  EXPECT_EQ(ILGetSize(nullptr), 0u);
  // With nothing to combine there is no list, not even an empty one.
  ItemId empty(ILCombine(nullptr, nullptr));
  EXPECT_FALSE(empty);
}

TEST_F(ShellNamespace, ClipboardFormatsAreRegisteredOnce) {
  UINT first = RegisterClipboardFormatA("Virurirar Test Format");
  // Registered formats start at 0xC000, above the predefined ones such as CF_TEXT.
  EXPECT_GE(first, 0xC000u);
  // Names are compared without regard to case, so this finds the existing format instead of adding
  // one.
  EXPECT_EQ(RegisterClipboardFormatA("virurirar test FORMAT"), first);
  EXPECT_NE(RegisterClipboardFormatA("Another Test Format"), first);
  // 0 means failure: an empty name can't be registered.
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
}

}  // namespace
