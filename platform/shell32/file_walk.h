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

// The same, but a regular file comes as its folder entry tells (a sketch: its type, device
// and inode number, no link count) without a status call of its own; opening it gives the
// rest (openSketchedFile). A walk that opens every file anyway saves a call per file.
template <class Visit>
int forEachEntrySketched(int dir, Visit visit);
inline bool isSketch(const struct stat &status) { return status.st_nlink == 0; }

// The folder `name` inside `dir`, opened without following a link, provided it is still
// the entry `expected` describes; -1 with errno otherwise (ESTALE for another entry).
int openFolderAt(int dir, const std::string &name, const struct stat &expected);

// Whether the open folder `dir` has no entries; false also when it cannot be read.
bool isEmptyFolder(int dir);

// The shared part of forEachEntry: opens a stream over a duplicate of `dir`.
struct FolderStream {
  explicit FolderStream(int dir, bool sketchFiles = false);
  ~FolderStream();
  FolderStream(const FolderStream &) = delete;
  FolderStream &operator=(const FolderStream &) = delete;
  // The next entry other than "." and ".."; false at the end or on failure (error set).
  bool next(std::string &name, struct stat &status);
  int error = 0;

 private:
  void *stream_;
  int dir_;
  bool sketchFiles_;
  dev_t device_ = 0;
};

template <class Visit>
int walkEntries(FolderStream &stream, Visit &visit) {
  std::string name;
  struct stat status;
  while (stream.next(name, status))
    if (!visit(name, status)) return 0;
  return stream.error;
}

template <class Visit>
int forEachEntry(int dir, Visit visit) {
  FolderStream stream(dir);
  return walkEntries(stream, visit);
}

template <class Visit>
int forEachEntrySketched(int dir, Visit visit) {
  FolderStream stream(dir, true);
  return walkEntries(stream, visit);
}

}  // namespace shell32::fileops
