// File and directory handles made by CreateFileA.
#pragma once
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "kernel32/handles.h"
#include "kernel32/recent_entry.h"

namespace kernel32 {

class FileHandle : public KernelObject {
 public:
  static const HandleKind handleKind;

  // A handle for reading or writing holds a descriptor.
  static std::unique_ptr<FileHandle> forData(int descriptor, std::string name, std::string deleteOnClose);
  // A handle only asked for information holds what statx told at the open and no
  // descriptor: inspecting an entry never opens it, so a FIFO, a device or an unreadable
  // file is neither blocked on nor disturbed.
  static std::unique_ptr<FileHandle> forInformation(const struct statx &status, std::string name);
  // A read-only handle of a regular file a search has just reported, with `listed` its status
  // then: the descriptor is opened at the first read or move through the handle, and only while
  // the path still names that same file. A folder reader that opens every entry for its
  // information thus opens none of them.
  static std::unique_ptr<FileHandle> forListedFile(const struct statx &listed, const StatusAge &age,
                                                   std::string posixPath, std::string name);
  ~FileHandle() override;

  // The descriptor to read, write or move through, opened now if it was put off; -1 with the
  // last error set when the handle holds no data (ERROR_ACCESS_DENIED for an entry the user
  // may not read, ERROR_FILE_INVALID for a file replaced since it was listed).
  int dataDescriptor();
  // The entry's status: current for a data handle, as of the open for an information handle.
  bool status(struct statx &out);
  const std::string &name() const { return name_; }

 private:
  FileHandle(int descriptor, std::string name, std::string deleteOnClose);
  void openPutOff();

  int descriptor_;
  DWORD noDataError_ = ERROR_ACCESS_DENIED;  // why there is no descriptor
  struct statx snapshot_ {};
  std::string name_;           // the last name of the path opened (for the hidden attribute)
  std::string deleteOnClose_;  // the POSIX path to remove on close, if any
  // A put-off open: the path to open and how fresh the snapshot is.
  std::atomic<bool> putOff_{false};
  std::mutex opening_;
  std::string posixPath_;
  StatusAge snapshotAge_;
};

}  // namespace kernel32
