// Dialogs that the platform's own calls show (about box, font, format, network drives):
// a template built in code, in dialog units, run by the same dialog manager as a
// resource template, so keyboard, mnemonics and the window-tree dump work as in any dialog.
#pragma once
#include <windows.h>

#include <string>

#include "user32/dialog_template.h"

namespace user32 {

class BuiltDialog {
 public:
  // A modal dialog with a caption and a close box, centred on its owner, in the 8-point
  // dialog font.
  BuiltDialog(std::string title, short width, short height);

  BuiltDialog &control(const char *className, int id, std::string text, DWORD style, short x, short y, short cx,
                       short cy, DWORD exStyle = 0);
  BuiltDialog &label(int id, std::string text, short x, short y, short cx, short cy, DWORD style = SS_LEFT);
  BuiltDialog &button(int id, std::string text, short x, short y, short cx, short cy, bool isDefault = false);
  BuiltDialog &edit(int id, short x, short y, short cx, short cy, DWORD style = ES_AUTOHSCROLL);
  BuiltDialog &group(int id, std::string text, short x, short y, short cx, short cy);

  // DialogBoxIndirectParamA for this template: the result of EndDialog, -1 on failure.
  INT_PTR run(HWND owner, DLGPROC procedure, LPARAM parameter) const;
  // CreateDialogIndirectParamA for this template, shown: a modeless dialog, null on failure.
  HWND create(HWND owner, DLGPROC procedure, LPARAM parameter) const;

 private:
  DialogTemplate template_;
};

}  // namespace user32
