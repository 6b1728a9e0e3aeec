// The tab order of the find, replace and colour dialogs: Tab walks their controls in order,
// over hidden and disabled ones, round to the first; a radio group is one stop, its checked
// button.
#include <gtest/gtest.h>
#include <windows.h>
#include <colordlg.h>

#include "probe_run.h"
#include "support/scratch_folder.h"
#include "support/window_dump.h"

using namespace testing_support;

namespace {

// The id of the focused control after each Tab, starting with the focus the dialog opens with.
std::vector<int> focusWalk(const ScratchFolder &scratch, const char *call, DWORD flags, size_t stops) {
  std::string script;
  for (size_t i = 0; i <= stops; ++i) script += "dump " + (scratch / ("walk" + std::to_string(i))) + "\nkey TAB\n";
  char hex[16];
  std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(flags));
  // Some text to find, so that Find Next and the replace buttons are enabled.
  probe::run(scratch, call, script + "key ESCAPE\n", "tests/find_and_colour_dialogs",
             {std::string("PROBE_FLAGS=") + hex, "PROBE_FIND=needle"});
  std::vector<int> walk;
  for (size_t i = 0; i <= stops; ++i) {
    WindowDump dump(readFile(scratch / ("walk" + std::to_string(i))));
    int focused = 0;
    for (const DumpedWindow &window : dump.windows())
      if (window.has("focus")) focused = window.id;
    walk.push_back(focused);
  }
  return walk;
}

TEST(CommonDialogKeyboard, TabWalksTheControlsInOrder) {
  struct Case {
    const char *call;
    DWORD flags;
    std::vector<int> walk;
  } cases[] = {
      {"find", FR_DOWN, {edt1, chx1, chx2, rad2, IDOK, IDCANCEL, edt1}},
      {"find", FR_HIDEWHOLEWORD | FR_NOUPDOWN | FR_SHOWHELP, {edt1, chx2, IDOK, IDCANCEL, pshHelp, edt1}},
      {"replace", 0, {edt1, edt2, chx1, chx2, IDOK, psh1, psh2, IDCANCEL, edt1}},
      {"color", 0, {COLOR_BOX1, COLOR_CUSTOM1, COLOR_MIX, IDOK, IDCANCEL, COLOR_BOX1}},
      {"color", CC_FULLOPEN,
       {COLOR_BOX1, COLOR_CUSTOM1, IDOK, IDCANCEL, COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE,
        COLOR_ADD, COLOR_BOX1}},
  };
  ScratchFolder scratch;
  for (const Case &item : cases)
    EXPECT_EQ(focusWalk(scratch, item.call, item.flags, item.walk.size() - 1), item.walk) << item.call << " " << item.flags;
}

}  // namespace
