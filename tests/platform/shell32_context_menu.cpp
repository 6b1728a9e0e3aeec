// The shell's context menu on scratch folders: the commands each kind of item offers,
// their identifiers, verbs and help texts, and what the commands do on disk.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "support/shell_environment.h"

using namespace testing_support;

namespace {

const char kTrash[] = "::{645FF040-5081-101B-9F08-00AA002F954E}";
const char kComputer[] = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

class ShellContextMenu : public testing::Test {
 protected:
  void SetUp() override {
    world.makeFile("c/home/me/letters/note.txt", "twelve bytes");
    world.makeFile("c/home/me/letters/other.txt", "x");
    world.makeFolders("c/home/me/letters/old");
    world.trashFile("gone.txt", "/home/me/gone.txt");
  }

  // The menu of the item at a path, from its parent folder; null when none was made.
  IContextMenu *menuOf(const std::string &path) {
    ItemId id = parsePath(path);
    if (!id) return nullptr;
    IShellFolder *parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(SHBindToParent(id.get(), IID_IShellFolder, reinterpret_cast<void **>(&parent), &last))) return nullptr;
    IContextMenu *menu = nullptr;
    parent->GetUIObjectOf(nullptr, 1, &last, IID_IContextMenu, nullptr, reinterpret_cast<void **>(&menu));
    parent->Release();
    return menu;
  }

  // The first item of the trash: its path as the desktop parses it.
  std::string trashedItemPath() {
    ItemId id = parsePath(kTrash);
    IShellFolder *desktop = nullptr, *trash = nullptr;
    SHGetDesktopFolder(&desktop);
    desktop->BindToObject(id.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&trash));
    desktop->Release();
    std::vector<ItemId> items = enumerate(trash, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    std::string path = items.empty() ? "" : displayName(trash, items[0].get(), SHGDN_FORPARSING);
    trash->Release();
    return path;
  }

  std::string letters(const std::string &name) { return "C:\\home\\me\\letters\\" + name; }

  ShellEnvironment world;
};

// The menu's items as text: "-" for a separator, "*" before the default item.
std::string menuText(HMENU menu) {
  std::string text;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (!text.empty()) text += " ";
    UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      text += "-";
      continue;
    }
    char label[128] = "";
    GetMenuStringA(menu, UINT(i), label, sizeof label, MF_BYPOSITION);
    if (state & MF_DEFAULT) text += "*";
    text += label;
  }
  return text;
}

// Runs `act` while `body` runs, from a timer, as the user would act on a modal window.
void whileModal(const std::function<void()> &act, const std::function<void()> &body) {
  static const std::function<void()> *pending = nullptr;
  pending = &act;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (pending) (*pending)();
  });
  body();
  KillTimer(nullptr, timer);
  pending = nullptr;
}

std::string childTexts(HWND window) {
  std::string texts;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[512] = "";
    GetWindowTextA(child, text, sizeof text);
    texts += std::string(text) + "|";
  }
  return texts;
}

HRESULT invoke(IContextMenu *menu, LPCSTR verb) {
  CMINVOKECOMMANDINFO info = {sizeof info, 0, nullptr, verb, nullptr, nullptr, SW_SHOWNORMAL, 0, nullptr};
  return menu->InvokeCommand(&info);
}

std::string clipboardText() {
  if (!OpenClipboard(nullptr)) return "<closed>";
  HANDLE data = GetClipboardData(CF_TEXT);
  std::string text = data ? static_cast<const char *>(GlobalLock(data)) : "<none>";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  return text;
}

TEST_F(ShellContextMenu, EachKindOfItemOffersItsCommands) {
  const std::pair<std::string, const char *> cases[] = {
      {letters("note.txt"), "*&Open - Rena&me... - Copy &Path - P&roperties"},
      {letters("old"), "*&Open - Rena&me... - Copy &Path - P&roperties"},
      {"C:\\", "*&Open - Copy &Path - P&roperties"},
      {kComputer, "*&Open - P&roperties"},
      {kTrash, "*&Open - P&roperties"},
  };
  for (const auto &[path, expected] : cases) {
    IContextMenu *menu = menuOf(path);
    ASSERT_NE(menu, nullptr) << path;
    HMENU popup = CreatePopupMenu();
    HRESULT result = menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
    EXPECT_EQ(HRESULT_SEVERITY(result), SEVERITY_SUCCESS) << path;
    EXPECT_EQ(menuText(popup), expected) << path;
    // Identifiers count from the first one given; the result says how many offsets are used.
    EXPECT_EQ(GetMenuItemID(popup, 0), 1u) << path;
    EXPECT_GT(HRESULT_CODE(result), 0);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      UINT id = GetMenuItemID(popup, i);
      if (id != 0) {
        EXPECT_LT(id - 1, UINT(HRESULT_CODE(result))) << path;
      }
    }
    DestroyMenu(popup);
    menu->Release();
  }
  IContextMenu *menu = menuOf(trashedItemPath());
  ASSERT_NE(menu, nullptr);
  HMENU popup = CreatePopupMenu();
  menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
  EXPECT_EQ(menuText(popup), "*&Open - P&roperties");
  DestroyMenu(popup);
  menu->Release();
}

TEST_F(ShellContextMenu, TheMenuGoesWhereAndAsFarAsItIsToldAndAnswersEveryVersion) {
  IContextMenu *menu = menuOf(letters("note.txt"));
  ASSERT_NE(menu, nullptr);
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 9000, "Caller's own");
  EXPECT_EQ(HRESULT_SEVERITY(menu->QueryContextMenu(popup, 0, 100, 0x7FFF, CMF_DEFAULTONLY)), SEVERITY_SUCCESS);
  EXPECT_EQ(menuText(popup), "*&Open Caller's own");
  EXPECT_EQ(GetMenuItemID(popup, 0), 100u);
  DestroyMenu(popup);
  // Only identifiers up to the last one given are used.
  popup = CreatePopupMenu();
  menu->QueryContextMenu(popup, 0, 1, 5, CMF_NORMAL);
  EXPECT_EQ(menuText(popup), "*&Open - Rena&me...");
  DestroyMenu(popup);
  IContextMenu2 *second = nullptr;
  IContextMenu3 *third = nullptr;
  ASSERT_EQ(menu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void **>(&second)), S_OK);
  ASSERT_EQ(menu->QueryInterface(IID_IContextMenu3, reinterpret_cast<void **>(&third)), S_OK);
  EXPECT_EQ(static_cast<IContextMenu *>(second), menu);
  EXPECT_EQ(static_cast<IContextMenu *>(third), menu);
  EXPECT_EQ(third->Release(), 2u);
  EXPECT_EQ(second->Release(), 1u);
  EXPECT_EQ(menu->Release(), 0u);
}

TEST_F(ShellContextMenu, CommandsHaveVerbsAndHelpTexts) {
  IContextMenu *menu = menuOf(letters("note.txt"));
  ASSERT_NE(menu, nullptr);
  HMENU popup = CreatePopupMenu();
  menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
  std::vector<std::string> verbs;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    UINT id = GetMenuItemID(popup, i);
    if (id == 0) continue;
    char verb[32] = "", help[128] = "";
    WCHAR wide[32] = u"";
    ASSERT_EQ(menu->GetCommandString(id - 1, GCS_VERBA, nullptr, verb, sizeof verb), S_OK);
    ASSERT_EQ(menu->GetCommandString(id - 1, GCS_HELPTEXTA, nullptr, help, sizeof help), S_OK);
    ASSERT_EQ(menu->GetCommandString(id - 1, GCS_VERBW, nullptr, reinterpret_cast<CHAR *>(wide), 32), S_OK);
    EXPECT_EQ(menu->GetCommandString(id - 1, GCS_VALIDATEA, nullptr, nullptr, 0), S_OK);
    EXPECT_GT(strlen(help), 10u) << verb;
    EXPECT_EQ(std::string(verb), std::string(wide, wide + std::char_traits<char16_t>::length(wide)));
    verbs.push_back(verb);
  }
  EXPECT_EQ(verbs, (std::vector<std::string>{"open", "rename", "copypath", "properties"}));
  char small[5] = "";
  EXPECT_EQ(menu->GetCommandString(5, GCS_VERBA, nullptr, small, sizeof small), S_OK);
  EXPECT_STREQ(small, "copy");  // cut to the buffer
  EXPECT_EQ(menu->GetCommandString(300, GCS_VALIDATEA, nullptr, nullptr, 0), S_FALSE);
  EXPECT_EQ(menu->GetCommandString(300, GCS_VERBA, nullptr, small, sizeof small), E_INVALIDARG);
  DestroyMenu(popup);
  menu->Release();
}

TEST_F(ShellContextMenu, CopyPathRunsByOffsetOrByVerbAndUnknownCommandsAreRefused) {
  IContextMenu *menu = menuOf(letters("note.txt"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(invoke(menu, MAKEINTRESOURCEA(5)), S_OK);
  EXPECT_EQ(clipboardText(), letters("note.txt"));
  menu->Release();
  menu = menuOf(letters("old"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(invoke(menu, "CopyPath"), S_OK);
  EXPECT_EQ(clipboardText(), letters("old"));
  EXPECT_EQ(invoke(menu, "format"), E_INVALIDARG);
  EXPECT_EQ(invoke(menu, MAKEINTRESOURCEA(300)), E_INVALIDARG);
  menu->Release();
  menu = menuOf(kComputer);  // it has no path to copy
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(invoke(menu, "copypath"), E_INVALIDARG);
  menu->Release();
}

TEST_F(ShellContextMenu, RenameAsksForTheNameAndNeverReplaces) {
  struct Case {
    const char *typed;  // nullptr: Cancel
    HRESULT result;
    const char *exists, *gone;
  } cases[] = {
      {nullptr, S_FALSE, "note.txt", nullptr},
      {"other.txt", HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS), "note.txt", nullptr},
      {"renamed.txt", S_OK, "renamed.txt", "note.txt"},
  };
  for (const Case &c : cases) {
    IContextMenu *menu = menuOf(letters("note.txt"));
    ASSERT_NE(menu, nullptr);
    std::string seen, errorSeen;
    whileModal(
        [&] {
          HWND dialog = FindWindowA(nullptr, "Rename");
          if (!dialog) return;
          char text[64] = "";
          GetDlgItemTextA(dialog, 100, text, sizeof text);
          seen = text;
          if (!c.typed) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
          }
          SetDlgItemTextA(dialog, 100, c.typed);
          PostMessageA(dialog, WM_COMMAND, IDOK, 0);
          if (c.result == S_OK) return;
          // The refusal comes in a box of its own once the dialog has gone.
          SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            HWND box = FindWindowA(nullptr, "Rename");
            if (!box) return;
            KillTimer(nullptr, id);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
          });
        },
        [&] { EXPECT_EQ(invoke(menu, "rename"), c.result) << (c.typed ? c.typed : "cancel"); });
    EXPECT_EQ(seen, "note.txt");
    struct stat status;
    EXPECT_EQ(stat((world.home() + "/letters/" + c.exists).c_str(), &status), 0) << c.exists;
    if (c.gone) {
      EXPECT_NE(stat((world.home() + "/letters/" + c.gone).c_str(), &status), 0) << c.gone;
    }
    menu->Release();
  }
  EXPECT_EQ(FindWindowA(nullptr, "Rename"), nullptr);
}

TEST_F(ShellContextMenu, PropertiesShowNameKindLocationAndSize) {
  IContextMenu *menu = menuOf(letters("note.txt"));
  ASSERT_NE(menu, nullptr);
  std::string texts;
  whileModal(
      [&] {
        HWND box = FindWindowA(nullptr, "Properties of note.txt");
        if (!box) return;
        texts = childTexts(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
      },
      [&] { EXPECT_EQ(invoke(menu, "properties"), S_OK); });
  EXPECT_NE(texts.find("Name:\tnote.txt\nKind:\tFile\nLocation:\t" + letters("note.txt") + "\nSize:\t12 bytes"),
            std::string::npos)
      << texts;
  EXPECT_NE(texts.find("Modified:\t"), std::string::npos) << texts;
  menu->Release();
}

}  // namespace
