// Icons of the shell: the built-in ones, those of .ico files and of PE files' resources,
// and the extractor each item hands out.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "support/shell_environment.h"

using namespace testing_support;

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the value low byte first and grows the buffer with zeros when the field lies past its
// end, so a structure can be filled in any order and skipped fields read as 0. For example, 0x14C
// is stored as 4C 01.
void put16(Bytes &bytes, size_t at, uint16_t value) {
  if (bytes.size() < at + 2) bytes.resize(at + 2);
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

// Low half first, so the value is little-endian as a whole: 0x00004550 becomes 50 45 00 00, the
// "PE" signature followed by two NULs.
void put32(Bytes &bytes, size_t at, uint32_t value) {
  put16(bytes, at, uint16_t(value));
  put16(bytes, at + 2, uint16_t(value >> 16));
}

// One icon image as it is stored in files: a 32-bit DIB of double height, then its mask.
Bytes iconImage(int size) {
  // Header, pixels, then a mask of one bit per pixel whose rows are padded to 4 bytes. One 4-byte
  // row is enough for widths up to 32. Size 16 gives 40 + 1024 + 64 = 1128 bytes.
  Bytes image(40 + size * size * 4 + size * 4, 0);
  put32(image, 0, 40);
  put32(image, 4, uint32_t(size));
  // The height counts the colour rows and the mask rows together.
  put32(image, 8, uint32_t(size * 2));
  put16(image, 12, 1);
  put16(image, 14, 32);
  // In memory each pixel is FF 00 00 FF, which is blue, green, red, alpha: opaque blue. The mask
  // stays zero, so it hides no pixel.
  for (int i = 0; i < size * size; ++i) put32(image, 40 + i * 4, 0xFF0000FFu);
  return image;
}

// An icon directory entry (the part an .ico file and a group resource share).
void putEntry(Bytes &bytes, size_t at, int size, uint32_t imageBytes) {
  // Grows the buffer to hold the 12 shared bytes but does not shrink a longer one. The caller adds
  // what differs after them: a 4-byte file offset in an .ico file, a 2-byte image id in a group
  // resource.
  bytes.resize(std::max(bytes.size(), at + 12));
  bytes[at] = uint8_t(size);
  bytes[at + 1] = uint8_t(size);
  put16(bytes, at + 4, 1);
  put16(bytes, at + 6, 32);
  put32(bytes, at + 8, imageBytes);
}

// The directory is sized up front and the images are appended behind it in the same order. For
// sizes 16 and 32 the directory takes 6 + 2 * 16 = 38 bytes, so the images start at 38 and at 38 +
// 1128 = 1166.
Bytes icoFile(const std::vector<int> &sizes) {
  Bytes file(6 + 16 * sizes.size(), 0);
  put16(file, 2, 1);
  put16(file, 4, uint16_t(sizes.size()));
  for (size_t i = 0; i < sizes.size(); ++i) {
    Bytes image = iconImage(sizes[i]);
    putEntry(file, 6 + 16 * i, sizes[i], uint32_t(image.size()));
    // The current end of the file is where the image will go, so the offset has to be taken before
    // the insert.
    put32(file, 6 + 16 * i + 12, uint32_t(file.size()));
    file.insert(file.end(), image.begin(), image.end());
  }
  return file;
}

// A PE file whose resource section holds `groups` icon groups (ids 101, 102 ...), each
// with one 16 by 16 image.
Bytes peFile(int groups) {
  // The headers fill the first 0x200 bytes and the resource section follows them. The section is
  // built separately in `tree`, because offsets inside a resource tree count from the section's
  // start.
  Bytes file(0x200, 0);
  file[0] = 'M';
  file[1] = 'Z';
  // The DOS header's field at 0x3C tells where the PE signature stands.
  put32(file, 0x3C, 0x40);
  put32(file, 0x40, 0x00004550);
  put16(file, 0x44, 0x14C);
  put16(file, 0x46, 1);      // one section
  put16(file, 0x54, 0xE0);   // optional header size
  // The signature at 0x40 takes 4 bytes and the file header 20, which leads to 0x58.
  size_t optional = 0x58;
  put16(file, optional, 0x10B);
  // The number of data directories. Their table starts right after this field, at optional + 96.
  put32(file, optional + 92, 16);
  size_t section = optional + 0xE0;
  memcpy(&file[section], ".rsrc", 5);

  // The resource tree: types 3 and 14, one name per image or group, one language each.
  Bytes tree;
  // Writes one resource directory at a fixed place: the count of entries with numeric ids at
  // offset 14, then 8 bytes per entry from offset 16, each an id and an offset. The count of named
  // entries at offset 12 stays 0.
  auto directory = [&](size_t at, const std::vector<std::pair<uint32_t, uint32_t>> &entries) {
    put16(tree, at + 14, uint16_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
      put32(tree, at + 16 + 8 * i, entries[i].first);
      put32(tree, at + 20 + 8 * i, entries[i].second);
    }
    return at + 16 + 8 * entries.size();
  };
  // The high bit of an entry's offset says that it leads to another directory; without it the
  // offset leads to a data entry.
  const uint32_t subdirectory = 0x80000000u;
  // Each level's place is computed before anything is written, since the upper levels point at the
  // lower ones. The root takes 16 + 2 * 8 = 32 bytes. With two groups the group type is at 64, the
  // languages at 96, the data entries at 192 and the data at 256.
  size_t iconTypeAt = 32, groupTypeAt = iconTypeAt + 16 + 8 * groups;
  size_t languagesAt = groupTypeAt + 16 + 8 * groups;  // 2 * groups language directories of 24 bytes
  size_t entriesAt = languagesAt + 24 * 2 * groups;     // 2 * groups data entries of 16 bytes
  size_t dataAt = entriesAt + 16 * 2 * groups;
  directory(0, {{3, subdirectory | uint32_t(iconTypeAt)}, {14, subdirectory | uint32_t(groupTypeAt)}});
  std::vector<std::pair<uint32_t, uint32_t>> icons, groupNames;
  // The first half of the indices are images with ids from 1, the second half groups with ids from
  // 101. With two groups, i = 1 is image 2 and i = 3 is group 102.
  for (int i = 0; i < 2 * groups; ++i) {
    size_t languages = languagesAt + 24 * i;
    directory(languages, {{0x409, uint32_t(entriesAt + 16 * i)}});
    (i < groups ? icons : groupNames).push_back({i < groups ? uint32_t(i + 1) : uint32_t(101 + i - groups),
                                                  subdirectory | uint32_t(languages)});
  }
  directory(iconTypeAt, icons);
  directory(groupTypeAt, groupNames);
  for (int i = 0; i < 2 * groups; ++i) {
    Bytes data;
    if (i < groups) {
      data = iconImage(16);
    } else {
      data.assign(6 + 14, 0);
      put16(data, 2, 1);
      put16(data, 4, 1);
      putEntry(data, 6, 16, uint32_t(iconImage(16).size()));
      // The group's entry ends with the id of its image, at 6 + 12 = 18. Group 102 (i = 3 of two
      // groups) names image 2, which has to match the ids given out above.
      put16(data, 18, uint16_t(i - groups + 1));
    }
    // Before the first pass the tree ends with the language directories. Space for the data
    // entries must be made first, or the data appended below would land where those entries
    // belong.
    if (tree.size() < dataAt) tree.resize(dataAt);
    // Unlike the directory offsets, a data entry holds an address in the loaded image, so the
    // section's address 0x1000 is added. With two groups the first image is at 0x1000 + 256 =
    // 0x1100.
    put32(tree, entriesAt + 16 * i, uint32_t(0x1000 + tree.size()));
    put32(tree, entriesAt + 16 * i + 4, uint32_t(data.size()));
    tree.insert(tree.end(), data.begin(), data.end());
  }
  // The resource table is data directory 2, and each directory takes 8 bytes: the address is at 96
  // + 16 and the size at 96 + 20.
  put32(file, optional + 96 + 16, 0x1000);
  put32(file, optional + 96 + 20, uint32_t(tree.size()));
  // The section header maps address 0x1000 to file offset 0x200, where the tree is appended. A
  // reader finds data at address - 0x1000 + 0x200, so these fields, the directory above and the
  // data entries must agree.
  put32(file, section + 8, uint32_t(tree.size()));
  put32(file, section + 12, 0x1000);
  put32(file, section + 16, uint32_t(tree.size()));
  put32(file, section + 20, 0x200);
  file.insert(file.end(), tree.begin(), tree.end());
  return file;
}

// Tests put files made by the builders above into a scratch home folder, then ask for icons in two
// ways: directly by file and index, or through the extractor that an item's parent folder gives
// out. Paths go to the shell in their Windows spelling while the files are written through the
// host's. Icons handed out belong to the test, which destroys them.
class ShellIcons : public testing::Test {
 protected:
  // Writes through the host path and returns the Windows path of the same file. The stream is a
  // temporary, so the file is closed before the path is returned.
  std::string write(const std::string &name, const Bytes &bytes) {
    std::ofstream(world.home() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return "C:\\home\\me\\" + name;
  }

  // The location an item's extractor gives, with its flags.
  std::string iconLocation(const std::string &path, UINT asked, int *index, UINT *flags) {
    // `last` points into `id`, so `id` has to live until the extractor has been obtained. The
    // failure texts in parentheses can't equal a real location, so a failed step shows up as a
    // mismatch in the caller's comparison.
    ItemId id = parsePath(path);
    IShellFolder *parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (!id || FAILED(SHBindToParent(id.get(), IID_IShellFolder, reinterpret_cast<void **>(&parent), &last)))
      return "(no item)";
    IExtractIconA *extractor = nullptr;
    HRESULT result =
        parent->GetUIObjectOf(nullptr, 1, &last, IID_IExtractIconA, nullptr, reinterpret_cast<void **>(&extractor));
    parent->Release();
    if (FAILED(result)) return "(no extractor)";
    char file[MAX_PATH] = {};
    result = extractor->GetIconLocation(asked, file, sizeof file, index, flags);
    extractor->Release();
    return SUCCEEDED(result) ? file : "(no location)";
  }

  ShellEnvironment world;
};

TEST_F(ShellIcons, EveryBuiltinIconExistsInBothSizes) {
  // Index -1 with no arrays asks for the number of icons instead of for an icon.
  UINT count = ExtractIconExA("shell32.dll", -1, nullptr, nullptr, 0);
  EXPECT_EQ(count, 14u);
  for (int index = 0; index < int(count); ++index) {
    HICON large = nullptr, small = nullptr;
    // The result counts icons, not handles: one icon in two sizes is 1.
    EXPECT_EQ(ExtractIconExA("shell32.dll", index, &large, &small, 1), 1u) << index;
    EXPECT_NE(large, nullptr) << index;
    EXPECT_NE(small, nullptr) << index;
    // The expectations above don't stop the test, so a handle may still be null here.
    if (large) DestroyIcon(large);
    if (small) DestroyIcon(small);
  }
}

TEST_F(ShellIcons, BuiltinIconsShowTheirArt) {
  // The folder: transparent at the corner, yellow inside, at both sizes.
  for (auto [size, inside] : {std::pair{16, POINT{7, 8}}, std::pair{32, POINT{15, 17}}}) {
    HICON folder = nullptr;
    ASSERT_EQ(ExtractIconExA("shell32.dll", 0, size == 32 ? &folder : nullptr, size == 16 ? &folder : nullptr, 1), 1u);
    // The magenta ground shows through wherever the icon is transparent, which is what the corner
    // pixel checks.
    Canvas canvas(size, size, RGB(255, 0, 255));
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, folder, size, size, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(0, 0), RGB(255, 0, 255)) << size;
    EXPECT_EQ(canvas.at(inside.x, inside.y), RGB(255, 255, 0)) << size;
    DestroyIcon(folder);
  }
}

TEST_F(ShellIcons, ItemsPointAtBuiltinIconsOrAtTheirOwnFile) {
  world.makeFile("c/home/me/readme.zzqq");
  world.makeFolders("c/home/me/folder");
  std::string ico = write("picture.ico", icoFile({16, 32}));
  struct Case {
    std::string path;
    UINT asked;
    std::string file;
    int index;
    UINT flags;
  } cases[] = {
      {"C:\\home\\me\\folder", GIL_FORSHELL, "shell32.dll", 0, GIL_NOTFILENAME | GIL_PERCLASS},
      {"C:\\home\\me\\folder", GIL_FORSHELL | GIL_OPENICON, "shell32.dll", 1, GIL_NOTFILENAME | GIL_PERCLASS},
      {"C:\\home\\me\\readme.zzqq", GIL_FORSHELL, "shell32.dll", 4, GIL_NOTFILENAME | GIL_PERCLASS},
      {"C:\\", GIL_FORSHELL, "shell32.dll", 5, GIL_NOTFILENAME | GIL_PERCLASS},
      {"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", GIL_FORSHELL, "shell32.dll", 10, GIL_NOTFILENAME | GIL_PERCLASS},
      {"::{645FF040-5081-101B-9F08-00AA002F954E}", GIL_FORSHELL, "shell32.dll", 12, GIL_NOTFILENAME | GIL_PERCLASS},
      {ico, GIL_FORSHELL, ico, 0, GIL_PERINSTANCE},
  };
  for (const Case &item : cases) {
    // No case expects -5, so an index that the extractor leaves unset fails the comparison.
    int index = -5;
    UINT flags = 0;
    EXPECT_EQ(iconLocation(item.path, item.asked, &index, &flags), item.file) << item.path;
    EXPECT_EQ(index, item.index) << item.path;
    EXPECT_EQ(flags, item.flags) << item.path;
  }
  // This comes after the table because the table expects the empty trash, icon 12.
  world.trashFile("thrown.txt", "/home/me/thrown.txt");
  int index = 0;
  UINT flags = 0;
  iconLocation("::{645FF040-5081-101B-9F08-00AA002F954E}", GIL_FORSHELL, &index, &flags);
  EXPECT_EQ(index, 13) << "a trash with something in it is full";
}

TEST_F(ShellIcons, ExtractMakesBuiltinIconsAndLeavesFilesToTheCaller) {
  world.makeFolders("c/home/me/folder");
  ItemId id = parsePath("C:\\home\\me\\folder");
  IShellFolder *parent = nullptr;
  LPCITEMIDLIST last = nullptr;
  ASSERT_EQ(SHBindToParent(id.get(), IID_IShellFolder, reinterpret_cast<void **>(&parent), &last), S_OK);
  IExtractIconA *extractor = nullptr;
  ASSERT_EQ(parent->GetUIObjectOf(nullptr, 1, &last, IID_IExtractIconA, nullptr, reinterpret_cast<void **>(&extractor)),
            S_OK);
  HICON large = nullptr, small = nullptr;
  // The low word is the size of the large icon, the high word that of the small one.
  EXPECT_EQ(extractor->Extract("shell32.dll", 0, &large, &small, MAKELONG(32, 16)), S_OK);
  EXPECT_NE(large, nullptr);
  EXPECT_NE(small, nullptr);
  DestroyIcon(large);
  DestroyIcon(small);
  // Cleared so that a null `large` after the next call means that no icon was made.
  large = small = nullptr;
  EXPECT_EQ(extractor->Extract("shell32.dll", 0, &large, &small, MAKELONG(0, 16)), S_OK);
  EXPECT_EQ(large, nullptr) << "a size of 0 asks for no icon";
  DestroyIcon(small);
  // S_FALSE tells the caller to extract the icon from the file itself. This test makes no
  // picture.ico, so the answer can't come from the file's content.
  EXPECT_EQ(extractor->Extract("C:\\home\\me\\picture.ico", 0, &large, &small, MAKELONG(32, 16)), S_FALSE);
  EXPECT_EQ(extractor->Release(), 0u);
  parent->Release();
}

TEST_F(ShellIcons, IconFilesAndProgramsGiveTheirIcons) {
  std::string ico = write("picture.ico", icoFile({16, 32}));
  std::string program = write("tool.exe", peFile(2));
  // The two images are sizes of one icon, so the .ico file counts 1, while the program counts one
  // per group.
  EXPECT_EQ(ExtractIconExA(ico.c_str(), -1, nullptr, nullptr, 0), 1u);
  EXPECT_EQ(ExtractIconExA(program.c_str(), -1, nullptr, nullptr, 0), 2u);
  for (const std::string &file : {ico, program}) {
    HICON large = nullptr, small = nullptr;
    // The program's groups hold just a 16 by 16 image, so its large icon has to be made from that
    // one too.
    EXPECT_EQ(ExtractIconExA(file.c_str(), 0, &large, &small, 1), 1u) << file;
    EXPECT_NE(large, nullptr) << file;
    EXPECT_NE(small, nullptr) << file;
    if (large) DestroyIcon(large);
    if (small) DestroyIcon(small);
  }
  // A negative index names a group by its resource id.
  HICON byId = nullptr;
  EXPECT_EQ(ExtractIconExA(program.c_str(), -102, nullptr, &byId, 1), 1u);
  EXPECT_NE(byId, nullptr);
  if (byId) DestroyIcon(byId);
  // Two groups have the indices 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(ExtractIconExA(program.c_str(), 2, nullptr, &byId, 1), 0u) << "there is no third group";
}

TEST_F(ShellIcons, DamagedFilesGiveNoIcons) {
  Bytes program = peFile(1);
  // The last 40 bytes are the whole 20-byte group resource and the end of the image before it. The
  // headers still state the full size.
  Bytes truncated(program.begin(), program.begin() + program.size() - 40);
  Bytes farOffset = program;
  // Moves the resource table's address far outside the section, which starts at 0x1000.
  put32(farOffset, 0x58 + 96 + 16, 0x7FFFF000);
  Bytes ico = icoFile({16});
  // The offset field of the first entry is at 6 + 12. The file has 6 + 16 + 1128 = 1150 bytes, far
  // fewer than 0x10000.
  put32(ico, 6 + 12, 0x10000);  // the image lies past the end
  for (auto [name, bytes] : {std::pair{"truncated.exe", truncated}, std::pair{"far.exe", farOffset},
                             std::pair{"bad.ico", ico}, std::pair{"empty.ico", Bytes{}}}) {
    std::string path = write(name, bytes);
    HICON small = nullptr;
    EXPECT_EQ(ExtractIconExA(path.c_str(), 0, nullptr, &small, 1), 0u) << name;
    EXPECT_EQ(small, nullptr) << name;
  }
}

}  // namespace
