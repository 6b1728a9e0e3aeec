// ole32: COM initialisation and the task allocator.
#pragma once
#include "objidl.h"

#define MEMCTX_TASK 1
#define COINIT_APARTMENTTHREADED 0x2
// Zero, so it cannot be tested as a bit; it is the absence of COINIT_APARTMENTTHREADED.
#define COINIT_MULTITHREADED 0x0

#ifdef __cplusplus
extern "C" {
#endif
// Each successful call, S_FALSE included, needs one matching CoUninitialize on the same thread.
HRESULT WINAPI CoInitialize(LPVOID pvReserved);
HRESULT WINAPI CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void WINAPI CoUninitialize(void);
HRESULT WINAPI CoGetMalloc(DWORD dwMemContext, LPMALLOC *ppMalloc);
LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb);
LPVOID WINAPI CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
void WINAPI CoTaskMemFree(LPVOID pv);
#ifdef __cplusplus
}
#endif
