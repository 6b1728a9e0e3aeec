// Global and local memory. Both heaps are one: a block remembers its size, flags and
// lock count, and a handle is the block's data address (moveable blocks never move).
// Handles are checked against the live blocks, so a stale or foreign handle fails
// with ERROR_INVALID_HANDLE instead of corrupting the heap.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
  SIZE_T size;
  bool moveable;
  unsigned locks;
};

class Heap {
 public:
  void *allocate(UINT flags, SIZE_T bytes) {
    // A zero-byte moveable block is "discarded" on Windows; a real block is more useful.
    void *data = (flags & GMEM_ZEROINIT) ? calloc(1, bytes ? bytes : 1) : malloc(bytes ? bytes : 1);
    if (!data) return nullptr;
    std::lock_guard lock(mutex_);
    blocks_[data] = {bytes, (flags & GMEM_MOVEABLE) != 0, 0};
    return data;
  }

  bool release(void *data) {
    std::lock_guard lock(mutex_);
    if (!blocks_.erase(data)) return false;
    free(data);
    return true;
  }

  void *reallocate(void *data, SIZE_T bytes, UINT flags) {
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(data);
    if (found == blocks_.end()) return nullptr;
    Block block = found->second;
    void *moved = realloc(data, bytes ? bytes : 1);
    if (!moved) return nullptr;
    if ((flags & GMEM_ZEROINIT) && bytes > block.size) memset(static_cast<char *>(moved) + block.size, 0, bytes - block.size);
    blocks_.erase(found);
    block.size = bytes;
    blocks_[moved] = block;
    return moved;
  }

  // Runs `use` on the block of `data` under the heap's lock; false for no such block.
  template <class Use>
  bool with(void *data, Use use) {
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(data);
    if (found == blocks_.end()) return false;
    use(found->second);
    return true;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<void *, Block> blocks_;
};

// Never destroyed: other libraries' static objects may free blocks while the process
// ends, and blocks still held then (the clipboard's) stay reachable.
Heap &heap() {
  static Heap *instance = new Heap;
  return *instance;
}

}  // namespace

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  void *data = heap().allocate(uFlags, dwBytes);
  if (!data) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return data;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  bool known = heap().with(hMem, [](Block &block) {
    if (block.moveable) ++block.locks;
  });
  if (!known) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return hMem;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  BOOL stillLocked = FALSE;
  DWORD error = ERROR_SUCCESS;
  bool known = heap().with(hMem, [&](Block &block) {
    if (!block.moveable || block.locks == 0) {
      error = ERROR_NOT_LOCKED;
      return;
    }
    stillLocked = --block.locks > 0;
  });
  SetLastError(known ? error : ERROR_INVALID_HANDLE);
  return stillLocked;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  if (!hMem) return nullptr;
  if (heap().release(hMem)) return nullptr;
  SetLastError(ERROR_INVALID_HANDLE);
  return hMem;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
  SIZE_T size = 0;
  if (!heap().with(hMem, [&](Block &block) { size = block.size; })) SetLastError(ERROR_INVALID_HANDLE);
  return size;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  if (uFlags & GMEM_MODIFY) {
    // Only the flags change; the size is ignored.
    if (heap().with(hMem, [&](Block &block) { block.moveable = (uFlags & GMEM_MOVEABLE) != 0; })) return hMem;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void *moved = heap().reallocate(hMem, dwBytes, uFlags);
  if (!moved) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return moved;
}

HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) { return GlobalAlloc(uFlags, uBytes); }

HLOCAL WINAPI LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }

}
