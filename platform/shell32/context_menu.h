// The context menu of namespace items (GetUIObjectOf with IID_IContextMenu, 2 or 3).
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "shell32/namespace_items.h"

namespace shell32 {

// One item the menu acts on: its folder and its own bytes (the last item of its id with a
// terminator), kept by the menu for as long as it lives.
struct MenuTarget {
  Location folder;
  std::vector<BYTE> item;

  ItemView view() const;  // the item parsed; the bytes were checked when the menu was made
  // The drive path of the item's file (a trashed entry's holding file); empty for Computer
  // and Trash.
  std::string filePath() const { return itemFilePath(folder, view()); }
};

// A context menu over the items, answering riid (IID_IContextMenu, 2 or 3).
HRESULT newContextMenu(HWND owner, std::vector<MenuTarget> targets, REFIID riid, void **ppv);

}  // namespace shell32
