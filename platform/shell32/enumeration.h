// Listing a folder's items, and the IEnumIDList that hands them out.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "shell32/namespace_items.h"

namespace shell32 {

// The items of one listing, packed one after another.
struct ItemList {
  std::vector<BYTE> bytes;
  std::vector<size_t> offsets;
};

// The folder's items that the SHCONTF flags ask for, in the order the folder keeps them.
std::shared_ptr<const ItemList> listFolder(const Location &folder, SHCONTF flags);

IEnumIDList *newItemEnumerator(std::shared_ptr<const ItemList> items);

}  // namespace shell32
