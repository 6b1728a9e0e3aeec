// What the file system says of one entry, for the attribute query and the find data that
// the shell reader asks of every item, one right after the other: the status read for the
// attributes serves the find data when nothing changed in between (kernel32's reported
// entry), otherwise FindFirstFileA looks again.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace shell32 {

// The entry's find-data attributes, INVALID_FILE_ATTRIBUTES with the last error set when
// it cannot be had.
DWORD entryAttributes(const std::string &path, std::string_view name);

// The entry's find data; false with the last error set.
bool entryFindData(const std::string &path, std::string_view name, WIN32_FIND_DATAA *find);

}  // namespace shell32
