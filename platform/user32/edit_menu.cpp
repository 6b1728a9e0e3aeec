// The edit control's context menu. Each item's id is the message that does its work, so
// that a choice goes through the control's window procedure (and any subclass of it) as
// the same request from a program would.
#include "user32/edit_menu.h"

namespace user32 {
namespace {

constexpr UINT kSelectAll = EM_SETSEL;

// Whether the clipboard holds text for WM_PASTE to insert: Paste is greyed without it.
bool hasClipboardText() { return IsClipboardFormatAvailable(CF_TEXT); }

HMENU buildMenu(const Edit &e) {
  const EditMenuTexts &t = editMenuTexts(GetUserDefaultUILanguage());
  bool selection = e.selStart() != e.selEnd();
  bool readOnly = e.readOnly();
  bool password = e.passwordChar != 0;
  bool allSelected = e.selStart() == 0 && e.selEnd() == e.text.size();
  auto state = [](bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); };
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, state(e.canUndo && !readOnly), WM_UNDO, t.undo);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, state(selection && !readOnly && !password), WM_CUT, t.cut);
  AppendMenuA(menu, state(selection && !password), WM_COPY, t.copy);
  AppendMenuA(menu, state(!readOnly && hasClipboardText()), WM_PASTE, t.paste);
  AppendMenuA(menu, state(selection && !readOnly), WM_CLEAR, t.deleteText);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, state(!allSelected), kSelectAll, t.selectAll);
  return menu;
}

// Where the menu opens: at the mouse, or from the keyboard in the middle of the control.
POINT menuPoint(HWND hwnd, LPARAM point) {
  if (point != LPARAM(-1)) return POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

void showEditMenu(Edit &e, LPARAM point) {
  HWND hwnd = e.hwnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  POINT at = menuPoint(hwnd, point);
  HMENU menu = buildMenu(e);
  UINT chosen = UINT(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                    at.x, at.y, 0, hwnd, nullptr));
  DestroyMenu(menu);
  if (!chosen || !IsWindow(hwnd)) return;
  if (chosen == kSelectAll) SendMessageA(hwnd, EM_SETSEL, 0, -1);
  else SendMessageA(hwnd, chosen, 0, 0);
}

}  // namespace user32
