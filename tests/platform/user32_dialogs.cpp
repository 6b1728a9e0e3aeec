// Dialogs from templates: layout in dialog units, WM_INITDIALOG and the focus rule, keyboard
// navigation through IsDialogMessageA, the modal loop and the dialog helpers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialog_builder.h"

namespace {

// A test fills initResult and focusFromProc before it creates the dialog, because WM_INITDIALOG
// arrives during creation. recordingProc writes the other fields, and the test reads them
// afterwards.
struct Record {
  std::vector<WPARAM> commands;
  LPARAM initParam = 0;
  HWND initFocus = nullptr;
  BOOL initResult = TRUE;
  int focusFromProc = 0;  // a control the procedure focuses itself in WM_INITDIALOG
};
Record *record = nullptr;

// Reaches the running test through the global record, which it dereferences unchecked, so record
// must be set for as long as a dialog with this procedure exists.
INT_PTR CALLBACK recordingProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      record->initParam = lp;
      record->initFocus = HWND(wp);
      // This focus lasts only if the procedure then returns FALSE. On TRUE the dialog manager
      // moves the focus to the control passed in wp.
      if (record->focusFromProc) SetFocus(GetDlgItem(dlg, record->focusFromProc));
      return record->initResult;
    case WM_COMMAND:
      // The whole wParam is kept, so a comparison covers the notification code in the high word as
      // well as the control id in the low word.
      record->commands.push_back(wp);
      return TRUE;
  }
  return FALSE;
}

// The font size the template asks for, in dialog base units as Windows derives them.
SIZE baseUnitsOf(HWND dialog) {
  // The font belongs to the dialog, so it is selected for measuring and never deleted here.
  auto font = HFONT(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent;
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  // The old font goes back before the DC is released, so the dialog's font is not left selected in
  // it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Average width of the 52 letters, rounded to the nearest pixel: an extent of 338 gives 338 / 26
  // = 13, then (13 + 1) / 2 = 7, which is 6.5 rounded up. An extent of 312 gives 12, then 13 / 2 =
  // 6.
  return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

RECT clientRectOf(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  // A RECT has the layout of two POINTs, so a count of 2 converts both corners from screen to
  // dialog client coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

// Template shared by several tests, which rely on its details: the label is the first child, 201
// is the first tab stop, IDOK is the default button and the caption is "Execute". Changing an id,
// a size or the order of items means changing their expectations too.
DialogBuilder runDialog(bool extended) {
  DialogBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 15, 13, 210, 63, "Execute", extended);
  b.item(kStatic, -1, "&Command:", SS_LEFTNOWORDWRAP | WS_GROUP, 3, 18, 60, 10)
      .item(kEdit, 201, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 3, 29, 134, 12)
      .item(kButton, 214, "As &Symbol", BS_AUTOCHECKBOX | WS_TABSTOP, 3, 45, 71, 12)
      .item(kButton, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 158, 6, 47, 14)
      .item(kButton, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 158, 23, 47, 14)
      .item(kButton, 254, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 158, 43, 47, 14);
  return b;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { record = &rec; }
  void TearDown() override {
    // The window goes before record is cleared, so a message sent during destruction still finds a
    // valid record in recordingProc.
    if (dialog) DestroyWindow(dialog);
    record = nullptr;
  }
  // Keeps the handle in dialog, where key() and TearDown look for it. A second call overwrites it,
  // so a test that creates several dialogs must destroy the previous one first.
  HWND create(const DialogBuilder &b, LPARAM param = 0) {
    dialog = CreateDialogIndirectParamA(nullptr, b.get(), nullptr, recordingProc, param);
    return dialog;
  }
  void key(UINT message, WPARAM vk) {
    // The message is built by hand for the focused window and passed straight to IsDialogMessageA,
    // so no message queue or real keyboard state for the key itself is involved. The lParam of 1
    // is a repeat count of one.
    MSG msg{GetFocus(), message, vk, 1, 0, {0, 0}};
    IsDialogMessageA(dialog, &msg);
  }
  int focusId() { return GetDlgCtrlID(GetFocus()); }
  Record rec;
  HWND dialog = nullptr;
};

TEST_F(Dialogs, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
  // The same layout must come out of both template formats; the one expected difference is the
  // label's id further down.
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "DLGTEMPLATEEX" : "DLGTEMPLATE");
    ASSERT_TRUE(create(runDialog(extended), 1234));
    SIZE units = baseUnitsOf(dialog);
    RECT client;
    GetClientRect(dialog, &client);
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With base units of 6 by 13 the client area is 210 * 6 / 4 = 315 wide and 63 *
    // 13 / 8 = 102 high.
    EXPECT_EQ(client.right, MulDiv(210, units.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(63, units.cy, 8));
    // These are edges, while the template gives position and size: control 201 at 3, 29 with size
    // 134 by 12 ends at 137, 41.
    struct Case { int id; RECT units; } cases[] = {
        {201, {3, 29, 137, 41}}, {214, {3, 45, 74, 57}}, {IDOK, {158, 6, 205, 20}}, {254, {158, 43, 205, 57}}};
    for (const auto &c : cases) {
      // MapDialogRect converts in place, so it works on a copy.
      RECT expected = c.units;
      ASSERT_TRUE(MapDialogRect(dialog, &expected));
      RECT actual = clientRectOf(dialog, GetDlgItem(dialog, c.id));
      EXPECT_EQ(actual.left, expected.left) << c.id;
      EXPECT_EQ(actual.top, expected.top) << c.id;
      EXPECT_EQ(actual.right, expected.right) << c.id;
      EXPECT_EQ(actual.bottom, expected.bottom) << c.id;
      EXPECT_EQ(SendDlgItemMessageA(dialog, c.id, WM_GETFONT, 0, 0), SendMessageA(dialog, WM_GETFONT, 0, 0));
    }
    // Four horizontal and eight vertical units make exactly one base unit, so the mapped corner
    // must equal the base units measured from the font.
    RECT one{4, 8, 4, 8};
    MapDialogRect(dialog, &one);
    EXPECT_EQ(one.left, units.cx);
    EXPECT_EQ(one.top, units.cy);

    HWND label = GetWindow(dialog, GW_CHILD);
    char cls[32], text[32];
    GetClassNameA(label, cls, sizeof cls);
    GetWindowTextA(label, text, sizeof text);
    EXPECT_STREQ(cls, "Static");
    EXPECT_STREQ(text, "&Command:");
    // The plain template stores an item id in 16 bits, so -1 comes back as 0xFFFF. The extended
    // one has 32 bits and keeps -1.
    EXPECT_EQ(GetDlgCtrlID(label), extended ? -1 : 0xFFFF);
    EXPECT_EQ(rec.initParam, 1234);
    // The label comes first but has no WS_TABSTOP, so the edit is the control proposed to the
    // procedure.
    EXPECT_EQ(rec.initFocus, GetDlgItem(dialog, 201));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 201));  // TRUE from WM_INITDIALOG: the first tab stop
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    DestroyWindow(dialog);
    // Without this reset TearDown would destroy a stale handle after the last round.
    dialog = nullptr;
  }
}

TEST_F(Dialogs, CentredDialogsStandInTheMiddleOfTheWorkAreaWhereverTheOwnerIs) {
  // The small owner sits in the top left corner, so a dialog centred on its owner would miss the
  // expected middle by far.
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, nullptr, nullptr, nullptr,
                               nullptr);
  DialogBuilder b(WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 160, 80, "Centred");
  dialog = CreateDialogIndirectParamA(nullptr, b.get(), owner, recordingProc, 0);
  ASSERT_NE(dialog, nullptr);
  RECT work, r;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(dialog, &r);
  // One pixel of tolerance absorbs the integer halving of odd sums.
  EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
  // Destroying the owner would take its owned dialog along and leave a stale handle for TearDown,
  // so the dialog goes first.
  DestroyWindow(dialog);
  dialog = nullptr;
  DestroyWindow(owner);
}

TEST_F(Dialogs, FocusSetByTheDialogProcedureStaysWhenItReturnsFalse) {
  rec.initResult = FALSE;
  // 254 is the last tab stop, so the default choice of 201 cannot be mistaken for the procedure's
  // own.
  rec.focusFromProc = 254;
  ASSERT_TRUE(create(runDialog(false)));
  EXPECT_EQ(focusId(), 254);
}

TEST_F(Dialogs, TabArrowsEnterEscapeAndMnemonicsNavigate) {
  DialogBuilder b(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 120, "Keys");
  // WS_GROUP on 20 opens the radio group and WS_GROUP on 30 ends it, which confines the arrow keys
  // to 20, 21 and 22. The "&Name:" label directly precedes the edit so that its mnemonic leads
  // there.
  b.item(kStatic, -1, "&Name:", SS_LEFT, 4, 4, 40, 10)
      .item(kEdit, 10, "abc", WS_BORDER | WS_TABSTOP, 50, 4, 80, 12)
      .item(kButton, 20, "&First", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 20, 60, 10)
      .item(kButton, 21, "Se&cond", BS_AUTORADIOBUTTON, 4, 32, 60, 10)
      .item(kButton, 22, "&Third", BS_AUTORADIOBUTTON, 4, 44, 60, 10)
      .item(kButton, 30, "&Keep", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 60, 60, 10)
      .item(kButton, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 4, 50, 14)
      .item(kButton, IDCANCEL, "Cancel", WS_TABSTOP, 140, 22, 50, 14);
  ASSERT_TRUE(create(b));
  CheckRadioButton(dialog, 20, 22, 20);
  ASSERT_EQ(focusId(), 10);
  // The low word is the start of the selection and the high word its end, so 0 and 3 cover all of
  // "abc".
  EXPECT_EQ(SendDlgItemMessageA(dialog, 10, EM_GETSEL, 0, 0), MAKELRESULT(0, 3));  // focus by the dialog selects all

  // The steps build on each other: each starts from the focus the previous one left. Down from 22
  // wraps to 20 and Up from 20 wraps back to 22, while Tab leaves the group for 30 and wraps from
  // IDCANCEL to 10. The 'c' works as a plain WM_CHAR because a check box has the focus and takes
  // no text. The 'n' belongs to a label, which passes the focus to the next control, 10.
  struct Step { UINT message; WPARAM key; int focus; } steps[] = {
      {WM_KEYDOWN, VK_TAB, 20},  {WM_KEYDOWN, VK_DOWN, 21}, {WM_KEYDOWN, VK_DOWN, 22}, {WM_KEYDOWN, VK_DOWN, 20},
      {WM_KEYDOWN, VK_UP, 22},   {WM_KEYDOWN, VK_TAB, 30},  {WM_KEYDOWN, VK_TAB, IDOK}, {WM_KEYDOWN, VK_TAB, IDCANCEL},
      {WM_KEYDOWN, VK_TAB, 10},  {WM_SYSCHAR, 'k', 30},     {WM_CHAR, 'c', 21},         {WM_SYSCHAR, 'n', 10},
  };
  for (const Step &s : steps) {
    key(s.message, s.key);
    EXPECT_EQ(focusId(), s.focus) << "key " << s.key;
  }
  // Arrows check auto radio buttons as they move; mnemonics click check boxes.
  EXPECT_EQ(IsDlgButtonChecked(dialog, 21), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 20), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 30), BST_CHECKED);

  // The navigation above has already produced commands; only those of the next three keys are
  // compared.
  rec.commands.clear();
  key(WM_KEYDOWN, VK_RETURN);
  key(WM_KEYDOWN, VK_ESCAPE);
  // The focus is in edit 10, not on a push button, so Enter follows the dialog's default id, and
  // this changes it from IDOK to IDCANCEL.
  SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
  key(WM_KEYDOWN, VK_RETURN);
  std::vector<WPARAM> expected{MAKEWPARAM(IDOK, BN_CLICKED), MAKEWPARAM(IDCANCEL, BN_CLICKED),
                               MAKEWPARAM(IDCANCEL, BN_CLICKED)};
  EXPECT_EQ(rec.commands, expected);
  // Moving the default id also moves the button style, so exactly one of the two buttons is drawn
  // as the default.
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  // TRUE asks for the previous item. Both calls start at the first candidate and so wrap to the
  // last: 10 to IDCANCEL, and 20 to 22 within its group.
  EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 10), TRUE), GetDlgItem(dialog, IDCANCEL));
  EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 20), TRUE), GetDlgItem(dialog, 22));
}

TEST_F(Dialogs, ItemHelpersReadAndWriteControls) {
  ASSERT_TRUE(create(runDialog(false)));
  // Blanks around the number are accepted and trailing letters are not. A failure also yields 0,
  // so the ok flag is what tells it from a real zero.
  struct Case { const char *text; BOOL isSigned; UINT value; BOOL ok; } cases[] = {
      {" 42 ", FALSE, 42, TRUE}, {"-7", TRUE, UINT(-7), TRUE}, {"-7", FALSE, 0, FALSE},
      {"12x", FALSE, 0, FALSE},  {"", FALSE, 0, FALSE},        {"4294967295", FALSE, 4294967295u, TRUE}};
  for (const auto &c : cases) {
    SetDlgItemTextA(dialog, 201, c.text);
    // Neither TRUE nor FALSE, so the check below notices if the call leaves the flag unwritten.
    BOOL ok = -1;
    EXPECT_EQ(GetDlgItemInt(dialog, 201, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  SetDlgItemInt(dialog, 201, UINT(-15), TRUE);
  char text[16];
  EXPECT_EQ(GetDlgItemTextA(dialog, 201, text, sizeof text), 3u);
  EXPECT_STREQ(text, "-15");
  EXPECT_TRUE(CheckDlgButton(dialog, 214, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 214), BST_CHECKED);
  // BM_GETSTATE reports focus and highlight bits too, hence the mask.
  EXPECT_EQ(SendDlgItemMessageA(dialog, 214, BM_GETSTATE, 0, 0) & BST_CHECKED, BST_CHECKED);
}

// The modal loop: the owner is disabled while it runs and comes back enabled.
struct ModalProbe {
  HWND owner;
  // Starts as TRUE so that the test fails if the WM_APP branch never runs.
  BOOL ownerEnabledInside = TRUE;
};
ModalProbe *probe = nullptr;

INT_PTR CALLBACK modalProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Both messages are posted, so they wait until the modal loop runs. Their order matters: the
    // character must reach the edit before WM_APP reads its text.
    PostMessageA(GetDlgItem(dlg, 201), WM_CHAR, 'x', 0);
    PostMessageA(dlg, WM_APP, 0, 0);
    return TRUE;
  }
  if (msg == WM_APP) {
    // This has to be sampled while the loop is running, since the owner is enabled again by the
    // time the dialog call returns.
    probe->ownerEnabledInside = IsWindowEnabled(probe->owner);
    char text[8];
    GetDlgItemTextA(dlg, 201, text, sizeof text);
    // The result carries the outcome to the test: 42 means the loop delivered the 'x' to the edit,
    // 1 means it did not.
    EndDialog(dlg, text[0] == 'x' ? 42 : 1);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDCANCEL);
  return FALSE;
}

TEST(ModalDialogs, DisableTheOwnerAndReturnTheEndDialogValue) {
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ModalProbe p{owner};
  probe = &p;
  DialogBuilder b = runDialog(false);
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, b.get(), owner, modalProc, 0), 42);
  EXPECT_FALSE(p.ownerEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // "#32770" is the window class of dialogs; finding none with this caption shows that the window
  // is gone after the call.
  EXPECT_EQ(FindWindowA("#32770", "Execute"), nullptr);
  probe = nullptr;
  DestroyWindow(owner);
}

// What the resource dialog looked like from inside its procedure.
struct ResourceLook {
  std::vector<std::string> classes;
  LONG fontWeight = 0;
  LONG_PTR editExStyle = 0;
  int labelId = 0;
};
ResourceLook *look = nullptr;

// Collects everything during WM_INITDIALOG, because the dialog no longer exists when
// DialogBoxParamA returns. The posted WM_APP then ends the loop with 7.
INT_PTR CALLBACK resourceProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    // Walks the children in z-order, which for a fresh dialog is the order of the items in the
    // template.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32];
      GetClassNameA(c, cls, sizeof cls);
      look->classes.push_back(cls);
    }
    LOGFONTA lf{};
    GetObjectA(HFONT(SendMessageA(dlg, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    look->fontWeight = lf.lfWeight;
    look->editExStyle = GetWindowLongPtrA(GetDlgItem(dlg, 10), GWL_EXSTYLE);
    look->labelId = GetDlgCtrlID(GetWindow(dlg, GW_CHILD));
    PostMessageA(dlg, WM_APP, 0, 0);
    return TRUE;
  }
  if (msg == WM_APP) EndDialog(dlg, 7);
  return FALSE;
}

TEST(ModalDialogs, RunFromAResourceTemplate) {
  ResourceLook l;
  look = &l;
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(200), nullptr, resourceProc, 0), 7);
  EXPECT_EQ(l.classes, (std::vector<std::string>{"Static", "Edit", "Button", "ListBox", "Button", "Button"}));
  // 700 is FW_BOLD.
  EXPECT_EQ(l.fontWeight, 700);
  EXPECT_TRUE(l.editExStyle & WS_EX_CLIENTEDGE) << "a bordered edit gets the sunken edge";
  EXPECT_EQ(l.labelId, -1);
  look = nullptr;
}

TEST(ModalDialogs, AMissingTemplateFailsWithMinusOne) {
  // The modal call reports failure as -1 and the modeless one as a null handle. The procedure
  // never runs here, so probe may stay null.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(9999), nullptr, modalProc, 0), -1);
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(9999), nullptr, modalProc, 0), nullptr);
}

// Lines of the system font spaced by the high word must not overlap: the units are the system
// font's average letter width and full height, not those of the font our dialogs use.
TEST(DialogBaseUnits, AreThoseOfTheSystemFont) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE letters{};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  LONG units = GetDialogBaseUnits();
  EXPECT_EQ(HIWORD(units), tm.tmHeight);
  // The same rounding as in baseUnitsOf, applied to the system font: the width is in the low word
  // and the height in the high word.
  EXPECT_EQ(LOWORD(units), (letters.cx / 26 + 1) / 2);
  EXPECT_GT(tm.tmHeight, 13) << "the system font is larger than the dialog font";
}

}  // namespace
