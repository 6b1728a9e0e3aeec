// Copying one entry that is not a folder: a regular file's bytes, a link as a link, a
// FIFO or device as a new node. The copy is made under a temporary name in the target
// folder and takes the target's name only when it is complete, so an existing target
// survives every failure before that point.
#pragma once
#include <sys/stat.h>

#include "shell32/file_run.h"

namespace shell32::fileops {

// A regular file opened for its bytes, and its status as opened.
struct OpenedFile {
  Fd fd;
  struct stat status;
};

// Opens the regular file `from`, listed as `status`: 0, or the Win32 code of the failure
// (ERROR_FILE_INVALID for an entry that is no longer the one listed).
DWORD openListedFile(const Place &from, const struct stat &status, OpenedFile &file);

// Opens a regular file its folder entry sketched, and puts its status proper in `status`.
// Where the entry turns out to be another one now, `status` is what stands there (a
// regular file opened like any other, an entry of another kind left unopened);
// ERROR_FILE_NOT_FOUND where nothing does.
DWORD openSketchedFile(const Place &from, struct stat &status, OpenedFile &file);

// 0, ERROR_CANCELLED when the user cancelled midway, or the Win32 code of the failure.
// `status` is the source as it was listed; a source that is another entry now is refused.
// `durable` flushes the copy to disk before it takes its name (its source is to go, or
// it replaces a file). A regular file already open in `opened` is read from there (once:
// a second attempt opens it anew).
DWORD copyNode(Run &run, const Place &from, const struct stat &status, const Place &to, bool replace, bool durable,
               OpenedFile *opened = nullptr);

}  // namespace shell32::fileops
