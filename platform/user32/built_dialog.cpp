/*
 * Gathers a dialog template in memory and hands it to the dialog manager. The constructor sets the
 * frame and font, and the control methods each append one item and return the same object, so
 * calls chain. Items keep the order of the calls. Showing the dialog does not change the template,
 * so one object can be shown repeatedly.
 */
#include "user32/built_dialog.h"

#include "user32/dialog.h"

namespace user32 {

BuiltDialog::BuiltDialog(std::string title, short width, short height) {
  template_.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_3DLOOK;
  template_.cx = width;
  template_.cy = height;
  template_.title = std::move(title);
  DialogFont font;
  font.pointSize = 8;
  font.faceName = "MS Shell Dlg";
  template_.font = font;
}

BuiltDialog &BuiltDialog::control(const char *className, int id, std::string text, DWORD style, short x, short y,
                                  short cx, short cy, DWORD exStyle) {
  DialogItemTemplate item;
  // Callers pass only the styles special to the control; without these two it would not be a
  // visible child of the dialog.
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.exStyle = exStyle;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.id = DWORD(id);
  item.windowClass.name = className;
  item.text.name = std::move(text);
  template_.items.push_back(std::move(item));
  return *this;
}

BuiltDialog &BuiltDialog::label(int id, std::string text, short x, short y, short cx, short cy, DWORD style) {
  return control("Static", id, std::move(text), style, x, y, cx, cy);
}

BuiltDialog &BuiltDialog::button(int id, std::string text, short x, short y, short cx, short cy, bool isDefault) {
  return control("Button", id, std::move(text), (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, x, y, cx,
                 cy);
}

BuiltDialog &BuiltDialog::edit(int id, short x, short y, short cx, short cy, DWORD style) {
  return control("Edit", id, "", style | WS_BORDER | WS_TABSTOP, x, y, cx, cy, WS_EX_CLIENTEDGE);
}

BuiltDialog &BuiltDialog::group(int id, std::string text, short x, short y, short cx, short cy) {
  // A group box is a Button by class, and it gets no tab stop here.
  return control("Button", id, std::move(text), BS_GROUPBOX, x, y, cx, cy);
}

INT_PTR BuiltDialog::run(HWND owner, DLGPROC procedure, LPARAM parameter) const {
  // A child window cannot own another window, so the owner is raised to its top-level window.
  // Without an owner it stays null.
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  HWND dialog = createDialogFromTemplate(GetModuleHandleA(nullptr), template_, root, procedure, parameter, true);
  return dialog ? runModalDialog(dialog, root) : -1;
}

HWND BuiltDialog::create(HWND owner, DLGPROC procedure, LPARAM parameter) const {
  // The visible style goes on a copy because the method is const, and a later modal run must still
  // start from the unshown template.
  DialogTemplate shown = template_;
  shown.style |= WS_VISIBLE;
  return createDialogFromTemplate(GetModuleHandleA(nullptr), shown, owner, procedure, parameter, false);
}

}  // namespace user32
