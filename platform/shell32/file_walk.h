// Walking one folder level through its descriptor: each entry's name and status as the
// entry itself (links are not followed), read as the folder is read, so that a folder of
// any size costs memory for one entry at a time.
#pragma once
#include <sys/stat.h>

#include <string>

namespace shell32::fileops {

// visit(name, status) -> true to go on. Returns 0, or the errno of a failed read of the
// folder (an entry that vanished meanwhile is passed over).
template <class Visit>
int forEachEntry(int dir, Visit visit);

// The folder `name` inside `dir`, opened without following a link, provided it is still
// the entry `expected` describes; -1 with errno otherwise (ESTALE for another entry).
int openFolderAt(int dir, const std::string &name, const struct stat &expected);

// Whether the open folder `dir` has no entries; false also when it cannot be read.
bool isEmptyFolder(int dir);

// The shared part of forEachEntry: opens a stream over a duplicate of `dir`.
struct FolderStream {
  explicit FolderStream(int dir);
  ~FolderStream();
  FolderStream(const FolderStream &) = delete;
  FolderStream &operator=(const FolderStream &) = delete;
  // The next entry other than "." and ".."; false at the end or on failure (error set).
  bool next(std::string &name, struct stat &status);
  int error = 0;

 private:
  void *stream_;
  int dir_;
};

template <class Visit>
int forEachEntry(int dir, Visit visit) {
  FolderStream stream(dir);
  std::string name;
  struct stat status;
  while (stream.next(name, status))
    if (!visit(name, status)) return 0;
  return stream.error;
}

}  // namespace shell32::fileops
