// The task allocator behind CoGetMalloc and CoTaskMem*: one process-wide IMalloc. Each block
// carries its size in front; a set of live blocks answers DidAlloc.
#include <objbase.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace {

// Keeps the caller's block aligned as malloc aligns it.
constexpr size_t headerSize = alignof(max_align_t) > sizeof(SIZE_T) ? alignof(max_align_t) : sizeof(SIZE_T);

class TaskAllocator final : public IMalloc {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppvObject) override {
    if (!ppvObject) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMalloc) {
      *ppvObject = static_cast<IMalloc *>(this);
      AddRef();
      return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  // The allocator lives as long as the process; the count is kept for the callers' pairs.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG count = references_.load();
    while (count > 1 && !references_.compare_exchange_weak(count, count - 1)) {
    }
    return count > 1 ? count - 1 : 1;
  }

  void *STDMETHODCALLTYPE Alloc(SIZE_T cb) override {
    if (cb > SIZE_MAX - headerSize) return nullptr;
    auto *block = static_cast<char *>(malloc(headerSize + cb));
    if (!block) return nullptr;
    *reinterpret_cast<SIZE_T *>(block) = cb;
    void *user = block + headerSize;
    std::lock_guard guard(lock_);
    live_.insert(user);
    return user;
  }

  void *STDMETHODCALLTYPE Realloc(void *pv, SIZE_T cb) override {
    if (!pv) return Alloc(cb);
    if (cb == 0) {
      Free(pv);
      return nullptr;
    }
    if (cb > SIZE_MAX - headerSize || DidAlloc(pv) != 1) return nullptr;
    auto *block = static_cast<char *>(realloc(static_cast<char *>(pv) - headerSize, headerSize + cb));
    if (!block) return nullptr;  // the old block stays valid, as realloc leaves it
    *reinterpret_cast<SIZE_T *>(block) = cb;
    void *user = block + headerSize;
    std::lock_guard guard(lock_);
    live_.erase(pv);
    live_.insert(user);
    return user;
  }

  void STDMETHODCALLTYPE Free(void *pv) override {
    if (!pv) return;
    {
      std::lock_guard guard(lock_);
      if (!live_.erase(pv)) return;  // not ours: never hand it to free()
    }
    free(static_cast<char *>(pv) - headerSize);
  }

  SIZE_T STDMETHODCALLTYPE GetSize(void *pv) override {
    if (!pv || DidAlloc(pv) != 1) return static_cast<SIZE_T>(-1);
    return *reinterpret_cast<SIZE_T *>(static_cast<char *>(pv) - headerSize);
  }

  int STDMETHODCALLTYPE DidAlloc(void *pv) override {
    if (!pv) return -1;
    std::lock_guard guard(lock_);
    return live_.count(pv) ? 1 : 0;
  }

  void STDMETHODCALLTYPE HeapMinimize() override {}

 private:
  std::atomic<ULONG> references_{1};
  std::mutex lock_;
  std::unordered_set<void *> live_;
};

TaskAllocator &taskAllocator() {
  static TaskAllocator *allocator = new TaskAllocator;  // outlives every static destructor
  return *allocator;
}

}  // namespace

extern "C" {

HRESULT WINAPI CoGetMalloc(DWORD dwMemContext, LPMALLOC *ppMalloc) {
  if (!ppMalloc) return E_INVALIDARG;
  if (dwMemContext != MEMCTX_TASK) {
    *ppMalloc = nullptr;
    return E_INVALIDARG;
  }
  taskAllocator().AddRef();
  *ppMalloc = &taskAllocator();
  return S_OK;
}

LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb) { return taskAllocator().Alloc(cb); }

LPVOID WINAPI CoTaskMemRealloc(LPVOID pv, SIZE_T cb) { return taskAllocator().Realloc(pv, cb); }

void WINAPI CoTaskMemFree(LPVOID pv) { taskAllocator().Free(pv); }

}  // extern "C"
