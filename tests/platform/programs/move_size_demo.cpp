// An MDI frame with one child, for the tests of moving and sizing: both windows limit
// their size in WM_GETMINMAXINFO, and both write the move and size messages they get to the
// log file named by the argument, one line each, with the rectangles they carry.
#include <windows.h>

#include <cstdio>

namespace {

// WinMain opens the log, registers both classes, creates the frame, the MDI client and the child
// in that order, and pumps messages until the frame is destroyed. Both window procedures pass a
// message to logMoveSize first and then handle it as usual, so logging does not consume it. They
// share logFile, which has to be open before the first window exists because messages arrive
// during creation, and client, which frameProc hands to DefFrameProcA.
FILE *logFile = nullptr;
// Null until the MDI client is created, so what the frame receives during its own creation goes to
// DefFrameProcA without a client window.
HWND client = nullptr;

// A negative edge stands for none: a sizing line reads "sizing frame 8 100,100,600,500", while a
// moving line has the rectangle straight after the window.
void logRect(const char *what, const char *window, const RECT &r, int edge = -1) {
  std::fprintf(logFile, "%s %s ", what, window);
  if (edge >= 0) std::fprintf(logFile, "%d ", edge);
  std::fprintf(logFile, "%d,%d,%d,%d\n", int(r.left), int(r.top), int(r.right), int(r.bottom));
  std::fflush(logFile);
}

// The messages both windows log; true when `message` was one of them.
bool logMoveSize(const char *window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ENTERSIZEMOVE: std::fprintf(logFile, "enter %s\n", window); break;
    case WM_EXITSIZEMOVE: std::fprintf(logFile, "exit %s\n", window); break;
    case WM_MOVING: logRect("moving", window, *reinterpret_cast<RECT *>(lParam)); return true;
    case WM_SIZING: logRect("sizing", window, *reinterpret_cast<RECT *>(lParam), int(wParam)); return true;
    case WM_KEYDOWN: std::fprintf(logFile, "keydown %s %lu\n", window, static_cast<unsigned long>(wParam)); break;
    default: return false;
  }
  // Cases that leave by break are flushed here; those that return were flushed in logRect.
  std::fflush(logFile);
  return true;
}

// Tracking sizes bound the whole window with its borders and caption, not the client area.
void limit(LPARAM lParam, POINT smallest, POINT largest) {
  auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
  limits->ptMinTrackSize = smallest;
  limits->ptMaxTrackSize = largest;
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  logMoveSize("frame", message, wParam, lParam);
  switch (message) {
    // The starting size of 500 by 400 lies inside these limits, so there is room to size both
    // ways.
    case WM_GETMINMAXINFO: limit(lParam, POINT{440, 364}, POINT{536, 420}); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefFrameProcA(hwnd, client, message, wParam, lParam);
}

LRESULT CALLBACK childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  logMoveSize("child", message, wParam, lParam);
  // DefMDIChildProcA works out the maximised size from the MDI client, so it runs first; limit
  // then sets just the two tracking sizes and leaves that result in place.
  LRESULT result = DefMDIChildProcA(hwnd, message, wParam, lParam);
  if (message == WM_GETMINMAXINFO) limit(lParam, POINT{184, 130}, POINT{260, 190});
  return result;
}

void registerClass(const char *name, WNDPROC proc, HINSTANCE instance, int background) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hbrBackground = GetSysColorBrush(background);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // The whole command line is the path, so quotes around it would become part of the name.
  logFile = std::fopen(commandLine, "w");
  if (!logFile) return 1;
  registerClass("MoveSizeFrame", frameProc, instance, COLOR_APPWORKSPACE);
  registerClass("MoveSizeChild", childProc, instance, COLOR_WINDOW);
  HWND frame = CreateWindowExA(0, "MoveSizeFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 100,
                               100, 500, 400, nullptr, nullptr, instance, nullptr);
  CLIENTCREATESTRUCT ccs{nullptr, 0xC000};
  RECT area;
  GetClientRect(frame, &area);
  client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                           area.right, area.bottom, frame, nullptr, instance, &ccs);
  MDICREATESTRUCTA child{"MoveSizeChild", "Child", instance, 20, 20, 200, 150, 0, 0};
  SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Ctrl+F4 and the like are turned into system commands for the child here; a message used that
    // way must not be dispatched again.
    if (TranslateMDISysAccel(client, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::fclose(logFile);
  return 0;
}
