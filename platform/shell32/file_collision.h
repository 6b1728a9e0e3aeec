// What a copy or move does about an entry that already has the target's name: nothing to
// do, replace it, merge into it, or leave the item (the user said no, or it cannot be).
#pragma once
#include <sys/stat.h>

#include "shell32/file_run.h"

namespace shell32::fileops {

enum class Resolution { Proceed, Replace, Merge, Skip };

// Looks at the target of `from` (listed as `status`); may give `to` a new free name when
// the run renames on collision. The same file under either name is refused, also through
// a link to it.
Resolution resolveCollision(Run &run, const Place &from, const struct stat &status, Place &to);

// Remembers that `from` went to `to` instead of `asked` (the path of the target before the
// collision was settled), provided something now stands there.
void noteRenamed(Run &run, const Place &from, const std::string &asked, const Place &to);

}  // namespace shell32::fileops
