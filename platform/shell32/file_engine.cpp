// One run of the engine: each item's identity is taken first, then the items are done one
// after the other; checks that refuse an item come before anything is written for it.
#include "shell32/file_engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>

#include "kernel32/file_status.h"
#include "shell32/file_delete.h"
#include "shell32/file_move.h"
#include "shell32/file_run.h"
#include "shell32/file_transfer.h"
#include "shell32/file_trash.h"
#include "shell32/file_walk.h"

namespace shell32::fileops {
namespace {

struct Split {
  std::string folder, name;
};

// The folder and last name of an absolute path; no name for "/" and for "." or "..".
std::optional<Split> splitPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Trailing slashes are gone by now, so "/a/b/" gives "/a" and "b", and "/a" gives "/" and "a". A
  // bare "/" keeps its one character, ends with an empty name and is refused below.
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  Split split{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
  if (split.name.empty() || split.name == "." || split.name == "..") return std::nullopt;
  return split;
}

// An item with what lstat said of it when the run began. Without a status, `error` holds the
// errno; runItem reports it when the item's turn comes, so one missing source does not keep the
// others from being done.
struct Listed {
  Item item;
  std::optional<struct stat> status;
  int error = 0;
};

std::vector<Listed> listItems(const std::vector<Item> &items) {
  std::vector<Listed> listed;
  std::set<std::pair<std::string, std::string>> seen;
  for (const Item &item : items) {
    // The key is the pair of source and target, so one source sent to two different targets stays
    // two items.
    if (!seen.insert({item.from, item.to}).second) continue;  // named twice: done once
    Listed entry{item, std::nullopt, 0};
    struct stat st;
    // lstat takes a link as the item itself and does not follow it to what it points at.
    if (lstat(item.from.c_str(), &st) == 0) entry.status = st;
    else entry.error = errno;
    listed.push_back(std::move(entry));
  }
  return listed;
}

// The bytes of regular files in an entry; links and special files count as 0. `dir` is the open
// folder itself and is not used when the status is that of a non-folder.
uint64_t bytesBelow(int dir, const struct stat &status) {
  if (!S_ISDIR(status.st_mode)) return S_ISREG(status.st_mode) ? uint64_t(status.st_size) : 0;
  uint64_t total = 0;
  forEachEntry(dir, [&](const std::string &name, const struct stat &child) {
    if (!S_ISDIR(child.st_mode)) {
      // A folder on another device than its parent is not entered, so its bytes are left out of
      // the total.
      total += S_ISREG(child.st_mode) ? uint64_t(child.st_size) : 0;
    } else if (child.st_dev == status.st_dev) {
      Fd folder(openFolderAt(dir, name, child));
      if (folder.valid()) total += bytesBelow(folder.get(), child);
    }
    return true;
  });
  return total;
}

uint64_t totalBytes(const std::vector<Listed> &items, bool recurse) {
  uint64_t total = 0;
  for (const Listed &listed : items) {
    if (!listed.status || (!recurse && S_ISDIR(listed.status->st_mode))) continue;
    // A non-folder gets -1 here, which bytesBelow never touches because it returns on the status
    // alone. A folder that cannot be opened is left out of the total; the failure is not reported
    // from here.
    Fd folder(S_ISDIR(listed.status->st_mode) ? open(listed.item.from.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
    if (S_ISDIR(listed.status->st_mode) && !folder.valid()) continue;
    total += bytesBelow(folder.get(), *listed.status);
  }
  return total;
}

// Whether the folder `target` is the folder `status` or lies below it, found by climbing
// from the target through ".." so that links and long paths play no part.
bool isInsideFolder(int target, const struct stat &status) {
  // The climb replaces `current` at each step, so it works on a duplicate and the caller's
  // descriptor stays open.
  Fd current(fcntl(target, F_DUPFD_CLOEXEC, 0));
  for (int depth = 0; current.valid() && depth < 100000; ++depth) {
    struct stat here;
    if (fstat(current.get(), &here) != 0) return false;
    // Comparing before the first step up makes the folder itself count as inside.
    if (sameEntry(here, status)) return true;
    Fd up(openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat above;
    // At "/" the entry ".." leads back to the same folder, which ends the climb.
    if (!up.valid() || fstat(up.get(), &above) != 0 || sameEntry(above, here)) return false;
    current = std::move(up);
  }
  return false;
}

Fd openFolder(const std::string &path) { return Fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); }

// Does one item. The order matters: the caller's refusal, a root and a missing source are reported
// before any folder is opened, and the verbs without a target leave before `item.to` is read,
// since it is unused for them.
void runItem(Run &run, const Listed &listed) {
  const Item &item = listed.item;
  if (!run.progress(item.from)) return;
  if (item.refusal) {
    run.fail(item.from, item.refusal);
    return;
  }
  std::optional<Split> from = splitPath(item.from);
  if (!from) {
    run.fail(item.from, DE_ROOTDIR);
    return;
  }
  if (!listed.status) {
    run.failErrno(item.from, listed.error);
    return;
  }
  const struct stat &status = *listed.status;
  // The parent folder stays open for the rest of the item, and the source is named relative to it.
  // The Place holds only the descriptor number, so `sourceFolder` must outlive it.
  Fd sourceFolder = openFolder(from->folder);
  if (!sourceFolder.valid()) {
    run.failErrno(item.from, errno);
    return;
  }
  Place source{sourceFolder.get(), from->name, item.from};
  struct stat folderStatus;
  // A folder whose device differs from that of its parent folder is the root of a mounted file
  // system.
  bool mountRoot = S_ISDIR(status.st_mode) && fstat(sourceFolder.get(), &folderStatus) == 0 &&
                   folderStatus.st_dev != status.st_dev;
  if (run.verb == Verb::Delete || run.verb == Verb::Trash) {
    // The root of a file system is never removed as a whole.
    if (mountRoot) {
      run.fail(item.from, DE_ROOTDIR);
      return;
    }
    // For the trash the read-only question is put here, before the entry is touched; an answer
    // against it leaves the item where it is.
    if (run.verb == Verb::Delete) removeEntry(run, source, status, nullptr);
    else if (run.mayActOnReadOnly(ReadOnlyAct::Trash, item.from, status)) trashEntry(run, source, status, run.options.trashDirectory);
    return;
  }
  std::optional<Split> to = splitPath(item.to);
  if (!to) {
    run.fail(item.to, ERROR_INVALID_NAME);
    return;
  }
  Fd targetFolder = openFolder(to->folder);
  if (!targetFolder.valid()) {
    // A missing target folder is reported as ENOTDIR, and under the folder's path, so that it does
    // not read as a missing source file.
    run.failErrno(to->folder, errno == ENOENT ? ENOTDIR : errno);
    return;
  }
  Place target{targetFolder.get(), to->name, item.to};
  // Copying /a to /a/b/c would have the walk of /a meet the copy it is making. The test looks at
  // the target's parent folder, because the target itself need not exist yet.
  if (S_ISDIR(status.st_mode) && isInsideFolder(targetFolder.get(), status)) {
    run.fail(item.from, DE_DESTSUBTREE);
    return;
  }
  // Rename takes the same way as Move; moveEntry tells them apart by the verb and asks no
  // read-only question for a rename.
  if (run.verb == Verb::Copy) transferEntry(run, source, status, target, Transfer::Copy, nullptr);
  else moveEntry(run, source, status, target);
}

}  // namespace

Outcome runOperation(Verb verb, const std::vector<Item> &items, OperationUi &ui, const Options &options) {
  Run run(verb, ui, options);
  kernel32::noticeIdentityChange();  // the read-only questions follow the user of this run
  std::vector<Listed> listed = listItems(items);
  // Counting walks whole trees, so it is done only for a UI that wants totals and for the two
  // verbs that may have bytes to copy.
  if (ui.wantsTotals() && (verb == Verb::Copy || verb == Verb::Move)) run.totalBytes = totalBytes(listed, options.recurse);
  for (const Listed &entry : listed) {
    // Once the run is stopped, the items left are not begun; the outcome still tells of those
    // already done.
    if (run.stopped()) break;
    runItem(run, entry);
  }
  return run.outcome();
}

}  // namespace shell32::fileops
