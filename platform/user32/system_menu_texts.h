// The items of the system menu in the user's UI language: a top-level window's, and the
// MDI child's, which closes with Ctrl+F4 and moves on to the next child with Ctrl+F6.
#pragma once
#include <windows.h>

namespace user32 {

struct SystemMenuTexts {
  const char *restore, *move, *size, *minimize, *maximize;
  const char *close;       // with its key after a tab, Alt+F4
  const char *closeChild;  // an MDI child's Close, Ctrl+F4
  const char *nextChild;   // an MDI child's Next, Ctrl+F6
};

// The texts of the language, English for a language without its own.
const SystemMenuTexts &systemMenuTexts(LANGID language);

}  // namespace user32
