// Moving an entry: within one file system a rename, whatever the entry's size; onto an
// existing folder a merge of its contents; across file systems a transfer.
#pragma once
#include <sys/stat.h>

#include "shell32/file_run.h"

namespace shell32::fileops {

// True when the entry was moved whole.
bool moveEntry(Run &run, const Place &from, const struct stat &status, Place to);

}  // namespace shell32::fileops
