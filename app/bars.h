// The frame's bars, the layout of bars and MDI client, and full-screen mode.
#pragma once
#include "app/app_state.h"

void layoutFrame(int width, int height);
void measureMdiArea(HWND frame, RECT *area);
int switchFullScreen(HWND frame);
void fitFrameToScreen(HWND frame);
void flipBarVisibility(HWND frame, int command, HWND bar);
void constructDriveBar();
void recreateDriveBar();
void refreshFreeSpaceText();
// `buffer` holds 64 characters.
void renderByteCount(char *buffer, LONGLONG count);
