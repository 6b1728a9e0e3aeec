// GetFileVersionInfoSizeA, GetFileVersionInfoA and VerQueryValueA over the RT_VERSION
// resource of PE files, read by our own reader of the format (kernel32/pe_resources.h).
#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

#include "kernel32/pe_resources.h"
#include "version/version_block.h"

namespace {

// Larger files are not read whole for their version (nor are they images Windows maps).
constexpr LONGLONG kLargestImage = 512ll << 20;

// The file's bytes, or nothing with the last error set.
std::optional<std::vector<uint8_t>> readImage(LPCSTR name) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return std::nullopt;
  }
  if (size.QuadPart > kLargestImage) {
    SetLastError(ERROR_BAD_FORMAT);
  } else {
    std::vector<uint8_t> data(size_t(size.QuadPart));
    size_t done = 0;
    while (done < data.size()) {
      DWORD got = 0;
      if (!ReadFile(file, data.data() + done, DWORD(data.size() - done), &got, nullptr)) break;
      if (got == 0) break;  // shorter than it was a moment ago
      done += got;
    }
    data.resize(done);
    bytes = std::move(data);
  }
  CloseHandle(file);
  return bytes;
}

// The version block of a file, or nothing with the last error set.
std::optional<std::vector<uint8_t>> versionBlockOf(LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  auto image = readImage(name);
  if (!image) return std::nullopt;
  const uint16_t versionType[] = {16};  // RT_VERSION
  auto resources = kernel32::readPeResources(*image, versionType);
  if (!resources) {
    bool isImage = image->size() >= 2 && (*image)[0] == 'M' && (*image)[1] == 'Z';
    SetLastError(isImage ? ERROR_RESOURCE_DATA_NOT_FOUND : ERROR_BAD_FORMAT);
    return std::nullopt;
  }
  // VS_VERSION_INFO (1) is the one the loader is asked for; take another only without it.
  const kernel32::PeResource *chosen = nullptr;
  for (const kernel32::PeResource &resource : *resources) {
    if (!chosen || (resource.name == VS_VERSION_INFO && chosen->name != VS_VERSION_INFO)) chosen = &resource;
  }
  if (!chosen) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
  }
  auto block = version::buildVersionBlock(chosen->data);
  if (!block) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return block;
}

}  // namespace

extern "C" {

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  auto block = versionBlockOf(lptstrFilename);
  return block ? DWORD(block->size()) : 0;
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (!lpData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto block = versionBlockOf(lptstrFilename);
  if (!block) return FALSE;
  // A cut-off block would send queries past the caller's buffer: refuse it whole.
  if (dwLen < block->size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpData, block->data(), block->size());
  return TRUE;
}

BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID *lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
  const uint8_t *block = static_cast<const uint8_t *>(pBlock);
  auto value = version::queryVersionBlock({block, version::versionBlockSize(block)}, lpSubBlock);
  if (!value) return FALSE;
  *lplpBuffer = const_cast<uint8_t *>(value->data);
  if (puLen) *puLen = value->length;
  return TRUE;
}

}  // extern "C"
