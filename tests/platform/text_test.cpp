// Fonts, text output and DrawTextA layout, checked through metrics and the pixels drawn.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace {

// Draws text through the GDI calls onto a small canvas and checks the result against font metrics
// and the pixels left behind. The fixture selects an 11 pixel dialog font before each test and
// keeps its metrics, so expected positions are computed from measured widths and heights instead
// of being written down as pixels. Tests that select a font of their own put the fixture's back
// before they delete theirs. The enumeration test at the end needs no canvas: its callback gathers
// faces in a structure whose address travels in the LPARAM.
const COLORREF kWhite = RGB(255, 255, 255);

// gtest builds a new fixture object for each test, so colours, alignment and ink left on one
// canvas do not reach the next test.
class Text : public ::testing::Test {
 protected:
  // The font has to be selected before the metrics are read, because GetTextMetricsA describes
  // whatever font the DC holds at that moment.
  void SetUp() override {
    font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    old_ = SelectObject(canvas_.dc(), font_);
    GetTextMetricsA(canvas_.dc(), &tm_);
  }
  // A font must not be deleted while a DC holds it, so the earlier object goes back in first. The
  // canvas is a member and outlives this call, which keeps its DC valid here.
  void TearDown() override {
    SelectObject(canvas_.dc(), old_);
    DeleteObject(font_);
  }
  // Width in pixels under the font selected now, which need not be font_. The length is in bytes,
  // so a UTF-8 character of three bytes counts as 3.
  int extent(const char *s) {
    SIZE size{};
    GetTextExtentPoint32A(canvas_.dc(), s, int(std::strlen(s)), &size);
    return size.cx;
  }
  HDC dc() { return canvas_.dc(); }

  Canvas canvas_{240, 80};
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // Metrics of font_ as read in SetUp; they do not change when a test selects another font.
  TEXTMETRICA tm_{};
};

TEST_F(Text, MetricsFollowTheRequestedHeight) {
  EXPECT_EQ(11, tm_.tmHeight - tm_.tmInternalLeading);  // negative height: character height
  EXPECT_EQ(tm_.tmHeight, tm_.tmAscent + tm_.tmDescent);
  // This ties the average width to the width of x; the tab tests further down use that average as
  // their unit.
  EXPECT_EQ(extent("x"), tm_.tmAveCharWidth);
  EXPECT_GE(tm_.tmMaxCharWidth, extent("W"));
  EXPECT_EQ(FW_NORMAL, tm_.tmWeight);
  EXPECT_TRUE(tm_.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_TRUE(tm_.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set means variable pitch
  char face[LF_FACESIZE];
  EXPECT_GT(GetTextFaceA(dc(), sizeof face, face), 0);
  EXPECT_STREQ("MS Shell Dlg", face);

  HFONT cell = CreateFontA(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT mono = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
  SelectObject(dc(), cell);
  TEXTMETRICA tm;
  GetTextMetricsA(dc(), &tm);
  EXPECT_EQ(16, tm.tmHeight);  // positive height: the cell height
  EXPECT_EQ(FW_BOLD, tm.tmWeight);
  SelectObject(dc(), mono);
  // Equal widths for the narrowest and widest letters show a fixed pitch face, for which the oddly
  // named flag below must be clear.
  EXPECT_EQ(extent("i"), extent("W"));
  GetTextMetricsA(dc(), &tm);
  EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  // mono is still selected here, so font_ has to replace it before the two handles are deleted.
  SelectObject(dc(), font_);
  DeleteObject(cell);
  DeleteObject(mono);
}

// Stock fonts report the character set they are made for: the OEM one its own.
TEST_F(Text, StockFontsReportTheirCharacterSet) {
  struct Case {
    int font;
    BYTE charset;
  } cases[] = {{OEM_FIXED_FONT, OEM_CHARSET}, {ANSI_FIXED_FONT, ANSI_CHARSET}, {SYSTEM_FONT, ANSI_CHARSET},
               {DEFAULT_GUI_FONT, ANSI_CHARSET}};
  for (const Case &c : cases) {
    // Stock objects belong to the system, so they are selected but not deleted.
    SelectObject(dc(), GetStockObject(c.font));
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc(), &tm));
    EXPECT_EQ(tm.tmCharSet, c.charset) << c.font;
    LOGFONTA lf{};
    // GetObjectA returns the number of bytes it stored, so equality shows that the whole structure
    // was filled. The character set is thus checked twice: in the metrics of the selected font and
    // in the description behind its handle.
    ASSERT_EQ(GetObjectA(GetStockObject(c.font), sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfCharSet, c.charset) << c.font;
  }
  SelectObject(dc(), font_);
}

TEST_F(Text, ExtentsAddUpAndMatchTheInk) {
  // The sum holds only while advances are whole pixels and no kerning pulls the two parts
  // together; other tests rely on this to predict positions.
  EXPECT_EQ(extent("Name") + extent(".txt"), extent("Name.txt"));
  int widths[2];
  GetCharWidth32A(dc(), 'A', 'B', widths);
  EXPECT_EQ(extent("AB"), widths[0] + widths[1]);
  SIZE size;
  GetTextExtentPoint32A(dc(), "", 0, &size);
  EXPECT_EQ(0, size.cx);
  // Empty text has no width but still the height of a line.
  EXPECT_EQ(tm_.tmHeight, size.cy);

  const char *s = "Hello, World";
  SetBkMode(dc(), TRANSPARENT);
  TextOutA(dc(), 10, 20, s, int(std::strlen(s)));
  RECT ink = canvas_.inkBox();
  // Ink may start up to 2 pixels right of the origin because of the first letter's side bearing,
  // and may end between 2 pixels short of the advance width and 1 past it.
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.left, 12);
  EXPECT_LE(ink.right, 10 + extent(s) + 1);
  EXPECT_GE(ink.right, 10 + extent(s) - 2);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.bottom, 20 + tm_.tmHeight);
  EXPECT_GT(ink.bottom, 20 + tm_.tmAscent - 1);  // the comma reaches below the baseline

  // UTF-8: one character of two bytes has the width of that character.
  EXPECT_GT(extent("\xC3\xA4"), 0);
  int dx[3];
  int fit = 0;
  // The limit is exactly the width of the a, so one character fits. The array has an entry per
  // byte holding the running width: dx[0] ends the a, and both bytes of the second character share
  // its end. The size still covers the whole string, not just the part that fits.
  GetTextExtentExPointA(dc(), "a\xC3\xA4", 3, extent("a"), &fit, dx, &size);
  EXPECT_EQ(1, fit);
  EXPECT_EQ(extent("a"), dx[0]);
  EXPECT_EQ(dx[1], dx[2]);
  EXPECT_EQ(size.cx, dx[2]);
}

TEST_F(Text, CharactersTheFaceLacksComeFromAFaceThatHasThem) {
  // The UI face has no Chinese; each ideograph is drawn from an installed face that has it, as
  // wide as the em (the missing-glyph box is narrower), and with its own shape.
  const char *const ideographs[] = {"\xE4\xB8\xAD", "\xE6\x96\x87", "\xE4\xBB\xB6"};  // zhong wen jian
  std::vector<std::vector<bool>> shapes;
  for (const char *ideograph : ideographs) {
    int width = extent(ideograph);
    // The font was asked for with a character height of 11, so the width must be at least 10.
    EXPECT_GE(width, tm_.tmHeight - tm_.tmInternalLeading - 1) << ideograph;
    // Without this the ink of the previous ideograph would become part of the next shape.
    canvas_.fill(kWhite);
    SetBkMode(dc(), TRANSPARENT);
    TextOutA(dc(), 4, 4, ideograph, 3);
    RECT ink = canvas_.inkBox();
    EXPECT_LT(ink.left, ink.right) << ideograph;
    EXPECT_LE(ink.right, 4 + width + 1) << ideograph;
    std::vector<bool> shape;
    // The character is drawn at 4,4 with an em of about 11 pixels, so this 24 by 24 corner holds
    // it. The vector is a black and white bitmap that can be compared directly.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) shape.push_back(canvas_.at(x, y) != kWhite);
    shapes.push_back(shape);
  }
  // If a face drew the same substitute box for two of the characters, their bitmaps would be
  // equal; the three pairs rule that out.
  EXPECT_NE(shapes[0], shapes[1]);
  EXPECT_NE(shapes[1], shapes[2]);
  EXPECT_NE(shapes[0], shapes[2]);
  // Measured in a row, the characters add up as they were drawn.
  EXPECT_EQ(extent("\xE4\xB8\xAD\xE6\x96\x87"), extent(ideographs[0]) + extent(ideographs[1]));
}

TEST_F(Text, AlignmentAndTheCurrentPosition) {
  SetBkMode(dc(), TRANSPARENT);
  int w = extent("Rate");
  // The point given to TextOutA is now the right end of the text on its baseline, so the ink lies
  // left of x 100 and above y 30.
  SetTextAlign(dc(), TA_RIGHT | TA_BASELINE);
  TextOutA(dc(), 100, 30, "Rate", 4);
  RECT ink = canvas_.inkBox();
  EXPECT_LE(ink.right, 101);
  EXPECT_GE(ink.left, 100 - w);
  EXPECT_EQ(30, ink.bottom);  // no descenders: ink ends on the baseline row

  canvas_.fill(kWhite);
  // With TA_UPDATECP the coordinates passed to TextOutA are ignored. Output starts at the current
  // position and moves it on by the text width: from 5 to the end of ab, then to the end of cd.
  SetTextAlign(dc(), TA_LEFT | TA_TOP | TA_UPDATECP);
  MoveToEx(dc(), 5, 5, nullptr);
  TextOutA(dc(), 0, 0, "ab", 2);
  TextOutA(dc(), 0, 0, "cd", 2);
  POINT now;
  GetCurrentPositionEx(dc(), &now);
  EXPECT_EQ(5 + extent("abcd"), now.x);
  EXPECT_EQ(5, now.y);
  SetTextAlign(dc(), TA_LEFT | TA_TOP);
}

TEST_F(Text, OpaqueBackgroundAndClippedOutput) {
  SetBkMode(dc(), OPAQUE);
  SetBkColor(dc(), RGB(255, 255, 225));
  TextOutA(dc(), 4, 4, "Tip", 3);
  // The whole cell is background or ink; the rows above and below it are untouched.
  RECT cell{4, 4, 4 + extent("Tip"), 4 + tm_.tmHeight};
  EXPECT_EQ(0, canvas_.count(kWhite, cell));
  EXPECT_EQ(RGB(255, 255, 225), canvas_.at(cell.right - 1, cell.bottom - 1));
  EXPECT_EQ(0, canvas_.count(RGB(255, 255, 225), RECT{0, 0, 240, 4}));
  EXPECT_EQ(0, canvas_.count(RGB(255, 255, 225), RECT{0, cell.bottom, 240, 80}));

  canvas_.fill(kWhite);
  SetBkColor(dc(), RGB(0, 0, 128));
  SetTextColor(dc(), kWhite);
  RECT r{10, 10, 30, 20};
  // The text starts 2 rows above r and is wider than its 20 pixels. Its white letters would not
  // show on the white canvas, but the blue opaque cell would, so an ink box equal to r proves both
  // the fill and the clipping.
  ExtTextOutA(dc(), 10, 8, ETO_OPAQUE | ETO_CLIPPED, &r, "Clipped text", 12, nullptr);
  EXPECT_TRUE((canvas_.inkBox() == r));
  EXPECT_EQ(RGB(0, 0, 128), canvas_.at(10, 10));
}

TEST_F(Text, SpacingArrayAndAliasedQuality) {
  SetBkMode(dc(), TRANSPARENT);
  // These advances replace the font's own, putting the letters at x 0, 20 and 40.
  INT dx[3] = {20, 20, 20};
  ExtTextOutA(dc(), 0, 0, 0, nullptr, "lll", 3, dx);
  // Three strokes, 20 pixels apart.
  auto ink = [&](RECT r) { return (r.right - r.left) * (r.bottom - r.top) - canvas_.count(kWhite, r); };
  // Each stroke must leave more than 3 pixels in a band 6 wide, and the 12 columns checked after
  // each of the first two must stay empty.
  EXPECT_GT(ink(RECT{0, 0, 6, 20}), 3);
  EXPECT_EQ(0, ink(RECT{6, 0, 18, 20}));
  EXPECT_GT(ink(RECT{20, 0, 26, 20}), 3);
  EXPECT_EQ(0, ink(RECT{26, 0, 38, 20}));
  EXPECT_GT(ink(RECT{40, 0, 46, 20}), 3);

  canvas_.fill(kWhite);
  HFONT aliased = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
  SelectObject(dc(), aliased);
  TextOutA(dc(), 2, 2, "Aliased @ 42", 12);
  int black = canvas_.count(RGB(0, 0, 0)), background = canvas_.count(kWhite);
  EXPECT_GT(black, 20);
  // The canvas has 19200 pixels; if black and white account for them all, no pixel was smoothed.
  EXPECT_EQ(240 * 80, black + background);  // no shades between
  SelectObject(dc(), font_);
  DeleteObject(aliased);
}

TEST_F(Text, UnderlineAndStrikeOut) {
  HFONT underlined = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  SelectObject(dc(), underlined);
  SetBkMode(dc(), TRANSPARENT);
  // The count of 0 wins over the four characters in the string, so not even an underline may
  // appear.
  TextOutA(dc(), 0, 0, "____", 0);  // nothing at all for no text
  EXPECT_EQ(0, canvas_.count(RGB(0, 0, 0)));
  TextOutA(dc(), 0, 0, "ooo", 3);
  // A full row of ink below the baseline spans the text.
  int w = extent("ooo");
  bool fullRow = false;
  // The letter o has no descender, so only the underline can fill a row from the first to the last
  // column of the text. Just pure black counts.
  for (int y = tm_.tmAscent; y < tm_.tmHeight; ++y) fullRow = fullRow || canvas_.count(RGB(0, 0, 0), RECT{0, y, w, y + 1}) == w;
  EXPECT_TRUE(fullRow);
  SelectObject(dc(), font_);
  DeleteObject(underlined);
}

TEST_F(Text, DrawTextCalcRectMeasuresLinesAndWords) {
  RECT r{5, 5, 5, 5};
  // DT_CALCRECT draws nothing: it returns the height and moves the right and bottom edges, leaving
  // the corner at 5,5.
  EXPECT_EQ(tm_.tmHeight, DrawTextA(dc(), "Document.txt", -1, &r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE));
  EXPECT_TRUE((r == RECT{5, 5, 5 + extent("Document.txt"), 5 + tm_.tmHeight}));
  r = RECT{0, 0, 0, 0};
  // A single ampersand marks the next letter and takes no width, a doubled one measures as one,
  // and DT_NOPREFIX measures both as they stand.
  DrawTextA(dc(), "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(extent("File"), r.right);
  r = RECT{0, 0, 0, 0};
  DrawTextA(dc(), "A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(extent("A&B"), r.right);
  r = RECT{0, 0, 0, 0};
  DrawTextA(dc(), "A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(extent("A&&B"), r.right);

  r = RECT{0, 0, 0, 0};
  // CR and LF together make one break, hence two lines and not three. The rectangle takes the
  // width of the widest line.
  EXPECT_EQ(2 * tm_.tmHeight, DrawTextA(dc(), "first\r\nsecond", -1, &r, DT_CALCRECT));
  EXPECT_EQ(extent("second"), r.right);
  // Word breaking: each word on its own line when only one fits.
  int one = extent("wwww");
  // There is room for one word but not for a blank and a second. The result narrows to exactly one
  // word, so the blank at a break adds no width.
  r = RECT{0, 0, one + 2, 0};
  EXPECT_EQ(3 * tm_.tmHeight, DrawTextA(dc(), "wwww wwww wwww", -1, &r, DT_CALCRECT | DT_WORDBREAK));
  EXPECT_EQ(one, r.right);
  // Two words and their blank fit with a pixel to spare, so the third word alone moves to a second
  // line.
  r = RECT{0, 0, 2 * one + extent(" ") + 1, 0};
  EXPECT_EQ(2 * tm_.tmHeight, DrawTextA(dc(), "wwww wwww wwww", -1, &r, DT_CALCRECT | DT_WORDBREAK));
  // Tabs expand to the next multiple of eight average character widths.
  r = RECT{0, 0, 0, 0};
  DrawTextA(dc(), "a\tb", -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
  EXPECT_EQ(8 * tm_.tmAveCharWidth + extent("b"), r.right);
}

TEST_F(Text, DrawTextAlignsInItsRectangle) {
  SetBkMode(dc(), TRANSPARENT);
  // The box is 200 wide and 60 high. If w were 34, the centred case would start at 20 + (200 - 34)
  // / 2 = 103.
  RECT r{20, 10, 220, 70};
  int w = extent("Middle");
  struct Case {
    UINT format;
    int left, top;  // where the text cell starts
  } cases[] = {
      {DT_SINGLELINE | DT_LEFT, 20, 10},
      {DT_SINGLELINE | DT_RIGHT, 220 - w, 10},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 20 + (200 - w) / 2, 10 + (60 - tm_.tmHeight) / 2},
      {DT_SINGLELINE | DT_BOTTOM, 20, 70 - tm_.tmHeight},
  };
  for (const Case &c : cases) {
    canvas_.fill(kWhite);
    SetBkMode(dc(), OPAQUE);  // the opaque cell shows where the text was laid out
    SetBkColor(dc(), RGB(255, 255, 0));
    DrawTextA(dc(), "Middle", -1, &r, c.format);
    // Yellow counts as ink, so the ink box is the complete text cell and can be compared exactly.
    EXPECT_TRUE((canvas_.inkBox() == RECT{c.left, c.top, c.left + w, c.top + tm_.tmHeight})) << c.format;
  }
  // The result of a vertically centred line is the offset of its bottom.
  EXPECT_EQ((60 - tm_.tmHeight) / 2 + tm_.tmHeight,
            DrawTextA(dc(), "Middle", -1, &r, DT_SINGLELINE | DT_VCENTER));
}

TEST_F(Text, DrawTextClipsUnlessToldNot) {
  SetBkMode(dc(), TRANSPARENT);
  RECT r{10, 10, 20, 30};
  DrawTextA(dc(), "Overflowing", -1, &r, DT_SINGLELINE);
  RECT ink = canvas_.inkBox();
  EXPECT_LE(ink.right, 20);
  canvas_.fill(kWhite);
  DrawTextA(dc(), "Overflowing", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  // The limit lies 10 pixels past the right edge, so a stray pixel at the border is not enough to
  // pass.
  EXPECT_GT(canvas_.inkBox().right, 30);
}

TEST_F(Text, EllipsesShortenToFit) {
  // DT_MODIFYSTRING writes the shortened text back, so the buffer must be writable and have room
  // beyond the text.
  char text[64] = "A long file name that does not fit.txt";
  RECT r{0, 0, 80, 20};
  SetBkMode(dc(), TRANSPARENT);
  DrawTextA(dc(), text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  std::string shown = text;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ("...", shown.substr(shown.size() - 3));
  EXPECT_LE(extent(text), 80);
  // rfind with position 0 looks at the start alone, which makes this a prefix test.
  EXPECT_EQ(0, shown.rfind("A long", 0));
  EXPECT_LE(canvas_.inkBox().right, 80);

  char path[64] = "C:\\Program Files\\Some Vendor\\app.exe";
  // The width leaves room for three letters of the folder name; the cut falls in the middle and
  // the last path component stays whole.
  r = RECT{0, 0, extent("C:\\Pro...\\app.exe") + 1, 20};
  DrawTextA(dc(), path, -1, &r, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
  std::string p = path;
  EXPECT_EQ("\\app.exe", p.substr(p.size() - 8));
  EXPECT_NE(std::string::npos, p.find("..."));
  EXPECT_EQ(0, p.rfind("C:\\Pro", 0));
  // A word ellipsis cuts at the end of a word.
  char words[64] = "alpha beta gamma delta";
  // The space would allow two letters of gamma, but a word ellipsis goes back to the end of beta.
  r = RECT{0, 0, extent("alpha beta ga..."), 20};
  DrawTextA(dc(), words, -1, &r, DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ("alpha beta...", words);
  // Text that fits is left alone.
  char fits[16] = "short";
  r = RECT{0, 0, 200, 20};
  DrawTextA(dc(), fits, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ("short", fits);
}

// DT_TABSTOP takes the tab length from bits 8 to 15 of the format. DT_CALCRECT is one of those
// bits, so this test draws and looks at the ink instead of measuring.
TEST_F(Text, TabStopLengthComesFromTheHighByte) {
  SetBkMode(dc(), TRANSPARENT);
  RECT r{0, 0, 240, 20};
  // 0x2E0: single line, expanded tabs, tab stops every 2 average character widths.
  DrawTextA(dc(), "\t\tI", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (2 << 8));
  RECT ink = canvas_.inkBox();
  // Two tabs of 2 average widths end at 4 of them; with an average of 6 the letter's cell would
  // start at x 24.
  EXPECT_GE(ink.left, 4 * tm_.tmAveCharWidth);
  EXPECT_LE(ink.left, 4 * tm_.tmAveCharWidth + extent("I"));
}

TEST_F(Text, DrawTextExTakesTabLengthAndMarginsFromItsParameters) {
  // After the size come a tab length of 2 average widths, a left margin of 3 pixels, a right
  // margin of 4 and the output field uiLengthDrawn.
  DRAWTEXTPARAMS params{sizeof params, 2, 3, 4, 0};
  RECT r{10, 0, 10, 0};
  char text[] = "a\tb";
  // Unlike DrawTextA, the tab length does not take the high byte, so DT_CALCRECT works.
  DrawTextExA(dc(), text, 3, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP, &params);
  int tab = 2 * tm_.tmAveCharWidth;
  int expected = extent("a") < tab ? tab + extent("b") : extent("a\tb");
  // Both margins add to the width. With average, a and b each 6 wide, the tab ends at 12 and the
  // text at 18, which gives 10 + 3 + 18 + 4 = 35.
  EXPECT_EQ(10 + 3 + expected + 4, r.right);
  EXPECT_EQ(3u, params.uiLengthDrawn);
  // The structure is recognised by its size field; a size that does not match makes the call
  // return 0.
  DRAWTEXTPARAMS wrongSize{sizeof params + 1, 0, 0, 0, 0};
  EXPECT_EQ(0, DrawTextExA(dc(), text, 3, &r, DT_SINGLELINE, &wrongSize));

  SetBkMode(dc(), TRANSPARENT);
  RECT box{0, 0, 100, 20};
  DRAWTEXTPARAMS right{sizeof right, 0, 0, 10, 0};
  // A count of 1 draws the a alone, so no tab takes part; the margin of 10 moves its right end
  // from 100 to 90.
  DrawTextExA(dc(), text, 1, &box, DT_SINGLELINE | DT_RIGHT, &right);
  EXPECT_LE(canvas_.inkBox().right, 90 + 1);
  EXPECT_GE(canvas_.inkBox().right, 90 - 2);
}

TEST_F(Text, PrefixUnderlinesTheNextCharacter) {
  SetBkMode(dc(), TRANSPARENT);
  RECT r{0, 0, 240, 20};
  // Scans the full canvas width, so the canvas must be cleared between drawings or an earlier
  // underline would be found again.
  auto underlineRow = [&]() {
    // The row below the baseline that has the most ink.
    int best = 0;
    for (int y = tm_.tmAscent; y < tm_.tmHeight + 1; ++y)
      best = std::max(best, canvas_.count(RGB(0, 0, 0), RECT{0, y, 240, y + 1}));
    return best;
  };
  DrawTextA(dc(), "&File", -1, &r, DT_SINGLELINE);
  EXPECT_GE(underlineRow(), extent("F") - 1);
  canvas_.fill(kWhite);
  DrawTextA(dc(), "&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  // DT_HIDEPREFIX drops the line under the F.
  EXPECT_LT(underlineRow(), extent("F") - 1);
  canvas_.fill(kWhite);
  DrawTextA(dc(), "File", -1, &r, DT_SINGLELINE);
  RECT plain = canvas_.inkBox();
  canvas_.fill(kWhite);
  DrawTextA(dc(), "&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(canvas_.inkBox().right, plain.right);  // the ampersand is drawn
}

}  // namespace

namespace {

struct Seen {
  std::vector<std::string> faces;
  bool sawBold = false;
  // Number of faces after which the callback ends the enumeration; the default is meant to exceed
  // any installed set.
  int stopAfter = 1000;
};

// A nonzero result asks for the next face and 0 stops. EnumFontFamiliesExA passes on the last
// result, which is how the test sees an early stop.
int CALLBACK collect(const LOGFONTA *lf, const TEXTMETRICA *tm, DWORD type, LPARAM lParam) {
  auto *seen = reinterpret_cast<Seen *>(lParam);
  seen->faces.push_back(lf->lfFaceName);
  seen->sawBold = seen->sawBold || lf->lfWeight >= FW_BOLD;
  EXPECT_EQ(DWORD(TRUETYPE_FONTTYPE), type);
  EXPECT_GT(tm->tmHeight, 0);
  return int(seen->faces.size()) < seen->stopAfter;
}

TEST(FontEnumeration, FamiliesThenTheStylesOfOne) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  Seen families;
  // Nonzero means the callback did not stop, so this also needs fewer than 1000 families.
  EXPECT_NE(0, EnumFontFamiliesExA(dc, &all, collect, LPARAM(&families), 0));
  ASSERT_FALSE(families.faces.empty());
  EXPECT_NE(families.faces.end(), std::find(families.faces.begin(), families.faces.end(), "DejaVu Sans"));
  // One entry per family.
  EXPECT_EQ(families.faces.end(), std::adjacent_find(families.faces.begin(), families.faces.end()));

  LOGFONTA one = all;
  // With a face name set, the enumeration lists the styles of that family instead of one entry per
  // family.
  std::strcpy(one.lfFaceName, "DejaVu Sans");
  Seen styles;
  EnumFontFamiliesExA(dc, &one, collect, LPARAM(&styles), 0);
  EXPECT_GE(styles.faces.size(), 2u);
  EXPECT_TRUE(styles.sawBold);

  Seen stopped;
  // The first face already makes 1 < 1 false, so the callback returns 0 at once and a second face
  // must not arrive.
  stopped.stopAfter = 1;
  EXPECT_EQ(0, EnumFontFamiliesExA(dc, &all, collect, LPARAM(&stopped), 0));
  EXPECT_EQ(1u, stopped.faces.size());
  DeleteDC(dc);
}

}  // namespace
