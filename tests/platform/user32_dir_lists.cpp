// Directory listings in list boxes and combo boxes: LB_DIR and CB_DIR on real folders with
// each DDL_* choice, and the dialog calls that change the current directory, show it and
// turn a chosen row back into a path.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

const int kListId = 10, kComboId = 11, kPathId = 12;

// Serves list boxes and combo boxes alike: the caller passes the control's own messages for the
// row count, the length of a row and its text.
std::vector<std::string> rows(HWND control, UINT count, UINT length, UINT text) {
  std::vector<std::string> found;
  LRESULT total = SendMessageA(control, count, 0, 0);
  for (LRESULT i = 0; i < total; ++i) {
    // The length excludes the terminator that the control writes, so the buffer gets one more
    // byte, which is cut off afterwards: "a.txt" needs 6 bytes and ends up as 5.
    std::string row(size_t(SendMessageA(control, length, WPARAM(i), 0)) + 1, '\0');
    SendMessageA(control, text, WPARAM(i), reinterpret_cast<LPARAM>(row.data()));
    row.resize(row.size() - 1);
    found.push_back(row);
  }
  return found;
}

std::string currentDirectory() {
  char buffer[MAX_PATH];
  DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return std::string(buffer, length);
}

class DirLists : public testing::Test {
 protected:
  ScratchFolder root;
  DriveMapping drives{"C=" + root.path() + ";D=" + root.path() + "/sub"};
  HWND dialog = nullptr, list = nullptr, combo = nullptr;

  void SetUp() override {
    // The expectations depend on this exact set. Names with a leading dot play the hidden entries,
    // and "sub" holds a single file, which makes its listing easy to tell from the root's.
    root.makeFile("a.txt");
    root.makeFile("b.doc");
    root.makeFile(".secret.txt");
    root.makeFolder("sub");
    root.makeFile("sub/inner.txt");
    root.makeFolder(".cache");
    // The current directory outlives a test and some tests change it, so each one starts again
    // from the root, against which the relative patterns are resolved.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    // The DlgDir calls look up their controls by child id, so a plain STATIC window can take the
    // part of the dialog.
    dialog = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // Sorting makes the row order independent of the order in which the folder is read.
    list = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_SORT, 0, 0, 200, 200, dialog, HMENU(kListId), nullptr, nullptr);
    combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, 200, 0, 200, 200, dialog,
                          HMENU(kComboId), nullptr, nullptr);
    CreateWindowA("STATIC", "", WS_CHILD, 0, 250, 400, 20, dialog, HMENU(kPathId), nullptr, nullptr);
    ASSERT_TRUE(dialog && list && combo);
  }
  // The child controls are destroyed along with their parent.
  void TearDown() override { DestroyWindow(dialog); }

  std::vector<std::string> listRows() const { return rows(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }
  std::vector<std::string> comboRows() const { return rows(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }
  std::string pathText() const {
    char text[MAX_PATH] = {};
    GetDlgItemTextA(dialog, kPathId, text, sizeof text);
    return text;
  }
};

TEST_F(DirLists, ListBoxFillFollowsTheAttributeChoice) {
  using Rows = std::vector<std::string>;
  // Without DDL_EXCLUSIVE the flags add to the ordinary files; with it those files drop out. The
  // pattern filters files but not folders or drives, so "*.doc" still lists "[sub]". A hidden
  // folder needs both DDL_DIRECTORY and DDL_HIDDEN. "[..]" shows up below the root but not in it.
  struct Case {
    UINT attributes;
    const char *spec;
    Rows expected;  // in the sorted list's order
  } cases[] = {
      {DDL_READWRITE, "*.*", {"a.txt", "b.doc"}},
      {DDL_READWRITE, "C:\\*.txt", {"a.txt"}},
      {DDL_HIDDEN, "*.txt", {".secret.txt", "a.txt"}},
      {DDL_DIRECTORY, "*", {"[sub]", "a.txt", "b.doc"}},
      {DDL_DIRECTORY | DDL_HIDDEN, "*", {".secret.txt", "[.cache]", "[sub]", "a.txt", "b.doc"}},
      {DDL_DIRECTORY | DDL_EXCLUSIVE, "*.*", {"[sub]"}},
      {DDL_HIDDEN | DDL_EXCLUSIVE, "*.*", {".secret.txt"}},
      {DDL_DRIVES | DDL_EXCLUSIVE, "*.*", {"[-c-]", "[-d-]"}},
      {DDL_DRIVES | DDL_DIRECTORY, "*.doc", {"[-c-]", "[-d-]", "[sub]", "b.doc"}},
      {DDL_DIRECTORY, "sub\\", {"[..]", "inner.txt"}},
      {DDL_DIRECTORY, "", {"[sub]", "a.txt", "b.doc"}},
  };
  for (const Case &c : cases) {
    // LB_DIR adds to the rows already there, so the list is emptied before each case.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    LRESULT last = SendMessageA(list, LB_DIR, c.attributes, reinterpret_cast<LPARAM>(c.spec));
    EXPECT_EQ(listRows(), c.expected) << c.spec << " " << std::hex << c.attributes;
    EXPECT_GE(last, 0) << c.spec;
    // Only the range is checked, because the index returned depends on which name happened to be
    // added last.
    EXPECT_LT(last, LRESULT(c.expected.size())) << c.spec;
    EXPECT_EQ(currentDirectory(), "C:\\") << "LB_DIR leaves the current directory";
  }
}

TEST_F(DirLists, ListBoxFillReportsWhatItAdded) {
  // The result is the index of the last name added: here the only one.
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);
  // "b.doc" sorts before the existing "zzz" and so lands at index 0, while the old row stays.
  EXPECT_EQ(SendMessageA(list, LB_DIR, 0, reinterpret_cast<LPARAM>("*.doc")), 0);
  EXPECT_EQ(listRows(), (std::vector<std::string>{"b.doc", "zzz"}));
  // Nothing matches, or the folder is missing: LB_ERR, and the list keeps its rows.
  EXPECT_EQ(SendMessageA(list, LB_DIR, 0, reinterpret_cast<LPARAM>("*.none")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>("C:\\missing\\*")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
}

TEST_F(DirLists, ReadOnlyFilesAreListedAlwaysAndAloneWhenExclusive) {
  // Mode 0666 lets everybody write, so this file does not count as read-only for the unprivileged
  // user, while "a.txt" does.
  root.makeFile("mine.txt", "", 0666);  // the only file an unprivileged user may write
  // The callback reports differences as text and the assertion is made outside it, so an empty
  // string means that both listings matched.
  std::string failures = testing_support::runUnprivileged([this] {
    std::string out;
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(list, LB_DIR, DDL_READONLY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.txt"));
    if (listRows() != std::vector<std::string>{"a.txt"}) out += "exclusive read-only rows differ; ";
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("*.txt"));
    if (listRows() != std::vector<std::string>{"a.txt", "mine.txt"}) out += "read-write rows differ; ";
    return out;
  });
  EXPECT_EQ(failures, "");
}

TEST_F(DirLists, ComboBoxFillMatchesTheListBox) {
  // "b.doc" is filtered out by the pattern, while the drives and the folder appear regardless of
  // it.
  LRESULT last = SendMessageA(combo, CB_DIR, DDL_DIRECTORY | DDL_DRIVES, reinterpret_cast<LPARAM>("*.txt"));
  EXPECT_EQ(comboRows(), (std::vector<std::string>{"[-c-]", "[-d-]", "[sub]", "a.txt"}));
  EXPECT_GE(last, 0);
}

TEST_F(DirLists, DialogListChangesTheCurrentDirectoryAndShowsIt) {
  // A writable array is required, since the call strips the folder part from the buffer and leaves
  // the pattern.
  char spec[MAX_PATH] = "C:\\sub\\*.txt";
  ASSERT_TRUE(DlgDirListA(dialog, spec, kListId, kPathId, DDL_DIRECTORY));
  EXPECT_STREQ(spec, "*.txt") << "the buffer keeps the pattern";
  EXPECT_EQ(currentDirectory(), "C:\\sub");
  EXPECT_EQ(pathText(), "C:\\sub");
  EXPECT_EQ(listRows(), (std::vector<std::string>{"[..]", "inner.txt"}));

  // A folder alone lists everything in it; the list is emptied first.
  char parent[MAX_PATH] = "..";
  ASSERT_TRUE(DlgDirListA(dialog, parent, kListId, kPathId, DDL_DIRECTORY | DDL_EXCLUSIVE));
  EXPECT_EQ(currentDirectory(), "C:\\");
  EXPECT_EQ(pathText(), "C:\\");
  // DDL_EXCLUSIVE drops the files, and the root has no "[..]", so one row remains.
  EXPECT_EQ(listRows(), (std::vector<std::string>{"[sub]"}));

  // Without a list the call only changes the directory and the path shown.
  char drive[MAX_PATH] = "D:*.*";
  ASSERT_TRUE(DlgDirListA(dialog, drive, 0, kPathId, 0));
  EXPECT_EQ(currentDirectory(), "D:\\");
  EXPECT_EQ(pathText(), "D:\\");
  EXPECT_EQ(listRows(), (std::vector<std::string>{"[sub]"}));
}

TEST_F(DirLists, DialogListRefusesWhatIsNeitherPatternNorFolder) {
  // A null path lists the current directory. The rows it leaves are the baseline that shows below
  // that a refused call does not empty the list.
  ASSERT_TRUE(DlgDirListA(dialog, nullptr, kListId, kPathId, 0));
  EXPECT_EQ(listRows(), (std::vector<std::string>{"a.txt", "b.doc"}));
  // Three ways to be refused: an existing file without a wildcard, a pattern in a missing folder,
  // and a name that does not exist.
  for (const char *given : {"a.txt", "C:\\missing\\*.txt", "nowhere"}) {
    char spec[MAX_PATH];
    lstrcpyA(spec, given);
    EXPECT_FALSE(DlgDirListA(dialog, spec, kListId, kPathId, DDL_DIRECTORY)) << given;
    EXPECT_STREQ(spec, given) << "the buffer is left as it was";
    EXPECT_EQ(currentDirectory(), "C:\\") << given;
    EXPECT_EQ(listRows(), (std::vector<std::string>{"a.txt", "b.doc"})) << given;
  }
  EXPECT_FALSE(DlgDirListA(dialog, nullptr, 99, kPathId, 0)) << "no such list";
}

TEST_F(DirLists, DialogComboListChangesTheCurrentDirectory) {
  char spec[MAX_PATH] = "sub\\*";
  ASSERT_TRUE(DlgDirListComboBoxA(dialog, spec, kComboId, kPathId, DDL_DRIVES | DDL_DIRECTORY));
  EXPECT_STREQ(spec, "*");
  EXPECT_EQ(currentDirectory(), "C:\\sub");
  EXPECT_EQ(pathText(), "C:\\sub");
  EXPECT_EQ(comboRows(), (std::vector<std::string>{"[..]", "[-c-]", "[-d-]", "inner.txt"}));
}

TEST_F(DirLists, SelectionBecomesAPathPart) {
  SendMessageA(list, LB_DIR, DDL_DIRECTORY | DDL_DRIVES, reinterpret_cast<LPARAM>("*.*"));
  struct Case {
    const char *row;
    const char *expected;
    BOOL isFolder;
  } cases[] = {{"[-d-]", "d:", TRUE}, {"[sub]", "sub\\", TRUE}, {"a.txt", "a.txt", FALSE}};
  for (const Case &c : cases) {
    // Searching from -1 starts at the top of the list, so the selection left by the previous case
    // has no influence.
    SendMessageA(list, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(c.row));
    char out[MAX_PATH] = "unchanged";
    EXPECT_EQ(DlgDirSelectExA(dialog, out, sizeof out, kListId), c.isFolder) << c.row;
    EXPECT_STREQ(out, c.expected) << c.row;
  }
  // "a.txt" is still selected from the last case. Four bytes hold three characters and the
  // terminator, and the result stays FALSE because it says whether the row is a folder or drive,
  // not whether the name fitted.
  char small[4] = "";
  EXPECT_TRUE(DlgDirSelectExA(dialog, small, sizeof small, kListId) == FALSE);
  EXPECT_STREQ(small, "a.t") << "cut to the buffer";

  // An index of -1 clears the selection.
  SendMessageA(list, LB_SETCURSEL, WPARAM(-1), 0);
  char none[MAX_PATH] = "unchanged";
  EXPECT_FALSE(DlgDirSelectExA(dialog, none, sizeof none, kListId));
  EXPECT_STREQ(none, "unchanged") << "no selection leaves the buffer";
}

TEST_F(DirLists, ComboSelectionBecomesAPathPart) {
  // Folders alone leave a single row, "[sub]", so index 0 below is certain to select it.
  SendMessageA(combo, CB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*"));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  char out[MAX_PATH] = "";
  EXPECT_TRUE(DlgDirSelectComboBoxExA(dialog, out, sizeof out, kComboId));
  EXPECT_STREQ(out, "sub\\");
}

}  // namespace
