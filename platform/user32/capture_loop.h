// The modal mouse loop shared by moving, sizing, caption buttons and scroll bars: the
// mouse is captured by `hwnd`; onMove gets each mouse move (screen coordinates); true when
// the left button went up (or Return was pressed), false when cancelled (Escape, capture
// lost, window gone, screen closed). A loop may look at each message first with a filter.
#pragma once
#include "user32/input.h"
#include "user32/message_queue.h"

namespace user32 {

// What a loop's filter made of a message.
enum class CaptureStep {
  Default,  // the loop handles it as usual
  Handled,  // taken: the loop goes on without it
  Commit,   // the loop ends as if the button went up
  Cancel,   // the loop ends as if Escape was pressed
};

template <class OnMove, class Filter>
bool captureLoop(HWND hwnd, OnMove &&onMove, Filter &&filter) {
  SetCapture(hwnd);
  bool committed = false;
  for (;;) {
    if (!IsWindow(hwnd) || GetCapture() != hwnd || screenClosed()) break;
    MSG msg;
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(int(msg.wParam));  // the outer loop must see the quit too
      break;
    }
    CaptureStep step = filter(msg);
    if (step == CaptureStep::Handled) continue;
    if (step == CaptureStep::Commit || step == CaptureStep::Cancel) {
      committed = step == CaptureStep::Commit;
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
      onMove(cursorPosition());
      continue;
    }
    if (msg.message == WM_LBUTTONUP && msg.hwnd == hwnd) {
      committed = true;
      break;
    }
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
      committed = msg.wParam == VK_RETURN;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
  return committed;
}

template <class OnMove>
bool captureLoop(HWND hwnd, OnMove &&onMove) {
  return captureLoop(hwnd, onMove, [](const MSG &) { return CaptureStep::Default; });
}

}  // namespace user32
