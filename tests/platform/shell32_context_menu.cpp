// The shell's context menu on scratch folders: the commands each kind of item offers,
// their identifiers, verbs and help texts, and what the commands do on disk.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <functional>
#include <string>
#include <vector>

#include "platform/file_engine_helpers.h"
#include "support/headless_run.h"
#include "support/shell_environment.h"

using namespace testing_support;

namespace {

// Drives shell context menus against a scratch world of folders, a trash and small shell scripts
// standing in for applications. A test parses a path to an item, asks the parent folder for the
// item's menu, then fills a popup from it or invokes a command, and judges the outcome by menu
// text, window text, clipboard or files on disk. Commands that open a modal window block the test,
// so timers set beforehand answer those windows from inside their message loops. PATH and
// XDG_DATA_DIRS are changed before each test and put back after it, since they belong to the whole
// process.
const char kTrash[] = "::{645FF040-5081-101B-9F08-00AA002F954E}";
const char kComputer[] = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

// SetUp has to place the programs, the desktop entries and the environment before a test asks for
// a menu, because the expected application lists and the terminal command rest on them. The
// helpers hand out raw COM pointers and menu handles, which each test releases itself.
class ShellContextMenu : public testing::Test {
 protected:
  void SetUp() override {
    world.makeFile("c/home/me/letters/note.txt", "twelve bytes");
    world.makeFile("c/home/me/letters/other.txt", "x");
    world.makeFolders("c/home/me/letters/old");
    world.trashFile("gone.txt", world.home() + "/gone.txt");
    // Programs that say where and on what they ran: a terminal on PATH and two applications.
    std::string bin = world.scratch / "bin";
    world.scratch.makeFolder("bin");
    // Each script writes beside itself, as $0 is the path it was started by: bin/xterm leaves
    // bin/xterm.ran holding its working directory. The notepad script records its first argument
    // alone, so a path split into several arguments would show up as cut short.
    world.scratch.makeFile("bin/xterm", "#!/bin/sh\npwd > \"$0.ran\"\n", 0755);
    world.scratch.makeFile("bin/notepad", "#!/bin/sh\necho \"$1\" > \"$0.ran\"\n", 0755);
    world.scratch.makeFile("bin/viewer", "#!/bin/sh\necho \"$@\" > \"$0.ran\"\n", 0755);
    std::string applications = "c/home/me/.local/share/applications/";
    world.makeFile(applications + "notepad.desktop",
                           "[Desktop Entry]\nType=Application\nName=Notepad\nIcon=notepad\nExec=" + bin +
                               "/notepad %f\nMimeType=text/plain;\n");
    world.makeFile(applications + "viewer.desktop",
                           "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + bin +
                               "/viewer --view %U\nMimeType=text/plain;\n");
    // Makes Viewer the default for text files, which is why the Open With test expects it ahead of
    // Notepad.
    world.makeFile("c/home/me/.config/mimeapps.list", "[Default Applications]\ntext/plain=viewer.desktop\n");
    writeRedPng(world.home() + "/.local/share/icons/hicolor/32x32/apps/notepad.png", 32);
    // The system's MIME database, but none of its applications.
    world.scratch.makeFolder("system");
    // XDG_DATA_DIRS will name this folder alone, so file types can still be looked up while the
    // applications installed on the machine stay out of the lists; otherwise the count of two in
    // the Open With test would depend on the machine.
    symlink("/usr/share/mime", (world.scratch / "system/mime").c_str());
    // Read before the setenv calls below, which would otherwise be what gets saved. A null value
    // records that the variable was not set, and TearDown then removes it instead of setting it.
    saved = {{"PATH", getenv("PATH")}, {"XDG_DATA_DIRS", getenv("XDG_DATA_DIRS")}};
    // The scratch folder goes in front, so its xterm is found before an installed one.
    setenv("PATH", (bin + ":" + (saved[0].second ? saved[0].second : "/usr/bin:/bin")).c_str(), 1);
    setenv("XDG_DATA_DIRS", (world.scratch / "system").c_str(), 1);
  }
  void TearDown() override {
    for (auto [name, value] : saved) {
      if (value) setenv(name, value, 1);
      else unsetenv(name);
    }
  }

  static void writeRedPng(const std::string &path, int size) {
    std::string folder = path.substr(0, path.rfind('/'));
    // Makes the folders one level at a time: for "/a/b" first "/a", then, when no further slash is
    // found, the whole "/a/b", and stops. The search starts at 1 to pass over the leading slash. A
    // folder that exists already makes mkdir fail, which does no harm here.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
      mkdir(folder.substr(0, slash).c_str(), 0755);
      if (slash == std::string::npos) break;
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint32_t> pixels(size_t(size) * size, 0xFF0000FFu);  // red, opaque
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
  }

  // A popup filled by the menu of the item at a path, with its menu; the caller releases both.
  HMENU filledMenu(IContextMenu *menu) {
    HMENU popup = CreatePopupMenu();
    // The first identifier is 1, so the offset a command is invoked by is its menu identifier less
    // one. Starting at 0 would make the first command look like a separator, whose identifier
    // reads as 0.
    menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
    return popup;
  }

  std::vector<std::pair<const char *, const char *>> saved;

  // The menu of the item at a path, from its parent folder; null when none was made.
  IContextMenu *menuOf(const std::string &path) {
    ItemId id = parsePath(path);
    if (!id) return nullptr;
    IShellFolder *parent = nullptr;
    // Points into the list that id owns and is not freed on its own, so id has to live until the
    // menu has been asked for.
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
    // SetUp puts a single entry, gone.txt, in the trash, so the first item is that one unless a
    // test has added others. An empty trash gives an empty path.
    std::string path = items.empty() ? "" : displayName(trash, items[0].get(), SHGDN_FORPARSING);
    trash->Release();
    return path;
  }

  std::string letters(const std::string &name) { return "C:\\home\\me\\letters\\" + name; }

  // The caller releases the folder; it is null when the binding failed. The desktop is needed just
  // for the binding and can go at once.
  IShellFolder *bindTrash() {
    ItemId id = parsePath(kTrash);
    IShellFolder *desktop = nullptr, *trash = nullptr;
    SHGetDesktopFolder(&desktop);
    desktop->BindToObject(id.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&trash));
    desktop->Release();
    return trash;
  }

  // Paths as SHFileOperationA takes them: each ended by a NUL, the list by one more.
  static std::string pathList(const std::vector<std::string> &paths) {
    std::string list;
    // For "a" and "b" the result is a, NUL, b, NUL, NUL. The NULs are part of the string's length,
    // so the text must be handed on by c_str() and not copied as a plain C string, which would
    // stop after the first path.
    for (const std::string &path : paths) list += path + '\0';
    return list + '\0';
  }

  ShellEnvironment world;
};

// The menu's items as text: "-" for a separator, "*" before the default item.
std::string menuText(HMENU menu) {
  std::string text;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (!text.empty()) text += " ";
    // Items are read by position because separators and submenus have no identifier of their own
    // to ask by.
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
  // A timer procedure is a plain function pointer and its lambda can capture nothing, so the
  // action is passed through this static. That allows one whileModal at a time: a nested call
  // would overwrite the action and then clear it.
  static const std::function<void()> *pending = nullptr;
  pending = &act;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    // The timer would fire again every 10 milliseconds; stopping it first makes the action run at
    // most once. It runs when some loop dispatches messages, normally that of the modal window
    // opened by the body.
    KillTimer(nullptr, id);
    if (pending) (*pending)();
  });
  body();
  // Stops the timer if the body returned without opening a window, so that a later message loop
  // does not call an action whose captured variables are gone.
  KillTimer(nullptr, timer);
  pending = nullptr;
}

// Joins the texts of the direct children, each ended by "|", so a test can search them in one
// string. Texts longer than 511 characters are cut.
std::string childTexts(HWND window) {
  std::string texts;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[512] = "";
    GetWindowTextA(child, text, sizeof text);
    texts += std::string(text) + "|";
  }
  return texts;
}

// The verb is either a string or a command offset wrapped by MAKEINTRESOURCEA, as InvokeCommand
// tells the two apart by the pointer's high bits. There is no owner window.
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
  // What is missing matters as much as what is there: files offer no terminal, a drive cannot be
  // trashed, deleted or renamed, and the computer and the trash have no path to copy.
  const std::pair<std::string, const char *> cases[] = {
      {letters("note.txt"), "*&Open Open &With - Move to &Trash &Delete Rena&me... - Copy &Path - P&roperties"},
      {letters("old"),
       "*&Open Open &With Open in &Terminal - Move to &Trash &Delete Rena&me... - Copy &Path - P&roperties"},
      {"C:\\", "*&Open Open in &Terminal - Copy &Path - P&roperties"},
      {kComputer, "*&Open - P&roperties"},
      {kTrash, "*&Open - &Empty Trash - P&roperties"},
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
      UINT id = GetMenuItemID(popup, i);  // 0 for a separator, -1 for a submenu
      if (id != 0 && id != UINT(-1)) {
        // With 1 as the first identifier, id - 1 is the offset. A host that adds further menus
        // places them after the returned count, so an offset at or beyond it would collide with
        // theirs.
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
  EXPECT_EQ(menuText(popup), "*&Open - R&estore - &Delete - P&roperties");
  DestroyMenu(popup);
  menu->Release();
}

TEST_F(ShellContextMenu, TheMenuGoesWhereAndAsFarAsItIsToldAndAnswersEveryVersion) {
  IContextMenu *menu = menuOf(letters("note.txt"));
  ASSERT_NE(menu, nullptr);
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 9000, "Caller's own");
  // The default command alone is asked for, at position 0, so it lands before the caller's own
  // item and takes the first identifier offered, 100.
  EXPECT_EQ(HRESULT_SEVERITY(menu->QueryContextMenu(popup, 0, 100, 0x7FFF, CMF_DEFAULTONLY)), SEVERITY_SUCCESS);
  EXPECT_EQ(menuText(popup), "*&Open Caller's own");
  EXPECT_EQ(GetMenuItemID(popup, 0), 100u);
  DestroyMenu(popup);
  // Only identifiers up to the last one given are used.
  popup = CreatePopupMenu();
  // Offsets are fixed and not closed up: Rename has offset 4 and identifier 5, which still fits,
  // while Copy Path at offset 5 would need 6. Open With is left out too, as its applications start
  // at offset 16.
  menu->QueryContextMenu(popup, 0, 1, 5, CMF_NORMAL);
  EXPECT_EQ(menuText(popup), "*&Open - Move to &Trash &Delete Rena&me...");
  DestroyMenu(popup);
  IContextMenu2 *second = nullptr;
  IContextMenu3 *third = nullptr;
  ASSERT_EQ(menu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void **>(&second)), S_OK);
  ASSERT_EQ(menu->QueryInterface(IID_IContextMenu3, reinterpret_cast<void **>(&third)), S_OK);
  EXPECT_EQ(static_cast<IContextMenu *>(second), menu);
  EXPECT_EQ(static_cast<IContextMenu *>(third), menu);
  // Three references are held: the one from menuOf and one from each QueryInterface. The counts 2,
  // 1 and 0 show that filling the popups kept none.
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
    if (id == 0 || id == UINT(-1)) continue;
    char verb[32] = "", help[128] = "";
    WCHAR wide[32] = u"";
    ASSERT_EQ(menu->GetCommandString(id - 1, GCS_VERBA, nullptr, verb, sizeof verb), S_OK);
    ASSERT_EQ(menu->GetCommandString(id - 1, GCS_HELPTEXTA, nullptr, help, sizeof help), S_OK);
    // For the wide form the size counts characters, so it is 32 and not sizeof wide, which is 64
    // bytes.
    ASSERT_EQ(menu->GetCommandString(id - 1, GCS_VERBW, nullptr, reinterpret_cast<CHAR *>(wide), 32), S_OK);
    EXPECT_EQ(menu->GetCommandString(id - 1, GCS_VALIDATEA, nullptr, nullptr, 0), S_OK);
    EXPECT_GT(strlen(help), 10u) << verb;
    EXPECT_EQ(std::string(verb), std::string(wide, wide + std::char_traits<char16_t>::length(wide)));
    verbs.push_back(verb);
  }
  EXPECT_EQ(verbs, (std::vector<std::string>{"open", "trash", "delete", "rename", "copypath", "properties"}));
  char small[5] = "";
  // Offset 5 is copypath; a buffer of five bytes holds "copy" and the closing NUL.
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
  // The menu was not put into a popup first: offsets mean the same command whether or not
  // QueryContextMenu has run.
  EXPECT_EQ(invoke(menu, MAKEINTRESOURCEA(5)), S_OK);
  EXPECT_EQ(clipboardText(), letters("note.txt"));
  menu->Release();
  menu = menuOf(letters("old"));
  ASSERT_NE(menu, nullptr);
  // The verb is listed as "copypath", so this also shows that case does not matter.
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
  // The order counts: the first two rounds leave note.txt in place, which the next round needs,
  // and the last one renames it.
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
          // Item 100 is the name field. It must already hold the old name, which is checked after
          // the dialog has closed.
          GetDlgItemTextA(dialog, 100, text, sizeof text);
          seen = text;
          if (!c.typed) {
            // Posted and not sent, so that the dialog's own loop handles it after this timer
            // procedure has returned.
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
    // Stays empty if the dialog was never found, so this also proves that the action ran.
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
  // The 12 bytes are the length of "twelve bytes", which SetUp wrote. The time of change differs
  // from run to run, so just its label is looked for below.
  EXPECT_NE(texts.find("Name:\tnote.txt\nKind:\tFile\nLocation:\t" + letters("note.txt") + "\nSize:\t12 bytes"),
            std::string::npos)
      << texts;
  EXPECT_NE(texts.find("Modified:\t"), std::string::npos) << texts;
  menu->Release();
}

// The program runs as a process of its own, so its answer may come after the command has returned.
// The shell creates the file empty before echo or pwd writes to it, hence empty counts as not yet
// there. Gives up after 200 waits of 25 milliseconds, about five seconds, with an empty string.
std::string waitForFile(const std::string &path) {
  for (int i = 0; i < 200; ++i) {
    std::string content = readFile(path);
    if (!content.empty()) return content;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return "";
}

TEST_F(ShellContextMenu, OpenWithFillsWhenItOpensAndDrawsEachApplicationWithItsIcon) {
  IContextMenu *plain = menuOf(letters("note.txt"));
  ASSERT_NE(plain, nullptr);
  IContextMenu3 *menu = nullptr;
  ASSERT_EQ(plain->QueryInterface(IID_IContextMenu3, reinterpret_cast<void **>(&menu)), S_OK);
  // The reference got from QueryInterface keeps the object alive.
  plain->Release();
  HMENU popup = filledMenu(menu);
  HMENU openWith = GetSubMenu(popup, 1);
  ASSERT_NE(openWith, nullptr);
  EXPECT_EQ(GetMenuItemCount(openWith), 0) << "nothing is looked up before it opens";
  LRESULT result = -1;
  EXPECT_EQ(menu->HandleMenuMsg2(WM_INITMENUPOPUP, WPARAM(popup), 0, &result), E_FAIL) << "not its submenu";
  EXPECT_EQ(menu->HandleMenuMsg2(WM_INITMENUPOPUP, WPARAM(openWith), 1, &result), S_OK);
  ASSERT_EQ(GetMenuItemCount(openWith), 2);
  // The user's default first; each item draws itself and carries the application's name.
  std::vector<std::string> names;
  for (int i = 0; i < 2; ++i) {
    MENUITEMINFOA info = {};
    char name[64] = "";
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = name;
    // Set anew for each item, because GetMenuItemInfoA writes the length of the text back into it.
    info.cch = sizeof name;
    ASSERT_TRUE(GetMenuItemInfoA(openWith, UINT(i), TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    // Applications take offsets from 16 up, on top of the first identifier 1: Viewer is 17 and
    // Notepad 18. The same sum is used for the measuring and drawing below.
    EXPECT_EQ(info.wID, UINT(1 + 16 + i));
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Viewer", "Notepad"}));
  MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 1 + 16 + 1, 0, 0, 1};
  EXPECT_EQ(menu->HandleMenuMsg(WM_MEASUREITEM, 0, LPARAM(&measure)), S_OK);
  EXPECT_GE(measure.itemHeight, 16u);
  EXPECT_GT(measure.itemWidth, 40u);
  // An identifier that is not one of this menu's has to be refused, so that the host can offer the
  // message to whoever owns the item.
  MEASUREITEMSTRUCT foreign = {ODT_MENU, 0, 9000, 0, 0, 0};
  EXPECT_EQ(menu->HandleMenuMsg(WM_MEASUREITEM, 0, LPARAM(&foreign)), E_FAIL);
  // Drawn into a bitmap: Notepad's red icon at the left, on the highlight when selected.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context: a new memory context holds a single monochrome pixel, and a
  // bitmap made from it would have no colours to check.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 24);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT draw = {ODT_MENU, 0, 1 + 16 + 1, ODA_DRAWENTIRE, ODS_SELECTED, HWND(openWith), dc, {0, 0, 200, 24}, 1};
  EXPECT_EQ(menu->HandleMenuMsg2(WM_DRAWITEM, 0, LPARAM(&draw), &result), S_OK);
  // x 12 and y 12 fall inside the icon. Its source is one solid red, so scaling it from 32 pixels
  // cannot change the colour. The other point, near the right edge, lies past the name and shows
  // the background.
  EXPECT_EQ(GetPixel(dc, 4 + 8, 12), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 198, 2), GetSysColor(COLOR_HIGHLIGHT));
  // A bitmap cannot be deleted properly while it is selected into a context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // A key picks the application whose name starts with it.
  EXPECT_EQ(menu->HandleMenuMsg2(WM_MENUCHAR, MAKEWPARAM('n', MF_POPUP), LPARAM(openWith), &result), S_OK);
  // The low word is the position of the item to run, 1 for Notepad, and the high word tells the
  // menu to run it at once. No name starts with "q", so that key is ignored.
  EXPECT_EQ(result, MAKELRESULT(1, MNC_EXECUTE));
  menu->HandleMenuMsg2(WM_MENUCHAR, MAKEWPARAM('q', MF_POPUP), LPARAM(openWith), &result);
  EXPECT_EQ(HIWORD(result), MNC_IGNORE);
  // Chosen, the application gets the file as one argument.
  EXPECT_EQ(invoke(menu, MAKEINTRESOURCEA(16 + 1)), S_OK);
  EXPECT_EQ(waitForFile(world.scratch / "bin/notepad.ran"), world.home() + "/letters/note.txt\n");
  EXPECT_EQ(invoke(menu, MAKEINTRESOURCEA(16 + 2)), E_INVALIDARG) << "there is no third application";
  DestroyMenu(popup);
  menu->Release();
}

TEST_F(ShellContextMenu, TheTerminalOpensInTheFolder) {
  for (const std::string &path : {letters("old"), std::string("C:\\")}) {
    // Without this the second round would read the answer of the first.
    unlink((world.scratch / "bin/xterm.ran").c_str());
    IContextMenu *menu = menuOf(path);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(invoke(menu, "terminal"), S_OK) << path;
    std::string expected = path == "C:\\" ? world.scratch / "c" : world.home() + "/letters/old";
    EXPECT_EQ(waitForFile(world.scratch / "bin/xterm.ran"), expected + "\n") << path;
    menu->Release();
  }
  IContextMenu *file = menuOf(letters("note.txt"));
  EXPECT_EQ(invoke(file, "terminal"), E_INVALIDARG) << "files have no terminal";
  file->Release();
}

// Answers the shell's confirmation with Yes, from a timer, while `body` runs.
void confirming(const char *caption, const std::function<void()> &body) {
  // Static for the same reason as in whileModal. Here the timer keeps running until the body
  // returns, so a box that appears late, or a second one with the same caption, is answered too.
  static const char *pending = nullptr;
  pending = caption;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    if (HWND box = FindWindowA(nullptr, pending)) PostMessageA(box, WM_COMMAND, IDYES, 0);
  });
  body();
  KillTimer(nullptr, timer);
}

TEST_F(ShellContextMenu, FileCommandsGoThroughTheShellsFileOperation) {
  std::string letterFolder = world.home() + "/letters", trash = world.trash();
  IContextMenu *menu = menuOf(letters("note.txt"));
  ASSERT_NE(menu, nullptr);
  confirming("Confirm File Delete", [&] { EXPECT_EQ(invoke(menu, "trash"), S_OK); });
  menu->Release();
  EXPECT_FALSE(exists(letterFolder + "/note.txt"));
  EXPECT_TRUE(exists(trash + "/files/note.txt"));
  EXPECT_TRUE(exists(trash + "/info/note.txt.trashinfo"));

  // Back from the trash to where it was, its info file gone with it.
  ItemId trashId = parsePath(kTrash);
  IShellFolder *desktop = nullptr, *trashFolder = nullptr;
  SHGetDesktopFolder(&desktop);
  desktop->BindToObject(trashId.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&trashFolder));
  desktop->Release();
  ASSERT_NE(trashFolder, nullptr);
  for (const ItemId &id : enumerate(trashFolder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS)) {
    // The trash also holds gone.txt from SetUp, which must stay for the emptying further down.
    if (displayName(trashFolder, id.get(), SHGDN_NORMAL) != "note.txt") continue;
    LPCITEMIDLIST one[] = {id.get()};
    IContextMenu *trashed = nullptr;
    ASSERT_EQ(trashFolder->GetUIObjectOf(nullptr, 1, one, IID_IContextMenu, nullptr, reinterpret_cast<void **>(&trashed)),
              S_OK);
    EXPECT_EQ(invoke(trashed, "restore"), S_OK);
    trashed->Release();
  }
  trashFolder->Release();
  EXPECT_EQ(readFile(letterFolder + "/note.txt"), "twelve bytes");
  EXPECT_FALSE(exists(trash + "/files/note.txt"));
  EXPECT_FALSE(exists(trash + "/info/note.txt.trashinfo"));

  // Delete for good, only after Yes.
  menu = menuOf(letters("other.txt"));
  ASSERT_NE(menu, nullptr);
  confirming("Confirm File Delete", [&] { EXPECT_EQ(invoke(menu, "delete"), S_OK); });
  menu->Release();
  EXPECT_FALSE(exists(letterFolder + "/other.txt"));
  EXPECT_FALSE(exists(trash + "/files/other.txt"));

  // Emptying the trash removes what it holds and what it knew of it.
  world.trashFile("second.txt", world.home() + "/second.txt");
  menu = menuOf(kTrash);
  ASSERT_NE(menu, nullptr);
  // Two entries are left, gone.txt and second.txt, hence the caption for several files.
  confirming("Confirm Multiple File Delete", [&] { EXPECT_EQ(invoke(menu, "emptytrash"), S_OK); });
  HMENU popup = filledMenu(menu);
  // Empty Trash has offset 8, so identifier 9. The same menu object is filled again after the
  // emptying, which shows that it looks at the trash anew each time.
  EXPECT_TRUE(GetMenuState(popup, 1 + 8, MF_BYCOMMAND) & MF_GRAYED) << "nothing left to empty";
  DestroyMenu(popup);
  menu->Release();
  for (const char *name : {"files/gone.txt", "files/second.txt", "info/gone.txt.trashinfo", "info/second.txt.trashinfo"})
    EXPECT_FALSE(exists(trash + "/" + name)) << name;
  EXPECT_TRUE(exists(trash + "/files")) << "the trash itself stays";
}

TEST_F(ShellContextMenu, RestoreNeverGoesOntoWhatIsThereNow) {
  // Takes the very place that the trashed gone.txt came from, so restoring it would have to
  // replace this file.
  world.makeFile("c/home/me/gone.txt", "the new one");
  IContextMenu *menu = menuOf(trashedItemPath());
  ASSERT_NE(menu, nullptr);
  whileModal(
      [] {
        if (HWND box = FindWindowA(nullptr, "Restore")) PostMessageA(box, WM_COMMAND, IDOK, 0);
      },
      [&] { EXPECT_EQ(invoke(menu, "restore"), HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)); });
  menu->Release();
  EXPECT_EQ(readFile(world.home() + "/gone.txt"), "the new one");
  EXPECT_EQ(readFile(world.trash() + "/files/gone.txt"), "trashed gone.txt");
}

// The trash of another file system (a tmpfs mounted under C:) shows beside the home trash;
// an entry's id knows which trash holds it, so that two stored under one name stay apart.
TEST_F(ShellContextMenu, TheTrashOfAnotherFileSystemIsListedRestoredAndDeletedFrom) {
  const std::string top = world.scratch / "c/vol", uid = std::to_string(getuid());
  mkdir(top.c_str(), 0755);
  SmallMount volume(top, "1m");
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a file system here";
  // Written after the mount, so the files lie on the new file system; made earlier, they would be
  // hidden beneath it.
  world.makeFile("c/vol/docs/note.txt", "volume note");
  world.makeFile("c/vol/docs/b.txt", "volume b");
  // A trash reached through a link is none of this user's: never listed.
  world.makeFile("c/vol/elsewhere/" + uid + "/files/planted.txt", "planted");
  // The sticky bit and a folder named by the user's number are what a shared trash needs under the
  // freedesktop rules, so the link is what is left to rule it out.
  chmod((top + "/elsewhere").c_str(), 01777);
  symlink("elsewhere", (top + "/.Trash").c_str());
  std::string from = pathList({letters("note.txt"), "C:\\vol\\docs\\note.txt", "C:\\vol\\docs\\b.txt"});
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  // FOF_ALLOWUNDO is what sends the files to a trash instead of deleting them. Without
  // confirmation no box opens, so no timer is needed here.
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
  ASSERT_EQ(SHFileOperationA(&op), 0);
  const std::string volumeTrash = top + "/.Trash-" + uid;
  ASSERT_TRUE(exists(volumeTrash + "/files/note.txt"));
  ASSERT_TRUE(exists(world.trash() + "/files/note.txt"));

  IShellFolder *trash = bindTrash();
  ASSERT_NE(trash, nullptr);
  std::vector<ItemId> ids = enumerate(trash, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  std::vector<std::string> names;
  for (const ItemId &id : ids) names.push_back(displayName(trash, id.get(), SHGDN_NORMAL));
  // Sorted because the order of listing is not part of the check. Two note.txt are expected, one
  // from each trash, and planted.txt must be absent.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "gone.txt", "note.txt", "note.txt"}));

  // Each "note.txt" goes back to where it was, from its own trash.
  for (const ItemId &id : ids) {
    std::string name = displayName(trash, id.get(), SHGDN_NORMAL);
    // gone.txt is passed over, and the checks at the end count on it still being in the home
    // trash.
    if (name != "note.txt" && name != "b.txt") continue;
    LPCITEMIDLIST one[] = {id.get()};
    IContextMenu *menu = nullptr;
    ASSERT_EQ(trash->GetUIObjectOf(nullptr, 1, one, IID_IContextMenu, nullptr, reinterpret_cast<void **>(&menu)), S_OK);
    if (name == "note.txt") EXPECT_EQ(invoke(menu, "restore"), S_OK);
    else confirming("Confirm File Delete", [&] { EXPECT_EQ(invoke(menu, "delete"), S_OK); });
    menu->Release();
  }
  trash->Release();
  EXPECT_EQ(readFile(world.home() + "/letters/note.txt"), "twelve bytes");
  EXPECT_EQ(readFile(top + "/docs/note.txt"), "volume note");
  EXPECT_EQ(folderNames(top + "/docs"), std::vector<std::string>{"note.txt"}) << "b.txt is deleted, not restored";
  EXPECT_EQ(folderNames(volumeTrash + "/files"), std::vector<std::string>{});
  EXPECT_EQ(folderNames(volumeTrash + "/info"), std::vector<std::string>{});
  EXPECT_EQ(folderNames(world.trash() + "/files"), std::vector<std::string>{"gone.txt"});
  EXPECT_EQ(folderNames(world.trash() + "/info"), std::vector<std::string>{"gone.txt.trashinfo"});
  EXPECT_EQ(readFile(top + "/elsewhere/" + uid + "/files/planted.txt"), "planted");
}

}  // namespace
