// The dialog manager's private state and the steps shared by its files: creation from a
// template (dialog_create.cpp), the dialog class and modal loop (dialog_proc.cpp), keyboard
// navigation (dialog_navigation.cpp).
#pragma once
#include <windows.h>

#include "user32/dialog_template.h"

namespace user32 {

struct DialogInfo {
  HFONT font = nullptr;
  bool ownsFont = false;
  int baseX = 6, baseY = 13;  // dialog base units: average character width and height
  WORD defaultId = 0;         // DM_GETDEFID; 0 when none
  HWND savedFocus = nullptr;  // the control to give the focus back to
  bool ended = false;
  INT_PTR result = 0;
};

// Null for windows that are not dialogs.
DialogInfo *dialogInfo(HWND dialog);
DialogInfo &attachDialogInfo(HWND dialog);
void detachDialogInfo(HWND dialog);

// Base units of a font as Windows computes them: the rounded average width of "A".."Z" and
// "a".."z", and tmHeight.
SIZE fontBaseUnits(HFONT font);

// Creates the dialog (and, for modal use, leaves showing it to the caller). Null on failure.
HWND createDialogFromTemplate(HINSTANCE instance, const DialogTemplate &t, HWND owner, DLGPROC proc,
                              LPARAM param, bool modal);
std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE instance, LPCSTR name);

// Runs the modal loop of a created dialog until EndDialog, then destroys it.
INT_PTR runModalDialog(HWND dialog, HWND owner);

// Gives a control the focus as keyboard navigation does (an edit's text becomes selected).
void setDialogFocus(HWND dialog, HWND control);

}  // namespace user32
