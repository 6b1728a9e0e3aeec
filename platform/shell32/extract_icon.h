// IExtractIconA of one shell item: a built-in icon, or the item's own file for icon
// files and programs that carry icon resources.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include "shell32/namespace_items.h"

namespace shell32 {

IExtractIconA *newIconExtractor(const Location &folder, const ItemView &item);

}  // namespace shell32
