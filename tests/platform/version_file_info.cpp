// Version information of files: real 32- and 64-bit PE files the build makes with the MinGW
// tools, damaged copies of them, and version trees with faults at every level.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "version/version_block.h"

using namespace testing_support;

namespace {

using Bytes = std::vector<uint8_t>;

// Checks that version information is read correctly from executables and that damaged input is
// refused. The first tests ask for a block's size, fill a buffer of that size and query it by
// path, using PE files built for two architectures. A later test patches header bytes of such a
// file, writes the copies to a scratch folder and expects size 0 for them. The last test needs no
// file: it assembles version trees byte by byte, turns them into a block with buildVersionBlock
// and looks strings up with queryVersionBlock.
const char *const kArchitectures[] = {"i686", "x86_64"};

std::string fixture(const std::string &script, const std::string &arch) {
  return std::string(VIRURIRAR_BINARY_DIR) + "/pe-fixtures/" + script + "-" + arch + ".exe";
}

Bytes readBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The version block of a file through the API, empty when there is none.
Bytes versionBlock(const std::string &path) {
  // Starts at a value other than zero, so the check below proves that the call itself writes 0,
  // even when it finds no version.
  DWORD handle = 7;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  if (size == 0) return {};
  Bytes block(size);
  EXPECT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data())) << path;
  return block;
}

std::string text(const Bytes &block, const std::string &query) {
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), query.c_str(), &value, &length)) return "<none>";
  std::string result(static_cast<const char *>(value));
  EXPECT_EQ(length, result.size() + 1) << query;
  return result;
}

// Each entry is four bytes with the language in the low word and the code page in the high word,
// so 0x04B00409 belongs to the string table named 040904b0. The bytes are copied out, so the
// value's alignment does not matter.
std::vector<uint32_t> translations(const Bytes &block) {
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length)) return {};
  std::vector<uint32_t> entries(length / 4);
  std::memcpy(entries.data(), value, entries.size() * 4);
  return entries;
}

TEST(FileVersion, OneTranslationGivesTheFixedInfoAndEveryKey) {
  // The expected texts cover line breaks inside a value and a letter outside ASCII, which the ANSI
  // query must return as the two UTF-8 bytes C3 A9.
  const std::pair<const char *, const char *> keys[] = {
      {"Comments", "Built for the version tests.\r\nA second line, and a third:\r\nthe end."},
      {"CompanyName", "Tallgrass Tools"},
      {"FileDescription", "Sample tool"},
      {"FileVersion", "2.7.1.83"},
      {"InternalName", "sample"},
      {"LegalCopyright", "Copyright (C) 2026 Tallgrass Tools"},
      {"LegalTrademarks", "Sample is a mark of nobody"},
      {"OriginalFilename", "sample.exe"},
      {"PrivateBuild", "desk 12"},
      {"ProductName", "Sample Suite"},
      {"ProductVersion", "2.7"},
      {"SpecialBuild", "caf\xc3\xa9 edition"},
  };
  for (const char *arch : kArchitectures) {
    SCOPED_TRACE(arch);
    Bytes block = versionBlock(fixture("one_translation", arch));
    ASSERT_FALSE(block.empty());
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
    EXPECT_EQ(fixed->dwSignature, DWORD(VS_FFI_SIGNATURE));
    // Each DWORD packs two parts of the version, the higher part in the high word: 0x00020007 is
    // 2.7 and 0x00010053 is 1.83, since 0x53 is 83. Together they match the FileVersion string
    // 2.7.1.83.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020007u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00010053u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020007u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(translations(block), std::vector<uint32_t>{0x04B00409u});
    for (auto [key, expected] : keys) EXPECT_EQ(text(block, std::string("\\StringFileInfo\\040904b0\\") + key), expected);
    // Names are compared without case; runs of separators count once; a leading one is optional.
    EXPECT_EQ(text(block, "\\stringfileinfo\\040904B0\\COMPANYNAME"), "Tallgrass Tools");
    EXPECT_EQ(text(block, "StringFileInfo\\\\040904b0\\InternalName"), "sample");
    EXPECT_EQ(text(block, "\\StringFileInfo\\040904b0\\Missing"), "<none>");
    // A table the file lacks must not fall back to the one it has.
    EXPECT_EQ(text(block, "\\StringFileInfo\\040704e4\\CompanyName"), "<none>");
  }
}

TEST(FileVersion, TwoTranslationsKeepTheirOwnValues) {
  for (const char *arch : kArchitectures) {
    SCOPED_TRACE(arch);
    Bytes block = versionBlock(fixture("two_translations", arch));
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(translations(block), (std::vector<uint32_t>{0x04E40407u, 0x04B00409u}));
    const std::pair<const char *, const char *> values[] = {
        {"\\StringFileInfo\\040704e4\\CompanyName", "Beispiel GmbH"},
        {"\\StringFileInfo\\040704e4\\FileDescription", "Werkzeug"},
        {"\\StringFileInfo\\040904b0\\CompanyName", "Example Ltd"},
        {"\\StringFileInfo\\040904b0\\ProductName", "Example"},
        {"\\StringFileInfo\\040904b0\\Comments", "<none>"},
    };
    for (auto [query, expected] : values) EXPECT_EQ(text(block, query), expected) << query;
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    // The high word is 65535, the largest value a part can have, so this also shows that it is
    // neither cut nor spilled into its neighbour.
    EXPECT_EQ(static_cast<const VS_FIXEDFILEINFO *>(value)->dwFileVersionLS, 0xFFFF0001u);
  }
}

TEST(FileVersion, FilesWithoutVersionInformationAreRefused) {
  ScratchFolder folder;
  folder.makeFile("notes.txt", "plain text, no image at all");
  folder.makeFile("empty.dll", "");
  // The error tells three failures apart: a proper image without a version resource, a file that
  // is no image, and a path that does not exist.
  const std::pair<std::string, DWORD> cases[] = {
      {fixture("no_version", "i686"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {fixture("no_version", "x86_64"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {folder / "notes.txt", ERROR_BAD_FORMAT},
      {folder / "empty.dll", ERROR_BAD_FORMAT},
      {folder / "missing.exe", ERROR_FILE_NOT_FOUND},
  };
  for (const auto &[path, error] : cases) {
    SetLastError(0);
    DWORD handle = 7;
    EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), &handle), 0u) << path;
    EXPECT_EQ(GetLastError(), error) << path;
    Bytes buffer(256, 0xAB);
    EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, DWORD(buffer.size()), buffer.data())) << path;
  }
}

TEST(FileVersion, ABufferTooSmallIsNotFilled) {
  std::string path = fixture("one_translation", "i686");
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
  // Guards the subtraction below, which would wrap round to a huge size if the lookup had returned
  // 0.
  ASSERT_GT(size, 100u);
  Bytes buffer(size, 0xAB);
  SetLastError(0);
  EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, size - 1, buffer.data()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  // One byte too few must leave the whole buffer at its fill value, with no partial copy.
  EXPECT_EQ(buffer, Bytes(size, 0xAB));
}

// The file offset of a PE file's resource section and the offset of RT_VERSION's type entry in it.
std::pair<size_t, size_t> versionTypeEntry(const Bytes &file) {
  // Both readers take the low byte first and use at(), so an offset past the end throws and fails
  // the test instead of reading stray memory.
  auto u16 = [&](size_t at) { return uint32_t(file.at(at) | file.at(at + 1) << 8); };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  // The section headers follow the 4-byte signature, the 20-byte file header and the optional
  // header, whose size stands at pe + 20. With an optional header of 224 bytes the first section
  // header is at pe + 248.
  size_t pe = u32(0x3C), sections = pe + 24 + u16(pe + 20);
  for (uint32_t i = 0; i < u16(pe + 6); ++i) {
    size_t header = sections + 40 * i;
    if (std::memcmp(&file.at(header), ".rsrc", 5) != 0) continue;
    size_t section = u32(header + 20);
    // The 16-byte root directory counts named entries and numbered entries separately, and both
    // kinds follow it in one array of 8-byte entries, so the loop must cover the sum.
    uint32_t count = u16(section + 12) + u16(section + 14);
    for (uint32_t e = 0; e < count; ++e) {
      if (u32(section + 16 + 8 * e) == 16) return {section, section + 16 + 8 * e};
    }
  }
  return {0, 0};
}

void put32(Bytes &bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t(value >> (8 * i));
}

TEST(FileVersion, DamagedImagesGiveNoVersion) {
  ScratchFolder folder;
  for (const char *arch : kArchitectures) {
    SCOPED_TRACE(arch);
    Bytes good = readBytes(fixture("one_translation", arch));
    auto [section, typeEntry] = versionTypeEntry(good);
    ASSERT_NE(typeEntry, 0u);
    std::vector<std::pair<std::string, Bytes>> damaged;
    // Forty bytes hold the 16-byte root directory and at most three entries, while the untouched
    // headers still promise the whole section.
    damaged.push_back({"cut.exe", Bytes(good.begin(), good.begin() + section + 40)});
    Bytes loop = good;  // the type's name directory is the root directory itself
    // The high bit marks a subdirectory and the other bits are its offset from the section's
    // start, here 0. A search that trusted it would come back to the directory it left.
    put32(loop, typeEntry + 4, 0x80000000u);
    damaged.push_back({"loop.exe", loop});
    Bytes farPe = good;
    put32(farPe, 0x3C, 0x7FFFFFF0u);
    damaged.push_back({"far.exe", farPe});
    Bytes notPe = good;  // the PE header's offset points at itself
    put32(notPe, 0x3C, 0x3C);
    damaged.push_back({"notpe.exe", notPe});
    for (const auto &[name, bytes] : damaged) {
      std::string path = folder / name;
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the API opens it.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
      EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), nullptr), 0u) << name;
    }
  }
}

// A version tree node with its lengths filled in; children follow at 4-byte boundaries.
Bytes node(const std::u16string &key, uint16_t type, const Bytes &value, uint16_t valueLength,
           const std::vector<Bytes> &children = {}) {
  // Room for the total length, the value length and the type, which are written last because the
  // total is known only once the children are in.
  Bytes bytes(6, 0);
  for (char16_t c : key + u'\0') {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
  }
  // Pads the key so that the value starts on a 4-byte boundary: the root's header and key take 6 +
  // 32 = 38 bytes, so its value starts at 40.
  bytes.resize((bytes.size() + 3) & ~size_t(3));
  bytes.insert(bytes.end(), value.begin(), value.end());
  for (const Bytes &child : children) {
    bytes.resize((bytes.size() + 3) & ~size_t(3));
    bytes.insert(bytes.end(), child.begin(), child.end());
  }
  // The length includes the padding between children and has only 16 bits, so a tree must stay
  // below 64 KB. The value length comes from the caller unchecked, which lets a test make it
  // disagree with the real value.
  bytes[0] = uint8_t(bytes.size());
  bytes[1] = uint8_t(bytes.size() >> 8);
  bytes[2] = uint8_t(valueLength);
  bytes[3] = uint8_t(valueLength >> 8);
  bytes[4] = uint8_t(type);
  return bytes;
}

// A text value's length counts UTF-16 units with the terminator, not bytes: u"first" takes 12
// bytes and is recorded as 6.
Bytes textNode(const std::u16string &key, const std::u16string &value) {
  Bytes bytes;
  for (char16_t c : value + u'\0') {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
  }
  return node(key, 1, bytes, uint16_t(value.size() + 1));
}

Bytes tree(const std::vector<Bytes> &strings) {
  return node(u"VS_VERSION_INFO", 0, Bytes(52, 0), 52,
              {node(u"StringFileInfo", 1, {}, 0, {node(u"040904b0", 1, {}, 0, strings)})});
}

std::string query(const Bytes &resource, const char *path) {
  auto block = version::buildVersionBlock(resource);
  if (!block) return "<no block>";
  auto value = version::queryVersionBlock(*block, path);
  if (!value) return "<none>";
  return std::string(reinterpret_cast<const char *>(value->data), value->length ? value->length - 1 : 0);
}

TEST(FileVersion, FaultsInTheTreeEndTheWalkThere) {
  Bytes a = textNode(u"A", u"first"), b = textNode(u"B", u"second");
  Bytes good = tree({a, b});
  // A walk that steps forward by each child's length would stay on this node forever, so it must
  // stop here and B is never reached.
  Bytes zeroLength = tree({a, Bytes{0, 0, 0, 0, 1, 0, 'X', 0, 0, 0, 0, 0}, b});
  Bytes pastEnd = tree({a, b});
  // B is the last child at its level and no padding follows it, so its bytes are the last ones of
  // the resource.
  size_t bAt = pastEnd.size() - b.size();
  pastEnd[bAt] = 0xF0;  // B claims more than its parents hold
  // The length of 14 matches the bytes present, but the key fills them to the end, so the search
  // for its terminator has to stop at the node's edge.
  Bytes unterminated = Bytes{14, 0, 0, 0, 0, 0, 'V', 0, 'S', 0, '_', 0, 'V', 0};
  Bytes rootTooLong = good;
  // The tree is 202 bytes long, so 210 still fits the low byte and the high byte can stay 0.
  rootTooLong[0] = uint8_t(good.size() + 8);
  // The node's own length is right; only its value claims 400 bytes where 4 exist.
  Bytes binaryPastEnd = tree({a, node(u"B", 0, Bytes(4, 0), 400)});
  struct Case {
    const char *name;
    Bytes resource;
    const char *a, *b;
  } cases[] = {
      {"good", good, "first", "second"},
      {"zero-length child", zeroLength, "first", "<none>"},
      {"child past its parent's end", pastEnd, "first", "<none>"},
      {"binary value past its node", binaryPastEnd, "first", "<none>"},
      {"unterminated key", unterminated, "<no block>", "<no block>"},
      {"root longer than the resource", rootTooLong, "<no block>", "<no block>"},
      {"nothing", Bytes{}, "<no block>", "<no block>"},
  };
  for (const Case &c : cases) {
    // Finding A shows that what stands before the fault is kept, and B shows whether the walk went
    // past it.
    EXPECT_EQ(query(c.resource, "\\StringFileInfo\\040904b0\\A"), c.a) << c.name;
    EXPECT_EQ(query(c.resource, "\\StringFileInfo\\040904b0\\B"), c.b) << c.name;
  }
}

}  // namespace
