// The frame's window procedure and the routing of every command: the active browser
// window is asked first, then the frame runs its own command or says it has none.
#include "app/bars.h"
#include "app/frame.h"
#include "app/frame_commands.h"
#include "resources/resource.h"

namespace {

HWND activeBrowserWindow() {
  if (!app.mdiClient) return nullptr;
  return reinterpret_cast<HWND>(SendMessageA(app.mdiClient, WM_MDIGETACTIVE, 0, 0));
}

// The window list and the system commands of a maximised child belong to DefFrameProc.
bool isDefaultFrameCommand(int id) {
  return (id >= IDM_FIRST_MDI_CHILD && id <= IDM_LAST_MDI_CHILD) || (id >= SC_SIZE && id <= SC_RESTORE);
}

void sayNotImplemented(HWND frame) {
  char text[TextBufferSize], caption[TextBufferSize];
  MessageBoxA(frame, fetchResourceText(text, IDS_NOT_IMPLEMENTED), fetchResourceText(caption, IDS_PROGRAM_NAME), MB_OK);
}

LRESULT routeCommand(HWND frame, WPARAM wParam, LPARAM lParam) {
  HWND active = activeBrowserWindow();
  if (active && SendMessageA(active, WM_BROWSER_COMMAND, wParam, lParam)) return 0;
  int id = LOWORD(wParam);
  if (id >= IDM_FIRST_DRIVE && id <= IDM_LAST_DRIVE) {
    pressDriveButton(frame, id - IDM_FIRST_DRIVE);
    return 0;
  }
  if (runFrameCommand(frame, id)) return 0;
  if (!isDefaultFrameCommand(id)) sayNotImplemented(frame);
  return DefFrameProcA(frame, app.mdiClient, WM_COMMAND, wParam, lParam);
}

// Destroys the frame with everything in it; the handles that died with it are forgotten,
// so the message loop no longer translates keys for it.
void closeFrame(HWND frame) {
  DestroyWindow(frame);
  app.menuBar = nullptr;
  app.viewMenu = nullptr;
  app.optionsMenu = nullptr;
  app.frameWindow = nullptr;
  app.mdiClient = nullptr;
  app.driveBar = nullptr;
}

}  // namespace

LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      // Every size type, minimised included: only layoutFrame places the MDI client.
      layoutFrame(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_CLOSE:
      closeFrame(frame);
      return 0;
    case WM_GETMINMAXINFO: {
      // Full-screen mode makes the frame larger than the screen.
      auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
      limits->ptMaxTrackSize.x *= 2;
      limits->ptMaxTrackSize.y *= 2;
      return 0;
    }
    case WM_COMMAND:
      return routeCommand(frame, wParam, lParam);
    case WM_INITMENUPOPUP: {
      // The active browser window marks its sort order in the View menu.
      HWND active = activeBrowserWindow();
      if (active) SendMessageA(active, WM_INITMENUPOPUP, wParam, lParam);
      return 0;
    }
    case WM_FRAME_MDI_AREA:
      measureMdiArea(frame, reinterpret_cast<RECT *>(lParam));
      return 1;
    default:
      return DefFrameProcA(frame, app.mdiClient, message, wParam, lParam);
  }
}
