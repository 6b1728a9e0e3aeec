/*
 * Maps numeric handles to shared kernel objects through one process-wide table. The functions
 * outside the class call the table, which takes its own lock, turns the handle into a slot number
 * and checks that slot; they then set the last error when the table answers null. A lookup hands
 * out a shared pointer, so closing a handle only drops the table's own reference.
 */
#include "kernel32/handles.h"

#include <mutex>
#include <vector>

namespace kernel32 {
namespace {

// Handles are multiples of four, as on Windows, and start above the small integers
// that programs sometimes confuse with handles.
constexpr uintptr_t firstHandle = 0x1000;
constexpr uintptr_t handleStep = 4;
// The last slot gives the handle 0x4000FFC, so handles fit in 32 bits.
constexpr size_t maxHandles = size_t(1) << 24;

class HandleTable {
 public:
  HANDLE insert(std::unique_ptr<KernelObject> object) {
    std::lock_guard lock(mutex_);
    size_t slot;
    // The slot freed last is reused first, so the value of a closed handle can soon name a new
    // object.
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= maxHandles) return nullptr;
      slot = slots_.size();
      slots_.emplace_back();
    }
    slots_[slot] = std::move(object);
    // Slot 2 becomes 0x1008, and slotOf turns that back into 2.
    return reinterpret_cast<HANDLE>(firstHandle + slot * handleStep);
  }

  std::shared_ptr<KernelObject> find(HANDLE handle, const HandleKind &kind) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<KernelObject> *object = at(handle);
    // Kinds are compared by address, so a class needs one static HandleKind, not equal copies.
    return object && &(*object)->kind() == &kind ? *object : nullptr;
  }

  // The removed object is destroyed outside the lock: its destructor may close handles too.
  std::shared_ptr<KernelObject> remove(HANDLE handle, const HandleKind *kind) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<KernelObject> *object = at(handle);
    if (!object) return nullptr;
    const HandleKind &actual = (*object)->kind();
    // A null kind means CloseHandle, which the object's own kind must allow; a given kind must
    // match, and the flag is then ignored.
    if (kind ? &actual != kind : !actual.closableByCloseHandle) return nullptr;
    size_t slot = slotOf(handle);
    free_.push_back(slot);
    // The move leaves the slot empty, so a second close of the same handle fails and cannot put
    // the slot into free_ twice.
    return std::move(slots_[slot]);
  }

 private:
  static size_t slotOf(HANDLE handle) {
    return (reinterpret_cast<uintptr_t>(handle) - firstHandle) / handleStep;
  }

  // Call with mutex_ held; the returned pointer goes stale when slots_ grows.
  std::shared_ptr<KernelObject> *at(HANDLE handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value < firstHandle || (value - firstHandle) % handleStep != 0) return nullptr;
    size_t slot = slotOf(handle);
    return slot < slots_.size() && slots_[slot] ? &slots_[slot] : nullptr;
  }

  std::mutex mutex_;
  std::vector<std::shared_ptr<KernelObject>> slots_;
  std::vector<size_t> free_;
};

// Never destroyed: other libraries' static objects may close handles while the process ends.
HandleTable &table() {
  static HandleTable *instance = new HandleTable;
  return *instance;
}

}  // namespace

HANDLE insertHandle(std::unique_ptr<KernelObject> object) {
  HANDLE handle = table().insert(std::move(object));
  if (!handle) SetLastError(ERROR_NO_SYSTEM_RESOURCES);
  return handle;
}

std::shared_ptr<KernelObject> lookupHandle(HANDLE handle, const HandleKind &kind) {
  std::shared_ptr<KernelObject> object = table().find(handle, kind);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

BOOL closeHandleOfKind(HANDLE handle, const HandleKind &kind) {
  if (!table().remove(handle, &kind)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // namespace kernel32

extern "C" BOOL WINAPI CloseHandle(HANDLE hObject) {
  if (!kernel32::table().remove(hObject, nullptr)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
