// Copying one entry that is not a folder: a regular file's bytes, a link as a link, a
// FIFO or device as a new node. The copy is made under a temporary name in the target
// folder and takes the target's name only when it is complete, so an existing target
// survives every failure before that point.
#pragma once
#include <sys/stat.h>

#include "shell32/file_run.h"

namespace shell32::fileops {

// 0, ERROR_CANCELLED when the user cancelled midway, or the Win32 code of the failure.
// `status` is the source as it was listed; a source that is another entry now is refused.
// `durable` flushes the copy to disk before it takes its name (its source is to go, or
// it replaces a file).
DWORD copyNode(Run &run, const Place &from, const struct stat &status, const Place &to, bool replace, bool durable);

}  // namespace shell32::fileops
