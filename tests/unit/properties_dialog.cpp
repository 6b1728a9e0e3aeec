// The properties dialog on real files: names, path, size, time and attributes of the node,
// and the version information of real PE files by key and translation.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "dialogs/properties_dialog.h"
#include "resources/resource.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

std::string fixture(const std::string &name) { return std::string(VIRURIRAR_BINARY_DIR) + "/pe-fixtures/" + name; }

// A disk tree from the root of C: down to the entries of a scratch folder.
class PropertiesDialog : public testing::Test {
 protected:
  void SetUp() override {
    app.instance = GetModuleHandleA(nullptr);
    // The root's name carries a volume label after the drive. The path shown in the dialog must
    // not contain it, as the first test checks.
    FileNode *node = add(nullptr, "C:\\ - TEST");
    // Drops the leading slash, which would otherwise produce a node with an empty name.
    std::string rest = scratch.path().substr(1);
    // Adds one node per path component: "tmp/x" gives "tmp" from 0 to 3, then "x" from 4 to the
    // end. The last node made is the scratch folder itself.
    for (size_t at = 0; at < rest.size();) {
      size_t end = rest.find('/', at);
      if (end == std::string::npos) end = rest.size();
      node = add(node, rest.substr(at, end - at));
      at = end + 1;
    }
    folder = node;
  }

  FileNode *add(FileNode *parent, const std::string &name) {
    // A deque does not move its elements when it grows at the end, so the parent pointers and
    // folder stay valid; in a vector they would dangle.
    nodes.push_back(FileNode{});
    FileNode *node = &nodes.back();
    lstrcpynA(node->find.cFileName, name.c_str(), MAX_PATH);
    // Links upwards only. The parent gets no child pointer, which is enough for building a path
    // from the entry to the root.
    node->parentNode = parent;
    return node;
  }

  // The node of an entry of the scratch folder, with the find data the disk reader would have.
  FileNode *entry(const std::string &name) {
    FileNode *node = add(folder, name);
    // Overwrites the whole find data, the name included, with what the disk reports; the parent
    // link lies outside it and survives. A failure is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    HANDLE search = FindFirstFileA(("C:" + scratch.path() + "/" + name).c_str(), &node->find);
    EXPECT_NE(search, INVALID_HANDLE_VALUE) << name;
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    return node;
  }

  void copyFixture(const std::string &from, const std::string &to) {
    CopyFileA(fixture(from).c_str(), ("C:" + scratch.path() + "/" + to).c_str(), FALSE);
  }

  ScratchFolder scratch;
  std::deque<FileNode> nodes;
  FileNode *folder = nullptr;
};

// A copy of what the controls held while the dialog was up, since the checks run after it has
// closed and its windows are gone.
struct Seen {
  std::string caption, name, path, lastChange, version, copyright, size, value;
  std::vector<std::string> keys;
  int selected = -1;
  std::vector<int> checks;  // read only, archive, compressed, hidden, system
};

std::string textOf(HWND dialog, int id) {
  char text[4096] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

Seen look(HWND dialog) {
  Seen seen;
  char caption[512] = "";
  GetWindowTextA(dialog, caption, sizeof caption);
  seen.caption = caption;
  seen.name = textOf(dialog, IDC_PROP_FILE_NAME);
  seen.path = textOf(dialog, IDC_PROP_FULL_PATH);
  seen.lastChange = textOf(dialog, IDC_PROP_LAST_CHANGE);
  seen.version = textOf(dialog, IDC_PROP_VERSION);
  seen.copyright = textOf(dialog, IDC_PROP_COPYRIGHT);
  seen.size = textOf(dialog, IDC_PROP_SIZE);
  seen.value = textOf(dialog, IDC_PROP_VERSION_VALUE);
  HWND list = GetDlgItem(dialog, IDC_PROP_VERSION_KEYS);
  for (int i = 0; i < int(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
    // LB_GETTEXT is not told the size of the buffer, so it must have room for the longest key; the
    // longest expected here, OriginalFilename, has 16 characters.
    char key[64] = "";
    SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(key));
    seen.keys.push_back(key);
  }
  seen.selected = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
  for (int id : {IDC_PROP_READ_ONLY, IDC_PROP_ARCHIVE, IDC_PROP_COMPRESSED, IDC_PROP_HIDDEN, IDC_PROP_SYSTEM})
    seen.checks.push_back(int(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)));
  return seen;
}

// Runs the dialog for the node; `act` runs inside it once it is up, then OK closes it.
void runDialog(FileNode *node, const std::function<void(HWND)> &act) {
  // Static because the timer callback has to be a plain function pointer, and a lambda that
  // captures cannot become one.
  static const std::function<void(HWND)> *pending = nullptr;
  pending = &act;
  // showProperties does not return while the dialog is open, so the work is done from a timer
  // without a window, which the dialog's own message loop dispatches.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = GetActiveWindow();
    // Until the dialog is up the active window may be none or the owner, which has no key list.
    // The timer then stays alive and tries again 10 ms later.
    if (!dialog || !GetDlgItem(dialog, IDC_PROP_VERSION_KEYS)) return;
    // Stopped before act runs, so that a message loop inside act cannot start it a second time.
    KillTimer(nullptr, id);
    (*pending)(dialog);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  showProperties(node, owner);
  DestroyWindow(owner);
  // act belongs to the caller and may be gone after this returns.
  pending = nullptr;
}

TEST_F(PropertiesDialog, OneTranslationListsEveryKeyInOrderWithTheFirstShown) {
  copyFixture("one_translation-x86_64.exe", "sample.exe");
  FileNode *node = entry("sample.exe");
  Seen seen, afterSelecting;
  runDialog(node, [&](HWND dialog) {
    seen = look(dialog);
    HWND list = GetDlgItem(dialog, IDC_PROP_VERSION_KEYS);
    // Setting the selection by message does not notify the dialog, so the LBN_SELCHANGE a user's
    // click would cause is sent by hand. Index 11 is the last of the twelve keys, SpecialBuild.
    SendMessageA(list, LB_SETCURSEL, 11, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PROP_VERSION_KEYS, LBN_SELCHANGE), LPARAM(list));
    afterSelecting = look(dialog);
  });
  EXPECT_EQ(seen.caption, "Properties for sample.exe");
  EXPECT_EQ(seen.name, "sample.exe");
  std::string path = "C:" + scratch.path() + "/sample.exe";
  // The scratch path uses forward slashes, while the dialog joins the node names with backslashes.
  for (char &c : path) c = c == '/' ? '\\' : c;
  EXPECT_EQ(seen.path, path);
  EXPECT_EQ(seen.version, "2.7.1.83");
  EXPECT_EQ(seen.copyright, "");
  EXPECT_EQ(seen.keys, (std::vector<std::string>{"Comments", "CompanyName", "FileDescription", "FileVersion",
                                                 "InternalName", "LegalCopyright", "LegalTrademarks",
                                                 "OriginalFilename", "PrivateBuild", "ProductName", "ProductVersion",
                                                 "SpecialBuild"}));
  EXPECT_EQ(seen.selected, 0);
  // The value of Comments, the first key. Its line breaks have to arrive as CR LF, the form a
  // multi-line edit control displays.
  EXPECT_EQ(seen.value, "Built for the version tests.\r\nA second line, and a third:\r\nthe end.");
  EXPECT_EQ(afterSelecting.value, "caf\xc3\xa9 edition");
  EXPECT_FALSE(seen.lastChange.empty());
  EXPECT_EQ(seen.size, std::to_string(node->find.nFileSizeLow) + " Bytes");
}

TEST_F(PropertiesDialog, TwoTranslationsListEachKeyOncePerTranslation) {
  copyFixture("two_translations-i686.exe", "tool.dll");
  Seen seen;
  runDialog(entry("tool.dll"), [&](HWND dialog) { seen = look(dialog); });
  EXPECT_EQ(seen.version, "10.0.65535.1");
  // Keys are sorted by name, and one that exists in both translations is listed twice: three keys
  // make six entries.
  EXPECT_EQ(seen.keys, (std::vector<std::string>{"CompanyName", "CompanyName", "FileDescription", "FileDescription",
                                                 "ProductName", "ProductName"}));
  // The order of the two entries with equal names is left open, so the value of either translation
  // may come first.
  EXPECT_TRUE(seen.value == "Beispiel GmbH" || seen.value == "Example Ltd") << seen.value;
}

TEST_F(PropertiesDialog, DataFilesShowTheirSizeAndNoVersion) {
  scratch.makeFile("data.bin", std::string(1048576, 'x'));
  // Has the first two letters of an executable but no headers behind them, so looking for version
  // information must end without a result rather than fail.
  scratch.makeFile("program.exe", "MZ but nothing more");
  for (const char *name : {"data.bin", "program.exe"}) {
    Seen seen;
    runDialog(entry(name), [&](HWND dialog) { seen = look(dialog); });
    EXPECT_EQ(seen.name, name);
    EXPECT_EQ(seen.version, "") << name;
    EXPECT_TRUE(seen.keys.empty()) << name;
    // LB_ERR is what LB_GETCURSEL returns when nothing is selected, which is the state of an empty
    // list.
    EXPECT_EQ(seen.selected, LB_ERR) << name;
    EXPECT_EQ(seen.value, "") << name;
    if (std::string(name) == "data.bin") {
      EXPECT_EQ(seen.size, "1048576 Bytes");
    }
  }
}

TEST_F(PropertiesDialog, AttributesAndTimeComeFromTheNodeAndNothingIsWrittenBack) {
  scratch.makeFile(".hidden", "secret");
  FileNode *node = entry(".hidden");
  // Set in memory alone: the disk file does not get the attribute, so a checked box proves that
  // the dialog reads the node.
  node->find.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  // A zero time is shown as an empty text.
  node->find.ftLastWriteTime = {0, 0};
  DWORD before = GetFileAttributesA(("C:" + scratch.path() + "/.hidden").c_str());
  Seen seen;
  runDialog(node, [&](HWND dialog) {
    seen = look(dialog);
    // The click turns the system box on and the next one turns read only off, so both differ from
    // the node when OK closes the dialog.
    SendDlgItemMessageA(dialog, IDC_PROP_SYSTEM, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog, IDC_PROP_READ_ONLY, BM_CLICK, 0, 0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_PROP_SYSTEM, BM_GETCHECK, 0, 0), BST_CHECKED);
  });
  // Read only comes from the bit added above, hidden from the find data of the entry; the order is
  // that of the ids in look.
  EXPECT_EQ(seen.checks, (std::vector<int>{1, 0, 0, 1, 0}));
  EXPECT_EQ(seen.lastChange, "");
  EXPECT_EQ(seen.size, "6 Bytes");
  // Compares with the attributes read before the dialog ran: neither the changed boxes nor the
  // node's added bit may reach the disk.
  EXPECT_EQ(GetFileAttributesA(("C:" + scratch.path() + "/.hidden").c_str()), before);
}

}  // namespace
