// SystemParametersInfoA, GetKeyNameTextA and the old system metrics.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SystemParameters, ReportTheScreenAndTheClassicSettings) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  // The work area reaches the right and bottom of the screen: no strip is set aside there for a
  // task bar.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), work.right);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), work.bottom);

  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(3u, lines);

  NONCLIENTMETRICSA metrics{};
  // The caller states the structure's size before the call, which checks it; further down, 12
  // makes the same call fail.
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  EXPECT_EQ(GetSystemMetrics(SM_CYMENUSIZE), metrics.iMenuHeight);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), metrics.iScrollWidth);
  EXPECT_EQ(FW_BOLD, metrics.lfCaptionFont.lfWeight);
  HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);  // the fonts are usable as they come
  EXPECT_NE(nullptr, font);
  DeleteObject(font);
  metrics.cbSize = 12;  // a wrong size is refused, as on Windows
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 12, &metrics, 0));

  ICONMETRICSA icons{};
  icons.cbSize = sizeof icons;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETICONMETRICS, sizeof icons, &icons, 0));
  EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), icons.iHorzSpacing);

  // The new time travels in the second argument, not through the pointer. The setting outlives
  // this test, so it is put to 500 afterwards.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETDOUBLECLICKTIME, 300, nullptr, 0));
  EXPECT_EQ(300u, GetDoubleClickTime());
  SetDoubleClickTime(500);
  EXPECT_FALSE(SystemParametersInfoA(0x7777, 0, &lines, 0));
}

TEST(SystemParameters, OldMetricsHaveTheirFixedValues) {
  for (int index : {SM_PENWINDOWS, SM_DBCSENABLED, SM_SECURE, SM_CLEANBOOT, SM_SHOWSOUNDS, SM_SLOWMACHINE,
                    SM_MIDEASTENABLED})
    EXPECT_EQ(0, GetSystemMetrics(index)) << index;
  EXPECT_EQ(1, GetSystemMetrics(SM_SAMEDISPLAYFORMAT));
}

TEST(KeyNames, FollowTheScanCodeAndTheExtendedBit) {
  struct Case {
    // Laid out as in a key message: the scan code in bits 16 to 23, the extended flag in bit 24,
    // and bit 25 to ignore left and right. Home and keypad 7 share a scan code, so bit 24 alone
    // decides between "Home" and "Num 7".
    LONG lParam;
    const char *name;
  } cases[] = {
      {LONG(MapVirtualKeyA('A', 0) << 16), "A"},
      {LONG(MapVirtualKeyA(VK_RETURN, 0) << 16), "Enter"},
      {LONG(MapVirtualKeyA(VK_RETURN, 0) << 16 | 1 << 24), "Num Enter"},
      {LONG(MapVirtualKeyA(VK_HOME, 0) << 16), "Num 7"},
      {LONG(MapVirtualKeyA(VK_HOME, 0) << 16 | 1 << 24), "Home"},
      {LONG(MapVirtualKeyA(VK_F12, 0) << 16), "F12"},
      {LONG(29 << 16 | 1 << 24), "Right Ctrl"},
      {LONG(29 << 16 | 1 << 24 | 1 << 25), "Ctrl"},  // left and right alike
      {LONG(0x7F << 16), ""},
  };
  for (const Case &c : cases) {
    // Filled beforehand so that the last case proves that an empty name is written for a key
    // without one, rather than the buffer being left alone.
    char name[32] = "unchanged";
    int length = GetKeyNameTextA(c.lParam, name, sizeof name);
    EXPECT_STREQ(c.name, name) << std::hex << c.lParam;
    EXPECT_EQ(int(std::string(c.name).size()), length);
  }
  // Four bytes hold three characters and the terminator. The return value is the length copied,
  // not the length of the full name.
  char cut[4];
  EXPECT_EQ(3, GetKeyNameTextA(LONG(MapVirtualKeyA(VK_BACK, 0) << 16), cut, sizeof cut));
  EXPECT_STREQ("Bac", cut);
}

}  // namespace
