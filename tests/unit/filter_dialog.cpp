// The filter dialog's procedure on a real modal dialog: what it shows of the request, what
// OK stores, and that every way of cancelling leaves the request alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/filter_dialog.h"
#include "resources/resource.h"

namespace {

// What the user does once the dialog is up, run from a timer inside its modal loop.
std::function<void(HWND)> userActions;

// The timer belongs to no window and would keep firing, so it is killed before the actions run.
// The active window is then the dialog.
VOID CALLBACK actOnDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  HWND dialog = GetActiveWindow();
  userActions(dialog);
}

// DialogBoxParamA returns only when the dialog has ended, so the timer is set first and fires from
// the dialog's own message loop. The actions go through a global because a timer procedure has no
// parameter for them. They may capture the caller's locals by reference, since they run before
// this returns, and they must end the dialog or the test hangs.
INT_PTR runDialog(FilterRequest &request, std::function<void(HWND)> actions) {
  userActions = std::move(actions);
  SetTimer(nullptr, 0, 1, actOnDialog);
  return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_FILTER), nullptr, filterDlgProc,
                         reinterpret_cast<LPARAM>(&request));
}

// The -1 marks a dialog that was never looked at, as 0 already means that no box is checked.
struct Shown {
  std::string pattern;
  int checks = -1;  // bit k: box 1001 + k is checked
};

Shown look(HWND dialog) {
  Shown shown;
  char text[400] = "";
  GetDlgItemTextA(dialog, IDC_FILTER_PATTERN, text, sizeof text);
  shown.pattern = text;
  shown.checks = 0;
  // Relies on the five box ids being consecutive in bit order: directories is bit 0, programs 1,
  // documents 2, other files 3 and hidden or system 4.
  for (int k = 0; k < 5; ++k)
    if (IsDlgButtonChecked(dialog, IDC_FILTER_DIRECTORIES + k) == BST_CHECKED) shown.checks |= 1 << k;
  return shown;
}

// Sent rather than posted, so the click has taken effect before the next action runs.
void click(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }

// strcpy checks no length, so the pattern must fit the request's array with its terminator.
FilterRequest request(const char *pattern, int mask) {
  FilterRequest r{};
  strcpy(r.pattern, pattern);
  r.typeMask = mask;
  return r;
}

TEST(FilterDialog, ShowsTheRequestAndOkStoresThePatternAndTheFiveBoxes) {
  struct Case {
    const char *pattern;
    int mask;
    std::string typed;  // typed over the pattern
    std::vector<int> clicks;
    int shownChecks;
    std::string storedPattern;
    int storedMask;
  } cases[] = {
      {"*", 0x1F, "*", {}, 0x1F, "*", 0x1F},
      {"*", 0x1F, "*", {IDC_FILTER_PROGRAMS}, 0x1F, "*", 0x1D},
      {"*.txt", 0x05, "*.doc", {IDC_FILTER_OTHER_FILES}, 0x05, "*.doc", 0x0D},
      {"*", 0x1F, "*",
       {IDC_FILTER_DIRECTORIES, IDC_FILTER_PROGRAMS, IDC_FILTER_DOCUMENTS, IDC_FILTER_OTHER_FILES,
        IDC_FILTER_HIDDEN_SYSTEM},
       0x1F, "*", 0},
      {"*", 0x1F, "", {}, 0x1F, "", 0x1F},  // an empty pattern is stored as it is
      {"a*", 0xFFE0 | 0x12, "a*", {}, 0x12, "a*", 0x12},  // bits beyond the five are dropped
      {"x", 0, "x", {IDC_FILTER_HIDDEN_SYSTEM}, 0, "x", 0x10},
  };
  // In the third case 0x05 shows boxes 0 and 2 checked; the click on other files adds bit 3, and
  // OK stores 0x0D.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pattern);
    FilterRequest r = request(c.pattern, c.mask);
    Shown shown;
    INT_PTR result = runDialog(r, [&](HWND dialog) {
      // Looks before typing or clicking, so shown holds what the dialog made of the request alone.
      shown = look(dialog);
      SetDlgItemTextA(dialog, IDC_FILTER_PATTERN, c.typed.c_str());
      for (int id : c.clicks) click(dialog, id);
      click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown.pattern, c.pattern);
    EXPECT_EQ(shown.checks, c.shownChecks);
    EXPECT_STREQ(r.pattern, c.storedPattern.c_str());
    EXPECT_EQ(r.typeMask, c.storedMask);
  }
}

TEST(FilterDialog, ALongPatternIsCutToItsFirst259Characters) {
  FilterRequest r = request("*", 0x1F);
  // 300 characters are more than the dialog keeps; the 259 that stay make 260 with the terminator.
  const std::string typed(300, 'q');
  EXPECT_EQ(runDialog(r, [&](HWND dialog) {
              SetDlgItemTextA(dialog, IDC_FILTER_PATTERN, typed.c_str());
              click(dialog, IDOK);
            }),
            IDOK);
  EXPECT_EQ(std::string(r.pattern), std::string(259, 'q'));
}

TEST(FilterDialog, EnterAcceptsLikeOk) {
  FilterRequest r = request("*", 0x1F);
  EXPECT_EQ(runDialog(r, [&](HWND dialog) {
              SetDlgItemTextA(dialog, IDC_FILTER_PATTERN, "*.c");
              HWND edit = GetDlgItem(dialog, IDC_FILTER_PATTERN);
              SetFocus(edit);
              // Posted, so that the key passes through the modal loop, where the dialog manager
              // turns Enter into the default button. Sent directly, it would reach only the edit
              // control.
              PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
            }),
            IDOK);
  EXPECT_STREQ(r.pattern, "*.c");
}

TEST(FilterDialog, CancelEscapeAndTheCloseBoxLeaveTheRequestAlone) {
  // The button, the Escape key and the close box; each must end the dialog with IDCANCEL.
  const std::vector<std::function<void(HWND)>> cancels = {
      [](HWND dialog) { click(dialog, IDCANCEL); },
      [](HWND dialog) {
        HWND edit = GetDlgItem(dialog, IDC_FILTER_PATTERN);
        SetFocus(edit);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
      },
      [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  for (size_t i = 0; i < cancels.size(); ++i) {
    FilterRequest r = request("*.txt", 0x15);
    EXPECT_EQ(runDialog(r, [&](HWND dialog) {
                // Both values are changed first, so a cancel that stored them would show: the
                // pattern would be "changed", and clearing bit 0 would turn 0x15 into 0x14.
                SetDlgItemTextA(dialog, IDC_FILTER_PATTERN, "changed");
                click(dialog, IDC_FILTER_DIRECTORIES);
                cancels[i](dialog);
              }),
              IDCANCEL)
        << i;
    EXPECT_STREQ(r.pattern, "*.txt") << i;
    EXPECT_EQ(r.typeMask, 0x15) << i;
  }
}

TEST(FilterDialog, OtherMessagesAndCommandsAreLeftToTheDialogManager) {
  FilterRequest r = request("*", 0x1F);
  // -1 is neither TRUE nor FALSE, so both checks also fail if the actions never ran.
  INT_PTR otherCommand = -1, otherMessage = -1;
  EXPECT_EQ(runDialog(r, [&](HWND dialog) {
              // The procedure is called directly to see its answer. TRUE reports a message as
              // handled, and FALSE passes it on to the dialog manager: the edit's EN_CHANGE gets
              // the first and WM_SIZE the second. Neither may end the dialog, which the click on
              // OK still has to do.
              otherCommand = filterDlgProc(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILTER_PATTERN, EN_CHANGE), 0);
              otherMessage = filterDlgProc(dialog, WM_SIZE, 0, 0);
              click(dialog, IDOK);
            }),
            IDOK);
  EXPECT_EQ(otherCommand, TRUE);
  EXPECT_EQ(otherMessage, FALSE);
}

}  // namespace
