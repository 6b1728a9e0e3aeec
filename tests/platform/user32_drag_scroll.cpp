// Drag-selecting past a control's edge: while the button is held outside, the control goes
// on scrolling and extending the selection on a timer, also when the mouse stops; it stops
// when the button goes up.
#include <gtest/gtest.h>

#include <string>

#include "platform/message_log.h"

namespace {

void mouse(DWORD flags, POINT at) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = at.x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
  in.mi.dy = at.y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
}

enum class Toward { Start, End };

// How far the selection reaches: its first character when dragging toward the start, its
// end when dragging toward the end; a list box's selected row.
int reach(HWND control, Toward toward) {
  char name[16];
  GetClassNameA(control, name, sizeof name);
  if (std::string(name) == "ListBox") return int(SendMessageA(control, LB_GETCURSEL, 0, 0));
  DWORD start = 0, end = 0;
  SendMessageA(control, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return int(toward == Toward::Start ? start : end);
}

class DragScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    registerLoggingClass("DragScrollParent");
    frame = CreateWindowExA(0, "DragScrollParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 240, nullptr, nullptr,
                            nullptr, nullptr);
    pumpMessages();
  }
  void TearDown() override {
    DestroyWindow(frame);
    pumpMessages();
  }
  HWND frame = nullptr;
};

TEST_F(DragScroll, HeldPastTheEdgeTheSelectionGoesOnScrolling) {
  std::string words, lines;
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  for (int i = 0; i < 60; ++i) lines += "line " + std::to_string(i) + "\r\n";
  struct Case {
    const char *name;
    const char *cls;
    DWORD style;
    const std::string &text;
    bool scrolledToEnd;  // the control starts scrolled to the end of its text
    Toward toward;
    POINT press, held;  // client points of the control, at 50,50 in the frame, 100 by 60
  } cases[] = {
      {"single-line, left", "Edit", ES_AUTOHSCROLL, words, true, Toward::Start, {10, 5}, {-20, 5}},
      {"single-line, right", "Edit", ES_AUTOHSCROLL, words, false, Toward::End, {90, 5}, {130, 5}},
      {"multi-line, above", "Edit", ES_MULTILINE | WS_VSCROLL, lines, true, Toward::Start, {10, 5}, {10, -20}},
      {"multi-line, below", "Edit", ES_MULTILINE | WS_VSCROLL, lines, false, Toward::End, {10, 40}, {10, 80}},
      {"multi-line, right", "Edit", ES_MULTILINE | ES_AUTOHSCROLL, words, false, Toward::End, {60, 5}, {130, 5}},
      {"list box, below", "ListBox", LBS_NOINTEGRALHEIGHT | WS_VSCROLL, lines, false, Toward::End, {10, 40}, {10, 80}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    bool list = std::string(c.cls) == "ListBox";
    HWND control = CreateWindowExA(0, c.cls, list ? "" : c.text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | c.style,
                                   50, 50, 100, list ? 60 : (c.style & ES_MULTILINE ? 60 : 20), frame, nullptr,
                                   nullptr, nullptr);
    if (list)
      for (int i = 0; i < 60; ++i) SendMessageA(control, LB_ADDSTRING, 0, LPARAM(std::to_string(i).c_str()));
    if (c.scrolledToEnd) SendMessageA(control, EM_SETSEL, c.text.size(), c.text.size());
    pumpMessages();
    auto screenPoint = [&](POINT p) {
      ClientToScreen(control, &p);
      return p;
    };
    mouse(MOUSEEVENTF_LEFTDOWN, screenPoint(c.press));
    mouse(0, screenPoint(c.held));
    pumpMessages();
    int afterMove = reach(control, c.toward);
    runMessagesFor(400);  // the mouse stays where it is, the button held
    int afterHolding = reach(control, c.toward);
    if (c.toward == Toward::Start) EXPECT_LT(afterHolding, afterMove);
    else EXPECT_GT(afterHolding, afterMove);
    mouse(MOUSEEVENTF_LEFTUP, screenPoint(c.held));
    pumpMessages();
    int released = reach(control, c.toward);
    runMessagesFor(150);
    EXPECT_EQ(reach(control, c.toward), released) << "it scrolled on after the button went up";
    DestroyWindow(control);
  }
}

}  // namespace
