// The engine behind SHFileOperation: copies, moves, deletes and trashes entries named by
// POSIX paths, and loses no data on the way. It knows no windows: it reports progress and
// asks its questions through OperationUi, which the dialogs implement and tests script.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell32::fileops {

// The shell's own result codes, beside the Win32 error codes an operation may return.
constexpr DWORD DE_SAMEFILE = 0x71;      // source and target are the same file
constexpr DWORD DE_ROOTDIR = 0x74;       // a drive root or "/" named as the source
constexpr DWORD DE_OPCANCELLED = 0x75;   // the user cancelled
constexpr DWORD DE_DESTSUBTREE = 0x76;   // the target lies inside the source folder
constexpr DWORD DE_FLDDESTISFILE = 0x7E; // a folder onto an existing file
constexpr DWORD DE_FILEDESTISFLD = 0x80; // a file onto an existing folder
constexpr DWORD DE_MOUNTPOINT = 0x10087; // a folder of another file system inside a tree (ours)

enum class Verb { Copy, Move, Delete, Trash, Rename };

// Answers to a question about one target; the "to all" answers hold for the rest of the
// run's questions of that kind.
enum class Reply { Yes, YesToAll, No, NoToAll, Cancel };
// What is about to happen to a file the user may not write (FILE_ATTRIBUTE_READONLY).
enum class ReadOnlyAct { Delete, Trash, Move, Replace };
// Answers to a failure: Stop ends the run without a user's cancel (no error UI).
enum class ErrorReply { Retry, Skip, Cancel, Stop };

class OperationUi {
 public:
  virtual ~OperationUi() = default;
  // Whether progress wants the total of bytes first (a walk over the sources).
  virtual bool wantsTotals() const { return false; }
  // Work on `path` has reached `done` of `total` bytes (total 0 while unknown).
  // False when the user cancelled.
  virtual bool progress(std::string_view path, uint64_t done, uint64_t total) = 0;
  // An existing file or link at `target` would be replaced by `source`.
  virtual Reply replaceFile(std::string_view target, std::string_view source) = 0;
  // A folder is copied or moved onto the existing folder `target`.
  virtual Reply mergeFolder(std::string_view target) = 0;
  // The read-only file `path` is about to be deleted, trashed, moved, or replaced by
  // `source`; asked instead of replaceFile for a read-only target. A UI without the
  // question asks a replacement as any other and lets the rest go ahead.
  virtual Reply readOnlyFile(ReadOnlyAct act, std::string_view path, std::string_view source) {
    return act == ReadOnlyAct::Replace ? replaceFile(path, source) : Reply::Yes;
  }
  // `path` failed with `error`, a Win32 error code or one of the DE_ codes above.
  virtual ErrorReply failed(std::string_view path, DWORD error) = 0;
};

// What happens when a target of a copy or move exists.
enum class Collision { Ask, RenameNew, Fail };

struct Item {
  std::string from;  // source, a POSIX path
  std::string to;    // full target path; unused for Delete and Trash
  DWORD refusal = 0; // the caller's reason to refuse the item (a drive root, a name no path holds)
};

struct Options {
  Collision collision = Collision::Ask;
  std::string trashDirectory;  // the freedesktop trash for Verb::Trash
  // False: folders are never entered. A folder is copied or moved as an empty folder (the
  // source of a move goes only when it is empty), deleted or trashed only when empty, and
  // otherwise left as it is.
  bool recurse = true;
};

// An entry that took another name than the one asked for (Collision::RenameNew).
struct NameMapping {
  std::string from;  // the source, a POSIX path
  std::string to;    // where it went, a POSIX path
};

struct Outcome {
  DWORD result = 0;      // 0, the first failure's code, or DE_OPCANCELLED
  bool aborted = false;  // the user cancelled
  std::vector<NameMapping> renamed;  // in the order done
};

// The identity of each item is taken when the run starts; an item whose path names another
// entry by the time it is acted on is refused, never acted on.
Outcome runOperation(Verb verb, const std::vector<Item> &items, OperationUi &ui, const Options &options = {});

}  // namespace shell32::fileops
