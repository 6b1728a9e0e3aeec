// Moving an entry to the freedesktop trash: a name under files/ and, first, its
// info/NAME.trashinfo with the original path and the time, so nothing lands there unexplained.
// An entry of another file system than the home trash goes to the trash of its own one.
#pragma once
#include <sys/stat.h>

#include <string>

#include "shell32/file_run.h"

namespace shell32::fileops {

// `trashDirectory` is the home trash.
bool trashEntry(Run &run, const Place &at, const struct stat &status, const std::string &trashDirectory);

// The Path= value of an original path: every byte but unreserved ones and '/' percent-encoded.
std::string trashInfoEncoded(const std::string &path);

}  // namespace shell32::fileops
