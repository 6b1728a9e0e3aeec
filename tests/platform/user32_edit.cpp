// Edit controls: typing and editing keys, the selection, the clipboard, undo, the text
// limit, read-only and password edits, and multi-line wrapping and scrolling.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit_probe.h"

namespace {

// Points at the running fixture's own vector and is null between tests, so parentProc records
// nothing when no fixture is there to receive it.
std::vector<WORD> *notifications = nullptr;

// Keeps the high word of WM_COMMAND's wParam, the notification code, in order of arrival. The
// control id is dropped, so codes from two edits in one frame can't be told apart.
LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && notifications) notifications->push_back(HIWORD(wp));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

using edit_probe::clipboardText;
using edit_probe::selectionOf;
using edit_probe::setClipboardText;
using edit_probe::textOf;

class Edits : public ::testing::Test {
 protected:
  void SetUp() override {
    notifications = &seen;
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "EditParent";
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, "EditParent", "edits", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The window goes before its class, because a class with open windows can't be unregistered.
    // The pointer is cleared last, so notifications sent during destruction still land in a living
    // vector.
    DestroyWindow(frame);
    UnregisterClassA("EditParent", nullptr);
    notifications = nullptr;
  }
  // Creates the edit as a child of the frame and gives it the focus. The record is cleared last,
  // so a test counts just the notifications that its own actions cause.
  HWND edit(DWORD style, const char *text = "", int width = 200, int height = 20) {
    HWND e = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", text, WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, frame,
                             HMENU(5), nullptr, nullptr);
    SetFocus(e);
    seen.clear();
    return e;
  }
  // Sends WM_CHAR straight to the control, with no key messages before it. The cast keeps
  // characters above 127 from being sign-extended in wParam.
  static void type(HWND e, const char *text) {
    for (; *text; ++text) SendMessageA(e, WM_CHAR, static_cast<unsigned char>(*text), 1);
  }
  // Sends the key press alone. No message loop translates it, so no WM_CHAR follows; keys that act
  // through their character, such as Backspace, have to be sent as characters.
  static void key(HWND e, WPARAM vk) { SendMessageA(e, WM_KEYDOWN, vk, 1); }
  std::vector<WORD> seen;
  HWND frame = nullptr;
};

TEST_F(Edits, TypingAndEditingKeys) {
  HWND e = edit(ES_AUTOHSCROLL);
  type(e, "hello world");
  EXPECT_EQ(textOf(e), "hello world");
  EXPECT_EQ(selectionOf(e), std::make_pair(DWORD(11), DWORD(11)));
  // Eleven characters were typed, and each must report one EN_UPDATE and one EN_CHANGE.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WORD(EN_CHANGE)), 11);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WORD(EN_UPDATE)), 11);

  // Each step works on the text and caret left by the one before, so their order matters. A
  // nonzero key goes out as WM_KEYDOWN, otherwise ch goes as WM_CHAR. With the caret at 10 in
  // "hello world", Backspace removes the "l" at index 9, giving "hello word" and caret 9. The last
  // two steps must change nothing: Right at the end of the text, and Return in a single-line edit.
  struct Step { WPARAM key; char ch; const char *text; DWORD caret; } steps[] = {
      {VK_LEFT, 0, "hello world", 10}, {0, '\b', "hello word", 9}, {VK_HOME, 0, "hello word", 0},
      {VK_DELETE, 0, "ello word", 0},  {VK_END, 0, "ello word", 9}, {0, '!', "ello word!", 10},
      {VK_RIGHT, 0, "ello word!", 10}, {0, '\r', "ello word!", 10}};
  for (const Step &s : steps) {
    if (s.key) key(e, s.key);
    else SendMessageA(e, WM_CHAR, static_cast<unsigned char>(s.ch), 1);
    EXPECT_EQ(textOf(e), s.text);
    EXPECT_EQ(selectionOf(e), std::make_pair(s.caret, s.caret)) << s.text;
  }
  // In "ello word!" the range 5 to 9 is "word"; the end index is exclusive, so the "!" stays.
  SendMessageA(e, EM_SETSEL, 5, 9);
  type(e, "W");  // typing replaces the selection
  EXPECT_EQ(textOf(e), "ello W!");
  // An end of -1 stands for the end of the text, here 7.
  SendMessageA(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(selectionOf(e), std::make_pair(DWORD(0), DWORD(7)));
  SendMessageA(e, EM_SETSEL, 2, 2);
  SendMessageA(e, EM_REPLACESEL, TRUE, LPARAM("--"));
  EXPECT_EQ(textOf(e), "el--lo W!");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(Edits, ClipboardCutCopyPasteAndUndo) {
  HWND e = edit(ES_AUTOHSCROLL, "alpha beta");
  SendMessageA(e, EM_SETSEL, 0, 5);
  SendMessageA(e, WM_CHAR, 0x03, 1);  // Ctrl+C
  EXPECT_EQ(clipboardText(), "alpha");
  SendMessageA(e, EM_SETSEL, 5, 10);
  SendMessageA(e, WM_CHAR, 0x18, 1);  // Ctrl+X
  EXPECT_EQ(textOf(e), "alpha");
  EXPECT_EQ(clipboardText(), " beta");
  SendMessageA(e, EM_SETSEL, 0, 0);
  SendMessageA(e, WM_CHAR, 0x16, 1);  // Ctrl+V
  EXPECT_EQ(textOf(e), " betaalpha");
  EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
  SendMessageA(e, WM_CHAR, 0x1A, 1);  // Ctrl+Z undoes the paste
  EXPECT_EQ(textOf(e), "alpha");
  SendMessageA(e, EM_UNDO, 0, 0);  // and undoing again redoes it
  EXPECT_EQ(textOf(e), " betaalpha");
  SendMessageA(e, WM_CHAR, 0x01, 1);  // Ctrl+A
  EXPECT_EQ(selectionOf(e), std::make_pair(DWORD(0), DWORD(10)));

  setClipboardText("one\r\ntwo");
  // Ctrl+A has left all ten characters selected, so the paste replaces the whole text instead of
  // adding to it.
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(textOf(e), "onetwo") << "a single-line edit drops the line break";

  HWND secret = edit(ES_PASSWORD, "hunter2");
  SendMessageA(secret, EM_SETSEL, 0, -1);
  // The clipboard still holds the text set above, so finding it unchanged shows that the copy did
  // nothing.
  SendMessageA(secret, WM_COPY, 0, 0);
  EXPECT_EQ(clipboardText(), "one\r\ntwo") << "a password does not leave the edit";
  EXPECT_EQ(textOf(secret), "hunter2");
  EXPECT_EQ(SendMessageA(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
}

TEST_F(Edits, LimitAndReadOnly) {
  HWND e = edit(ES_AUTOHSCROLL);
  SendMessageA(e, EM_LIMITTEXT, 5, 0);
  type(e, "abcdefg");
  EXPECT_EQ(textOf(e), "abcde");
  EXPECT_NE(std::find(seen.begin(), seen.end(), WORD(EN_MAXTEXT)), seen.end());
  // Taking "bc" out of "abcde" leaves three characters, so a limit of 5 has room for two of the
  // four new ones, "XY".
  SendMessageA(e, EM_SETSEL, 1, 3);
  SendMessageA(e, EM_REPLACESEL, FALSE, LPARAM("XYZW"));
  EXPECT_EQ(textOf(e), "aXYde") << "the replacement is cut to the limit";
  // The replacement was sent with FALSE, as not undoable, and the typing before it must not remain
  // undoable either.
  EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));

  HWND r = edit(ES_READONLY, "fixed");
  type(r, "zz");
  key(r, VK_DELETE);
  SendMessageA(r, WM_CHAR, 0x18, 1);
  EXPECT_EQ(textOf(r), "fixed");
  SendMessageA(r, EM_SETREADONLY, FALSE, 0);
  SendMessageA(r, EM_SETSEL, 5, 5);
  type(r, "!");
  EXPECT_EQ(textOf(r), "fixed!");
}

TEST_F(Edits, MultiLineWrapsAndScrolls) {
  HWND e = edit(ES_MULTILINE | WS_VSCROLL, "", 120, 60);
  std::string words;
  // Ten words of 6 characters and twenty of 7, spaces included, make 200 characters, far too many
  // for one line of a 120-pixel edit.
  for (int i = 0; i < 30; ++i) words += "word" + std::to_string(i) + " ";
  SetWindowTextA(e, words.c_str());
  LRESULT lines = SendMessageA(e, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 5);
  for (LRESULT line = 1; line < lines; ++line) {
    LRESULT start = SendMessageA(e, EM_LINEINDEX, WPARAM(line), 0);
    ASSERT_GT(start, 0);
    EXPECT_EQ(words[size_t(start) - 1], ' ') << "line " << line << " starts at a word";
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(start), 0), line);
  }
  SendMessageA(e, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  SendMessageA(e, EM_SETSEL, WPARAM(words.size()), LPARAM(words.size()));
  // In whole numbers 60 / 13 is 4, taken as the rows that show. With 10 lines the first visible
  // one would have to be 6, so that rows 6 to 9 end with the last line.
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0) + 60 / 13, lines) << "the caret's line scrolled into view";

  SetWindowTextA(e, "first\r\nsecond\r\nthird");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 3);
  // EM_GETLINE reads the buffer's size from its first WORD, so that must be set before the call.
  // The copied line has no terminating null, hence the explicit length of 6 below.
  char line[16] = {};
  *reinterpret_cast<WORD *>(line) = sizeof line;
  EXPECT_EQ(SendMessageA(e, EM_GETLINE, 1, LPARAM(line)), 6);
  EXPECT_EQ(std::string(line, 6), "second");
  SendMessageA(e, EM_SETSEL, 3, 3);
  key(e, VK_DOWN);
  // An index of -1 asks for the line that holds the caret.
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(-1), 0), 1);
  key(e, VK_END);
  EXPECT_EQ(selectionOf(e).first, 13u);
  type(e, "\r");
  EXPECT_EQ(textOf(e), "first\r\nsecond\r\n\r\nthird");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 4);
}

TEST_F(Edits, MultiLineKeepsItsScrollBarWhileTheTextFits) {
  HWND e = edit(ES_MULTILINE | WS_VSCROLL, "short", 120, 60);
  // Reads the style afresh at each call, since a control can set or clear WS_VSCROLL while it
  // lives.
  auto barShowing = [&] { return (GetWindowLongA(e, GWL_STYLE) & WS_VSCROLL) != 0; };
  EXPECT_TRUE(barShowing());
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word" + std::to_string(i) + " ";
  SetWindowTextA(e, words.c_str());
  EXPECT_TRUE(barShowing());
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
  // The range counts lines from 0, so its maximum is the last line's index: 10 lines give 9.
  EXPECT_EQ(si.nMax, SendMessageA(e, EM_GETLINECOUNT, 0, 0) - 1) << "the bar follows the lines";
}

}  // namespace
