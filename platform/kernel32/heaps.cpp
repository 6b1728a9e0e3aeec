// Private heaps: HeapCreate, HeapAlloc and the rest over the C allocator. A heap keeps the
// sizes of its live blocks, so a foreign or freed block fails instead of corrupting memory,
// and HeapDestroy releases every block still in it.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

// A heap handle is the address of this object. The map goes from the start of each block to the
// size the caller asked for, and the mutex guards it.
struct PrivateHeap {
  std::mutex mutex;
  std::unordered_map<void *, SIZE_T> blocks;

  ~PrivateHeap() {
    for (auto &block : blocks) std::free(block.first);
  }
};

// Guards the set of live heaps; liveHeaps takes no lock itself, so its callers hold this one.
std::mutex heapsMutex;
std::unordered_set<PrivateHeap *> &liveHeaps() {
  static auto *heaps = new std::unordered_set<PrivateHeap *>;  // never destroyed: used while exiting
  return *heaps;
}

// The handle is only compared with the set, not dereferenced, until it proves to be a live heap.
// When the result is null, the last error is already set.
PrivateHeap *heapOf(HANDLE handle) {
  std::lock_guard lock(heapsMutex);
  auto *heap = static_cast<PrivateHeap *>(handle);
  if (liveHeaps().count(heap)) return heap;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

PrivateHeap *newHeap() {
  auto *heap = new PrivateHeap;
  std::lock_guard lock(heapsMutex);
  liveHeaps().insert(heap);
  return heap;
}

}  // namespace

extern "C" {

HANDLE WINAPI GetProcessHeap(void) {
  static PrivateHeap *process = newHeap();
  return process;
}

HANDLE WINAPI HeapCreate(DWORD, SIZE_T, SIZE_T) { return newHeap(); }

BOOL WINAPI HeapDestroy(HANDLE hHeap) {
  PrivateHeap *heap = heapOf(hHeap);
  // GetProcessHeap may have to create its heap, which locks heapsMutex, so this test comes before
  // the lock below.
  if (!heap || heap == GetProcessHeap()) return FALSE;
  {
    std::lock_guard lock(heapsMutex);
    liveHeaps().erase(heap);
  }
  delete heap;
  return TRUE;
}

LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
  PrivateHeap *heap = heapOf(hHeap);
  if (!heap) return nullptr;
  // A request for 0 bytes takes 1, since malloc(0) may return null. The recorded size stays 0, and
  // HeapSize reports that.
  void *data = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, dwBytes ? dwBytes : 1) : std::malloc(dwBytes ? dwBytes : 1);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard lock(heap->mutex);
  heap->blocks[data] = dwBytes;
  return data;
}

LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes) {
  PrivateHeap *heap = heapOf(hHeap);
  if (!heap) return nullptr;
  std::lock_guard lock(heap->mutex);
  auto found = heap->blocks.find(lpMem);
  if (found == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SIZE_T old = found->second;
  if (dwFlags & HEAP_REALLOC_IN_PLACE_ONLY) {
    // The C allocator cannot promise to stay in place when growing; shrinking can.
    if (dwBytes > old) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    found->second = dwBytes;
    return lpMem;
  }
  void *moved = std::realloc(lpMem, dwBytes ? dwBytes : 1);
  // A failed realloc leaves the old block valid, so its record stays as well.
  if (!moved) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Growing from 10 to 16 bytes clears bytes 10 to 15; the old contents stay.
  if ((dwFlags & HEAP_ZERO_MEMORY) && dwBytes > old) std::memset(static_cast<char *>(moved) + old, 0, dwBytes - old);
  // The erase comes first: inserting may rehash and invalidate `found`, and when the block did not
  // move, a later erase would drop the new record.
  heap->blocks.erase(found);
  heap->blocks[moved] = dwBytes;
  return moved;
}

BOOL WINAPI HeapFree(HANDLE hHeap, DWORD, LPVOID lpMem) {
  if (!lpMem) return TRUE;
  PrivateHeap *heap = heapOf(hHeap);
  if (!heap) return FALSE;
  // The lock covers both the erase and the free. The old record is thus gone before malloc can
  // give the same address to a HeapAlloc, which records it under this lock.
  std::lock_guard lock(heap->mutex);
  if (!heap->blocks.erase(lpMem)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::free(lpMem);
  return TRUE;
}

SIZE_T WINAPI HeapSize(HANDLE hHeap, DWORD, LPCVOID lpMem) {
  PrivateHeap *heap = heapOf(hHeap);
  if (!heap) return SIZE_T(-1);
  std::lock_guard lock(heap->mutex);
  // Only the exact start of a block is found; a pointer into its middle fails.
  auto found = heap->blocks.find(const_cast<void *>(lpMem));
  if (found == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SIZE_T(-1);
  }
  return found->second;
}

BOOL WINAPI HeapValidate(HANDLE hHeap, DWORD, LPCVOID lpMem) {
  PrivateHeap *heap = heapOf(hHeap);
  if (!heap) return FALSE;
  // Without a block, the question is only whether the heap handle is live.
  if (!lpMem) return TRUE;
  std::lock_guard lock(heap->mutex);
  return heap->blocks.count(const_cast<void *>(lpMem)) ? TRUE : FALSE;
}

}  // extern "C"
