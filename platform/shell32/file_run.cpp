/*
 * Carries the user's decisions through a run. Failures and questions go to the interface, and the
 * replies set two flags: stopped_ ends the run, aborted_ also marks it as cancelled. Once stopped_
 * is set, fail and progress answer without asking again, and outcome reads the flags at the end.
 */
#include "shell32/file_run.h"

#include <unistd.h>

#include <cerrno>

#include "kernel32/errors.h"
#include "kernel32/file_status.h"
#include "kernel32/recent_entry.h"

namespace shell32::fileops {

void Fd::reset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

Place placeIn(int dir, const std::string &folderPath, const std::string &name) {
  std::string path = folderPath;
  if (path.empty() || path.back() != '/') path += '/';
  return Place{dir, name, path + name};
}

// Cancel sets both flags but Stop only stopped_, so after Stop the outcome still carries the first
// error.
ErrorReply Run::fail(const std::string &path, DWORD error) {
  if (firstError_ == 0) firstError_ = error;
  if (stopped_) return ErrorReply::Stop;
  ErrorReply reply = ui.failed(path, error);
  if (reply == ErrorReply::Cancel) aborted_ = true;
  if (reply == ErrorReply::Cancel || reply == ErrorReply::Stop) stopped_ = true;
  return reply;
}

ErrorReply Run::failErrno(const std::string &path, int error) { return fail(path, codeOfErrno(error)); }

DWORD codeOfErrno(int error) {
  // ESTALE stands for an entry that is no longer the one the run started with.
  return error == ESTALE ? ERROR_FILE_INVALID : kernel32::win32ErrorFromErrno(error);
}

bool isReadOnlyFile(const struct stat &status) {
  if (S_ISDIR(status.st_mode) || S_ISLNK(status.st_mode)) return false;
  // The attribute as the file's listing shows it: the owner's, the group's or the others'
  // write permission, whichever applies to this user.
  struct statx listed {};
  listed.stx_mask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID;
  listed.stx_mode = uint16_t(status.st_mode);
  listed.stx_uid = status.st_uid;
  listed.stx_gid = status.st_gid;
  return kernel32::attributesOf(listed, "", false) & FILE_ATTRIBUTE_READONLY;
}

bool Run::stopByUser() {
  stopped_ = aborted_ = true;
  return false;
}

bool Run::progress(const std::string &path) {
  if (stopped_) return false;
  if (!ui.progress(path, doneBytes_, totalBytes)) return stopByUser();
  return true;
}

bool Run::advance(const std::string &path, uint64_t bytes) {
  // Added before reporting, so the interface sees the new sum.
  doneBytes_ += bytes;
  return progress(path);
}

// Cancel is not remembered as an answer; it ends the run.
Reply Run::asked(Remembered &memory, Reply reply) {
  if (reply == Reply::YesToAll) memory.yes = true;
  if (reply == Reply::NoToAll) memory.no = true;
  if (reply == Reply::Cancel) stopByUser();
  return reply;
}

Reply Run::askReplace(const std::string &target, const std::string &source) {
  if (replace_.yes || replace_.no) return replace_.yes ? Reply::YesToAll : Reply::NoToAll;
  return asked(replace_, ui.replaceFile(target, source));
}

Reply Run::askMerge(const std::string &target) {
  if (merge_.yes || merge_.no) return merge_.yes ? Reply::YesToAll : Reply::NoToAll;
  return asked(merge_, ui.mergeFolder(target));
}

bool Run::mayActOnReadOnly(ReadOnlyAct act, const std::string &path, const struct stat &status, const std::string &source) {
  if (!isReadOnlyFile(status)) return true;
  // Each act has its own memory, so "yes to all" for one does not cover another.
  Remembered &memory = readOnly_[int(act)];
  if (memory.yes || memory.no) return memory.yes;
  Reply reply = asked(memory, ui.readOnlyFile(act, path, source));
  return reply == Reply::Yes || reply == Reply::YesToAll;
}

void Run::changed() { kernel32::noteFileSystemChange(); }

Outcome Run::outcome() const {
  // Cancelling outranks any earlier error, yet the renames already made are still handed over.
  if (aborted_) return Outcome{DE_OPCANCELLED, true, renamed};
  return Outcome{firstError_, false, renamed};
}

}  // namespace shell32::fileops
