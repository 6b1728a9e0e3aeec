// The frame's own commands, as frameProc's command routing calls them.
#pragma once
#include "app/app_state.h"

// Runs frame command `id`; 0 when the frame has no action for it.
int runFrameCommand(HWND frame, int id);
void runCommandLine(HWND frame);
void chooseListFont(HWND frame);
// Drive button `index` (0 for the first drive of AppState.driveStrings) and the "Shell" button.
void pressDriveButton(HWND frame, int index);
void pressShellButton(HWND frame);
// A new browser window on a path (and a shell root, which the window's tree takes over);
// null when it cannot be created, in which case nothing is left behind.
HWND openBrowserWindow(const char *pathText, LPITEMIDLIST shellRoot, HWND owner);
