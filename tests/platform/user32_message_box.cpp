// Message boxes: the buttons of each type in the UI language, the default button, Enter,
// Escape, the close box and mnemonics, the return values, the owner and the wrapped text.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// What the box showed and what to do with it once it runs.
struct Probe {
  std::vector<std::pair<int, std::string>> buttons;
  int focus = 0;
  int textHeight = 0;
  BOOL ownerEnabled = TRUE;
  HWND owner = nullptr;
  std::vector<std::pair<UINT, WPARAM>> actions;  // messages posted to the focused control
};
Probe *probe = nullptr;

// MessageBoxA does not return until the box is answered, so the probe is filled from here: the
// box's own message loop dispatches the WM_APP that show() posted, at a time when the box and its
// controls already exist.
LRESULT CALLBACK helperProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_APP) return DefWindowProcA(hwnd, msg, wp, lp);
  HWND box = FindWindowA("#32770", "Probe");
  // Without a box nothing is recorded and no action is posted.
  if (!box) return 0;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16], text[256];
    GetClassNameA(c, cls, sizeof cls);
    GetWindowTextA(c, text, sizeof text);
    if (lstrcmpiA(cls, "Button") == 0) probe->buttons.push_back({GetDlgCtrlID(c), text});
    // A static with no text, such as the one holding an icon, must not overwrite the height of the
    // message text.
    if (lstrcmpiA(cls, "Static") == 0 && *text) {
      RECT r;
      GetWindowRect(c, &r);
      probe->textHeight = r.bottom - r.top;
    }
  }
  probe->focus = GetDlgCtrlID(GetFocus());
  // Read now, while the box is up, because the owner is enabled again by the time MessageBoxA
  // returns.
  if (probe->owner) probe->ownerEnabled = IsWindowEnabled(probe->owner);
  // Posted rather than sent, so this procedure returns first and the box's loop takes the messages
  // in order, with its usual keyboard handling. For BM_CLICK the second value is a control ID, not
  // a wParam; for key messages it is the key or character, sent to the control that has the focus
  // now, with a repeat count of 1 in lParam.
  for (auto [message, value] : probe->actions) {
    if (message == WM_CLOSE) PostMessageA(box, WM_CLOSE, 0, 0);
    else if (message == BM_CLICK) PostMessageA(GetDlgItem(box, int(value)), BM_CLICK, 0, 0);
    else PostMessageA(GetFocus(), message, value, 1);
  }
  return 0;
}

class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = helperProc;
    wc.lpszClassName = "BoxHelper";
    RegisterClassA(&wc);
    helper = CreateWindowExA(0, "BoxHelper", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The window goes first: a class cannot be unregistered while one of its windows exists.
    DestroyWindow(helper);
    UnregisterClassA("BoxHelper", nullptr);
    probe = nullptr;
  }
  // The probe and the WM_APP have to be in place before the call, which blocks until an action
  // closes the box. A language of 0 goes through MessageBoxA, any other value through
  // MessageBoxExA.
  int show(Probe &p, UINT type, WORD language = 0, const char *text = "Proceed?") {
    probe = &p;
    PostMessageA(helper, WM_APP, 0, 0);
    return language ? MessageBoxExA(p.owner, text, "Probe", type, language) : MessageBoxA(p.owner, text, "Probe", type);
  }
  HWND helper = nullptr;
};

using Buttons = std::vector<std::pair<int, std::string>>;

TEST_F(MessageBoxes, ButtonsDefaultsAndAnswers) {
  struct Case {
    UINT type;
    Buttons buttons;
    int focus;
    std::vector<std::pair<UINT, WPARAM>> actions;
    // In the first MB_YESNO row, Escape and the close box must do nothing, as there is no Cancel
    // button; only the 'n' that follows ends the box, with IDNO. The MB_ABORTRETRYIGNORE row works
    // the same way with 'a'. A plain MB_OK box does answer Escape, with IDOK.
    int result;
  } cases[] = {
      {MB_OK, {{IDOK, "OK"}}, IDOK, {{WM_KEYDOWN, VK_ESCAPE}}, IDOK},
      {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDOK, {{WM_KEYDOWN, VK_ESCAPE}}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDCANCEL, {{WM_KEYDOWN, VK_RETURN}}, IDCANCEL},
      {MB_YESNO, {{IDYES, "&Yes"}, {IDNO, "&No"}}, IDYES, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CLOSE, 0}, {WM_CHAR, 'n'}}, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, IDNO,
       {{WM_KEYDOWN, VK_RETURN}}, IDNO},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, IDYES,
       {{WM_CLOSE, 0}}, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONHAND, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, IDRETRY, {{WM_KEYDOWN, VK_RETURN}},
       IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}},
       IDIGNORE, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 'a'}}, IDABORT},
      {MB_YESNO | MB_ICONEXCLAMATION, {{IDYES, "&Yes"}, {IDNO, "&No"}}, IDYES, {{BM_CLICK, IDNO}}, IDNO},
  };
  for (const Case &c : cases) {
    // A new probe for each case, since helperProc appends to the button list and never clears it.
    Probe p;
    p.actions = c.actions;
    EXPECT_EQ(show(p, c.type), c.result) << std::hex << c.type;
    EXPECT_EQ(p.buttons, c.buttons) << std::hex << c.type;
    EXPECT_EQ(p.focus, c.focus) << std::hex << c.type;
  }
}

TEST_F(MessageBoxes, ButtonTextsFollowTheLanguage) {
  Probe p;
  // 'j' is the mnemonic of "&Ja" and matches none of the English texts, so the answer itself
  // depends on the language.
  p.actions = {{WM_CHAR, 'j'}};
  EXPECT_EQ(show(p, MB_YESNOCANCEL, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), IDYES);
  EXPECT_EQ(p.buttons, (Buttons{{IDYES, "&Ja"}, {IDNO, "&Nein"}, {IDCANCEL, "Abbrechen"}}));
}

TEST_F(MessageBoxes, TheOwnerWaitsAndLongTextWraps) {
  Probe p;
  p.owner = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
  p.actions = {{WM_KEYDOWN, VK_RETURN}};
  std::string text;
  // 40 times 14 characters gives 560, too many for one line.
  for (int i = 0; i < 40; ++i) text += "several words ";
  EXPECT_EQ(show(p, MB_OK | MB_ICONINFORMATION, 0, text.c_str()), IDOK);
  EXPECT_FALSE(p.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(p.owner));
  Probe one;
  one.actions = {{WM_KEYDOWN, VK_RETURN}};
  // A one-line text gives the height to compare with, so the test does not depend on the size of
  // the font.
  show(one, MB_OK, 0, "short");
  EXPECT_GE(p.textHeight, 3 * one.textHeight) << "the long text takes several lines";
  DestroyWindow(p.owner);
}

}  // namespace
