// Between POSIX paths and the drive paths of this platform (C:\x), through the drive map.
#pragma once
#include <string>
#include <string_view>

namespace shell32 {

// "C:\home\me" for "/home/me" when C: is "/"; empty when no drive holds the path.
std::string windowsPathOf(std::string_view posixPath);
// The POSIX path of a drive path (names in any case); empty for a path of no drive.
std::string posixPathOf(std::string_view windowsPath);
// The same for a path whose names are spelled as on disk, without looking at the disk.
std::string exactPosixPathOf(std::string_view windowsPath);

// Joins a folder's drive path and a name with one separator ("C:\" + "x" gives "C:\x").
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace shell32
