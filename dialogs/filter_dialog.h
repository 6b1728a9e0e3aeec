// The filter dialog (105): a name pattern and the TypeMask bits of the content pane.
#pragma once
#include <windows.h>

struct FilterRequest {
  char pattern[MAX_PATH];
  int typeMask;  // TypeMask bits
};

INT_PTR CALLBACK filterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
