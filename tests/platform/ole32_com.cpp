// COM initialisation counts and the task allocator.
#include <objbase.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The count belongs to the thread, so a new thread guarantees that it starts at zero whatever
// other tests have done.
TEST(CoInitialize, CountsPairsPerThread) {
  std::thread([] {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    // The refused call adds nothing to the count, so two CoUninitialize calls are enough to
    // balance the two that succeeded.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);  // fully uninitialised again
    CoUninitialize();
    int reserved = 0;
    EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
  }).join();
}

TEST(CoGetMalloc, TheTaskAllocatorAllocatesReallocatesAndFrees) {
  IMalloc *allocator = nullptr;
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &allocator), S_OK);
  ASSERT_NE(allocator, nullptr);
  auto *block = static_cast<char *>(allocator->Alloc(10));
  ASSERT_NE(block, nullptr);
  // Ten bytes take in the terminator, so the block can be compared as a string after it has been
  // resized.
  memcpy(block, "123456789", 10);
  EXPECT_EQ(allocator->GetSize(block), 10u);
  EXPECT_EQ(allocator->DidAlloc(block), 1);
  int local = 0;
  EXPECT_EQ(allocator->DidAlloc(&local), 0);
  block = static_cast<char *>(allocator->Realloc(block, 5000));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "123456789");
  EXPECT_EQ(allocator->GetSize(block), 5000u);
  allocator->Free(block);
  EXPECT_EQ(allocator->DidAlloc(block), 0);
  allocator->Free(nullptr);
  // Resizing to zero frees the block and returns null, so nothing is left to free here.
  EXPECT_EQ(allocator->Realloc(allocator->Alloc(4), 0), nullptr);

  void *fromTask = CoTaskMemAlloc(8);
  EXPECT_EQ(allocator->DidAlloc(fromTask), 1);  // one allocator behind both
  CoTaskMemFree(fromTask);

  IMalloc *again = nullptr;
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &again), S_OK);
  EXPECT_EQ(again, allocator);
  IUnknown *unknown = nullptr;
  EXPECT_EQ(allocator->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&unknown)), S_OK);
  // Release returns the references that remain; allocator and again still hold theirs, so the
  // result cannot be zero.
  EXPECT_GT(unknown->Release(), 0u);
  again->Release();
  allocator->Release();
  // 2 is not MEMCTX_TASK, the context asked for above.
  EXPECT_EQ(CoGetMalloc(2, &again), E_INVALIDARG);
}

}  // namespace
