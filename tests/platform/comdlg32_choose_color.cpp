// ChooseColorA on the headless screen: a colour chosen from the basic grid by mouse and by
// arrow keys, typed as red, green and blue or as hue, saturation and luminance, picked in
// the spectrum and on the luminance bar, added to the custom colours and kept in the
// caller's array; the compact and the fully open layout; cancel and the refused structures.
#include <gtest/gtest.h>
#include <windows.h>
#include <colordlg.h>

#include "comdlg32/colour_model.h"
#include "probe_run.h"
#include "support/png_image.h"
#include "support/scratch_folder.h"
#include "support/window_dump.h"

using namespace testing_support;

namespace {

// Runs the colour dialog mostly in a probe program, which is given flags and colours through
// environment variables and a script of keys and mouse actions. Its answer comes back as one line
// of text, which the tests compare whole. Where controls sit, and what they show, is learned from
// a window dump the script writes before closing the dialog. Malformed structures and the hook are
// tested in this process by calling ChooseColorA directly, and the colour model is checked without
// any dialog.
const char kProbe[] = "tests/find_and_colour_dialogs";
// Fifteen whites. With one more entry in front they make the 16 custom colours of an answer line;
// substr(7) drops one entry, six digits and a comma, where two colours are given in front.
const std::string kWhites = "ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff,ffffff";

// `environment` is taken by value, so the flags added here do not reach the caller's list.
std::string runColour(const ScratchFolder &scratch, DWORD flags, const std::string &script,
                      std::vector<std::string> environment = {}) {
  char hex[16];
  // Written in hexadecimal without a prefix. A 32-bit value needs at most 8 digits and the
  // terminator.
  std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(flags));
  environment.push_back(std::string("PROBE_FLAGS=") + hex);
  return probe::run(scratch, "color", script, kProbe, environment);
}

// Ends the script line too, so the next command can be appended directly.
std::string at(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y) + "\n"; }

// The centre of box `index` of a grid of eight columns and `rows` rows.
POINT boxCentre(const DumpedWindow &grid, int index, int rows) {
  int column = index % 8, row = index / 8;
  // Centres lie at odd multiples of half a box. Box 8 in a grid of six rows is column 0, row 1:
  // left + width / 16 and top + 3 * height / 12.
  return POINT{grid.rect.left + (2 * column + 1) * grid.width() / 16, grid.rect.top + (2 * row + 1) * grid.height() / (2 * rows)};
}

// Escape closes the dialog once the dump is written, and the probe's answer is not used. A second
// call with the same folder overwrites dialog.txt, while a WindowDump returned earlier stays
// usable.
WindowDump dumpOfDialog(const ScratchFolder &scratch, DWORD flags, std::vector<std::string> environment = {}) {
  runColour(scratch, flags, "dump " + (scratch / "dialog.txt") + "\nkey ESCAPE\n", environment);
  return WindowDump(readFile(scratch / "dialog.txt"));
}

TEST(ColorDialog, ChosenByMouseKeysAndTypedValues) {
  ScratchFolder scratch;
  // The positions measured in this run are used for clicks in the later ones, so the dialog has to
  // open at the same place each time. It is opened fully so that the spectrum and the luminance
  // bar are on screen.
  WindowDump start = dumpOfDialog(scratch, CC_FULLOPEN | CC_RGBINIT, {"PROBE_COLOR=808080"});
  const DumpedWindow *basic = start.find("ColorSwatches", COLOR_BOX1);
  const DumpedWindow *spectrum = start.find("ColorSpectrum", COLOR_RAINBOW);
  const DumpedWindow *luminance = start.find("ColorLuminance", COLOR_LUMSCROLL);
  ASSERT_TRUE(basic && spectrum && luminance);
  POINT red = boxCentre(*basic, 8, 6);
  // This corner stands for hue 0 and full saturation. The start colour 808080 has luminance 120
  // and keeps it, which gives pure red.
  POINT spectrumCorner{spectrum->rect.left + 1, spectrum->rect.top + 1};  // inside its edge
  // Above and below the bar itself: its ends.
  POINT barTop{luminance->rect.left + 4, luminance->rect.top + 1};
  // The drag begins at luminance 0 and ends at 240, where any hue is white.
  POINT barBottom{barTop.x, luminance->rect.bottom - 1};
  // Each case is a run of its own with a fresh dialog. Without a start colour the selection is
  // black, box 40: up leads to 32, right twice to 34 and left to 33, which is 804000. A typed 200
  // is c8 in hexadecimal and replaces only the red of 123456, while 300 is cut to 255. Cases
  // without CC_FULLOPEN must press alt+d before they can type a value.
  struct Case {
    const char *what;
    DWORD flags;
    std::string start;  // PROBE_COLOR
    std::string script;
    std::string chosen;
  } cases[] = {
      {"a click on a basic box", CC_FULLOPEN, "", "click " + at(red) + "key RETURN\n", "chosen=1 error=0 rgb=ff0000"},
      {"arrows from black", 0, "", "key UP\nkey RIGHT\nkey RIGHT\nkey LEFT\nkey RETURN\n", "chosen=1 error=0 rgb=804000"},
      {"red typed", CC_RGBINIT, "123456", "key alt+d\nkey alt+r\ntype 200\nkey RETURN\n", "chosen=1 error=0 rgb=c83456"},
      {"too much red", CC_FULLOPEN, "", "key alt+r\ntype 300\nkey RETURN\n", "chosen=1 error=0 rgb=ff0000"},
      {"hue, saturation and luminance typed", CC_FULLOPEN, "",
       "key alt+e\ntype 80\nkey alt+s\ntype 240\nkey alt+l\ntype 120\nkey RETURN\n", "chosen=1 error=0 rgb=00ff00"},
      {"the spectrum's corner", CC_FULLOPEN | CC_RGBINIT, "808080", "click " + at(spectrumCorner) + "key RETURN\n",
       "chosen=1 error=0 rgb=ff0000"},
      {"the luminance bar dragged to its top", CC_FULLOPEN | CC_RGBINIT, "ff0000",
       "down " + at(barBottom) + "move " + at(barTop) + "up " + at(barTop) + "key RETURN\n", "chosen=1 error=0 rgb=ffffff"},
      {"cancelled", CC_RGBINIT, "ff0000", "key DOWN\nkey ESCAPE\n", "chosen=0 error=0 rgb=ff0000"},
  };
  for (const Case &item : cases) {
    std::vector<std::string> environment;
    // An empty start leaves the variable unset, which is not the same as asking for black.
    if (!item.start.empty()) environment.push_back("PROBE_COLOR=" + item.start);
    // No case adds a custom colour, so all 16 must come back white.
    EXPECT_EQ(runColour(scratch, item.flags, item.script, environment), "color " + item.chosen + " custom=ffffff," + kWhites + "\n")
        << item.what;
  }
}

// The first run starts on black, box 40. One step right is box 41, 808000, and after alt+b brings
// the focus back to the basic grid another step is box 42, 808040. The last one is also the colour
// returned.
TEST(ColorDialog, AddedCustomColoursAreKeptInTheCallersArray) {
  ScratchFolder scratch;
  // From black: olive is added to the first custom box, the next basic colour to the second;
  // the Add button, pressed by its mnemonic, takes the focus as a click does.
  EXPECT_EQ(runColour(scratch, CC_FULLOPEN, "key RIGHT\nkey alt+a\nkey alt+b\nkey RIGHT\nkey alt+a\nkey alt+b\nkey RETURN\n"),
            "color chosen=1 error=0 rgb=808040 custom=808000,808040," + kWhites.substr(7) + "\n");

  // The caller's colours are offered again; the second is picked from its box.
  std::string custom = "PROBE_CUSTOM=123456,abcdef";
  WindowDump dump = dumpOfDialog(scratch, 0, {custom});
  EXPECT_EQ(dump.details("ColorSwatches", COLOR_CUSTOM1, "row 0:"),
            std::vector<std::string>{"row 0: 123456 abcdef ffffff ffffff ffffff ffffff ffffff ffffff"});
  // Tab moves from the basic grid to the custom one, and right goes from its first box to the
  // second. The array comes back unchanged because picking a colour does not add it.
  EXPECT_EQ(runColour(scratch, 0, "key TAB\nkey RIGHT\nkey RETURN\n", {custom}),
            "color chosen=1 error=0 rgb=abcdef custom=123456,abcdef," + kWhites.substr(7) + "\n");
  // Starting from a custom colour frames its box, not a basic one.
  WindowDump framed = dumpOfDialog(scratch, CC_RGBINIT, {custom, "PROBE_COLOR=abcdef"});
  EXPECT_EQ(framed.details("ColorSwatches", COLOR_CUSTOM1, "selected="), std::vector<std::string>{"selected=1 cursor=1"});
  // With -1 no basic box is framed, though the keyboard cursor still has a place at box 0.
  EXPECT_EQ(framed.details("ColorSwatches", COLOR_BOX1, "selected="), std::vector<std::string>{"selected=-1 cursor=0"});
}

TEST(ColorDialog, OpensCompactOrFullAndDefineCustomColorsOpensIt) {
  ScratchFolder scratch;
  const int defining[] = {COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_ADD};
  // The controls for defining a colour exist in both layouts, so the check looks at whether they
  // are visible and not at whether they are there.
  auto definingShown = [&](const WindowDump &dump, bool shown) {
    for (const char *className : {"ColorSpectrum", "ColorLuminance", "ColorPreview"})
      EXPECT_EQ(dump.find(className)->has("visible"), shown) << className;
    for (int id : defining) {
      // The list mixes six edits with the Add button, and the dump is searched by class as well as
      // by id.
      const DumpedWindow *control = dump.find(id == COLOR_ADD ? "Button" : "Edit", id);
      ASSERT_NE(control, nullptr) << id;
      EXPECT_EQ(control->has("visible"), shown) << id;
    }
  };
  WindowDump compact = dumpOfDialog(scratch, 0);
  ASSERT_NE(compact.find("#32770"), nullptr);
  EXPECT_EQ(compact.find("#32770")->text, "Color");
  EXPECT_TRUE(compact.find("ColorSwatches", COLOR_BOX1)->has("focus"));
  EXPECT_EQ(compact.details("ColorSwatches", COLOR_BOX1, "row 5:"),
            std::vector<std::string>{"row 5: 000000 808000 808040 808080 408080 c0c0c0 400040 ffffff"});
  // Black is the first box of row 5: 5 * 8 + 0 = 40.
  EXPECT_EQ(compact.details("ColorSwatches", COLOR_BOX1, "selected="), std::vector<std::string>{"selected=40 cursor=40"})
      << "black without CC_RGBINIT";
  EXPECT_EQ(compact.find("Button", COLOR_MIX)->text, "&Define Custom Colors >>");
  EXPECT_FALSE(compact.find("Button", COLOR_MIX)->has("disabled"));
  EXPECT_FALSE(compact.find("Button", pshHelp)->has("visible")) << "no help without CC_SHOWHELP";
  definingShown(compact, false);

  WindowDump full = dumpOfDialog(scratch, CC_FULLOPEN | CC_SHOWHELP | CC_RGBINIT, {"PROBE_COLOR=ff8040"});
  definingShown(full, true);
  EXPECT_TRUE(full.find("Button", COLOR_MIX)->has("disabled"));
  EXPECT_TRUE(full.find("Button", pshHelp)->has("visible"));
  // The help line comes before the answer because the dialog stays open after the button and is
  // closed by Escape.
  EXPECT_EQ(runColour(scratch, CC_SHOWHELP, "key alt+h\nkey ESCAPE\n"),
            "help from=dialog\ncolor chosen=0 error=0 rgb=000000 custom=ffffff," + kWhites + "\n");
  EXPECT_EQ(full.find("Edit", COLOR_RED)->text, "255");
  EXPECT_EQ(full.find("Edit", COLOR_GREEN)->text, "128");
  EXPECT_EQ(full.find("Edit", COLOR_BLUE)->text, "64");
  // The expected hue comes from the colour model, so this checks that the dialog shows what the
  // model computes; the model's own values are tested further down.
  comdlg32::Hls hls = comdlg32::hlsOf(RGB(255, 128, 64));
  EXPECT_EQ(full.find("Edit", COLOR_HUE)->text, std::to_string(hls.hue));
  EXPECT_EQ(full.details("ColorPreview", COLOR_CURRENT, "color="), std::vector<std::string>{"color=ff8040"});
  const DumpedWindow *compactDialog = compact.find("#32770"), *fullDialog = full.find("#32770");
  // The open dialog must be more than 1.7 times as wide as the compact one, at the same height.
  EXPECT_GT(fullDialog->width(), compactDialog->width() * 17 / 10) << "the custom-colour part beside the rest";
  EXPECT_EQ(fullDialog->height(), compactDialog->height());
  // In the compact layout the spectrum is placed to the right of the dialog's edge, so widening
  // the dialog is enough to uncover it.
  EXPECT_LE(compactDialog->rect.right, compact.find("ColorSpectrum")->rect.left) << "the closed part lies outside";

  // Opening the dialog by its button must lead to the same state as CC_FULLOPEN, down to the width
  // and the disabled button.
  runColour(scratch, 0, "key alt+d\ndump " + (scratch / "opened.txt") + "\nkey ESCAPE\n");
  WindowDump opened(readFile(scratch / "opened.txt"));
  definingShown(opened, true);
  EXPECT_EQ(opened.find("#32770")->width(), fullDialog->width());
  EXPECT_TRUE(opened.find("Button", COLOR_MIX)->has("disabled"));

  // The same key is pressed with opening forbidden. The button is disabled and nothing opens.
  runColour(scratch, CC_PREVENTFULLOPEN, "key alt+d\ndump " + (scratch / "prevented.txt") + "\nkey ESCAPE\n");
  WindowDump prevented(readFile(scratch / "prevented.txt"));
  definingShown(prevented, false);
  EXPECT_TRUE(prevented.find("Button", COLOR_MIX)->has("disabled"));
}

TEST(ColorDialog, DrawsTheChoiceAndTheCustomColours) {
  ScratchFolder scratch;
  std::string shot = scratch / "dialog.png";
  // Dump and picture come from the same run, so the rectangles in one fit the pixels in the other.
  runColour(scratch, CC_FULLOPEN | CC_RGBINIT, "dump " + (scratch / "dialog.txt") + "\nshot " + shot + "\nkey ESCAPE\n",
            {"PROBE_COLOR=ff8040", "PROBE_CUSTOM=123456"});
  WindowDump dump(readFile(scratch / "dialog.txt"));
  Image image;
  ASSERT_TRUE(readPng(shot, image));
  const DumpedWindow *preview = dump.find("ColorPreview", COLOR_CURRENT);
  const DumpedWindow *custom = dump.find("ColorSwatches", COLOR_CUSTOM1);
  const DumpedWindow *basic = dump.find("ColorSwatches", COLOR_BOX1);
  ASSERT_TRUE(preview && custom && basic);
  EXPECT_EQ(image.at((preview->rect.left + preview->rect.right) / 2, (preview->rect.top + preview->rect.bottom) / 2),
            RGB(255, 128, 64));
  // The custom grid has two rows of eight, so the centre of its first box lies at a sixteenth of
  // the width and a quarter of the height.
  POINT first = boxCentre(*custom, 0, 2), red = boxCentre(*basic, 8, 6);
  EXPECT_EQ(image.at(first.x, first.y), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(image.at(red.x, red.y), RGB(255, 0, 0));
}

TEST(ColorDialog, MalformedRequestsFailWithTheirExtendedErrors) {
  CHOOSECOLORA choice{};
  // A size that is not exactly that of the structure is refused before a dialog appears, and a
  // null pointer gives the same error.
  choice.lStructSize = sizeof choice + 4;
  EXPECT_FALSE(ChooseColorA(&choice));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  EXPECT_FALSE(ChooseColorA(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  choice.lStructSize = sizeof choice;
  // The size is right now, but the hook flag is set while lpfnHook is still null from the
  // initialisation.
  choice.Flags = CC_ENABLEHOOK;
  EXPECT_FALSE(ChooseColorA(&choice));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
}

// A hook that sets the colour through SETRGBSTRING, presses OK, refuses the first colour
// offered through COLOROKSTRING and takes the second.
struct HookRecord {
  // Filled by colourHook and read by the test after the dialog has closed. Nothing clears it, so a
  // second dialog with this hook would find colours in `offered` and accept at once.
  LPARAM custData = 0;
  std::string redAtStart;
  std::vector<COLORREF> offered;
} hookRecord;

UINT_PTR CALLBACK colourHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  // Registered messages get their numbers at run time, so they cannot be case labels. The statics
  // look them up once.
  static const UINT setColour = RegisterWindowMessageA(SETRGBSTRINGA);
  static const UINT colourOk = RegisterWindowMessageA(COLOROKSTRINGA);
  if (message == WM_INITDIALOG) {
    hookRecord.custData = reinterpret_cast<CHOOSECOLORA *>(lParam)->lCustData;
    char red[8] = "";
    GetDlgItemTextA(dialog, COLOR_RED, red, sizeof red);
    hookRecord.redAtStart = red;
    // Sent, so the colour is in place before the OK that follows. That one is posted, so it is
    // handled after the initialisation has finished.
    SendMessageA(dialog, setColour, 0, RGB(0x12, 0x34, 0x56));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  if (message == colourOk) {
    hookRecord.offered.push_back(reinterpret_cast<CHOOSECOLORA *>(lParam)->rgbResult);
    // The count includes the colour just stored. The first offer makes it 1 and is refused, the
    // second makes it 2 and FALSE lets the dialog close.
    if (hookRecord.offered.size() > 1) return FALSE;
    SendMessageA(dialog, setColour, 0, RGB(1, 2, 3));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    // TRUE keeps the dialog open; the colour set above is then offered by the posted OK.
    return TRUE;
  }
  return FALSE;
}

TEST(ColorDialog, AHookSetsTheColourAndMayRefuseIt) {
  COLORREF custom[16] = {};
  CHOOSECOLORA choice{};
  choice.lStructSize = sizeof choice;
  // ChooseColorA needs an array of 16 colours here.
  choice.lpCustColors = custom;
  choice.rgbResult = RGB(255, 0, 0);
  choice.Flags = CC_RGBINIT | CC_ENABLEHOOK;
  choice.lCustData = 77;
  choice.lpfnHook = colourHook;
  // Returns without outside input because the hook presses OK itself. The colours pass in this
  // order: red at the start, 123456 refused, 010203 accepted.
  EXPECT_TRUE(ChooseColorA(&choice));
  EXPECT_EQ(choice.rgbResult, RGB(1, 2, 3));
  EXPECT_EQ(hookRecord.custData, 77);
  EXPECT_EQ(hookRecord.redAtStart, "255") << "the dialog is set up before its hook";
  EXPECT_EQ(hookRecord.offered, (std::vector<COLORREF>{RGB(0x12, 0x34, 0x56), RGB(1, 2, 3)}));
}

TEST(ColorModel, HueSaturationAndLuminanceOfKnownColours) {
  struct Case {
    COLORREF colour;
    // Mind the order, luminance before saturation. The values run from 0 to 240, and greys have
    // saturation 0 with hue 160 as a fixed placeholder.
    comdlg32::Hls hls;  // hue, luminance, saturation
  } cases[] = {
      {RGB(255, 0, 0), {0, 120, 240}},   {RGB(0, 255, 0), {80, 120, 240}},    {RGB(0, 0, 255), {160, 120, 240}},
      {RGB(0, 0, 0), {160, 0, 0}},       {RGB(255, 255, 255), {160, 240, 0}}, {RGB(128, 128, 128), {160, 120, 0}},
      {RGB(255, 255, 0), {40, 120, 240}}, {RGB(128, 0, 0), {0, 60, 240}},
  };
  // These colours must convert exactly in both directions.
  for (const Case &item : cases) {
    EXPECT_EQ(comdlg32::hlsOf(item.colour), item.hls) << std::hex << item.colour;
    EXPECT_EQ(comdlg32::rgbOf(item.hls), item.colour) << std::hex << item.colour;
  }
  // Every colour comes back from its hue, saturation and luminance within their steps.
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 5) {
        // The steps 15, 17 and 5 all divide 255, so both ends of each channel are included: 18 *
        // 16 * 52 = 14976 colours.
        COLORREF back = comdlg32::rgbOf(comdlg32::hlsOf(RGB(r, g, b)));
        // The scale of 240 is coarser than the 256 values of a channel, so a small loss is
        // allowed: 8 at most, summed over the three channels. The bytes widen to int before the
        // subtraction, so a negative difference does not wrap.
        EXPECT_LE(std::abs(GetRValue(back) - r) + std::abs(GetGValue(back) - g) + std::abs(GetBValue(back) - b), 8)
            << r << "," << g << "," << b;
      }
}

}  // namespace
