// The process's table of kernel-object handles. Any library of the platform keeps its
// kernel objects here: derive from KernelObject, give the class a static HandleKind, and
// CloseHandle frees the object (a kind may refuse CloseHandle, as find handles do).
#pragma once
#include <windows.h>

#include <memory>

namespace kernel32 {

struct HandleKind {
  const char *name;
  bool closableByCloseHandle;
};

class KernelObject {
 public:
  explicit KernelObject(const HandleKind &kind) : kind_(&kind) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject &) = delete;
  KernelObject &operator=(const KernelObject &) = delete;

  const HandleKind &kind() const { return *kind_; }

 private:
  const HandleKind *kind_;
};

// Stores the object and returns its new handle (never null or INVALID_HANDLE_VALUE);
// null when the table is full.
HANDLE insertHandle(std::unique_ptr<KernelObject> object);

// The object behind a handle when it is of the given kind, else null with
// ERROR_INVALID_HANDLE. The object lives on while the caller holds it, even when another
// thread closes the handle meanwhile.
std::shared_ptr<KernelObject> lookupHandle(HANDLE handle, const HandleKind &kind);

template <class T>
std::shared_ptr<T> lookupHandleAs(HANDLE handle) {
  return std::static_pointer_cast<T>(lookupHandle(handle, T::handleKind));
}

// Removes and frees the object when it is of the given kind; FALSE with
// ERROR_INVALID_HANDLE otherwise.
BOOL closeHandleOfKind(HANDLE handle, const HandleKind &kind);

}  // namespace kernel32
