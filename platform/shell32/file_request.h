// What an SHFILEOPSTRUCTA asks for, as items of the file engine: the NUL-separated lists
// read, drive paths turned into POSIX paths, wildcards expanded and each target named in full.
#pragma once
#include <shellapi.h>

#include <string>
#include <vector>

#include "shell32/file_engine.h"

namespace shell32::fileops {

// The names of a list that ends with an empty name (two NULs in a row).
std::vector<std::string> nameList(LPCSTR list);

struct Request {
  Verb verb = Verb::Copy;
  std::vector<Item> items;
  Options options;
  bool folders = false;  // some source is a folder (the confirmation says so)
};

// Builds the request; a non-zero result is a failure of the call itself (ERROR_INVALID_PARAMETER).
DWORD buildRequest(const SHFILEOPSTRUCTA &op, Request &request);

}  // namespace shell32::fileops
