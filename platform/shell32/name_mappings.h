// The name-mapping object SHFileOperationA hands out for FOF_WANTMAPPINGHANDLE: the items
// that took another name than the one asked for, as their old and new drive paths.
#pragma once
#include <windows.h>

#include <vector>

#include "shell32/file_engine.h"

namespace shell32 {

// The documented layout the handle points to: a count, then the mappings.
struct NameMappingsHeader {
  UINT uNumberOfMappings;
  SHNAMEMAPPINGA *lpSHNameMapping;
};

// One block holding the header, the array and every path; freed by SHFreeNameMappings.
HANDLE makeNameMappings(const std::vector<fileops::NameMapping> &renamed);

}  // namespace shell32
