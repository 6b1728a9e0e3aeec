// The frame window: start-up, the message loop, command routing and the frame's own commands.
#pragma once
#include "app/app_state.h"

// Private messages. The frame offers every command to the active browser window first.
#define WM_BROWSER_COMMAND 0xBF80
#define WM_FRAME_MDI_AREA 0xBF83

struct RunRequest {
  char commandText[MAX_PATH];
  int showCommand;
};

int applicationMain(HINSTANCE instance, int showCommand, const char *commandTail);
void prepareProcess(HINSTANCE instance);
void openMainFrame(HWND parent, int showCommand, const char *startPath);
void releaseProcessResources();

LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK runDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void reportSystemError(HWND owner, DWORD code);
void reportNetworkError(HWND owner);
int raiseWindowForDrive(const char *rootText);
int raiseWindowForFileSystem(const char *name);
