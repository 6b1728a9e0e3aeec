// ChooseFontA on the headless screen: a face, style and size chosen by keyboard and by
// mouse, the LOGFONTA as Windows fills it and turned by CreateFontIndirectA into the chosen
// face, CF_INITTOLOGFONTSTRUCT, CF_LIMITSIZE's refusal, cancel and the refused structures.
#include <gtest/gtest.h>
#include <windows.h>

#include "comdlg32/font_choices.h"
#include "gdi32/face_cache.h"
#include "probe_run.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

// Runs the font dialog through scripts of keys and clicks and compares the printed outcome with
// the expected font. Dumps written to the scratch folder on the way show the dialog's windows, and
// the mouse test takes its click positions from such a dump. Two other tests call ChooseFontA
// directly: one with structures that must be refused, one with a hook that posts OK. The last two
// need no dialog and check the conversions between sizes, heights, families and LOGFONTA.
TEST(FontDialog, ChosenByKeyboardIntoALogFontOfThatFace) {
  ScratchFolder scratch;
  std::string script = "dump " + (scratch / "start.txt") + "\n" + "type dejavu sans mono\n" +
                       "dump " + (scratch / "typed.txt") + "\nkey alt+y\nkey DOWN\nkey DOWN\nkey alt+s\ntype 14\nkey RETURN\n";
  // Points are in tenths, and the height is negative because it counts character height without
  // internal leading: 14 points at 96 dpi are 14 * 96 / 72 = 18.67 pixels, rounded to -19.
  EXPECT_EQ(probe::run(scratch, "font", script),
            "font chosen=1 error=0 face=DejaVu Sans Mono height=-19 weight=700 italic=0 points=140 "
            "selected=DejaVu Sans Mono ascent+descent=19\n");
  std::string start = readFile(scratch / "start.txt");
  EXPECT_NE(start.find("#32770 id=0 \"Font\""), std::string::npos) << start;
  std::vector<comdlg32::FontFamily> families = comdlg32::installedFamilies(false, false);
  ASSERT_FALSE(families.empty());
  EXPECT_NE(start.find("row 0: " + families[0].name + "\n"), std::string::npos) << "families from fontconfig\n" << start;
  EXPECT_NE(start.find("Static id=1092 \"AaBbYyZz\""), std::string::npos) << "the sample\n" << start;
  EXPECT_EQ(start.find("row 0: 26"), std::string::npos) << "no size above 24 points\n" << start;
  // The inner search gives the starting place, so the mark must come after the script combo's
  // line; without that line the search starts at npos and the check fails.
  EXPECT_NE(start.find("[disabled]", start.find("ComboBox id=1140")), std::string::npos) << "CF_NOSCRIPTSEL\n" << start;
  std::string typed = readFile(scratch / "typed.txt");
  size_t mono = 0;
  while (mono < families.size() && families[mono].name != "DejaVu Sans Mono") ++mono;
  // The quoted text stays in lower case as typed, while sel must be the index of the properly
  // spelled family, so matching ignores case.
  std::string followed = "items=" + std::to_string(families.size()) + " sel=" + std::to_string(mono) + " \"dejavu sans mono\"";
  EXPECT_NE(typed.find(followed), std::string::npos) << "the list follows the typed name\n" << typed;
}

TEST(FontDialog, ChosenByMouseAndStartedFromTheCallersFont) {
  ScratchFolder scratch;
  // This run only measures the dialog and cancels. The next run opens it with the same arguments,
  // so the positions still hold there.
  std::string layout = probe::run(scratch, "font", "dump " + (scratch / "layout.txt") + "\nkey ESCAPE\n");
  EXPECT_EQ(layout, "font chosen=0 error=0\n") << "cancelled: FALSE with no extended error";
  std::string dump = readFile(scratch / "layout.txt");
  probe::Point ok = probe::centreOf(dump, "Button id=1 \"OK\"");
  // The combo boxes' inner edits share id 1001, so the starting text "8" is what singles out the
  // size edit.
  probe::Point sizeEdit = probe::centreOf(dump, "Edit id=1001 \"8\"");
  ASSERT_GE(ok.x, 0);
  ASSERT_GE(sizeEdit.x, 0);
  // The size list's fourth row (11 points) lies below the edit: rows of 13 pixels.
  probe::Point eleven{sizeEdit.x, sizeEdit.y + 18 + 3 * 13 + 1};
  // 11 points give 11 * 96 / 72 = 14.67 pixels, hence -15.
  EXPECT_EQ(probe::run(scratch, "font", probe::click(eleven) + probe::click(ok)),
            "font chosen=1 error=0 face=DejaVu Sans height=-15 weight=400 italic=0 points=110 selected=DejaVu Sans "
            "ascent+descent=15\n");

  // PROBE_FONT holds face, height, weight and italic. A height of -16 at 96 dpi is 16 * 72 / 96 =
  // 12 points, which the size edit must show; italic goes in as 1 and comes back as 255.
  std::string started = probe::run(scratch, "font", "dump " + (scratch / "started.txt") + "\n" + probe::click(ok), "tests/shell_dialogs",
                                   {"PROBE_FONT=DejaVu Serif,-16,700,1"});
  EXPECT_EQ(started, "font chosen=1 error=0 face=DejaVu Serif height=-16 weight=700 italic=255 points=120 "
                     "selected=DejaVu Serif ascent+descent=16\n");
  std::string dialog = readFile(scratch / "started.txt");
  EXPECT_NE(dialog.find("Edit id=1001 \"Bold Italic\""), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("Edit id=1001 \"12\""), std::string::npos) << dialog;
}

TEST(FontDialog, SizesOutsideTheLimitsAreRefused) {
  ScratchFolder scratch;
  // The first Return is refused because 30 is above 24, and the dump catches the message box. The
  // second Return closes that box, and Escape then cancels the dialog.
  std::string script = "key alt+s\ntype 30\nkey RETURN\ndump " + (scratch / "refused.txt") + "\nkey RETURN\nkey ESCAPE\n";
  EXPECT_EQ(probe::run(scratch, "font", script), "font chosen=0 error=0\n");
  std::string refused = readFile(scratch / "refused.txt");
  EXPECT_NE(refused.find("Size must be between 0 and 24 points."), std::string::npos) << refused;
}

TEST(FontDialog, MalformedRequestsFailWithTheirExtendedErrors) {
  // One structure is reused, and each step repairs the previous fault before adding the next, so a
  // single fault explains each error code.
  LOGFONTA font{};
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice - 1;
  choice.lpLogFont = &font;
  EXPECT_FALSE(ChooseFontA(&choice));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  choice.lStructSize = sizeof choice;
  choice.lpLogFont = nullptr;
  EXPECT_FALSE(ChooseFontA(&choice));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  choice.lpLogFont = &font;
  choice.Flags = CF_SCREENFONTS | CF_LIMITSIZE;
  choice.nSizeMin = 20;
  choice.nSizeMax = 10;
  EXPECT_FALSE(ChooseFontA(&choice));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_MAXLESSTHANMIN));
  // Dropping CF_LIMITSIZE makes the reversed 20 and 10 irrelevant; what remains is the hook flag
  // with lpfnHook still null.
  choice.Flags = CF_SCREENFONTS | CF_ENABLEHOOK;
  EXPECT_FALSE(ChooseFontA(&choice));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
}

// Returns TRUE for WM_INITDIALOG, as a hook that lets the dialog set the focus does, having
// seen how many faces the dialog lists by then; then presses OK.
LRESULT facesListedAtHook = -1;

UINT_PTR CALLBACK fontHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // For WM_INITDIALOG lParam is the caller's CHOOSEFONTA. If lCustData did not arrive, the count
  // would stay -1 and the test would fail.
  if (reinterpret_cast<CHOOSEFONTA *>(lParam)->lCustData == 5)
    facesListedAtHook = SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0);
  // Posted rather than sent, so OK is handled only after WM_INITDIALOG has returned.
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return TRUE;
}

TEST(FontDialog, AHookSeesTheDialogSetUp) {
  LOGFONTA font{};
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice;
  choice.lpLogFont = &font;
  choice.Flags = CF_SCREENFONTS | CF_ENABLEHOOK;
  choice.lpfnHook = fontHook;
  choice.lCustData = 5;
  EXPECT_TRUE(ChooseFontA(&choice));
  EXPECT_EQ(facesListedAtHook, LRESULT(comdlg32::installedFamilies(false, false).size()));
  // The LOGFONTA went in zeroed and without CF_INITTOLOGFONTSTRUCT, so a face name can only have
  // come from the dialog.
  EXPECT_NE(font.lfFaceName[0], '\0') << "OK took the dialog's starting font";
  EXPECT_GT(choice.iPointSize, 0);
}

TEST(FontChoices, TheLogFontOfAChoiceIsDrawnByThatFamily) {
  for (bool fixed : {false, true})
    for (const comdlg32::FontFamily &family : comdlg32::installedFamilies(fixed, false)) {
      // The size is in tenths of a point: 120 is 12 points at 96 dpi.
      LOGFONTA font = comdlg32::logFontOf(family, family.styles.back(), 120, 96, false, false);
      EXPECT_EQ(gdi::FaceCache::forFont(font).family(), family.name);
    }
}

TEST(FontChoices, TypedSizesAndHeights) {
  struct Case {
    const char *text;
    std::optional<int> tenths;
  } cases[] = {{"10", 100}, {" 9 ", 90}, {"10.5", 105}, {"10,5", 105}, {"", std::nullopt}, {"x", std::nullopt},
               {"12pt", std::nullopt}, {"99999999", std::nullopt}};
  for (const Case &item : cases) EXPECT_EQ(comdlg32::parseSize(item.text), item.tenths) << item.text;
  // 10.5 points are exactly 10.5 * 96 / 72 = 14 pixels. The way back gives 14 * 72 / 96 = 10.5,
  // which whole points round up to 11.
  comdlg32::FontFamily family{"DejaVu Sans", VARIABLE_PITCH | FF_SWISS, {{"Bold", FW_BOLD, false, false}}};
  LOGFONTA font = comdlg32::logFontOf(family, family.styles[0], 105, 96, true, false);
  EXPECT_EQ(font.lfHeight, -14);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(comdlg32::pointsOfHeight(font, 96), 11) << "10.5 points rounded";
  // Both limits belong to the range, and 13 is missing because it is not an offered size.
  EXPECT_EQ(comdlg32::offeredSizes(true, 9, 14), (std::vector<int>{9, 10, 11, 12, 14}));
}

}  // namespace
