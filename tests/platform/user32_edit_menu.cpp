// The edit control's context menu on the headless screen: opened by a right click, Shift+F10
// and the Menu key, its items greyed as they apply, each acting on the edit; a program that
// answers WM_CONTEXTMENU itself gets no menu.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit_probe.h"

namespace {

// What the watching subclass saw of the menu when it popped up, and what it answers then
// (posted into the menu's loop): a mnemonic letter, or 0 for Escape.
struct Watch {
  bool opened = false;
  std::vector<std::string> items;  // "-" for a separator
  std::vector<bool> greyed;
  char answer = 0;
  bool ownMenu = false;  // the subclass handles WM_CONTEXTMENU itself
  int ownMenuCalls = 0;
};
Watch watch;
WNDPROC editProc = nullptr;

LRESULT CALLBACK watchingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CONTEXTMENU && watch.ownMenu) {
    ++watch.ownMenuCalls;
    return 0;
  }
  if (msg == WM_INITMENUPOPUP) {
    HMENU menu = HMENU(wp);
    watch.opened = true;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[64] = "";
      UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
      if (state & MF_SEPARATOR) strcpy(text, "-");
      else GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      watch.items.push_back(text);
      watch.greyed.push_back((state & MF_GRAYED) != 0);
    }
    if (watch.answer) PostMessageA(hwnd, WM_CHAR, WPARAM(watch.answer), 1);
    else PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
  }
  return CallWindowProcA(editProc, hwnd, msg, wp, lp);
}

using edit_probe::clipboardText;
using edit_probe::selectionOf;
using edit_probe::setClipboardText;
using edit_probe::textOf;

void input(INPUT in) { ASSERT_EQ(SendInput(1, &in, sizeof in), 1u); }

void mouse(DWORD flags, POINT at) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = LONG(at.x * 65536 / GetSystemMetrics(SM_CXSCREEN)) + 1;
  in.mi.dy = LONG(at.y * 65536 / GetSystemMetrics(SM_CYSCREEN)) + 1;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  input(in);
}

void key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  input(in);
}

// Lets the queued input and what it starts (the menu's loop) run to the end.
void settle() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void rightClick(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  POINT at{r.left + 20, (r.top + r.bottom) / 2};
  mouse(0, at);
  mouse(MOUSEEVENTF_RIGHTDOWN, at);
  mouse(MOUSEEVENTF_RIGHTUP, at);
  settle();
}

class EditMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    watch = Watch{};
    frame = CreateWindowExA(0, "#32770", "menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr,
                            nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(frame); }

  HWND edit(DWORD style, const char *text) {
    HWND e = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 22, frame,
                             HMENU(5), nullptr, nullptr);
    editProc = WNDPROC(SetWindowLongPtrA(e, GWLP_WNDPROC, LONG_PTR(watchingProc)));
    return e;
  }
  HWND frame = nullptr;
};

const std::vector<std::string> kItems = {"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"};

TEST_F(EditMenu, ItemsAreGreyedWhereTheyCannotAct) {
  struct Case {
    const char *name;
    DWORD style;
    DWORD selStart, selEnd;
    bool changed;  // an edit was made, so that there is something to undo
    const char *clipboard;
    std::vector<bool> greyed;  // Undo, -, Cut, Copy, Paste, Delete, -, Select All (separators never)
  } cases[] = {
      {"nothing selected, empty clipboard", 0, 2, 2, false, nullptr, {1, 0, 1, 1, 1, 1, 0, 0}},
      {"a selection, an undo, clipboard text", 0, 0, 3, true, "x", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"all selected", 0, 0, 11, false, "x", {1, 0, 0, 0, 0, 0, 0, 1}},
      {"read-only", ES_READONLY, 0, 3, false, "x", {1, 0, 1, 0, 1, 1, 0, 0}},
      {"password", ES_PASSWORD, 0, 3, true, "x", {0, 0, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    watch = Watch{};
    setClipboardText(c.clipboard);
    HWND e = edit(c.style, "hello world");
    if (c.changed) {  // "hello" typed over itself: a change to undo, the same text
      SendMessageA(e, EM_SETSEL, 0, 5);
      SendMessageA(e, EM_REPLACESEL, TRUE, LPARAM("hello"));
    }
    SendMessageA(e, EM_SETSEL, c.selStart, c.selEnd);
    rightClick(e);
    ASSERT_TRUE(watch.opened) << "no menu";
    EXPECT_EQ(watch.items, kItems);
    EXPECT_EQ(watch.greyed, c.greyed);
    EXPECT_EQ(GetFocus(), e) << "the click gives the edit the focus";
    EXPECT_EQ(textOf(e), "hello world") << "closing the menu changed the text";
    DestroyWindow(e);
  }
}

TEST_F(EditMenu, EachItemActsOnTheEdit) {
  struct Case {
    char mnemonic;
    const char *text;
    std::pair<DWORD, DWORD> selection;
    const char *clipboard;
  } cases[] = {
      {'u', "hello world", {0, 5}, "clip"},  // undoes the paste made before
      {'t', " world", {0, 0}, "hello"},
      {'c', "hello world", {0, 5}, "hello"},
      {'p', "clip world", {4, 4}, "clip"},
      {'d', " world", {0, 0}, "clip"},
      {'a', "hello world", {0, 11}, "clip"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(1, c.mnemonic));
    watch = Watch{};
    watch.answer = c.mnemonic;
    HWND e = edit(0, "hello world");
    if (c.mnemonic == 'u') {
      setClipboardText("X");
      SendMessageA(e, EM_SETSEL, 0, 5);
      SendMessageA(e, WM_PASTE, 0, 0);
      ASSERT_EQ(textOf(e), "X world");
    }
    setClipboardText("clip");
    SendMessageA(e, EM_SETSEL, 0, 5);
    rightClick(e);
    ASSERT_TRUE(watch.opened);
    EXPECT_EQ(textOf(e), c.text);
    EXPECT_EQ(selectionOf(e), c.selection);
    EXPECT_EQ(clipboardText(), c.clipboard);
    DestroyWindow(e);
  }
}

TEST_F(EditMenu, TheKeyboardOpensItAndAProgramsOwnHandlerReplacesIt) {
  struct Case {
    const char *name;
    std::vector<std::pair<WORD, bool>> keys;
  } cases[] = {
      {"Shift+F10", {{VK_SHIFT, false}, {VK_F10, false}, {VK_F10, true}, {VK_SHIFT, true}}},
      {"Menu key", {{VK_APPS, false}, {VK_APPS, true}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    watch = Watch{};
    HWND e = edit(0, "hello");
    SetFocus(e);
    for (auto [vk, up] : c.keys) key(vk, up);
    settle();
    EXPECT_TRUE(watch.opened);
    EXPECT_EQ(watch.items, kItems);
    DestroyWindow(e);
  }
  watch = Watch{};
  watch.ownMenu = true;
  HWND e = edit(0, "hello");
  rightClick(e);
  EXPECT_EQ(watch.ownMenuCalls, 1);
  EXPECT_FALSE(watch.opened) << "the edit's menu showed though the program handled WM_CONTEXTMENU";
  DestroyWindow(e);
}

}  // namespace
