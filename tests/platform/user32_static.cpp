// Static controls' text: a text too long for the control is shortened with an ellipsis at
// its end, at a word's end, or in the middle of a path, as the control's style asks.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/canvas.h"

namespace {

constexpr int kWidth = 200, kHeight = 16;
const char kText[] = "C:\\Some folder\\with a rather long name\\and deeper still\\the file.txt";

// Which pixels differ from the background (the colour of the last pixel, right of any text),
// row by row.
std::string inkOf(const Canvas &canvas) {
  COLORREF background = canvas.at(canvas.width() - 1, canvas.height() - 1);
  std::string ink;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) ink += canvas.at(x, y) == background ? '.' : '#';
    ink += '\n';
  }
  return ink;
}

class StaticText : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }

  // The ink of a static control of that style showing kText.
  std::string controlInk(DWORD style) const {
    HWND control = CreateWindowExA(0, "Static", kText, WS_CHILD | WS_VISIBLE | style, 0, 0, kWidth, kHeight, parent,
                                   nullptr, nullptr, nullptr);
    SendMessageA(control, WM_SETFONT, WPARAM(font), FALSE);
    Canvas canvas(kWidth, kHeight);
    SendMessageA(control, WM_PRINTCLIENT, WPARAM(canvas.dc()), PRF_CLIENT);
    DestroyWindow(control);
    return inkOf(canvas);
  }
  // The ink of `text` drawn on one line, as it stands.
  std::string lineInk(const std::string &text) const {
    Canvas canvas(kWidth, kHeight);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT r{0, 0, kWidth, kHeight};
    DrawTextA(canvas.dc(), text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(canvas.dc(), old);
    return inkOf(canvas);
  }
  // kText as DrawText shortens it to the control's width with that ellipsis.
  std::string shortened(UINT ellipsis) const {
    char text[sizeof kText + 4];
    lstrcpyA(text, kText);
    Canvas canvas(kWidth, kHeight);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    RECT r{0, 0, kWidth, kHeight};
    DrawTextA(canvas.dc(), text, -1, &r, DT_SINGLELINE | DT_NOPREFIX | ellipsis | DT_MODIFYSTRING);
    SelectObject(canvas.dc(), old);
    return text;
  }

  HWND parent = nullptr;
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
};

TEST_F(StaticText, AnEllipsisStyleShortensTheTextOnItsLine) {
  const std::string text = kText;
  struct Case {
    DWORD style;
    UINT ellipsis;
    std::string end;  // what follows the start of the text that is kept
  } cases[] = {
      {SS_ENDELLIPSIS, DT_END_ELLIPSIS, "..."},
      {SS_WORDELLIPSIS, DT_WORD_ELLIPSIS, "..."},
      {SS_PATHELLIPSIS, DT_PATH_ELLIPSIS, "...\\the file.txt"},
  };
  for (const Case &c : cases) {
    std::string shown = shortened(c.ellipsis);
    size_t dots = shown.find("...");
    ASSERT_NE(dots, std::string::npos) << shown;
    EXPECT_GT(dots, 3u) << shown;
    EXPECT_EQ(text.rfind(shown.substr(0, dots), 0), 0u) << "the start is kept: " << shown;
    EXPECT_EQ(shown.substr(dots), c.end) << shown;
    if (c.style == SS_WORDELLIPSIS) {
      EXPECT_EQ(text[dots], ' ') << "cut at a word's end: " << shown;
    }
    // A wrapping static (SS_LEFT) keeps the shortened text on its one line.
    EXPECT_EQ(controlInk(SS_LEFT | SS_NOPREFIX | c.style), lineInk(shown)) << shown;
  }
  // Without an ellipsis style the text is clipped as it stands.
  EXPECT_EQ(controlInk(SS_LEFTNOWORDWRAP | SS_NOPREFIX), lineInk(kText));
}

}  // namespace
