// Private heaps and the environment variables of the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exercises private heaps, the process heap and the environment variables, each test on its own.
// The heap tests follow blocks through allocation, resizing and release, and check that stale
// blocks and heaps are refused. The environment test sets a variable, reads it back singly and
// from the whole block, and removes it again, so the process keeps no trace of it.
TEST(Heaps, BlocksKeepTheirSizesAndZeroFillWhenAsked) {
  HANDLE heap = HeapCreate(0, 0, 0);
  ASSERT_NE(nullptr, heap);
  auto *zeroed = static_cast<unsigned char *>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
  ASSERT_NE(nullptr, zeroed);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(0, zeroed[i]);
  EXPECT_EQ(64u, HeapSize(heap, 0, zeroed));
  std::memset(zeroed, 0xAB, 64);
  auto *grown = static_cast<unsigned char *>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, zeroed, 128));
  ASSERT_NE(nullptr, grown);
  EXPECT_EQ(0xAB, grown[63]);  // the old bytes move along
  EXPECT_EQ(0, grown[64]);     // the new ones are zero
  EXPECT_EQ(128u, HeapSize(heap, 0, grown));
  // The block cannot grow to 4096 bytes where it stands. The failed call leaves it valid, so the
  // next line may go on using it.
  EXPECT_EQ(nullptr, HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, grown, 4096));
  EXPECT_EQ(grown, HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, grown, 16));
  EXPECT_EQ(16u, HeapSize(heap, 0, grown));
  EXPECT_TRUE(HeapValidate(heap, 0, grown));
  EXPECT_TRUE(HeapFree(heap, 0, grown));
  // A freed block is no longer the heap's; a destroyed heap is no heap at all.
  EXPECT_FALSE(HeapFree(heap, 0, grown));
  EXPECT_EQ(SIZE_T(-1), HeapSize(heap, 0, grown));
  HeapAlloc(heap, 0, 10);  // still held when the heap goes: released with it
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_EQ(nullptr, HeapAlloc(heap, 0, 8));
  EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), GetLastError());
}

TEST(Heaps, TheProcessHeapIsAlwaysThereAndCannotBeDestroyed) {
  HANDLE process = GetProcessHeap();
  EXPECT_EQ(process, GetProcessHeap());
  // A block of zero bytes still gets an address, which keeps null free to mean failure.
  void *block = HeapAlloc(process, 0, 0);
  EXPECT_NE(nullptr, block);
  EXPECT_EQ(0u, HeapSize(process, 0, block));
  EXPECT_TRUE(HeapFree(process, 0, block));
  EXPECT_TRUE(HeapFree(process, 0, nullptr));
  EXPECT_FALSE(HeapDestroy(process));
}

TEST(Environment, VariablesAreSetReadAndRemoved) {
  ASSERT_TRUE(SetEnvironmentVariableA("VIRURIRAR_TEST_VAR", "some value"));
  char buffer[64];
  // Success returns the length without the NUL, 10 here; a buffer that is too small returns the
  // size needed, 11 with the NUL.
  EXPECT_EQ(10u, GetEnvironmentVariableA("VIRURIRAR_TEST_VAR", buffer, sizeof buffer));
  EXPECT_STREQ("some value", buffer);
  EXPECT_EQ(11u, GetEnvironmentVariableA("VIRURIRAR_TEST_VAR", buffer, 10));  // needs 11 with the NUL
  EXPECT_EQ(11u, GetEnvironmentVariableA("VIRURIRAR_TEST_VAR", nullptr, 0));

  bool listed = false;
  LPCH block = GetEnvironmentStringsA();
  // The block is a run of NUL-terminated strings closed by an empty one, so each step skips the
  // text and its NUL.
  for (const char *entry = block; *entry; entry += std::strlen(entry) + 1)
    listed |= std::string(entry) == "VIRURIRAR_TEST_VAR=some value";
  EXPECT_TRUE(listed);
  EXPECT_TRUE(FreeEnvironmentStringsA(block));

  EXPECT_TRUE(SetEnvironmentVariableA("VIRURIRAR_TEST_VAR", nullptr));
  // An empty value also returns 0, so the last error has to tell that the variable is gone.
  EXPECT_EQ(0u, GetEnvironmentVariableA("VIRURIRAR_TEST_VAR", buffer, sizeof buffer));
  EXPECT_EQ(DWORD(ERROR_ENVVAR_NOT_FOUND), GetLastError());
  EXPECT_FALSE(SetEnvironmentVariableA("BAD=NAME", "x"));
}

}  // namespace
