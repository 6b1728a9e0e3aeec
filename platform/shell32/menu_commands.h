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

namespace shell32 {

// The file commands, all through SHFileOperationA with its confirmations, progress and
// error boxes. S_FALSE when the user cancelled.
HRESULT trashTargets(HWND owner, const std::vector<MenuTarget> &targets);
HRESULT deleteTargets(HWND owner, const std::vector<MenuTarget> &targets);
// Moves trashed entries back where they came from and forgets their info files.
HRESULT restoreTargets(HWND owner, const std::vector<MenuTarget> &targets);
// Deletes everything in the trash for good.
HRESULT emptyTrash(HWND owner);

}  // namespace shell32

#include "shell32/desktop_entry.h"

namespace shell32 {

// The applications that open the item's type by the freedesktop association, default first.
std::vector<DesktopEntry> applicationsForTarget(const MenuTarget &target);
// Starts an application on the item's file, from an argument vector.
HRESULT openTargetWith(const DesktopEntry &application, const MenuTarget &target, int showCommand);

// The terminal emulator installed on PATH; empty when there is none.
std::string installedTerminal();
// Starts the terminal in the item's folder.
HRESULT openTerminalIn(const MenuTarget &target, int showCommand);

}  // namespace shell32
