#include "mpr/extended_error.h"

#include <winnetwk.h>
#include <string.h>

namespace {

struct ExtendedError {
  DWORD code = 0;
  std::string text;
};

thread_local ExtendedError lastError;

// The provider our network drives come from: the process's own drive map.
constexpr char kProviderName[] = "Virurirar Drive Map";

// Copies with truncation, always ended by a NUL, as the call documents for short buffers.
void copyTruncated(const std::string &text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return;
  size_t length = text.size() < size - 1 ? text.size() : size - 1;
  memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

namespace mpr {

void setExtendedError(DWORD code, const std::string &text) { lastError = {code, text}; }

}  // namespace mpr

extern "C" DWORD WINAPI WNetGetLastErrorA(LPDWORD lpError, LPSTR lpErrorBuf, DWORD nErrorBufSize, LPSTR lpNameBuf,
                                         DWORD nNameBufSize) {
  if (!lpError || (!lpErrorBuf && nErrorBufSize) || (!lpNameBuf && nNameBufSize)) return ERROR_INVALID_ADDRESS;
  *lpError = lastError.code;
  copyTruncated(lastError.text, lpErrorBuf, nErrorBufSize);
  copyTruncated(lastError.code ? kProviderName : "", lpNameBuf, nNameBufSize);
  return NO_ERROR;
}
