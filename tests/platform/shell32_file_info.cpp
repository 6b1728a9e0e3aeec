// SHGetFileInfoA: names, type names, attributes and icons of files and shell items.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

#include "support/shell_environment.h"

using namespace testing_support;

namespace {

// Queries SHGetFileInfoA by path, by item ID list and by a bare name, and checks the fields it
// fills in the caller's structure. The fixture builds a file and a folder on drive C: of a
// ShellEnvironment before each test, and the tests look both up through Windows paths.
class FileInfo : public testing::Test {
 protected:
  void SetUp() override {
    world.makeFile("c/home/me/notes/plan.txt", "plan");
    world.makeFolders("c/home/me/notes/old");
  }
  ShellEnvironment world;
};

TEST_F(FileInfo, NamesTypesAndAttributesOfFiles) {
  // The second row reaches the folder made as notes/old through a lower-case drive, forward
  // slashes and NOTES in capitals.
  struct Case {
    const char *path;
    std::string name;
    std::string type;
    bool folder;
  } cases[] = {
      {"C:\\home\\me\\notes\\plan.txt", "plan.txt", "TXT File", false},
      {"c:/home/me/NOTES/old", "old", "File Folder", true},
  };
  for (const Case &item : cases) {
    SHFILEINFOA info;
    ASSERT_NE(SHGetFileInfoA(item.path, 0, &info, sizeof info, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES), 0u)
        << item.path;
    EXPECT_EQ(info.szDisplayName, item.name);
    EXPECT_EQ(info.szTypeName, item.type);
    EXPECT_TRUE(info.dwAttributes & SFGAO_FILESYSTEM) << item.path;
    EXPECT_EQ((info.dwAttributes & SFGAO_FOLDER) != 0, item.folder) << item.path;
  }
  SHFILEINFOA info;
  EXPECT_EQ(SHGetFileInfoA("C:\\home\\me\\missing.txt", 0, &info, sizeof info, SHGFI_DISPLAYNAME), 0u);
  // The file exists here, so the zero comes from the structure size, one byte short.
  EXPECT_EQ(SHGetFileInfoA("C:\\home\\me\\notes\\plan.txt", 0, &info, sizeof info - 1, SHGFI_DISPLAYNAME), 0u);
}

TEST_F(FileInfo, IconsOfItemsAndOfNamesAlone) {
  SHFILEINFOA info;
  ASSERT_NE(SHGetFileInfoA("C:\\home\\me\\notes\\old", 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON), 0u);
  EXPECT_NE(info.hIcon, nullptr);
  EXPECT_EQ(info.iIcon, 0) << "the folder icon";
  // SHGFI_ICON hands over an icon that the caller owns and must destroy.
  DestroyIcon(info.hIcon);
  ItemId computer = parsePath("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  // SHGFI_PIDL makes the call read its first argument as an item ID list, hence the cast; computer
  // must outlive the call.
  ASSERT_NE(SHGetFileInfoA(reinterpret_cast<LPCSTR>(computer.get()), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_ICONLOCATION),
            0u);
  EXPECT_STREQ(info.szDisplayName, "shell32.dll") << "the location replaces the name";
  EXPECT_EQ(info.iIcon, 10);
  // With SHGFI_USEFILEATTRIBUTES the file need not exist.
  ASSERT_NE(SHGetFileInfoA("C:\\nowhere\\setup.exe", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                           SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_TYPENAME | SHGFI_DISPLAYNAME),
            0u);
  EXPECT_STREQ(info.szDisplayName, "setup.exe");
  EXPECT_STREQ(info.szTypeName, "EXE File");
  EXPECT_EQ(info.iIcon, 3) << "the program icon";
  EXPECT_NE(info.hIcon, nullptr);
  DestroyIcon(info.hIcon);
  // C:\home exists, so a missing path cannot explain the zero.
  EXPECT_EQ(SHGetFileInfoA("C:\\home", 0, &info, sizeof info, SHGFI_SYSICONINDEX), 0u) << "no system image list";
}

}  // namespace
