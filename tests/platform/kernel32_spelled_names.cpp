// Names this system allows but Win32 cannot spell ("\", "*", "?", ":", "<", ">", "|", '"'):
// every listed name opens that entry and no other, round-trips through the file calls and
// is drawn with the original character's look.
#include <windows.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel32/spelled_names.h"
#include "platform/canvas.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Names as this system holds them; the last ones are real private-use characters that
// look like the stand-ins and must not be taken for them.
const std::vector<std::string> kHostNames = {
    "back\\slash", "star*", "what?", "co:lon", "<angle>", "pi|pe", "quo\"te", "all\\*?:<>|\"",
    "star\xEF\x80\xAA",           // "star" and a real U+F02A, the stand-in of "*"
    "\xEF\x80\x80",               // a real U+F000, the escape itself
    "\xEF\x80\x80\xEF\x80\xAA*",  // an escape, a real stand-in and the character it stands for
    "\xEF\x80\xBF",               // a real U+F03F, the stand-in of "?"
    "plain.txt",
};

// Reads the file by its host path, without the Win32 calls under test. A file that cannot be
// opened gives an empty string, which equals none of the expected contents.
std::string contentOf(const std::string &posix) {
  std::ifstream in(posix);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A failed open comes back as a text with the error number, so the comparison in the test fails
// and shows the reason. At most 256 bytes are read, which is ample here because the files hold
// only short texts.
std::string readThroughWin32(const std::string &path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<not opened: " + std::to_string(GetLastError()) + ">";
  char buffer[256];
  DWORD got = 0;
  ReadFile(file, buffer, sizeof buffer, &got, nullptr);
  CloseHandle(file);
  return std::string(buffer, got);
}

// Every name FindFirstFileA lists in a folder, but "." and "..".
std::vector<std::string> listed(const std::string &pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(pattern.c_str(), &data);
  // A pattern that matches nothing gives an empty list, the same as any other failure to search.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already delivered the first entry, so the body must run once before
  // FindNextFileA overwrites the data.
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return names;
}

bool holdsUnspellable(const std::string &name) { return name.find_first_of("\\*?:<>|\"") != std::string::npos; }

// Each file in "in" holds its own host name as its content, so reading a file tells which entry
// was really opened. The folder "in/back" with its file "slash" is there to catch a backslash in a
// name being taken for a separator.
class SpelledNames : public testing::Test {
 protected:
  void SetUp() override {
    root.makeFolder("in");
    root.makeFolder("out");
    root.makeFolder("in/back");
    root.makeFile("in/back/slash", "the other file");  // what "back\slash" must never open
    for (const std::string &name : kHostNames) root.makeFile("in/" + name, name);
  }

  ScratchFolder root;
  // The mapping is built from root.path(), so it must stay declared after root: members are
  // constructed in the order of their declaration.
  DriveMapping drives{"C=" + root.path()};
};

TEST_F(SpelledNames, SpellingsAreReversibleAndDistinct) {
  std::set<std::string> spellings;
  for (const std::string &name : kHostNames) {
    // Three properties are checked for each name: the spelling has no character that Win32
    // reserves, it converts back to exactly the same host name, and no earlier name got the same
    // spelling.
    std::string spelled = kernel32::win32NameOf(name);
    EXPECT_FALSE(holdsUnspellable(spelled)) << name;
    EXPECT_EQ(kernel32::posixNameOf(spelled), name) << name;
    EXPECT_TRUE(spellings.insert(spelled).second) << "two names spelled " << spelled;
  }
  EXPECT_EQ(kernel32::win32NameOf("plain.txt"), "plain.txt");
}

TEST_F(SpelledNames, EveryListedNameOpensThatEntryAndNoOther) {
  std::vector<std::string> names = listed("C:\\in\\*");
  std::map<std::string, std::string> contents;  // listed name -> what it opens
  for (const std::string &name : names) {
    // The folder is listed too, but it has no content to read, and it is not among the host names
    // counted below.
    if (name == "back") continue;
    EXPECT_FALSE(holdsUnspellable(name)) << name;
    std::string path = "C:\\in\\" + name;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << name;
    // The path is built from the listed name alone, as a program would do it, without going
    // through win32NameOf.
    contents[name] = readThroughWin32(path);
  }
  // The set and the count work together. The set shows that each host name was reached by some
  // listed name; the equal count shows that no two listed names led to the same entry. If two of
  // them opened "star*", the set would lack one name.
  std::set<std::string> opened;
  for (const auto &[name, content] : contents) opened.insert(content);
  EXPECT_EQ(opened, std::set<std::string>(kHostNames.begin(), kHostNames.end()));
  EXPECT_EQ(contents.size(), kHostNames.size());

  // A pattern matches the listed spelling, and one named entry is found by it.
  std::string star = kernel32::win32NameOf("star*");
  // Both "star*" and the name ending in a real U+F02A begin with "st", so the pattern must find
  // the two of them. Both lists are sorted because the search promises no order.
  std::vector<std::string> stars = listed("C:\\in\\st*");
  std::sort(stars.begin(), stars.end());
  std::vector<std::string> expected = {star, kernel32::win32NameOf("star\xEF\x80\xAA")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stars, expected);
  EXPECT_EQ(listed("C:\\in\\" + star), std::vector<std::string>{star});
}

TEST_F(SpelledNames, FileCallsActOnTheListedEntry) {
  for (const std::string &name : kHostNames) {
    std::string spelled = kernel32::win32NameOf(name);
    std::string from = "C:\\in\\" + spelled, copy = "C:\\out\\" + spelled, moved = "C:\\out\\m" + spelled;
    // TRUE forbids overwriting an existing file. The copy is moved away and deleted in the same
    // pass, so "out" has no leftover that could make a later copy fail.
    EXPECT_TRUE(CopyFileA(from.c_str(), copy.c_str(), TRUE)) << name;
    // The result is looked up under its host name: a copy created under the spelled form would not
    // be found here.
    EXPECT_EQ(contentOf(root / ("out/" + name)), name);
    EXPECT_TRUE(MoveFileA(copy.c_str(), moved.c_str())) << name;
    EXPECT_EQ(contentOf(root / ("out/m" + name)), name);
    EXPECT_TRUE(DeleteFileA(moved.c_str())) << name;
    // This is asked of the host, so that a deletion that was only reported but not done would
    // show.
    EXPECT_NE(access((root / ("out/m" + name)).c_str(), F_OK), 0) << name;
    std::string folder = "C:\\out\\d" + spelled;
    EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << name;
    struct stat st;
    EXPECT_EQ(stat((root / ("out/d" + name)).c_str(), &st), 0) << name;
    EXPECT_TRUE(SetCurrentDirectoryA(folder.c_str())) << name;
    char current[MAX_PATH];
    // The current folder must be reported in the same spelling it was set with, or a program could
    // not use the answer as a path again.
    ASSERT_GT(GetCurrentDirectoryA(sizeof current, current), 0u);
    EXPECT_EQ(std::string(current), folder);
    // The folder has to be left before it is removed, because Win32 does not remove a process's
    // current directory.
    EXPECT_TRUE(SetCurrentDirectoryA("C:\\"));
    EXPECT_TRUE(RemoveDirectoryA(folder.c_str())) << name;
  }
  // After all names went through the calls, "back\slash" among them, the file "slash" in the
  // folder "back" must be unchanged.
  EXPECT_EQ(contentOf(root / "in/back/slash"), "the other file");
}

TEST_F(SpelledNames, RawCharactersWin32CannotSpellAreInvalid) {
  // Files with these very names exist in the folder, so an answer of "not found" would be wrong as
  // well: the raw characters must be refused as an invalid name. The backslash is not tried, since
  // in a path it is the separator.
  for (const char *path : {"C:\\in\\co:lon", "C:\\in\\<angle>", "C:\\in\\pi|pe", "C:\\in\\quo\"te", "C:\\in\\what?"}) {
    EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME)) << path;
  }
}

TEST_F(SpelledNames, AStandInIsDrawnAsItsCharacter) {
  Canvas canvas{200, 30};
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  for (char c : std::string("\\*?:<>|\"")) {
    // The character stands between two letters, so a difference in its width would also shift the
    // "b" and show in the pixels.
    std::string original = std::string("a") + c + "b", spelled = "a" + kernel32::win32NameOf(std::string(1, c)) + "b";
    SIZE originalSize{}, spelledSize{};
    GetTextExtentPoint32A(canvas.dc(), original.c_str(), int(original.size()), &originalSize);
    GetTextExtentPoint32A(canvas.dc(), spelled.c_str(), int(spelled.size()), &spelledSize);
    EXPECT_EQ(spelledSize.cx, originalSize.cx) << c;
    // The canvas is painted white before each drawing, so that the second picture has no trace of
    // the first.
    canvas.fill(RGB(255, 255, 255));
    TextOutA(canvas.dc(), 0, 0, original.c_str(), int(original.size()));
    std::vector<COLORREF> first;
    // Only the top left 40 by 15 pixels are compared, the area where a text of three small
    // characters drawn at 0,0 lands.
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 40; ++x) first.push_back(canvas.at(x, y));
    canvas.fill(RGB(255, 255, 255));
    TextOutA(canvas.dc(), 0, 0, spelled.c_str(), int(spelled.size()));
    std::vector<COLORREF> second;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 40; ++x) second.push_back(canvas.at(x, y));
    EXPECT_EQ(first, second) << c;
  }
  // The old font goes back into the device context first, because a GDI object must not be deleted
  // while it is selected.
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
}

}  // namespace
