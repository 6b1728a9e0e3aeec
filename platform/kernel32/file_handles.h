// File and directory handles made by CreateFileA.
#pragma once
#include <sys/stat.h>

#include <memory>
#include <string>

#include "kernel32/handles.h"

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
  ~FileHandle() override;

  bool informationOnly() const { return descriptor_ < 0; }
  int descriptor() const { return descriptor_; }
  // The entry's status: current for a data handle, as of the open for an information handle.
  bool status(struct statx &out) const;
  const std::string &name() const { return name_; }

 private:
  FileHandle(int descriptor, std::string name, std::string deleteOnClose);

  int descriptor_;
  struct statx snapshot_ {};
  std::string name_;           // the last name of the path opened (for the hidden attribute)
  std::string deleteOnClose_;  // the POSIX path to remove on close, if any
};

}  // namespace kernel32
