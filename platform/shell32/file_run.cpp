#include "shell32/file_run.h"

#include <unistd.h>

#include <cerrno>

#include "kernel32/errors.h"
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
  doneBytes_ += bytes;
  return progress(path);
}

Reply Run::remembered(Reply reply, bool &toAll) {
  if (reply == Reply::YesToAll) toAll = true;
  if (reply == Reply::Cancel) stopByUser();
  return reply;
}

Reply Run::askReplace(const std::string &target, const std::string &source) {
  if (replaceAll_) return Reply::YesToAll;
  return remembered(ui.replaceFile(target, source), replaceAll_);
}

Reply Run::askMerge(const std::string &target) {
  if (mergeAll_) return Reply::YesToAll;
  return remembered(ui.mergeFolder(target), mergeAll_);
}

void Run::changed() { kernel32::noteFileSystemChange(); }

Outcome Run::outcome() const {
  if (aborted_) return Outcome{DE_OPCANCELLED, true};
  return Outcome{firstError_, false};
}

}  // namespace shell32::fileops
