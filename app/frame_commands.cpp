// The commands the frame carries out itself when no browser window took them.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>
#include <winnetwk.h>

#include "app/bars.h"
#include "app/frame.h"
#include "app/frame_commands.h"
#include "resources/resource.h"

#ifndef SHFMT_ID_DEFAULT
#define SHFMT_ID_DEFAULT 0xFFFF
#endif

namespace {

// Offers drive A:, letting the system show its critical-error boxes meanwhile.
void formatDisk(HWND frame) {
  // SetErrorMode returns the previous mode, so the first call is there to read it. The second puts
  // it back with one bit cleared: a saved 0x8001 becomes 0x8000 while the format dialog runs.
  UINT saved = SetErrorMode(0);
  SetErrorMode(saved & ~SEM_FAILCRITICALERRORS);
  SHFormatDrive(frame, 0, SHFMT_ID_DEFAULT, 0);
  // The error mode belongs to the whole process, so it must be restored before other code touches
  // a drive.
  SetErrorMode(saved);
}

// Takes the result of either network dialog. ERROR_EXTENDED_ERROR means that the network provider
// holds the real message, which has to be fetched separately from the system's texts.
void afterNetworkDialog(HWND frame, DWORD result) {
  if (result == NO_ERROR)
    recreateDriveBar();  // the drive list has changed
  else if (result == ERROR_EXTENDED_ERROR)
    reportNetworkError(frame);
  else if (result != 0xFFFFFFFF)  // not a cancel
    reportSystemError(frame, result);
}

void toggleFullScreen(HWND frame) {
  // The check mark follows the state that switchFullScreen returns, so menu and mode cannot drift
  // apart.
  int on = switchFullScreen(frame);
  CheckMenuItem(app.optionsMenu, IDM_FULL_SCREEN, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void openWindowOnCurrentDirectory(HWND frame) {
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  openBrowserWindow(current, nullptr, frame);
}

}  // namespace

// Returns 1 for each listed command, even when its action failed or was cancelled. A 0 sends
// routeCommand on to its not-implemented message and DefFrameProcA.
int runFrameCommand(HWND frame, int id) {
  char name[TextBufferSize];
  switch (id) {
    case IDM_RUN: runCommandLine(frame); break;
    // Sent, not posted: closeFrame has already destroyed the frame when this call returns, so
    // nothing after the switch may use the window.
    case IDM_EXIT: SendMessageA(frame, WM_CLOSE, 0, 0); break;
    case IDM_FORMAT_DISK: formatDisk(frame); break;
    case IDM_CONNECT_NETWORK: afterNetworkDialog(frame, WNetConnectionDialog(frame, RESOURCETYPE_DISK)); break;
    case IDM_DISCONNECT_NETWORK: afterNetworkDialog(frame, WNetDisconnectDialog(frame, RESOURCETYPE_DISK)); break;
    // The command id is also the id of the menu item, so flipBarVisibility can set the check mark
    // with it.
    case IDM_STATUS_BAR: flipBarVisibility(frame, id, app.statusBar); break;
    case IDM_DRIVE_BAR: flipBarVisibility(frame, id, app.driveBar); break;
    case IDM_TOOL_BAR: flipBarVisibility(frame, id, app.toolBar); break;
    case IDM_FONT: chooseListFont(frame); break;
    case IDM_REFRESH: recreateDriveBar(); break;
    case IDM_ABOUT: ShellAboutA(frame, fetchResourceText(name, IDS_PROGRAM_NAME), nullptr, nullptr); break;
    case IDM_FULL_SCREEN: toggleFullScreen(frame); break;
    case IDM_SHELL_BUTTON: pressShellButton(frame); break;
    case IDM_NEW_WINDOW: openWindowOnCurrentDirectory(frame); break;
    case IDM_ARRANGE_SYMBOLS: SendMessageA(app.mdiClient, WM_MDIICONARRANGE, 0, 0); break;
    case IDM_CASCADE: SendMessageA(app.mdiClient, WM_MDICASCADE, 0, 0); break;
    case IDM_TILE_HORIZONTALLY: SendMessageA(app.mdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case IDM_TILE_VERTICALLY: SendMessageA(app.mdiClient, WM_MDITILE, MDITILE_VERTICAL, 0); break;
    case IDM_HELP_TOPICS: WinHelpA(frame, fetchResourceText(name, IDS_PROGRAM_NAME), HELP_CONTENTS, 0); break;
    default: return 0;
  }
  return 1;
}
