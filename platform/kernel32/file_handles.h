// File and directory handles made by CreateFileA.
#pragma once
#include <string>

#include "kernel32/handles.h"

namespace kernel32 {

class FileHandle : public KernelObject {
 public:
  static const HandleKind handleKind;

  // `informationOnly`: an O_PATH descriptor that may be inspected but not read or written.
  FileHandle(int descriptor, bool informationOnly, std::string name, std::string deleteOnClose);
  ~FileHandle() override;

  int descriptor() const { return descriptor_; }
  bool informationOnly() const { return informationOnly_; }
  const std::string &name() const { return name_; }

 private:
  int descriptor_;
  bool informationOnly_;
  std::string name_;           // the last name of the path opened (for the hidden attribute)
  std::string deleteOnClose_;  // the POSIX path to remove on close, if any
};

}  // namespace kernel32
