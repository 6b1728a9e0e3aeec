// The edit control's context menu: Undo, Cut, Copy, Paste, Delete and Select All in the
// user's UI language, greyed where they cannot act, each sent to the edit as its message.
#pragma once
#include <windows.h>

#include "user32/edit.h"

namespace user32 {

struct EditMenuTexts {
  const char *undo, *cut, *copy, *paste, *deleteText, *selectAll;
};

// The texts of the language, English for a language without its own.
const EditMenuTexts &editMenuTexts(LANGID language);

// Shows the menu for WM_CONTEXTMENU's point (screen coordinates; -1,-1 from the keyboard)
// and sends the chosen item's message to the edit.
void showEditMenu(Edit &e, LPARAM point);

}  // namespace user32
