// Removing an entry for good: a folder with everything in it, through descriptors, never
// following a link and never entering a folder of another file system.
#pragma once
#include <sys/stat.h>

#include "shell32/file_run.h"

namespace shell32::fileops {

// `parent` is the status of the folder that holds the entry inside a tree, null for an
// item the user named. True when the entry is gone.
bool removeEntry(Run &run, const Place &at, const struct stat &status, const struct stat *parent);

}  // namespace shell32::fileops
