// What the context menu's commands do. Each returns S_OK or the failure's HRESULT; the
// shell reports its own failures to the user, as Windows' shell does.
#pragma once
#include <windows.h>

#include <vector>

#include "shell32/context_menu.h"

namespace shell32 {

// Opens the item as a double click would (ShellExecute of its file or folder).
HRESULT openTarget(HWND owner, const MenuTarget &target, int showCommand);
// Asks for a new name in a small dialog and renames the entry; S_FALSE when cancelled.
HRESULT renameTargetAsked(HWND owner, const MenuTarget &target);
// The items' drive paths as text on the clipboard, one a line.
HRESULT copyTargetPaths(HWND owner, const std::vector<MenuTarget> &targets);
// A box with the item's name, kind, location, size and last change.
HRESULT showTargetProperties(HWND owner, const MenuTarget &target);

// Asks for text in a modal dialog: false when cancelled. `text` holds the starting text.
bool askForText(HWND owner, const char *caption, const char *prompt, std::string &text);

}  // namespace shell32
