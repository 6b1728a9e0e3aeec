// The headless screen's script and dump, in this process: scripted clicks move the focus,
// keys and typed text arrive as characters, a double click reaches a CS_DBLCLKS window,
// sleep lets a timer tick a known number of times, the dump and the shot describe the
// screen, and the end of the script closes the windows and ends the message loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/png_image.h"
#include "support/scratch_folder.h"

namespace {

// The test writes a script, names it in the environment and then runs an ordinary message loop, so
// the input arrives as messages, as it would in a real program. The window procedures record what
// reaches them in the globals panes and ticks, which the assertions read after the loop has ended.
// The script also writes a dump and a shot on its way, and these are compared last with the
// expected window tree and pixel colours.
struct Pane {
  std::string typed;
  int doubleClicks = 0;
};
Pane panes[2];
int ticks = 0;

LRESULT CALLBACK paneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Control ids 1 and 2 pick elements 0 and 1, so this procedure fits only windows created with
  // one of those ids.
  Pane &pane = panes[GetDlgCtrlID(hwnd) - 1];
  switch (message) {
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    // In a CS_DBLCLKS class the second press arrives as this message instead of WM_LBUTTONDOWN;
    // the first press of the pair has already set the focus.
    case WM_LBUTTONDBLCLK: ++pane.doubleClicks; return 0;
    case WM_CHAR: pane.typed += char(wParam); return 0;
    case WM_SETFOCUS:
    // The colour shows the focus, so both the pane that gains it and the one that loses it must
    // repaint, or the shot would show stale colours.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH b = CreateSolidBrush(GetFocus() == hwnd ? RGB(255, 0, 0) : RGB(90, 90, 90));
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, b);
      DeleteObject(b);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK mainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) ++ticks;
  if (message == WM_DESTROY) PostQuitMessage(7);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HeadlessScript, ClicksKeysTimersDumpAndShot) {
  testing_support::ScratchFolder scratch;
  // The script clicks at pane centres: 104 + 110 + 30 = 244 across and 123 + 10 + 20 = 153 down
  // for pane 2, and 104 + 10 + 30 = 144 across for pane 1.
  std::string dump = scratch / "tree.txt", shot = scratch / "screen.png";
  // Main window at 100,100 (client at 104,123); pane 1 at client 10,10 and pane 2 at 110,10.
  scratch.makeFile("script", "# focus moves with clicks\n"
                             "click 244 153\n"
                             "type hi\n"
                             "key shift+X\n"
                             "key ctrl+B\n"
                             "dblclick 144 153\n"
                             "sleep 1000\n"
                             "dump " + dump + "\n"
                             "shot " + shot + "\n");
  setenv("VIRURIRAR_SCRIPT", (scratch / "script").c_str(), 1);
  setenv("VIRURIRAR_SCREEN", "headless", 1);

  WNDCLASSA wc{};
  wc.lpfnWndProc = mainProc;
  wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  wc.lpszClassName = "ScriptMain";
  RegisterClassA(&wc);
  wc.lpfnWndProc = paneProc;
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = "ScriptPane";
  RegisterClassA(&wc);
  HWND main = CreateWindowExA(0, "ScriptMain", "Script \"test\"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "ScriptPane", "one", WS_CHILD | WS_VISIBLE, 10, 10, 60, 40, main, HMENU(1), nullptr, nullptr);
  CreateWindowExA(0, "ScriptPane", "two", WS_CHILD | WS_VISIBLE, 110, 10, 60, 40, main, HMENU(2), nullptr, nullptr);
  SetTimer(main, 1, 100, nullptr);

  MSG msg;
  int result;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; the loop stops on both, and the check of
  // result below tells them apart.
  while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(msg.wParam, 7u) << "the end of the script closed the main window";
  EXPECT_FALSE(IsWindow(main));

  // Pane 2 gets all the text because the double click that moves the focus to pane 1 comes later
  // in the script. Ctrl+B arrives as character 2, B being the second letter.
  EXPECT_EQ(panes[1].typed, "hiX\x02");
  EXPECT_EQ(panes[0].doubleClicks, 1);
  EXPECT_EQ(panes[1].doubleClicks, 0) << "separate clicks never pair";
  // A sleep of 1000 ms with a 100 ms timer gives exactly 10 ticks; one more before or after the
  // sleep would fail this.
  EXPECT_EQ(ticks, 10);

  // Rectangles are left, top, right, bottom on the screen: pane 1 starts at 104 + 10 = 114 and
  // ends at 114 + 60 = 174. Quotes inside a title are escaped with a backslash.
  EXPECT_EQ(readFile(dump), "ScriptMain id=0 \"Script \\\"test\\\"\" 100,100,400,300 [visible] [active]\n"
                            "  ScriptPane id=2 \"two\" 214,133,274,173 [visible]\n"
                            "  ScriptPane id=1 \"one\" 114,133,174,173 [visible] [focus]\n");

  testing_support::Image image;
  ASSERT_TRUE(testing_support::readPng(shot, image));
  EXPECT_EQ(image.width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(image.at(144, 153), RGB(255, 0, 0)) << "the focused pane";
  EXPECT_EQ(image.at(244, 153), RGB(90, 90, 90));
  EXPECT_EQ(image.at(300, 250), RGB(212, 208, 200)) << "the class brush";
  EXPECT_EQ(image.at(104, 110), RGB(10, 36, 106)) << "active caption, left end of the gradient";
  EXPECT_EQ(image.at(50, 50), RGB(58, 110, 165)) << "desktop";
  EXPECT_EQ(image.at(100, 100), RGB(212, 208, 200)) << "outer edge of the raised frame";
}

}  // namespace
