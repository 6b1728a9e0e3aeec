// The current directory of every drive and the current drive. The current drive's
// directory is the process's own current directory.
#pragma once
#include <string>

#include "kernel32/drives.h"

namespace kernel32 {

// The current drive after reading the process's current directory.
char currentDrive(const DriveList &drives);
// A drive's current directory below its root: names joined by "\", "" for the root.
std::string currentDirectoryBelowRoot(const DriveList &drives, char drive);
// Records that the process's current directory is now `belowRoot` on `drive`.
void rememberCurrentDirectory(const DriveList &drives, char drive, const std::string &belowRoot);

}  // namespace kernel32
