// Copying an entry of any kind, folders with everything in them, and moving one where a
// rename cannot: a complete copy, after which each source goes only once its copy is whole.
#pragma once
#include <sys/stat.h>

#include "shell32/file_collision.h"
#include "shell32/file_run.h"

namespace shell32::fileops {

enum class Transfer { Copy, MoveAcross };

// Copies (or moves) `from`, listed as `status`, to `to`. `parent` is the status of the
// folder that holds `from` inside a tree (null for an item the user named): a folder of
// another file system inside a tree is not entered. True when the entry was done whole.
bool transferEntry(Run &run, const Place &from, const struct stat &status, Place to, Transfer how,
                   const struct stat *parent);

// The same once the collision with an existing target is settled (Proceed, Replace or Merge).
bool transferResolved(Run &run, const Place &from, const struct stat &status, const Place &to, Resolution resolution,
                      Transfer how);

// Removes the source of a move once its copy is whole, provided it is still the entry listed.
bool removeMovedSource(Run &run, const Place &from, const struct stat &status);

}  // namespace shell32::fileops
