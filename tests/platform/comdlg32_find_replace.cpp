// FindTextA and ReplaceTextA on the headless screen, driven from an owner whose message loop
// hands the dialog's messages to IsDialogMessageA: what the owner is told through the
// registered message for each button, the options the flags hide or disable, Find Next
// greyed without a text, closing, and the refused structures.
#include <gtest/gtest.h>
#include <windows.h>

#include "probe_run.h"
#include "support/scratch_folder.h"
#include "support/window_dump.h"

using namespace testing_support;

namespace {

// Run by every test that goes through `runFind`. The last two tests of this file call the dialogs
// in this process instead.
const char kProbe[] = "tests/find_and_colour_dialogs";

std::string runFind(const ScratchFolder &scratch, const char *call, const std::string &script,
                    const std::vector<std::string> &environment = {}) {
  return probe::run(scratch, call, script, kProbe, environment);
}

// A check box or radio button of the dump shows "[x]" after its text when checked.
bool checked(const WindowDump &dump, int id) {
  const DumpedWindow *button = dump.find("Button", id);
  // A missing button counts as unchecked, so only a true result proves that the button exists.
  if (!button) return false;
  for (const std::string &line : button->details)
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, "[x]") == 0) return true;
  return false;
}

std::string hex(DWORD flags) {
  char text[16];
  // The # puts 0x before the number, except for zero, which prints as plain 0. The cast makes the
  // argument fit %lx whatever type DWORD is.
  std::snprintf(text, sizeof text, "%#lx", static_cast<unsigned long>(flags));
  return text;
}

TEST(FindDialog, ReportsEachSearchWithTheChosenDirectionAndOptions) {
  ScratchFolder scratch;
  // The first RETURN searches with the flags given. Alt+U turns the direction up, which drops
  // FR_DOWN, and Alt+C adds the case option before the second. Alt+W and Alt+D add whole words and
  // go back down, and Alt+F presses Find Next itself. ESCAPE ends the dialog.
  std::string script = "dump " + (scratch / "empty.txt") + "\n" + "type needle\n" + "dump " + (scratch / "typed.txt") +
                       "\nkey RETURN\nkey alt+u\nkey alt+c\nkey RETURN\nkey alt+w\nkey alt+d\nkey alt+f\nkey ESCAPE\n";
  // Each message has one action bit, FR_FINDNEXT or FR_DIALOGTERM, on top of the options as they
  // stand at that moment. An earlier action bit does not linger.
  std::string expected = "flags=" + hex(FR_DOWN | FR_FINDNEXT) + " what=\"needle\"\n" +
                         "flags=" + hex(FR_MATCHCASE | FR_FINDNEXT) + " what=\"needle\"\n" +
                         "flags=" + hex(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE | FR_FINDNEXT) + " what=\"needle\"\n" +
                         "flags=" + hex(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE | FR_DIALOGTERM) + " what=\"needle\"\n" +
                         "dialog destroyed=1\n";
  EXPECT_EQ(runFind(scratch, "find", script, {"PROBE_FLAGS=" + hex(FR_DOWN)}), expected);

  WindowDump empty(readFile(scratch / "empty.txt"));
  const DumpedWindow *dialog = empty.find("#32770");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text, "Find");
  EXPECT_TRUE(dialog->has("active"));
  const DumpedWindow *edit = empty.find("Edit", edt1);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->has("focus"));
  ASSERT_NE(empty.find("Button", IDOK), nullptr);
  EXPECT_EQ(empty.find("Button", IDOK)->text, "&Find Next");
  EXPECT_TRUE(empty.find("Button", IDOK)->has("disabled")) << "nothing to find yet";
  EXPECT_TRUE(checked(empty, rad2)) << "FR_DOWN checks Down";
  EXPECT_FALSE(empty.find("Button", pshHelp)->has("visible")) << "no help without FR_SHOWHELP";
  WindowDump typed(readFile(scratch / "typed.txt"));
  EXPECT_FALSE(typed.find("Button", IDOK)->has("disabled"));
}

TEST(FindDialog, StartsFromTheCallersTextAndHidesOrDisablesWhatTheFlagsSay) {
  struct Case {
    DWORD flags;
    int control;
    // Hiding and disabling are separate: a hidden control stays enabled and a disabled one stays
    // visible. The last case checks that a flag for one box leaves its neighbour alone.
    bool visible, enabled;
  } cases[] = {
      {FR_HIDEUPDOWN, rad1, false, true},      {FR_HIDEUPDOWN, grp1, false, true},
      {FR_NOUPDOWN, rad2, true, false},        {FR_HIDEWHOLEWORD, chx1, false, true},
      {FR_NOWHOLEWORD, chx1, true, false},     {FR_HIDEMATCHCASE, chx2, false, true},
      {FR_NOMATCHCASE, chx2, true, false},     {FR_SHOWHELP, pshHelp, true, true},
      {FR_NOMATCHCASE, chx1, true, true},
  };
  ScratchFolder scratch;
  for (const Case &item : cases) {
    // FR_MATCHCASE goes into every case so that its box starts checked. The report must still have
    // it when the box is hidden or disabled, as the user could not have changed it.
    std::string report = runFind(scratch, "find", "dump " + (scratch / "dialog.txt") + "\nkey ESCAPE\n",
                                 {"PROBE_FLAGS=" + hex(item.flags | FR_MATCHCASE), "PROBE_FIND=haystack"});
    EXPECT_EQ(report, "flags=" + hex(item.flags | FR_MATCHCASE | FR_DIALOGTERM) + " what=\"haystack\"\ndialog destroyed=1\n");
    WindowDump dump(readFile(scratch / "dialog.txt"));
    // Radio buttons and the group box are of class Button as well, so one lookup serves all the
    // controls in the table.
    const DumpedWindow *control = dump.find("Button", item.control);
    ASSERT_NE(control, nullptr) << hex(item.flags);
    EXPECT_EQ(control->has("visible"), item.visible) << hex(item.flags) << " " << control->text;
    EXPECT_EQ(!control->has("disabled"), item.enabled) << hex(item.flags) << " " << control->text;
    EXPECT_EQ(dump.find("Edit", edt1)->text, "haystack");
    EXPECT_TRUE(checked(dump, chx2));
    EXPECT_TRUE(checked(dump, rad1)) << "Up without FR_DOWN";
  }
}

TEST(FindDialog, HelpIsReportedToTheOwner) {
  ScratchFolder scratch;
  // Help leaves the dialog open and adds no flag of its own, so ESCAPE still brings the usual
  // closing message.
  EXPECT_EQ(runFind(scratch, "find", "key alt+h\nkey ESCAPE\n", {"PROBE_FLAGS=" + hex(FR_SHOWHELP)}),
            "help from=dialog\nflags=" + hex(FR_SHOWHELP | FR_DIALOGTERM) + " what=\"\"\ndialog destroyed=1\n");
}

TEST(ReplaceDialog, ReportsReplaceReplaceAllAndFindNextWithBothTexts) {
  ScratchFolder scratch;
  // Alt+P moves to the replacement text, then Alt+R and Alt+A press Replace and Replace All.
  // RETURN presses Find Next although the focus is on the whole word box. Alt+F4 closes the dialog
  // with the same FR_DIALOGTERM message that ESCAPE gives.
  std::string script = "dump " + (scratch / "replace.txt") + "\n" +
                       "type old\nkey alt+p\ntype new\nkey alt+r\nkey alt+a\nkey alt+w\nkey RETURN\n" +
                       "dump " + (scratch / "after.txt") + "\n" + "key alt+F4\n";
  std::string both = " what=\"old\" with=\"new\"\n";
  EXPECT_EQ(runFind(scratch, "replace", script, {"PROBE_FLAGS=" + hex(FR_DOWN)}),
            "flags=" + hex(FR_DOWN | FR_REPLACE) + both + "flags=" + hex(FR_DOWN | FR_REPLACEALL) + both +
                "flags=" + hex(FR_DOWN | FR_WHOLEWORD | FR_FINDNEXT) + both +
                "flags=" + hex(FR_DOWN | FR_WHOLEWORD | FR_DIALOGTERM) + both + "dialog destroyed=1\n");
  WindowDump dump(readFile(scratch / "replace.txt"));
  ASSERT_NE(dump.find("#32770"), nullptr);
  EXPECT_EQ(dump.find("#32770")->text, "Replace");
  // Taken before anything is typed: without a text to find, none of the three actions can be used.
  for (int id : {IDOK, psh1, psh2}) EXPECT_TRUE(dump.find("Button", id)->has("disabled")) << id;
  EXPECT_EQ(dump.find("Button", psh2)->text, "Replace &All");
  // The button does not exist here, rather than being hidden. FR_DOWN from the caller still stays
  // in the reported flags.
  EXPECT_EQ(dump.find("Button", rad1), nullptr) << "no direction";
  WindowDump after(readFile(scratch / "after.txt"));
  EXPECT_TRUE(after.find("#32770")->has("active")) << "the dialog keeps the keyboard between searches";
  EXPECT_TRUE(after.find("Button", chx1)->has("focus")) << "where its mnemonic put it";
}

std::vector<DWORD> ownerHeard;  // the flags of each FINDMSGSTRING the owner got

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The system gives one number per registered string, so asking again by name yields the number
  // the dialog uses.
  if (message == RegisterWindowMessageA(FINDMSGSTRINGA)) {
    // The flags are copied at once, because `lParam` points to the caller's request, which the
    // next message changes.
    ownerHeard.push_back(reinterpret_cast<FINDREPLACEA *>(lParam)->Flags);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct FindHookRecord {
  LPARAM request = 0;
  std::string textAtStart;
} findHookRecord;

// Sees the dialog set up, and keeps it open by taking Cancel.
UINT_PTR CALLBACK findHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The record is taken here because `lParam` is the caller's request only in this message. TRUE
  // leaves it to the library to show the dialog.
  if (message == WM_INITDIALOG) {
    findHookRecord.request = lParam;
    char text[16] = "";
    GetDlgItemTextA(dialog, edt1, text, sizeof text);
    findHookRecord.textAtStart = text;
    return TRUE;
  }
  // A nonzero result means the hook has dealt with the command. Cancel therefore never reaches the
  // dialog, while IDOK gives 0 and goes on to the search.
  return message == WM_COMMAND && LOWORD(wParam) == IDCANCEL;
}

TEST(FindDialog, AHookSeesItSetUpAndMayTakeItsCommands) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ownerProc;
  windowClass.lpszClassName = "FindOwner";
  RegisterClassA(&windowClass);
  HWND owner = CreateWindowExA(0, "FindOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  // The dialog is modeless, so FindTextA returns while it is still open. The buffer and the
  // request must outlive it, which they do here as the owner is destroyed before the test ends.
  char buffer[80] = "needle";
  FINDREPLACEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFindWhat = buffer;
  request.wFindWhatLen = sizeof buffer;
  request.Flags = FR_ENABLEHOOK | FR_DOWN;
  request.lpfnHook = findHook;
  HWND dialog = FindTextA(&request);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  EXPECT_EQ(findHookRecord.request, LPARAM(&request));
  EXPECT_EQ(findHookRecord.textAtStart, "needle");
  // SendMessageA returns only when the command has been handled, so no message loop is needed
  // before the checks below.
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(IsWindow(dialog)) << "the hook took Cancel";
  // A single entry: the search was reported, and the Cancel taken by the hook caused no
  // FR_DIALOGTERM.
  EXPECT_EQ(ownerHeard, (std::vector<DWORD>{FR_ENABLEHOOK | FR_DOWN | FR_FINDNEXT}));
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(dialog)) << "it goes with its owner";
}

TEST(FindDialog, MalformedRequestsFailWithTheirExtendedErrors) {
  char buffer[80] = "";
  // A Static window serves as the owner, so no class has to be registered. It is needed for the
  // other faults to be reached, since a missing owner is an error itself.
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  struct Case {
    const char *what;
    // Breaks one thing in a request that is otherwise valid, so the error can come from nothing
    // else.
    void (*spoil)(FINDREPLACEA &);
    bool replace;
    DWORD error;
  } cases[] = {
      {"size", [](FINDREPLACEA &r) { r.lStructSize -= 4; }, false, CDERR_STRUCTSIZE},
      {"no owner", [](FINDREPLACEA &r) { r.hwndOwner = nullptr; }, false, CDERR_DIALOGFAILURE},
      {"no buffer", [](FINDREPLACEA &r) { r.lpstrFindWhat = nullptr; }, false, CDERR_INITIALIZATION},
      {"empty buffer", [](FINDREPLACEA &r) { r.wFindWhatLen = 0; }, false, FRERR_BUFFERLENGTHZERO},
      {"empty replace buffer", [](FINDREPLACEA &r) { r.wReplaceWithLen = 0; }, true, FRERR_BUFFERLENGTHZERO},
      {"hook missing", [](FINDREPLACEA &r) { r.Flags |= FR_ENABLEHOOK; }, true, CDERR_NOHOOK},
  };
  for (const Case &item : cases) {
    // Built anew for each case, so no fault carries over to the next.
    FINDREPLACEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFindWhat = buffer;
    request.wFindWhatLen = sizeof buffer;
    // Both texts can share one buffer because no dialog is ever created to write into it.
    request.lpstrReplaceWith = buffer;
    request.wReplaceWithLen = sizeof buffer;
    item.spoil(request);
    EXPECT_EQ(item.replace ? ReplaceTextA(&request) : FindTextA(&request), nullptr) << item.what;
    EXPECT_EQ(CommDlgExtendedError(), item.error) << item.what;
  }
  // A null request gets the same error as one with a wrong size.
  EXPECT_EQ(FindTextA(nullptr), nullptr);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  DestroyWindow(owner);
}

}  // namespace
