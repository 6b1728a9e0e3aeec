// The data object of shell items: the file behind the first item, as the registered
// "FileName" (narrow) and "FileNameW" (wide) formats in global memory.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace shell32 {

// `files` holds each item's file, empty for an item without one.
IDataObject *newItemDataObject(std::vector<std::string> files);

}  // namespace shell32
