// The version information of PE files of any bytes, and the queries a caller makes of it.
#include <cstddef>
#include <cstdint>

#include "kernel32/pe_resources.h"
#include "version/version_block.h"

namespace {

void queryAll(std::span<const uint8_t> resource) {
  auto block = version::buildVersionBlock(resource);
  if (!block) return;
  for (const char *path : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904b0\\CompanyName",
                           "\\StringFileInfo\\040904B0\\Comments", "\\StringFileInfo", "\\\\a\\\\b\\c\\d\\e"}) {
    auto value = version::queryVersionBlock(*block, path);
    if (!value) continue;
    volatile uint8_t sink = 0;
    for (uint32_t i = 0; i < value->length && value->data + i < block->data() + block->size(); ++i) sink = sink ^ value->data[i];
  }
  (void)version::versionBlockSize(block->data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  const uint16_t versionType[] = {16};
  if (auto resources = kernel32::readPeResources(bytes, versionType)) {
    for (const kernel32::PeResource &resource : *resources) queryAll(resource.data);
  }
  queryAll(bytes);  // the bytes as a version tree themselves
  return 0;
}
