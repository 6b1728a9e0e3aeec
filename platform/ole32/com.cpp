// COM initialisation: counted per thread, as the documented pairs of calls require.
#include <objbase.h>

namespace {

thread_local int initialisations = 0;
thread_local DWORD apartmentModel = 0;

}  // namespace

extern "C" {

HRESULT WINAPI CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit) {
  if (pvReserved) return E_INVALIDARG;
  DWORD model = dwCoInit & COINIT_APARTMENTTHREADED;
  if (initialisations > 0) {
    if (model != apartmentModel) return RPC_E_CHANGED_MODE;
    ++initialisations;
    return S_FALSE;
  }
  apartmentModel = model;
  initialisations = 1;
  return S_OK;
}

HRESULT WINAPI CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

void WINAPI CoUninitialize(void) {
  if (initialisations > 0) --initialisations;
}

}  // extern "C"
